#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Velmora {

class Camera;
class Material;
class RenderTexture;

// Freezes the picture of the camera on the same object, so that a blurred scene costs one copy a frame.
class StaticRendering final : public Component {
public:
    // What the frozen picture is drawn with; none copies it.
    std::shared_ptr<Material> material;

    void SetRenderTexture(std::shared_ptr<RenderTexture> renderTexture);

    // Renders the camera once, with its image effects, and shows that picture from now on.
    void Enable();
    void Disable();
    bool IsStatic() const { return m_IsStatic; }

protected:
    void OnCreate() override;

private:
    void OnPostRender(RenderTexture* target);

    Ref<Camera> m_Camera;
    std::shared_ptr<RenderTexture> m_RenderTexture;
    bool m_IsStatic = false;
    uint32_t m_InitialCullingMask = 0;
};

} // namespace Velmora
