#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace Velmora {

// An idle motion: hands on a phase that runs from 0 to 1 over and over in game time, starting when it is enabled.
class Cycle final : public Component {
public:
    Cycle(float period, Callback<float> pose) : m_Period(period), m_Pose(std::move(pose)) {}

private:
    void OnEnable() override { m_Pose(m_Phase = 0); }
    void OnUpdate() override { m_Pose(m_Phase = std::fmod(m_Phase + Time::deltaTime() / m_Period, 1.0f)); }

    float m_Period;
    Callback<float> m_Pose;
    float m_Phase = 0;
};

} // namespace Velmora
