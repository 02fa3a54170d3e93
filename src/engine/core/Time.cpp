/*
 * Turns the readings of an exchangeable clock into the times of a frame. BeginFrame takes one
 * reading and stores all values, so code within a frame sees the same ones; of the getters, only
 * realtimeSinceStartup and UnixMilliseconds ask the clock anew.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace Velmora::Time {
namespace {

class SystemClock final : public Clock {
public:
    double Seconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    int64_t UnixMilliseconds() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

std::shared_ptr<Clock> s_Clock = std::make_shared<SystemClock>();
// Has to stand after s_Clock, as these are initialized in the order written.
double s_FrameStart = s_Clock->Seconds();
double s_Time = 0;
double s_UnscaledTime = 0;
float s_DeltaTime = 0;
float s_UnscaledDeltaTime = 0;
float s_TimeScale = 1;
uint64_t s_FrameCount = 0;

} // namespace

float deltaTime()
{
    return s_DeltaTime;
}

double time()
{
    return s_Time;
}

float unscaledDeltaTime()
{
    return s_UnscaledDeltaTime;
}

double unscaledTime()
{
    return s_UnscaledTime;
}

double realtimeSinceStartup()
{
    return s_UnscaledTime + s_Clock->Seconds() - s_FrameStart;
}

float timeScale()
{
    return s_TimeScale;
}

void setTimeScale(float scale)
{
    s_TimeScale = std::max(scale, 0.0f);
}

uint64_t frameCount()
{
    return s_FrameCount;
}

int64_t UnixMilliseconds()
{
    return s_Clock->UnixMilliseconds();
}

void SetClock(std::shared_ptr<Clock> clock)
{
    s_Clock = std::move(clock);
    // The new clock may count from another moment. Starting afresh from its reading keeps the next
    // frame from measuring the gap between the two clocks.
    s_FrameStart = s_Clock->Seconds();
}

void BeginFrame()
{
    const double now = s_Clock->Seconds();
    const double elapsed = now - s_FrameStart;
    s_FrameStart = now;

    s_UnscaledDeltaTime = static_cast<float>(elapsed);
    s_UnscaledTime += elapsed;
    // The cap comes before the scale: 0.5 s at scale 2 gives 1/3 * 2, about 0.67, while the
    // unscaled delta stays 0.5.
    s_DeltaTime = std::min(s_UnscaledDeltaTime, MAX_DELTA_TIME) * s_TimeScale;
    s_Time += s_DeltaTime;
    ++s_FrameCount;
}

} // namespace Velmora::Time
