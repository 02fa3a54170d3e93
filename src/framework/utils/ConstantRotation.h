/*
 * Turns an object by its speed times the frame's time on each update, on scaled or unscaled time.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace Velmora {

// Spins its object.
class ConstantRotation final : public Component {
public:
    ConstantRotation(float degreesPerSecond, bool useUnscaledTime)
        : m_RotationSpeed(degreesPerSecond), m_UseUnscaledTime(useUnscaledTime)
    {
    }

private:
    void OnUpdate() override
    {
        float& angle = transform().localRotation;
        // The remainder keeps the angle small, so it loses no precision over time. It keeps its
        // sign: -350 less 20 becomes -10.
        angle = std::fmod(angle + Time::deltaTime(m_UseUnscaledTime) * m_RotationSpeed, 360.0f);
    }

    float m_RotationSpeed;
    bool m_UseUnscaledTime;
};

} // namespace Velmora
