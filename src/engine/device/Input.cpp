/*
 * Gathers what is pushed between frames and shows it to readers as one picture that holds for a
 * frame. BeginFrame hands over the pending keystrokes and wheel turns at once, but feeds touches
 * through Apply one by one, and some may have to wait. The composition and the wheel position skip
 * the pending stage and change as soon as they are pushed.
 */
#include "engine/device/Input.h"

#include "engine/core/Time.h"

#include <utility>
#include <vector>

namespace Velmora::Input {
namespace {

// Holds at most one touch for each finger, since Apply adds one only when the finger is not found.
std::vector<Touch> s_Touches;
std::vector<Touch> s_PendingTouches;
std::vector<Keystroke> s_Keystrokes;
std::vector<Keystroke> s_PendingKeystrokes;
std::string s_Composition;
Vec2 s_Wheel{0};
Vec2 s_PendingWheel{0};
Vec2 s_WheelPosition{0};
std::optional<Rect> s_TextInputArea;

// False when the change has to wait for the next frame, so that no beginning or end goes unseen.
bool Apply(const Touch& change)
{
    const auto touch = std::ranges::find(s_Touches, change.fingerId, &Touch::fingerId);
    if (touch == s_Touches.end()) {
        // A move or an end of a finger that is not down is dropped; true marks it as dealt with,
        // so that it does not block the queue.
        if (change.phase == TouchPhase::Began)
            s_Touches.push_back(change);
        return true;
    }
    // If a quick tap pushes Began and Ended together, the first frame shows Began and the end
    // waits. The second frame shows Ended, and the third no longer has the touch.
    if (touch->phase == TouchPhase::Began || touch->isLifted())
        return false;

    // Several moves within a frame add up: from 0 to 3 and then to 5 gives a delta of 5.
    touch->deltaPosition += change.position - touch->position;
    touch->deltaTime = Time::unscaledDeltaTime();
    touch->position = change.position;
    if (change.isLifted())
        touch->phase = change.phase;
    else if (touch->deltaPosition != Vec2(0))
        touch->phase = TouchPhase::Moved;
    return true;
}

void AdvanceTouches()
{
    // Lifted touches have been seen for a frame and go first. Resetting the others to Stationary
    // is what lets Apply accept the changes that were held back.
    std::erase_if(s_Touches, [](const Touch& touch) { return touch.isLifted(); });
    for (Touch& touch : s_Touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0);
    }
    auto change = s_PendingTouches.begin();
    // The first change that must wait also holds back those behind it, even of other fingers, so
    // that the order of the pushes is kept.
    while (change != s_PendingTouches.end() && Apply(*change))
        ++change;
    s_PendingTouches.erase(s_PendingTouches.begin(), change);
}

bool IsBack(const Keystroke& keystroke)
{
    return keystroke.key == Key::Back;
}

} // namespace

std::span<const Touch> touches()
{
    return s_Touches;
}

bool anyTouchBegan()
{
    return std::ranges::count(s_Touches, TouchPhase::Began, &Touch::phase) > 0;
}

bool backPressed()
{
    return std::ranges::any_of(s_Keystrokes, IsBack);
}

void ConsumeBack()
{
    std::erase_if(s_Keystrokes, IsBack);
}

std::span<const Keystroke> keystrokes()
{
    return s_Keystrokes;
}

const std::string& composition()
{
    return s_Composition;
}

Vec2 wheel()
{
    return s_Wheel;
}

Vec2 wheelPosition()
{
    return s_WheelPosition;
}

const std::optional<Rect>& textInputArea()
{
    return s_TextInputArea;
}

void setTextInputArea(std::optional<Rect> area)
{
    s_TextInputArea = area;
    // Without a field there is nowhere for half-composed text to go.
    if (!area)
        s_Composition.clear();
}

void PushTouch(int fingerId, TouchPhase phase, Vec2 position)
{
    s_PendingTouches.push_back({fingerId, phase, position});
}

void PushKey(Key key)
{
    s_PendingKeystrokes.push_back({key, ""});
}

void PushText(std::string text)
{
    // The text that was entered takes the place of what was being composed.
    s_Composition.clear();
    s_PendingKeystrokes.push_back({Key::None, std::move(text)});
}

void PushComposition(std::string text)
{
    s_Composition = std::move(text);
}

void PushWheel(Vec2 notches, Vec2 position)
{
    s_PendingWheel += notches;
    s_WheelPosition = position;
}

void CancelTouches()
{
    // Changes not yet seen are dropped first, or they would come before the cancellations. These
    // are queued like other changes, so s_Touches stays as it is until the next frame.
    s_PendingTouches.clear();
    for (const Touch& touch : s_Touches) {
        if (!touch.isLifted())
            PushTouch(touch.fingerId, TouchPhase::Canceled, touch.position);
    }
}

void BeginFrame()
{
    AdvanceTouches();
    s_Keystrokes = std::exchange(s_PendingKeystrokes, {});
    s_Wheel = std::exchange(s_PendingWheel, Vec2(0));
}

} // namespace Velmora::Input
