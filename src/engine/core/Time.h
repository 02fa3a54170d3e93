#pragma once

#include <cstdint>
#include <memory>

namespace Velmora {

// Where time comes from. Playtests and tests put a virtual one in place of the system's.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since some fixed moment; never goes back.
    virtual double Seconds() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC. May be called from any thread.
    virtual int64_t UnixMilliseconds() const = 0;
};

namespace Time {

// The longest step that a frame takes in game time, so that a hitch does not skip an animation.
inline constexpr float MAX_DELTA_TIME = 1.0f / 3;

// Game time: scaled, and standing still at time scale 0. Both hold for the whole frame.
float deltaTime();
double time();

// Real time, likewise as of the start of the frame.
float unscaledDeltaTime();
double unscaledTime();
// Real time at this very moment, for what happens between frames.
double realtimeSinceStartup();

inline float deltaTime(bool unscaled)
{
    return unscaled ? unscaledDeltaTime() : deltaTime();
}

inline double time(bool unscaled)
{
    return unscaled ? unscaledTime() : time();
}

float timeScale();
void setTimeScale(float scale); // takes effect from the next frame
uint64_t frameCount();

// The device's date, in milliseconds since 1970-01-01 00:00 UTC.
int64_t UnixMilliseconds();

void SetClock(std::shared_ptr<Clock> clock);
void BeginFrame();

} // namespace Time
} // namespace Velmora
