#pragma once

#include "engine/ui/RectTransform.h"

namespace Velmora {

// In screen points.
struct PointerEvent {
    Vec2 position{0};
    Vec2 delta{0}; // since the last frame
    Vec2 pressPosition{0};
};

// Gets the touches that land on its object's graphics, or on those of children that have no handler of their own.
class PressHandler : public UIBehaviour {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}
    // Follows every OnPointerDown, also when a drag takes the touch over or input is switched off.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After OnPointerUp, when the finger was lifted where it came down.
    virtual void OnPointerClick(const PointerEvent&) {}
};

// Takes over a touch on its object or its children once it has moved some way.
class DragHandler : public UIBehaviour {
public:
    // A handler that declines leaves the drag to those further up.
    virtual bool AcceptsDrag(Axis /*direction*/) const { return true; }

    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(Vec2 /*notches*/) {}
};

// Turns touches into events, for a screen to hook on.
class EventTrigger final : public PressHandler {
public:
    Event<const PointerEvent&> onPointerDown;
    Event<const PointerEvent&> onPointerUp;

    void OnPointerDown(const PointerEvent& event) override { onPointerDown(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp(event); }
};

} // namespace Velmora
