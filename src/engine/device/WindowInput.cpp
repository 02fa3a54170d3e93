/*
 * Translates SDL's window events into the touches, wheel turns, keys and text that Input takes,
 * with the left mouse button acting as one more finger. Handle sorts events by type, and mouse and
 * finger positions go through Screen::FromWindowPoint before they are pushed. The last mouse
 * position is kept between events, because wheel turns are reported at it. FollowTextField works
 * the other way: it asks Input which area is being edited and sets SDL's text input to match, so
 * it must be called repeatedly to notice a change.
 */
#include "engine/device/WindowInput.h"

#include "engine/device/Input.h"
#include "engine/device/Screen.h"

#include <SDL.h>

namespace Velmora {
namespace {

// The touch id of the mouse. Real fingers are numbered from one above it, so the two cannot
// collide.
constexpr int MOUSE_FINGER = 0;

Key KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    default: return Key::None;
    }
}

void HandleKey(const SDL_KeyboardEvent& event)
{
    const Key key = KeyOf(event.keysym.sym);
    // Held down, these would go back through screen after screen, or confirm one after another.
    const bool actsOnce = key == Key::Back || key == Key::Enter;
    // During a composition the keys belong to the input method.
    if (key != Key::None && !(actsOnce && event.repeat) && Input::composition().empty())
        Input::PushKey(key);
}

} // namespace

void WindowInput::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: HandleFinger(event); break;
    case SDL_MOUSEWHEEL: Input::PushWheel({event.wheel.preciseX, event.wheel.preciseY}, m_MousePosition); break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_TEXTINPUT: Input::PushText(event.text.text); break;
    case SDL_TEXTEDITING: Input::PushComposition(event.edit.text); break;
    default: break;
    }
}

void WindowInput::FollowTextField()
{
    // Two empty areas compare equal as well, so SDL is called only on a change.
    if (m_TextField == Input::textInputArea())
        return;
    m_TextField = Input::textInputArea();
    if (!m_TextField) {
        SDL_StopTextInput();
        return;
    }
    // Screen y grows upwards and window y downwards, so the top left corner is min.x with max.y.
    // At density 2, a field 300 pixels wide is 150 window units.
    const glm::ivec2 topLeft = Screen::ToWindowPoint({m_TextField->min.x, m_TextField->max.y}) / density;
    const glm::ivec2 size = m_TextField->size() / density;
    const SDL_Rect area{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();
}

Vec2 WindowInput::ToScreen(int x, int y) const
{
    return Screen::FromWindowPoint(Vec2(x, y) * density);
}

void WindowInput::HandleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION) {
        m_MousePosition = ToScreen(event.motion.x, event.motion.y);
        if (event.motion.state & SDL_BUTTON_LMASK)
            Input::PushTouch(MOUSE_FINGER, TouchPhase::Moved, m_MousePosition);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        m_MousePosition = ToScreen(event.button.x, event.button.y);
        Input::PushTouch(MOUSE_FINGER, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                         m_MousePosition);
    }
}

void WindowInput::HandleFinger(const SDL_Event& event)
{
    // SDL's finger ids are 64 bits wide, so the low 16 are kept to fit an int. Id 0x10005 becomes
    // 5 and is pushed as touch 6.
    constexpr SDL_FingerID ID_MASK = 0xFFFF;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    // SDL gives finger positions as fractions of the window, so they are scaled by its size and
    // not by density.
    const Vec2 position = Vec2(finger.x, finger.y) * Vec2(Screen::windowWidth(), Screen::height());
    Input::PushTouch(MOUSE_FINGER + 1 + static_cast<int>(finger.fingerId & ID_MASK), phase,
                     Screen::FromWindowPoint(position));
}

} // namespace Velmora
