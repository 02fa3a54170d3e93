/*
 * Builds the particle effects around a choice by adding configured particle systems to a scene
 * object that the caller supplies. The signs lay a haze over the screen and let particles stream
 * along both sides, while the results and the passed check fire one-shot bursts behind a
 * shockwave. Everything ends in Emit, which puts the first system on the root and later ones on
 * children of it. Each effect therefore has to start with a centred system, and the haze or the
 * shockwave provides it.
 */
#include "presentation/choices/ChoiceEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/ParticleSystem.h"
#include "framework/theme/Style.h"

namespace Velmora::ChoiceEffects {
namespace {

using enum ParticleShape;

constexpr Color BLUSH = Color::FromHex(0xFFB3C1);
constexpr Color CANDLE = Color::FromHex(0xFFE3A1);
constexpr Color EMBER = Color::FromHex(0xFF7A3D);
constexpr float SIDE = 0.225f; // near the edge of a phone's screen

// The first system of an effect is on its root, so that stopping it stops them all.
void Emit(SceneObject& root, ParticleSettings settings, Vec2 offset = Vec2(0))
{
    // The offset of the first system moves the root itself, and the children move with it. Were
    // EmitAtSides called first, the root would go to -0.225 and the second emitter, at 0.225 from
    // there, would end up in the middle.
    SceneObject& emitter = root.GetComponent<ParticleSystem>() ? root.CreateChild("Emitter") : root;
    emitter.transform().localPosition = Vec3(offset, 0);
    emitter.AddComponent<ParticleSystem>(std::move(settings));
}

// Both sides get their own copy of the settings, so the rate and the burst count for each side: a
// burst of 5 makes 10 particles in all.
void EmitAtSides(SceneObject& root, const ParticleSettings& settings)
{
    Emit(root, settings, {-SIDE, 0});
    Emit(root, settings, {SIDE, 0});
}

void Burst(SceneObject& root, int count, ParticleSettings settings)
{
    // These five values replace whatever the caller put in the settings, so setting them at a call
    // of Burst has no effect.
    settings.loop = false;
    settings.rate = 0;
    settings.burst = count;
    settings.fadeIn = 0.06f;
    settings.fadeOut = 0.6f;
    Emit(root, std::move(settings));
}

// Soft lights that drift upwards all over the screen.
void Haze(SceneObject& root, Color color)
{
    Emit(root, {.shape = Glow,
                .additive = true,
                .rate = 6,
                .burst = 8,
                .area = {0.75f, 1},
                .lifetime = {2, 3},
                .size = {0.04f, 0.11f},
                .speed = {0.01f, 0.04f},
                .direction = {80, 100},
                .colors = {color.WithAlpha(0.3f)},
                .fadeIn = 0.4f,
                .fadeOut = 0.5f});
}

// The size is the one that both shapes reach at the end, whatever they start from. For 0.45 the
// glow grows from 0.225 by 2 and the ring from 0.09 by 5, so the ring starts smaller and spreads
// faster. Ranges with two equal bounds leave nothing to chance.
void Shockwave(SceneObject& root, Color color, float size)
{
    Burst(root, 1,
          {.shape = Glow,
           .additive = true,
           .lifetime = Vec2(0.6f),
           .size = Vec2(size / 2),
           .colors = {color.WithAlpha(0.2f)},
           .endScale = 2});
    Burst(root, 1,
          {.shape = Ring,
           .lifetime = Vec2(0.55f),
           .size = Vec2(size / 5),
           .colors = {color.WithAlpha(0.7f)},
           .endScale = 5});
}

} // namespace

// The haze must come first, as it takes the root and leaves the hearts to children at the sides.
// ACCENT fills two of the three colour entries, BLUSH one.
void AffinityChoiceSign(SceneObject& root)
{
    Haze(root, theme::ACCENT);
    EmitAtSides(root, {.shape = Heart,
                       .rate = 4,
                       .burst = 5,
                       .area = {0.1f, 0.9f},
                       .lifetime = {2, 3.2f},
                       .size = {0.022f, 0.052f},
                       .speed = {0.04f, 0.09f},
                       .direction = {85, 95},
                       .rotation = {-20, 20},
                       .sway = {0.012f, 0},
                       .swayFrequency = 0.5f,
                       .colors = {theme::ACCENT, theme::ACCENT, BLUSH}});
}

void AffinityCheckSign(SceneObject& root)
{
    Haze(root, theme::GOLD);
    EmitAtSides(root, {.shape = Star,
                       .rate = 7,
                       .burst = 6,
                       .area = {0.12f, 0.95f},
                       .lifetime = {1.4f, 2.4f},
                       .size = {0.022f, 0.06f},
                       .speed = {0.005f, 0.02f},
                       .spin = {-30, 30},
                       .colors = {theme::GOLD, theme::GOLD, CANDLE},
                       .twinkle = 0.5f,
                       .twinkleFrequency = 1.5f});
}

void CrucialSign(SceneObject& root)
{
    Haze(root, EMBER);
    EmitAtSides(root, {.shape = Glow,
                       .additive = true,
                       .rate = 14,
                       .area = {0.16f, 1},
                       .lifetime = {1.2f, 2},
                       .size = {0.015f, 0.035f},
                       .speed = {0.06f, 0.16f},
                       .direction = {70, 110},
                       .colors = {EMBER, theme::GOLD},
                       .twinkle = 0.5f,
                       .twinkleFrequency = 3});
    // A second layer over the same strips as the glows. The streaks are faster, 0.12 to 0.3
    // against 0.06 to 0.16, and keep closer to the vertical, 12 degrees to either side instead of
    // 20.
    EmitAtSides(root, {.shape = Streak,
                       .additive = true,
                       .rate = 16,
                       .area = {0.16f, 1},
                       .lifetime = {0.9f, 1.6f},
                       .size = {0.05f, 0.1f},
                       .speed = {0.12f, 0.3f},
                       .direction = {78, 102},
                       .alignToMotion = true,
                       .sway = {0.01f, 0},
                       .swayFrequency = 0.8f,
                       .colors = {EMBER, theme::GOLD},
                       .endScale = 0.4f});
}

void AffinityResult(SceneObject& root)
{
    Shockwave(root, BLUSH, 0.45f);
    // Good and bad results share it: the feedback text tells which it is.
    Burst(root, 16,
          {.shape = Petal,
           .radius = {0.05f, 0.08f},
           .lifetime = {0.75f, 0.95f},
           .size = {0.025f, 0.05f},
           .speed = {0.35f, 0.7f},
           .rotation = {0, 360},
           .spin = {-200, 200},
           .gravity = {0, 0.2f},
           .drag = 4,
           .colors = {theme::ACCENT, BLUSH}});
    // The stars start in nearly the same ring as the petals, but some are faster, up to 0.9
    // against 0.7, and no gravity is set for them, so the two layers come apart.
    Burst(root, 22,
          {.shape = Star,
           .radius = {0.04f, 0.08f},
           .lifetime = {0.6f, 0.95f},
           .size = {0.02f, 0.045f},
           .speed = {0.3f, 0.9f},
           .spin = {-120, 120},
           .drag = 4,
           .colors = {Color::WHITE, CANDLE}});
}

void CrucialResult(SceneObject& root)
{
    // The widest of the shockwaves: the glow grows from 0.55 to 1.1 and the ring from 0.22 to 1.1.
    Shockwave(root, CANDLE, 1.1f);
    // The streaks turn to face the way they fly, so neither a rotation nor a spin is set for them.
    Burst(root, 56,
          {.shape = Streak,
           .additive = true,
           .radius = {0.06f, 0.16f},
           .lifetime = {0.55f, 0.95f},
           .size = {0.06f, 0.15f},
           .speed = {0.5f, 1.3f},
           .alignToMotion = true,
           .drag = 2.5f,
           .colors = {theme::GOLD, EMBER, CANDLE},
           .endScale = 0.3f});
}

void PassedCheck(SceneObject& root)
{
    Shockwave(root, CANDLE, 0.25f);
    // The stars start from a flat strip, 0.16 by 0.02, instead of a ring. Their gravity has the
    // opposite sign to that of the petals in AffinityResult, so it pulls them the other way. They
    // live up to 1.9, long after the shockwave's 0.6 is over.
    Burst(root, 44,
          {.shape = Star,
           .area = {0.16f, 0.02f},
           .lifetime = {1.1f, 1.9f},
           .size = {0.018f, 0.048f},
           .speed = {0.1f, 0.5f},
           .spin = {-160, 160},
           .gravity = {0, -0.22f},
           .drag = 2.5f,
           .colors = {Color::WHITE, CANDLE, theme::GOLD, theme::GAIN},
           .twinkle = 0.4f,
           .twinkleFrequency = 4});
}

} // namespace Velmora::ChoiceEffects
