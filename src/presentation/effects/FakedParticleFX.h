#pragma once

#include "engine/ui/RectTransform.h"

namespace Velmora {

// Makes the image of its object twinkle like a particle: it fades in and out, turns, and comes back somewhere near.
// It runs on real time.
class FakedParticleFX final : public UIBehaviour {
public:
    float rotation = 0;     // degrees in a cycle
    float fadeDuration = 1; // of a cycle
    float fadeDelay = 0;    // before the first
    float maxAlpha = 1;
    float maxOffset = 0; // from home, along each axis

    // Starts the cycles now, with the present place as home.
    void Enable();

private:
    void OnUpdate() override;

    double m_Timestamp = 0;
    Vec2 m_LocalPosition{0};
};

} // namespace Velmora
