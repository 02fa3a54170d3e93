/*
 * Draws the camera's picture through the vignette material, or copies it untouched at zero
 * intensity.
 */
#include "presentation/effects/FastVignetting.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {

void FastVignetting::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    static const int INTENSITY = Shader::PropertyToID("_Intensity");

    if (intensity == 0)
        return Graphics::Blit(source, destination);
    // Grows without bound towards 1: an intensity of 0.2 gives 0.25, 0.5 gives 1 and 0.9 gives 9.
    // At exactly 1 it would divide by zero.
    m_VignetteMaterial.SetFloat(INTENSITY, 1 / (1 - intensity) - 1);
    m_VignetteMaterial.setColor(color);
    source.setWrap(TextureWrap::Clamp);
    Graphics::Blit(source, destination, &m_VignetteMaterial, 0);
}

} // namespace Velmora
