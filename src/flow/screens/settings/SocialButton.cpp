/*
 * Keeps the game-services row in step with the sign-in state: on each enabling it attaches the
 * handlers, tints the row and sets the label. The label is chosen in code, so it is also set again
 * when the language changes.
 */
#include "flow/screens/settings/SocialButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/screens/settings/SettingsView.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/records/LocalizableString.h"
#include "framework/utils/ColorPalette.h"
#include "player/Player.h"

namespace Velmora {

SocialButton::SocialButton(SettingsView& settings, Button& connectionButton, Text& label, Button& achievementsButton,
                           bool isGameCenter)
    : m_SettingsView(settings),
      m_ConnectionButton(connectionButton),
      m_Text(label),
      m_AchievementsButton(achievementsButton),
      m_IsGameCenter(isGameCenter)
{
}

void SocialButton::OnCreate()
{
    LocalizationManager::onLanguageChanged += Bind(this, &SocialButton::UpdateText);
}

void SocialButton::OnEnable()
{
    if (m_IsGameCenter)
        object().Destroy();
    else
        UpdateStatus();
}

void SocialButton::UpdateStatus()
{
    // This runs at every enabling, so the old handlers are cleared first; otherwise, after the
    // page had been opened twice, one click would call the handler twice.
    m_ConnectionButton->onClick.Clear();
    m_ConnectionButton->onClick += Bind(m_SettingsView.get(), &SettingsView::OnGameServicesButtonClicked);
    m_AchievementsButton->onClick.Clear();
    m_AchievementsButton->onClick += Bind(m_SettingsView.get(), &SettingsView::OnAchievementsButtonClicked);

    const bool isSignedIn = Player::Instance().IsConnectedToGameCenter();
    // Colours everything drawn in the row, icons and labels included, in place of the colours from
    // the layout.
    for (Graphic* graphic : object().GetComponentsInChildren<Graphic>())
        graphic->color = isSignedIn ? ColorPalette::PINK : ColorPalette::DISABLED_GREY;
    UpdateText();
}

void SocialButton::UpdateText()
{
    m_Text->setText(
        Localize(Player::Instance().IsConnectedToGameCenter() ? "Social.Btn.LoggedIn" : "Social.Btn.LoggedOut"));
}

} // namespace Velmora
