#pragma once

#include "engine/core/Routine.h"

namespace Velmora {

// Waits until the game runs smoothly again after heavy work: until one window of checkDelay seconds has seen that
// frame rate, or for timeout seconds at most (never, when negative). All in real time.
class WaitForFrameRate final : public Wait {
public:
    WaitForFrameRate(unsigned frameRate, float checkDelay, float timeout);

    bool keepWaiting() override;

private:
    const unsigned TARGET_FPS;
    const float CHECK_DELAY;
    const float TIMEOUT;
    unsigned m_FrameCount = 0;
    float m_Time = 0;
    float m_CheckTime = 0;
};

} // namespace Velmora
