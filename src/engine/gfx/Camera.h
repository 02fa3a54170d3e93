#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <glm/mat3x3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace Velmora {

class ImageEffect;
class RenderTexture;

enum class CameraClear { SolidColor, Nothing };

// Draws the world renderers in front of it. It stands where its object does, with +y up.
// Viewport points run from (0, 0) at the bottom left to (1, 1), screen points likewise in pixels; the z of both is the
// distance in front of the camera.
class Camera : public Component {
public:
    static constexpr uint32_t ALL_LAYERS = ~0u;
    static constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

    bool isMain = false;
    float depth = 0;       // cameras draw in the order of rising depth
    Vec3 forward{0, 0, 1}; // where it looks; of any length, and never straight up or down
    bool orthographic = false;
    bool orthographicSort = true; // what is farthest goes by z alone, not by the straight distance
    float orthographicSize = 5;   // half the view's height, in world units
    float fieldOfView = 60;       // vertical, in degrees
    float nearClipPlane = 0.1f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0, 0, 0, 1};
    uint32_t cullingMask = ALL_LAYERS;
    std::shared_ptr<RenderTexture> targetTexture; // none: the screen

    // Raised after the scene is drawn and before the image effects, with the target drawn to (none: the screen).
    Event<RenderTexture*> onPostRender;

    // The first enabled camera marked `isMain`, or none.
    static Ref<Camera> main();
    // The enabled cameras by depth. Valid until the next call, or until one is disabled.
    static std::span<Camera* const> Sorted();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 ScreenToViewportPoint(Vec3 point) const;
    Vec3 ViewportToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;

    // Draws now, through the enabled image effects of its object, to its target. Works while disabled too.
    void Render();
    // The same, into a texture that will be stretched over the screen: it keeps the screen's proportions even when
    // the window has been resized since the texture was made.
    void RenderScreenTo(RenderTexture& texture);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 HalfViewAt(float distance) const;
    glm::mat3 ViewToWorld() const;
    glm::mat3 PlaneToClip(float z) const;
    void DrawScene(RenderTexture* target);
    void DrawRenderers();
    void RenderTo(RenderTexture* target);
    void RenderThroughEffects(RenderTexture* target);

    std::vector<ImageEffect*> m_Effects; // of the rendering under way
};

} // namespace Velmora
