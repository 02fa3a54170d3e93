#pragma once

#include "engine/ui/Pointer.h"

namespace Velmora {

class Graphic;

// Raises onClick when it is tapped. It needs a graphic that takes touches, on its own object or on a child.
class Button : public PressHandler {
public:
    Event<> onClick;
    Ref<Graphic> targetGraphic; // darkens under the finger, and greys out while not interactable

    // A button that is not interactable still keeps touches from what lies below it.
    bool interactable() const { return m_Interactable; }
    void setInteractable(bool interactable);

    void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
    void OnPointerUp(const PointerEvent&) override { SetPressed(false); }
    void OnPointerClick(const PointerEvent&) override;

private:
    void OnEnable() override { SetPressed(false); }
    void SetPressed(bool pressed);

    bool m_Interactable = true;
};

} // namespace Velmora
