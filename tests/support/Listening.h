#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEngine.h"

#include <cmath>

namespace Velmora {

// Measurements of a stretch of the mix.
struct Heard {
    static constexpr float SILENT = 1e-5f;
    static constexpr float AUDIBLE = 3e-3f;

    float level = 0;      // root mean square
    float brightness = 0; // how fast the signal moves, for its level: higher with higher frequencies
    float peak = 0;
    float largestJump = 0; // between two samples: a click stands out here
    size_t clipped = 0;    // samples held at full scale
};

// Plays the sound device's part for that long.
inline Heard Listen(float seconds)
{
    std::vector<SoundFrame> frames(static_cast<size_t>(seconds * SAMPLE_RATE));
    SoundEngine::mixer().Mix(frames);
    Heard heard;
    float power = 0;
    float movement = 0;
    for (size_t index = 1; index < frames.size(); ++index) {
        const float sample = frames[index].x;
        const float jump = std::abs(sample - frames[index - 1].x);
        power += sample * sample;
        movement += jump * jump;
        heard.peak = std::max(heard.peak, std::abs(sample));
        heard.clipped += std::abs(sample) >= 1 ? 1 : 0;
        heard.largestJump = std::max(heard.largestJump, jump);
    }
    heard.level = std::sqrt(power / static_cast<float>(frames.size()));
    heard.brightness = power > 0 ? std::sqrt(movement / power) : 0;
    return heard;
}

} // namespace Velmora
