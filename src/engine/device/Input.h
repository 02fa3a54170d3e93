#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string>

namespace Velmora {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger, or the mouse while its button is down. Positions are screen points.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 deltaPosition{0}; // since the last frame
    float deltaTime = 0;   // real seconds that the movement took

    bool isLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { None, Back, Backspace, Delete, Left, Right, Home, End, Enter, Tab };

// One thing that the keyboard did: a key went down, or text was entered.
struct Keystroke {
    Key key = Key::None;
    std::string text;
};

// What the player did, as of this frame.
namespace Input {

// A touch is seen to begin in one frame and to end in a later one, however quick it was.
std::span<const Touch> touches();
bool anyTouchBegan();

bool backPressed(); // in the frame in which the key went down
// For the rest of this frame the key reads as not pressed.
void ConsumeBack();

std::span<const Keystroke> keystrokes();
const std::string& composition(); // what the input method is still composing

Vec2 wheel(); // notches; y is positive away from the player
Vec2 wheelPosition();

// The screen rectangle of the field being edited. While there is one, the window takes text input.
const std::optional<Rect>& textInputArea();
void setTextInputArea(std::optional<Rect> area);

// For the window and the playtest program: these count from the next frame.
void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
void PushKey(Key key);
void PushText(std::string text);
void PushComposition(std::string text);
void PushWheel(Vec2 notches, Vec2 position);
void CancelTouches();

void BeginFrame();

} // namespace Input
} // namespace Velmora
