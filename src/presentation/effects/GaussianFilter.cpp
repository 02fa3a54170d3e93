/*
 * Copies the source into a temporary and then draws it through the Gaussian material into ever
 * smaller ones.
 */
#include "presentation/effects/GaussianFilter.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {

std::shared_ptr<RenderTexture> GaussianFilter::DownSample(RenderTexture& src, int levels) const
{
    src.setFilter(TextureFilter::Bilinear);
    // With zero levels this copy is the result, so the caller never gets the source itself.
    auto picture = RenderTexture::GetTemporary(src.width(), src.height());
    Graphics::Blit(src, picture.get());
    for (int level = 0; level < levels; ++level) {
        // Odd sizes round down: three levels take 1920 by 1080 to 240 by 135, and a fourth to 120
        // by 67.
        auto half = RenderTexture::GetTemporary(picture->width() / 2, picture->height() / 2);
        Graphics::Blit(*picture, half.get(), gaussianMat.get(), 0);
        picture = std::move(half);
    }
    return picture;
}

} // namespace Velmora
