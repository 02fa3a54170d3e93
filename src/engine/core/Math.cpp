/*
 * Holds the spring step and the affine operations that are too long for inline code.
 */
#include "engine/core/Math.h"

namespace Velmora {

// An integer start goes to the float overload: 1 + (0 - 1) * 0.25 is 0.75.
static_assert(Lerp(1, 0, 0.25f) == 0.75f && LerpUnclamped(0, 1, 1.5f) == 1.5f);

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // smoothTime is a divisor, so it must not be zero.
    const float omega = 2 / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k); // exp(-k), approximately
    const float offset = current - target;
    const float push = (velocity + omega * offset) * deltaTime;
    const float result = target + (offset + push) * decay;
    velocity = (velocity - omega * push) * decay;

    // Going from 0 to 10, a result of 11 makes both comparisons true and is an overshoot, while 9
    // makes them differ. An overshoot ends on the target at rest.
    const bool overshoots = (target > current) == (result > target);
    if (!overshoots)
        return result;
    velocity = 0;
    return target;
}

Affine Affine::Compose(Vec2 position, float degrees, Vec2 scale)
{
    if (degrees == 0)
        return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(Radians(degrees));
    const float sine = std::sin(Radians(degrees));
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

Rect Affine::Bounds(const Rect& rect) const
{
    const Vec2 center = Apply(rect.center());
    // Absolute axes keep the extent positive under rotation: a unit square turned by 45 degrees
    // gets about 0.707 each way.
    const Vec2 extent = (glm::abs(xAxis) * rect.width() + glm::abs(yAxis) * rect.height()) * 0.5f;
    return {center - extent, center + extent};
}

Affine Affine::Inverse() const
{
    if (isFlat())
        return {Vec2(0), Vec2(0), Vec2(0)};
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // The inverse must undo the origin before its own axes apply, hence the negated, transformed
    // origin.
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
}

} // namespace Velmora
