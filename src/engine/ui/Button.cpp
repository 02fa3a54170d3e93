/*
 * Turns a tap into onClick and shows the button's state through the wash of its target graphic.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace Velmora {
namespace {

constexpr Color PRESSED_WASH{0, 0, 0, 0.12f};
constexpr Color DISABLED_WASH{0.66f, 0.69f, 0.72f, 0.92f};

} // namespace

void Button::setInteractable(bool interactable)
{
    m_Interactable = interactable;
    // Picks the wash for the new state at once, and ends the look of a press still held.
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (m_Interactable)
        onClick();
}

void Button::SetPressed(bool pressed)
{
    if (!targetGraphic)
        return;
    if (m_Interactable)
        targetGraphic->wash = pressed ? PRESSED_WASH : Color::CLEAR;
    else
        targetGraphic->wash = DISABLED_WASH;
}

} // namespace Velmora
