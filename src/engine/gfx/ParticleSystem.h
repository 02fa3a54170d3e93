#pragma once

#include "engine/gfx/Mesh.h"
#include "engine/gfx/ParticleSettings.h"
#include "engine/gfx/WorldRenderer.h"

namespace Velmora {

struct Sprite;

// Emits small pictures on its object's plane; they move with the object. Disabling it removes them.
// Play, Stop and isPlaying take in the active systems of the children too, so that several make one effect.
class ParticleSystem final : public WorldRenderer {
public:
    explicit ParticleSystem(ParticleSettings settings = {});

    ParticleSettings settings;
    std::shared_ptr<Sprite> sprite; // in place of the settings' shape
    Color tint = Color::WHITE;

    // Starts the emission from its beginning.
    void Play();
    // Ends the emission; the particles live their lives out.
    void Stop();
    // Still emitting, or with particles alive.
    bool isPlaying() const;

    size_t particleCount() const { return m_Particles.size(); }

    void Draw(Painter& painter, const Camera& camera) override;

protected:
    void OnEnable() override;
    void OnAnimate() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 phase; // of its sway and twinkle, in radians
        Color color;
        float size;
        float rotation;
        float spin;
        float lifetime;
        float age = 0;
    };

    void StartEmitting();
    void Advance(float seconds);
    void Emit(int count);
    float OpacityOf(const Particle& particle) const;
    Affine PlacementOf(const Particle& particle) const;

    std::vector<Particle> m_Particles;
    bool m_IsEmitting = false;
    float m_EmissionTime = 0;
    float m_Owed = 0; // the fraction of a particle that the rate has not yet paid out
    Mesh m_Quad;
};

} // namespace Velmora
