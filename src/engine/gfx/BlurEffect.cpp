#include "engine/gfx/BlurEffect.h"

#include "engine/device/Screen.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {
namespace {

constexpr int MAX_DOWNSAMPLE = 4;
constexpr int SIMPLE_VERTICAL_PASS = 1;
constexpr int FINE_VERTICAL_PASS = 3;

} // namespace

std::shared_ptr<RenderTexture> BlurPasses(RenderTexture& source, Material& material, const BlurSettings& settings)
{
    static const int PARAMETER = Shader::PropertyToID("_Parameter");
    const int verticalPass = settings.simplified ? SIMPLE_VERTICAL_PASS : FINE_VERTICAL_PASS;

    std::shared_ptr<RenderTexture> picture;
    for (int i = 0; i < std::max(settings.iterations, 1); ++i) {
        const float spread =
            std::ldexp(settings.size, -settings.downsample) + static_cast<float>(i) * settings.widening;
        material.SetVector(PARAMETER, {spread, -spread, 0, 0});
        for (const int pass : {verticalPass, verticalPass + 1}) {
            auto next = RenderTexture::GetTemporary(source.width(), source.height());
            Graphics::Blit(picture ? *picture : source, next.get(), &material, pass);
            picture = std::move(next);
        }
    }
    return picture;
}

int BlurEffect::sourceDownsample() const
{
    return blurSize > 0 ? std::clamp(downsample, 0, MAX_DOWNSAMPLE) : 0;
}

void BlurEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    if (blurSize <= 0) {
        Graphics::Blit(source, destination);
        return;
    }
    const int halvings = sourceDownsample();
    const glm::ivec2 full =
        destination ? glm::ivec2(destination->size()) : glm::ivec2(Screen::width(), Screen::height());
    // The camera has drawn the source small already, unless another effect came first.
    std::shared_ptr<RenderTexture> reduced;
    if (source.width() > std::max(full.x >> halvings, 1)) {
        reduced = RenderTexture::GetTemporary(full.x >> halvings, full.y >> halvings);
        Graphics::Blit(source, reduced.get(), &m_Material, 0);
    }

    // The widening grows with the size, so that a blur that is animated from 0 starts sharp.
    const BlurSettings settings{blurSize, blurIterations, halvings, true, Clamp01(blurSize)};
    Graphics::Blit(*BlurPasses(reduced ? *reduced : source, m_Material, settings), destination);
}

} // namespace Velmora
