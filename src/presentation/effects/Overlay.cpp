/*
 * Keeps the colour and picture in fields and mirrors them into a material that lives only while
 * the component is enabled. The setters work at any time: they store the value, and pass it on if
 * there is a material. OnEnable builds a new material from what is stored.
 */
#include "presentation/effects/Overlay.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {
namespace {

constexpr const char* OVERLAY_TEXTURE = "_OverlayTex";

} // namespace

void Overlay::OnEnable()
{
    if (!m_OverlayShader)
        return;
    m_Material.emplace(m_OverlayShader);
    m_Material->setColor(m_Color);
    // White leaves the colour alone to be seen.
    m_Material->SetTexture(Shader::PropertyToID(OVERLAY_TEXTURE), m_OverlayImage ? m_OverlayImage : Texture::White());
}

void Overlay::setTexture(std::shared_ptr<Texture> texture)
{
    m_OverlayImage = std::move(texture);
    if (m_Material)
        m_Material->SetTexture(Shader::PropertyToID(OVERLAY_TEXTURE), m_OverlayImage);
}

void Overlay::setColor(Color color)
{
    m_Color = color;
    if (m_Material)
        m_Material->setColor(color);
}

void Overlay::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    // Without a material this is a plain copy, so the picture still reaches its destination.
    Graphics::Blit(source, destination, material());
}

} // namespace Velmora
