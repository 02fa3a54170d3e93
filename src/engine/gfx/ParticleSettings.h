#pragma once

#include "engine/core/Record.h"

namespace Velmora {

// The pictures that need no sprite. All are white; a streak lies along the particle's x.
enum class ParticleShape { Glow, Disc, Ring, Petal, Streak, Star, Heart };
ENUM_NAMES(ParticleShape, Glow, Disc, Ring, Petal, Streak, Star, Heart)

// Lengths are in the emitter's own units, angles in degrees anticlockwise from +x, times in seconds.
// A Vec2 called a range is [least, most]: each particle draws its own value from it.
struct ParticleSettings {
    ParticleShape shape = ParticleShape::Glow;
    bool additive = false; // adds light instead of covering

    bool playOnEnable = true;
    bool loop = true; // else emission stops after `duration`
    float duration = 1;
    bool prewarm = false; // starts as if it had been playing for a whole lifetime
    bool useUnscaledTime = false;
    float rate = 10; // particles a second
    int burst = 0;   // particles at the start
    int maxParticles = 200;

    Vec2 area{0};   // the size of the box, centred on the emitter, in which particles are born
    Vec2 radius{0}; // range: how far along its direction a particle is born

    Vec2 lifetime{1};       // range
    Vec2 size{0.1f};        // range
    Vec2 speed{0};          // range
    Vec2 direction{0, 360}; // range
    Vec2 rotation{0};       // range
    Vec2 spin{0};           // range, degrees a second
    bool alignToMotion = false;

    Vec2 gravity{0};
    float drag = 0; // the rate at which speed decays, per second
    Vec2 sway{0};   // how far a particle wanders to either side of its path, in x and y
    float swayFrequency = 0.25f;

    std::vector<Color> colors; // each particle takes one; none: white
    float fadeIn = 0.2f;       // fractions of the lifetime
    float fadeOut = 0.3f;
    float endScale = 1; // of the size, reached at the end of the lifetime
    float twinkle = 0;  // 0 to 1: how deeply the opacity pulses
    float twinkleFrequency = 1;

    int sortingOrder = 1;

    RECORD(shape, additive, playOnEnable, loop, duration, prewarm, useUnscaledTime, rate, burst, maxParticles, area,
           radius, lifetime, size, speed, direction, rotation, spin, alignToMotion, gravity, drag, sway, swayFrequency,
           colors, fadeIn, fadeOut, endScale, twinkle, twinkleFrequency, sortingOrder)
};

} // namespace Velmora
