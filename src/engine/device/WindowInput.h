#pragma once

#include "engine/core/Math.h"

#include <optional>

union SDL_Event;

namespace Velmora {

// Turns the desktop's mouse, fingers and keyboard into a phone's touches, back key and text input.
class WindowInput {
public:
    // Pixels for each unit in which the desktop measures windows.
    float density = 1;

    void Handle(const SDL_Event& event);

    // Switches the desktop's text input on while a field is being edited, and tells the input method where that is.
    void FollowTextField();

private:
    Vec2 ToScreen(int x, int y) const;
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);

    Vec2 m_MousePosition{0};
    std::optional<Rect> m_TextField;
};

} // namespace Velmora
