#pragma once

#include "engine/gfx/ImageEffect.h"
#include "engine/gfx/Material.h"

namespace Velmora {

// Lays a tinted picture, or the colour alone, over a camera's picture. Without a shader it changes nothing.
class Overlay final : public ImageEffect {
public:
    explicit Overlay(std::shared_ptr<const Shader> shader = Shader::Find("Hidden/Overlay"))
        : m_OverlayShader(std::move(shader))
    {
    }

    const std::shared_ptr<Texture>& texture() const { return m_OverlayImage; }
    void setTexture(std::shared_ptr<Texture> texture);
    Color color() const { return m_Color; }
    void setColor(Color color);
    // Null while it is disabled.
    const Material* material() const { return m_Material ? &*m_Material : nullptr; }

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    void OnEnable() override;
    void OnDisable() override { m_Material.reset(); }

    std::shared_ptr<Texture> m_OverlayImage;
    Color m_Color{1, 1, 1, 0.5f};
    std::shared_ptr<const Shader> m_OverlayShader;
    std::optional<Material> m_Material;
};

} // namespace Velmora
