#pragma once

#include "framework/animation/AnimationSingleton.h"

namespace Velmora {

class EventSystem;

// The one switch of UI input. Requests are not counted: the last of a frame takes effect at its end.
// It goes with its scene, so a new scene starts with input on.
class InputManager final : public Framwork::UI::Animation::Utils::Singleton<InputManager> {
public:
    static void DisableInput() { Instance().m_RequestedState = false; }
    static void EnableInput() { Instance().m_RequestedState = true; }
    static bool IsInputEnabled();

private:
    void OnCreate() override {}
    void OnAfterUpdate() override;
    void OnDestroy() override { SwitchOn(); }

    void SwitchOn();

    bool m_InputState = true;
    bool m_RequestedState = true;
    Ref<EventSystem> m_InputModule; // the one that was switched off
};

} // namespace Velmora
