/*
 * Converts points between world, viewport and screen, and draws the visible world renderers into a
 * texture or the screen. The world conversions and the drawing projection share the view's axes
 * from ViewToWorld and its half extents from HalfViewAt. RenderTo gathers the object's enabled
 * effects, then either draws the scene straight to the target or passes the picture through
 * temporaries from one effect to the next. Enabling and disabling maintain the shared DrawOrder
 * that main and Sorted read.
 */
#include "engine/gfx/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/DrawOrder.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/ImageEffect.h"
#include "engine/gfx/Painter.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/WorldRenderer.h"

#include <glm/matrix.hpp>

namespace Velmora {

Ref<Camera> Camera::main()
{
    for (Camera* camera : DrawOrder<Camera>::Instance().enabled()) {
        if (camera->isMain)
            return camera;
    }
    return {};
}

std::span<Camera* const> Camera::Sorted()
{
    return DrawOrder<Camera>::Instance().SortedBy(&Camera::depth);
}

void Camera::OnEnable()
{
    DrawOrder<Camera>::Instance().Add(this);
}

void Camera::OnDisable()
{
    DrawOrder<Camera>::Instance().Remove(this);
}

int Camera::pixelWidth() const
{
    return Graphics::SizeOf(targetTexture.get()).x;
}

int Camera::pixelHeight() const
{
    return Graphics::SizeOf(targetTexture.get()).y;
}

float Camera::aspect() const
{
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec2 Camera::HalfViewAt(float distance) const
{
    // An orthographic view is equally large at all distances. In perspective with a fieldOfView of
    // 90, tan(45 degrees) is 1, so half the height equals the distance.
    return Vec2(aspect(), 1) * (orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2));
}

// The camera's right, up and forward, as columns.
glm::mat3 Camera::ViewToWorld() const
{
    const Vec3 ahead = glm::normalize(forward);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), ahead));
    return {right, glm::cross(ahead, right), ahead};
}

// Maps (x, y, 1) on the world plane at z to clip x, y and w. The third column carries the offset
// from the camera to the plane, and the view's axes are orthonormal, so their transpose is their
// inverse. In perspective w is the distance ahead: looking along +z from the origin with a
// fieldOfView of 90 and a square view, x = 5 at z = 10 lands at 5 / 10 = 0.5. An orthographic w is
// 1, so nothing shrinks with distance.
glm::mat3 Camera::PlaneToClip(float z) const
{
    const glm::mat3 planeToOffset(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, z) - transform().position());
    glm::mat3 toClip = glm::transpose(ViewToWorld()) * planeToOffset;
    const Vec3 halfView(HalfViewAt(1), 1);
    for (int column = 0; column < 3; ++column) {
        toClip[column] /= halfView;
        if (orthographic)
            toClip[column].z = column == 2 ? 1 : 0;
    }
    return toClip;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const
{
    return transform().position() + ViewToWorld() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfViewAt(point.z), point.z);
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const
{
    const Vec3 seen = glm::transpose(ViewToWorld()) * (point - transform().position());
    return {(Vec2(seen) / HalfViewAt(seen.z) + 1.0f) / 2.0f, seen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 point) const
{
    return point / Vec3(pixelWidth(), pixelHeight(), 1);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 point) const
{
    return point * Vec3(pixelWidth(), pixelHeight(), 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

void Camera::Render()
{
    RenderTo(targetTexture.get());
}

void Camera::RenderScreenTo(RenderTexture& texture)
{
    RenderTo(&texture);
}

void Camera::RenderTo(RenderTexture* target)
{
    m_Effects.clear();
    for (const auto& component : object().components()) {
        if (auto* effect = dynamic_cast<ImageEffect*>(component.get()); effect && effect->enabled())
            m_Effects.push_back(effect);
    }
    if (m_Effects.empty())
        DrawScene(target);
    else
        RenderThroughEffects(target);
}

void Camera::RenderThroughEffects(RenderTexture* target)
{
    const glm::ivec2 size = Graphics::SizeOf(target);
    // The first effect alone decides how small the scene is drawn: at 1, a 1920 by 1080 target
    // gives 960 by 540. The later temporaries have the full size.
    const int downsample = m_Effects.front()->sourceDownsample();
    auto picture = RenderTexture::GetTemporary(size.x >> downsample, size.y >> downsample);
    // The scene is drawn into a temporary, so what the target already holds must be brought there
    // first to show behind it.
    if (clearFlags == CameraClear::Nothing)
        Graphics::Copy(target, *picture);
    DrawScene(picture.get());

    for (ImageEffect* effect : std::span(m_Effects).first(m_Effects.size() - 1)) {
        auto next = RenderTexture::GetTemporary(size.x, size.y);
        effect->OnRenderImage(*picture, next.get());
        picture = std::move(next);
    }
    m_Effects.back()->OnRenderImage(*picture, target);
}

void Camera::DrawScene(RenderTexture* target)
{
    Painter& painter = Graphics::painter();
    painter.Begin(target);
    if (clearFlags == CameraClear::SolidColor)
        painter.Clear(backgroundColor);
    DrawRenderers();
    // Comes before the event, so that listeners find the scene in the target.
    painter.Flush();
    onPostRender(target);
}

void Camera::DrawRenderers()
{
    Painter& painter = Graphics::painter();
    const float nearestZ = transform().position().z + nearClipPlane;
    for (WorldRenderer* renderer : WorldRenderer::Sorted(*this)) {
        const float z = renderer->transform().position().z;
        if (z < nearestZ || !(cullingMask & LayerBit(renderer->object().layer())))
            continue;
        // A projection holds for one z alone, so it is set anew for each renderer.
        painter.SetProjection(PlaneToClip(z));
        renderer->Draw(painter, *this);
    }
}

} // namespace Velmora
