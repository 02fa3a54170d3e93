#pragma once

#include "engine/core/Math.h"

namespace Velmora {

class SceneObject;

// Where a scene object stands. Things turn only about z, which points away from the camera.
// A UI element takes its position from its RectTransform, and only its rotation and scale from here.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;

    Vec3 localPosition{0};
    Vec3 localScale{1};
    float localRotation = 0; // degrees, anticlockwise

    Vec3 position() const;
    void setPosition(Vec3 position);

    // The map from this object's plane to the world's x and y.
    Affine localToWorld() const;

    SceneObject& object() const { return m_Owner; }

private:
    SceneObject& m_Owner;
};

} // namespace Velmora
