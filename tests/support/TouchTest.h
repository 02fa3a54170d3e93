/*
 * Feeds touches to a canvas and runs a frame after each, so the event system handles them one at a
 * time.
 */
#pragma once

#include "engine/device/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/theme/Theme.h"
#include "tests/support/EngineTest.h"

namespace Velmora {

// An empty canvas that takes touches, and a finger.
class TouchTest : public EngineTest {
protected:
    TouchTest() { Spawn<EventSystem>(); }

    void Finger(TouchPhase phase, Vec2 screenPoint)
    {
        Input::PushTouch(0, phase, screenPoint);
        RunFrames();
    }

    void Tap(SceneObject& element)
    {
        // The centre is taken once, so the finger lifts where it went down even if the first frame
        // moves the element.
        const Vec2 point = RectTransform::Of(element).screenRect().center();
        Finger(TouchPhase::Began, point);
        Finger(TouchPhase::Ended, point);
    }

    theme::Widget<> m_Canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
};

} // namespace Velmora
