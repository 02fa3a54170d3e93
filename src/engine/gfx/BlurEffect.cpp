#include "engine/gfx/BlurEffect.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {
namespace {

constexpr int MAX_DOWNSAMPLE = 4;
constexpr int SIMPLE_VERTICAL_PASS = 1;
constexpr int FINE_VERTICAL_PASS = 3;
// In texels. Spread wider, a simple pass leaves gaps between its samples.
constexpr float MAX_SIMPLE_SPREAD = 1.3f;

} // namespace

std::shared_ptr<RenderTexture> FastBlur::BlurBothWays(std::shared_ptr<RenderTexture> picture, Material& material,
                                                      float spread, Quality quality)
{
    static const int PARAMETER = Shader::PropertyToID("_Parameter");
    material.SetVector(PARAMETER, {spread, -spread, 0, 0});

    const int verticalPass = quality == Quality::Simple ? SIMPLE_VERTICAL_PASS : FINE_VERTICAL_PASS;
    for (const int pass : {verticalPass, verticalPass + 1}) {
        auto next = RenderTexture::GetTemporary(picture->width(), picture->height());
        Graphics::Blit(*picture, next.get(), &material, pass);
        picture = std::move(next);
    }
    return picture;
}

int BlurEffect::sourceDownsample() const
{
    return blurSize > 0 ? std::clamp(downsample, 0, MAX_DOWNSAMPLE) : 0;
}

// Blurs that follow one another add up like the sides of a right triangle.
float BlurEffect::TotalSpread() const
{
    // The widening fades with the size, so that a blur animated from 0 starts sharp.
    const float widening = std::ldexp(Clamp01(blurSize), sourceDownsample());
    float total = blurSize;
    for (int i = 1; i < blurIterations; ++i)
        total = std::hypot(total, blurSize + static_cast<float>(i) * widening);
    return total;
}

// One pair of passes over a picture small enough looks like all the iterations, at a fraction of their cost.
void BlurEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    if (blurSize <= 0) {
        Graphics::Blit(source, destination);
        return;
    }
    const float spreadOverHeight = TotalSpread() / static_cast<float>(Graphics::SizeOf(destination).y);
    std::shared_ptr<RenderTexture> picture = source.shared_from_this();
    while (spreadOverHeight * picture->size().y > MAX_SIMPLE_SPREAD && picture->height() > 1) {
        auto half = RenderTexture::GetTemporary(picture->width() / 2, picture->height() / 2);
        Graphics::Blit(*picture, half.get());
        picture = std::move(half);
    }
    const float spread = spreadOverHeight * picture->size().y;
    Graphics::Blit(*FastBlur::BlurBothWays(std::move(picture), m_Material, spread, FastBlur::Quality::Simple),
                   destination);
}

} // namespace Velmora
