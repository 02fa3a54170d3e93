#pragma once

#include "engine/core/Component.h"

#include <span>

namespace Velmora {

class Camera;
class Painter;

// Something that cameras draw while it is enabled, if their culling mask has its object's layer.
// A class that overrides OnEnable or OnDisable calls this one's too.
class WorldRenderer : public Component {
public:
    // Higher orders are drawn later, on top; among equal ones the one with the largest z comes first.
    int sortingOrder = 0;

    // Paints in the world's x and y, on the plane at its object's z.
    // It is not called for frames that nobody sees, so it changes no game state.
    virtual void Draw(Painter& painter, const Camera& camera) = 0;

    // The enabled ones in the order of drawing. Valid until the next call, or until one is disabled.
    static std::span<WorldRenderer* const> Sorted(const Camera& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Velmora
