#include "framework/utils/WaitForFrameRate.h"

#include "engine/core/Time.h"

namespace Velmora {

WaitForFrameRate::WaitForFrameRate(unsigned frameRate, float checkDelay, float timeout)
    : TARGET_FPS(static_cast<unsigned>(static_cast<float>(frameRate) * checkDelay)),
      CHECK_DELAY(checkDelay),
      TIMEOUT(timeout)
{
}

bool WaitForFrameRate::keepWaiting()
{
    if (TIMEOUT >= 0 && m_Time > TIMEOUT)
        return false;

    ++m_FrameCount;
    if (m_CheckTime >= CHECK_DELAY) {
        if (m_FrameCount >= TARGET_FPS)
            return false;
        m_CheckTime -= CHECK_DELAY;
        m_FrameCount = 0;
    }
    m_CheckTime += Time::unscaledDeltaTime();
    m_Time += Time::unscaledDeltaTime();
    return true;
}

} // namespace Velmora
