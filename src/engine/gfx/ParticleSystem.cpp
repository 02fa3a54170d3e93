/*
 * Simulates particles in the emitter's own space and draws each as a textured quad. StartEmitting
 * resets the emission and fires the burst; from then on OnAnimate calls Advance, which moves the
 * living, removes the expired and emits what the rate has earned. Sway, spin, fading and twinkling
 * are not simulated but computed from a particle's age when it is drawn. Play, Stop and isPlaying
 * take in the systems of child objects too.
 */
#include "engine/gfx/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Painter.h"
#include "engine/gfx/ParticleShapes.h"
#include "engine/gfx/Sprite.h"

namespace Velmora {
namespace {

constexpr float TURN = 2 * PI;
constexpr int PREWARM_STEPS = 60;
// Settings come with downloaded content, and must not be able to ask for any amount of memory.
constexpr int PARTICLE_LIMIT = 10'000;

float Pick(Vec2 range)
{
    return Lerp(range.x, range.y, Random::Range(0.0f, 1.0f));
}

size_t CapacityOf(const ParticleSettings& settings)
{
    // Clamped before the cast, as a negative count would turn into a huge size: -5 gives 0 and
    // 50'000 gives 10'000.
    return static_cast<size_t>(std::clamp(settings.maxParticles, 0, PARTICLE_LIMIT));
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSettings initial) : settings(std::move(initial))
{
    sortingOrder = settings.sortingOrder;
}

void ParticleSystem::Play()
{
    for (ParticleSystem* system : object().GetComponentsInChildren<ParticleSystem>()) {
        if (system->isActiveAndEnabled())
            system->StartEmitting();
    }
}

void ParticleSystem::Stop()
{
    // Ends emission only. Living particles run out their time, and isPlaying stays true until the
    // last is gone.
    for (ParticleSystem* system : object().GetComponentsInChildren<ParticleSystem>())
        system->m_IsEmitting = false;
}

bool ParticleSystem::isPlaying() const
{
    return std::ranges::any_of(object().GetComponentsInChildren<ParticleSystem>(), [](const ParticleSystem* system) {
        return system->m_IsEmitting || !system->m_Particles.empty();
    });
}

void ParticleSystem::OnEnable()
{
    WorldRenderer::OnEnable();
    if (settings.playOnEnable)
        StartEmitting();
}

void ParticleSystem::OnAnimate()
{
    Advance(Time::deltaTime(settings.useUnscaledTime));
}

void ParticleSystem::OnDisable()
{
    WorldRenderer::OnDisable();
    m_IsEmitting = false;
    // Unlike Stop, disabling removes the living particles at once.
    m_Particles.clear();
}

void ParticleSystem::StartEmitting()
{
    m_IsEmitting = true;
    m_EmissionTime = 0;
    m_Owed = 0;
    m_Particles.reserve(CapacityOf(settings));
    Emit(settings.burst);
    // Runs through the longest lifetime in small steps, so that births are spread over it: 3
    // seconds make 60 steps of 0.05.
    for (int step = 0; settings.prewarm && step < PREWARM_STEPS; ++step)
        Advance(settings.lifetime.y / PREWARM_STEPS);
}

void ParticleSystem::Advance(float seconds)
{
    // The exponential makes the decay independent of the frame rate: two steps of half the length
    // slow a particle as much as one whole step.
    const float slowing = std::exp(-settings.drag * seconds);
    for (Particle& particle : m_Particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + settings.gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
    }
    // Done before emitting, so that the expired make room for new particles under the capacity.
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!m_IsEmitting)
        return;

    // The bounds keep the cast to int below in range. fmax returns 0 if the sum is NaN, where a
    // plain comparison could let it through.
    m_Owed = std::fmin(std::fmax(m_Owed + settings.rate * seconds, 0.0f), float{PARTICLE_LIMIT});
    Emit(static_cast<int>(m_Owed));
    // The fraction carries over: at a rate of 10 and steps of 0.016 seconds each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12. Whole particles that found no room are not
    // owed again.
    m_Owed -= std::floor(m_Owed);
    m_EmissionTime += seconds;
    m_IsEmitting = settings.loop || m_EmissionTime < settings.duration;
}

void ParticleSystem::Emit(int count)
{
    // A count of zero or less emits nothing, and a full system ignores the rest.
    for (; count > 0 && m_Particles.size() < CapacityOf(settings); --count) {
        const float angle = Radians(Pick(settings.direction));
        const Vec2 heading(std::cos(angle), std::sin(angle));
        // Scaled by the area below: an area of (4, 2) places births from -2 to 2 in x and from -1
        // to 1 in y.
        const Vec2 inArea{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
        const auto colorIndex = static_cast<size_t>(Random::Range(0, static_cast<int>(settings.colors.size())));
        m_Particles.push_back({
            .position = inArea * settings.area + heading * Pick(settings.radius),
            .velocity = heading * Pick(settings.speed),
            .phase = {Pick({0, TURN}), Pick({0, TURN})},
            .color = settings.colors.empty() ? Color::WHITE : settings.colors[colorIndex],
            .size = Pick(settings.size),
            .rotation = Pick(settings.rotation),
            .spin = Pick(settings.spin),
            .lifetime = Pick(settings.lifetime),
        });
    }
}

float ParticleSystem::OpacityOf(const Particle& particle) const
{
    const float life = InverseLerp(0, particle.lifetime, particle.age);
    // The comparison also guards the division: with fadeIn at 0 it is never true. With fadeIn at
    // 0.2, a life of 0.1 gives half the opacity.
    const float appeared = life < settings.fadeIn ? life / settings.fadeIn : 1;
    const float left = 1 - life < settings.fadeOut ? (1 - life) / settings.fadeOut : 1;
    // Runs from 0 to 1, so a twinkle of 0.5 swings the opacity between half and full. The random
    // phase keeps particles out of step.
    const float dip = (1 + std::sin(particle.phase.x + TURN * settings.twinkleFrequency * particle.age)) / 2;
    return appeared * left * (1 - settings.twinkle * dip);
}

Affine ParticleSystem::PlacementOf(const Particle& particle) const
{
    // The two axes sway at different paces, so that no particle runs in a circle.
    constexpr Vec2 PACES{1, 0.73f};
    const Vec2 swing = particle.phase + PACES * (TURN * settings.swayFrequency * particle.age);
    // The sway is added for drawing only and never feeds back into the stored position or
    // velocity.
    const Vec2 position = particle.position + settings.sway * Vec2(std::sin(swing.x), std::sin(swing.y));

    float degrees = particle.rotation + particle.spin * particle.age;
    // Dividing by one degree in radians turns the angle into degrees. The particle's own rotation
    // and spin are added to the heading, not replaced by it.
    if (settings.alignToMotion)
        degrees += std::atan2(particle.velocity.y, particle.velocity.x) / Radians(1);
    const float size = particle.size * Lerp(1, settings.endScale, InverseLerp(0, particle.lifetime, particle.age));
    return Affine::Compose(position, degrees, Vec2(size));
}

void ParticleSystem::Draw(Painter& painter, const Camera&)
{
    if (m_Particles.empty())
        return;
    // The quad is 1 wide and keeps the sprite's proportions: a sprite of 200 by 100 gives halves
    // of 0.5 and 0.25. A particle's size is thus its width.
    const Vec2 half = sprite ? Vec2(1, sprite->rect.height() / sprite->rect.width()) / 2.0f : Vec2(0.5f);
    m_Quad.Clear();
    m_Quad.AddQuad({-half, half}, sprite ? sprite->uv() : WHOLE_TEXTURE, tint);

    const std::shared_ptr<Texture>& texture = sprite ? sprite->texture : TextureOf(settings.shape);
    // Applied to all particles at drawing time, so those already in flight move along with the
    // emitter.
    const Affine toWorld = transform().localToWorld();
    for (const Particle& particle : m_Particles) {
        // All particles share texture and blend, which lets the painter gather them into one draw
        // call.
        painter.Draw(m_Quad, texture, toWorld * PlacementOf(particle),
                     particle.color.WithAlpha(particle.color.a * OpacityOf(particle)),
                     settings.additive ? BlendMode::Additive : BlendMode::Alpha);
    }
}

} // namespace Velmora
