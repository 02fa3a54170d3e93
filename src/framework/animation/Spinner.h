#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class Graphic;

// The waiting indicator: three squares that slide in, rest and slide out, on real time.
class Spinner final : public Component {
public:
    float distance = 75;
    Ref<Graphic> leftSquare;
    Ref<Graphic> middleSquare;
    Ref<Graphic> rightSquare;
    bool playOnEnable = true;

    void Play();
    // The pass under way is played to its end.
    void Stop() { m_IsPlaying = false; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine Cycle();
    Routine Arrive(Ref<Graphic> square, float duration);
    Routine Depart(Ref<Graphic> square, float duration);

    float m_LeftX = 0;
    float m_RightX = 0;
    bool m_IsPlaying = false;
};

} // namespace Velmora
