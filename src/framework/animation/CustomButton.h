#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Velmora {

class AnimationCoordinator;
class Button;
class Graphic;

// The game's button: a tap plays a sound and the click animation, and only then raises onClick.
// It shares its object with a Button and an AnimationCoordinator.
class CustomButton final : public Component {
public:
    static constexpr Color ENABLED_COLOR = Color::FromBytes(29, 46, 63);
    static constexpr Color DISABLED_COLOR = Color::FromBytes(139, 152, 165);

    // The application installs this: it plays the back sound for true, else the validation sound.
    static inline Callback<bool> playSound;

    Event<> onClick;
    bool locked = false; // presses are ignored
    bool isBackButton = false;

    // After its click such a button shows the spinner in place of its text, and stays locked until Validate.
    bool supportSpinner = false;
    Ref<SceneObject> spinner;
    Ref<SceneObject> text;
    Ref<Graphic> background;
    Color enabledColor = ENABLED_COLOR; // what Validate gives back to the background

    // The one whose click animation is playing.
    static Ref<CustomButton> currentlyPushingButton() { return s_CurrentlyPushingButton; }

    bool interactable() const;
    void setInteractable(bool interactable);

    // A press from code, as for the back key. It does nothing while input is off.
    void SimulateClick();
    void Validate();
    // Ends a running press with no click.
    void Abort();

    static void DebugTest();
    static Color ToColor(uint32_t hexValue); // 0xRRGGBBAA

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<AnimationCoordinator> fx() const;
    void LaunchAnimation();
    void OnClick();
    void DropPress();
    void EndPress();
    void ShowSpinner(bool shown);

    static inline Ref<CustomButton> s_CurrentlyPushingButton;

    bool m_IsPressed = false;
};

} // namespace Velmora
