#include "presentation/effects/BlurUtility.h"

#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"
#include "framework/settings/LeToolSettings.h"

namespace Velmora {
namespace {

constexpr float MAX_SIZE = 10;
constexpr int MAX_ITERATIONS = 4;
constexpr int MAX_DOWNSAMPLE = 2;

} // namespace

void BlurUtility::OnAwake()
{
    m_Shader = Shader::Find("Hidden/FastBlur");
    m_BlurSize = LeToolSettings::blurSize();
    m_BlurIterations = LeToolSettings::blurIterations();
    m_Downsample = LeToolSettings::blurDownsample();
}

void BlurUtility::SetBlurParameters(float blurSize, int iterations, int downsample)
{
    BlurUtility& utility = Instance();
    utility.m_BlurSize = std::clamp(blurSize, 0.0f, MAX_SIZE);
    utility.m_BlurIterations = std::clamp(iterations, 1, MAX_ITERATIONS);
    utility.m_Downsample = std::clamp(downsample, 0, MAX_DOWNSAMPLE);
}

std::shared_ptr<Texture> BlurUtility::BlurTexture(Texture& texture, bool simplified)
{
    const BlurUtility& utility = Instance();
    const int halvings = utility.m_Downsample;
    Material material(utility.m_Shader);

    texture.setFilter(TextureFilter::Bilinear);
    auto picture = RenderTexture::GetTemporary(texture.width() >> halvings, texture.height() >> halvings);
    Graphics::Blit(texture, picture.get(), &material, FastBlur::DOWNSAMPLE_PASS);

    const auto quality = simplified ? FastBlur::Quality::Simple : FastBlur::Quality::Fine;
    for (int i = 0; i < utility.m_BlurIterations; ++i) {
        const float spread = std::ldexp(utility.m_BlurSize, -halvings) + static_cast<float>(i);
        picture = FastBlur::BlurBothWays(std::move(picture), material, spread, quality);
    }
    return GetRTPixels(*picture);
}

std::shared_ptr<Texture> BlurUtility::GetRTPixels(const RenderTexture& rt)
{
    return Texture::Create(rt.Read());
}

} // namespace Velmora
