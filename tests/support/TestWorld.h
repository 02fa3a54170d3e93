#pragma once

#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"

// Cameras and plain shapes for tests that draw a scene.
namespace Velmora::TestWorld {

inline constexpr Color RED{1, 0, 0, 1};
inline constexpr Color GREEN{0, 1, 0, 1};
inline constexpr Color BLUE{0, 0, 1, 1};

// Orthographic, at z = -10, clearing to black. On the default screen a unit is 100 pixels.
inline Camera& AddCamera()
{
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.transform().localPosition.z = -10;
    camera.orthographic = true;
    camera.orthographicSize = 4.8f;
    return camera;
}

inline SpriteRenderer& AddSquare(Vec3 center, float side, Color color)
{
    SpriteRenderer& square = SceneObject::Create("Square").AddComponent<SpriteRenderer>();
    square.sprite = Sprite::Create(Texture::White(), {0.5f, 0.5f}, 1 / side);
    square.color = color;
    square.transform().localPosition = center;
    return square;
}

} // namespace Velmora::TestWorld
