#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class Button;
class SettingsView;
class Text;

// The game-services row of the settings: the button that signs in or out, and the one for the achievements.
class SocialButton final : public Component {
public:
    // A row that is meant for another platform's service removes itself.
    SocialButton(SettingsView& settings, Button& connectionButton, Text& label, Button& achievementsButton,
                 bool isGameCenter = false);

    void UpdateStatus();
    void UpdateText();

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<SettingsView> m_SettingsView;
    Ref<Button> m_ConnectionButton;
    Ref<Text> m_Text;
    Ref<Button> m_AchievementsButton;
    bool m_IsGameCenter;
};

} // namespace Velmora
