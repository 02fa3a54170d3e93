#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>

namespace Velmora {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float PI = std::numbers::pi_v<float>;

constexpr float Radians(float degrees)
{
    return degrees * (PI / 180);
}

constexpr float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

template <class T>
    requires(!std::integral<T>)
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t)
{
    return from + (to - from) * t;
}

template <class T>
    requires(!std::integral<T>)
constexpr T Lerp(const T& from, const std::type_identity_t<T>& to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

// The templates refuse integers, so that Lerp(1, 0, t) comes here and is done in floats.
constexpr float LerpUnclamped(int from, float to, float t)
{
    return LerpUnclamped(static_cast<float>(from), to, t);
}

constexpr float Lerp(int from, float to, float t)
{
    return Lerp(static_cast<float>(from), to, t);
}

// Where value lies between from and to, as 0 to 1.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// One step of a critically damped spring. The caller keeps velocity between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Axis-aligned, with y up: min is the bottom left corner.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect FromSize(Vec2 origin, Vec2 size) { return {origin, origin + size}; }

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool isEmpty() const { return max.x <= min.x || max.y <= min.y; }

    bool Contains(Vec2 point) const
    {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Expanded(float margin) const { return {min - margin, max + margin}; }

    bool operator==(const Rect&) const = default;
};

// A 2D affine map: point -> xAxis * point.x + yAxis * point.y + origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};

    static Affine Compose(Vec2 position, float degrees, Vec2 scale);

    Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }
    Vec2 ApplyToVector(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Rect Bounds(const Rect& rect) const;

    // A map that squashes the plane flat has no inverse; everything then maps to the origin.
    Affine Inverse() const;
    bool isFlat() const { return xAxis.x * yAxis.y == xAxis.y * yAxis.x; }

    Affine operator*(const Affine& inner) const
    {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }
};

} // namespace Velmora
