#pragma once

#include "engine/core/Component.h"

#include <span>

namespace Velmora {

class Painter;

// Something drawn over the pictures of all cameras while it is enabled: a canvas, a fade.
// A class that overrides OnEnable or OnDisable calls this one's too.
class ScreenLayer : public Component {
public:
    // Higher orders are drawn later, on top; equal ones in the order in which they were enabled.
    int sortingOrder = 0;

    // Paints in pixels of the screen, y up. It is not called for frames that nobody sees, so it changes no game state.
    virtual void Draw(Painter& painter) = 0;

    // The enabled layers, bottom first. Valid until the next call, or until one is disabled.
    static std::span<ScreenLayer* const> Sorted();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Velmora
