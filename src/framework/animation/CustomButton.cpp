/*
 * Turns a press into a click animation and raises onClick when that animation ends.
 * LaunchAnimation locks the button and hooks OnClick to the animation's end; OnClick unhooks
 * itself, settles the lock and spinner, then tells the listeners. Abort and OnDisable drop a
 * running press instead, and Validate frees a spinner button afterwards.
 */
#include "framework/animation/CustomButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/InputManager.h"

namespace Velmora {

void CustomButton::OnCreate()
{
    Ref(GetComponent<Button>())->onClick += Bind(this, &CustomButton::LaunchAnimation);
    if (supportSpinner)
        ShowSpinner(false);
}

// A press that is cut short by its screen going away must not leave the button locked for the next time.
void CustomButton::OnDisable()
{
    // Disabling just the component, with its object still active, leaves the press running.
    if (!m_IsPressed || object().activeInHierarchy())
        return;
    DropPress();
    locked = false;
}

Ref<AnimationCoordinator> CustomButton::fx() const
{
    return GetComponent<AnimationCoordinator>();
}

bool CustomButton::interactable() const
{
    return Ref(GetComponent<Button>())->interactable();
}

void CustomButton::setInteractable(bool interactable)
{
    Ref(GetComponent<Button>())->setInteractable(interactable);
}

void CustomButton::SimulateClick()
{
    if (InputManager::IsInputEnabled())
        LaunchAnimation();
}

void CustomButton::LaunchAnimation()
{
    if (locked)
        return;
    s_CurrentlyPushingButton = this;
    fx()->ResetClick();
    // Hooked for this one press; OnClick or DropPress takes it off again, or the next press would
    // raise onClick twice.
    fx()->onClick += Bind(this, &CustomButton::OnClick);
    locked = m_IsPressed = true;
    playSound(isBackButton);
    fx()->Click(true);
}

void CustomButton::OnClick()
{
    fx()->onClick -= Bind(this, &CustomButton::OnClick);
    m_IsPressed = false;
    // Comes before the listeners, since one may call Validate at once and a later EndPress would
    // lock the button again.
    EndPress();
    onClick();
    s_CurrentlyPushingButton = nullptr;
}

void CustomButton::Validate()
{
    if (!supportSpinner) {
        Log::Error("Custom button {} does not support spinner.", name());
        return;
    }
    ShowSpinner(false);
    locked = false;
    background->color = enabledColor;
    s_CurrentlyPushingButton = nullptr;
}

void CustomButton::Abort()
{
    DropPress();
    EndPress();
}

void CustomButton::DropPress()
{
    fx()->ResetClick();
    fx()->onClick -= Bind(this, &CustomButton::OnClick);
    m_IsPressed = false;
    s_CurrentlyPushingButton = nullptr;
}

void CustomButton::EndPress()
{
    // Without a spinner the button is free again here; with one it stays locked until Validate.
    locked = supportSpinner;
    if (!supportSpinner)
        return;
    background->color = DISABLED_COLOR;
    ShowSpinner(true);
}

void CustomButton::ShowSpinner(bool shown)
{
    spinner->SetActive(shown);
    if (text)
        text->SetActive(!shown);
}

void CustomButton::DebugTest()
{
    Log::Info("TEST");
}

Color CustomButton::ToColor(uint32_t hexValue)
{
    // The low byte is alpha: 0x8B98A580 gives the colour 0x8B98A5 with alpha 128 / 255, about 0.5.
    return Color::FromHex(hexValue >> 8).WithAlpha(static_cast<float>(hexValue & 0xFF) / 255);
}

} // namespace Velmora
