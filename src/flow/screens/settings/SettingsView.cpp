/*
 * Runs the settings page: the rows' clicks arrive here and are passed on to the sound manager, the
 * pop-ups, the player or an outside page. The switches only mirror SoundManager, which holds the
 * real state, so they are redrawn on enabling and after each toggle. The credits are a panel
 * within the same page and share its title and back button. Signing in runs as a routine, since
 * the answer comes later.
 */
#include "flow/screens/settings/SettingsView.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/FlowManager.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/achievements/AchievementsView.h"
#include "flow/screens/language/LanguagePopup.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Style.h"
#include "player/Player.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora {

void SettingsView::OnEnable()
{
    // Scaled time stops here, so the routines of this page wait for a frame or a condition, not
    // for scaled seconds.
    Time::setTimeScale(0);
    ShowSwitches();
}

void SettingsView::OnUpdate()
{
    // The key is asked for last: while the language pop-up or the achievements are shown, the test
    // ends early and the press is left to them.
    if (!LanguagePopup::isShown() && !AchievementsView::isShown() && TakeBackKey())
        m_BackButton->SimulateClick();
}

void SettingsView::ShowSwitches()
{
    m_MusicImage->SetActive(SoundManager::Instance().MusicEnabled());
    m_SoundImage->SetActive(SoundManager::Instance().FxEnabled());
}

void SettingsView::OnMusicButtonClicked()
{
    SoundManager& sound = SoundManager::Instance();
    sound.setMusicEnabled(!sound.MusicEnabled());
    ShowSwitches();
    sound.PlayUiValidation();
}

void SettingsView::OnSoundButtonClicked()
{
    SoundManager& sound = SoundManager::Instance();
    sound.setFxEnabled(!sound.FxEnabled());
    ShowSwitches();
    sound.PlayUiValidation();
}

void SettingsView::OnLanguageButtonClicked()
{
    PopupView::GetView()->ShowLanguagePopup();
}

void SettingsView::OnNotificationsButtonClicked()
{
    Player::Instance().PromptNotificationsSettingsPage();
}

void SettingsView::OnRateButtonClicked()
{
    Device::OpenURL(OutsidePages::storePage());
}

void SettingsView::OnLegalButtonClicked()
{
    Device::OpenURL(OutsidePages::privacyPolicy());
}

void SettingsView::OnCreditsButtonClicked()
{
    m_CreditsPoster->sprite = AppResources::Sprite(theme::BACKDROP);
    m_CreditPanel->SetActive(true);
    SetPageTitle(m_CreditsTitle);
    // Ends an earlier roll first, so that no two loops push the same list.
    m_CreditsScroll.Stop();
    m_CreditsScroll = StartRoutine(ScrollCredits());
}

Routine SettingsView::ScrollCredits()
{
    // The loop has no end of its own and runs until the credits are closed. Setting the speed anew
    // each frame keeps the roll moving after the player has dragged it; at position 0, the bottom,
    // the push stops, and it resumes if the player scrolls back up.
    constexpr float SPEED = 100;
    while (true) {
        co_await NextFrame();
        if (m_Scroll->verticalNormalizedPosition() > 0)
            m_Scroll->setVelocity(SPEED);
    }
}

void SettingsView::OnCreditsQuitButtonClicked()
{
    SoundManager::Instance().PlayUiBack();
    m_CreditsScroll.Stop();
    // Back to the top, so that the next opening starts with the first lines.
    m_Scroll->setVerticalNormalizedPosition(1);
    m_CreditPanel->SetActive(false);
    m_CreditsPoster->sprite = nullptr;
    SetPageTitle(m_SettingsTitle);
}

void SettingsView::SetPageTitle(const LocalizableString& title)
{
    m_PageTitle->localizationID = title;
    m_PageTitle->UpdateText();
}

void SettingsView::OnBackButtonClicked()
{
    // The credits close first and the page stays. Otherwise the page closes, unless a pop-up is
    // open, in which case the click does nothing.
    if (m_CreditPanel->activeSelf())
        OnCreditsQuitButtonClicked();
    else if (!PopupView::GetView()->GetPopup())
        PauseView::GetView()->BackFromSubMenu(object());
}

void SettingsView::OnGameServicesButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    if (!Player::Instance().IsConnectedToGameCenter()) {
        StartRoutine(SignIn());
        return;
    }
    PopupView::GetView()->CreatePopup(
        Localize("Popup.GPGS.LogoutTitle"), Localize("Popup.GPGS.LogoutContent"), PopupIcons::Settings,
        {{LocaleCommons::CANCEL}, {LocaleCommons::YES, [] { Player::Instance().DisconnectFromGameAccount(); }}});
}

// For a player who is not connected, the click only starts the sign-in; the achievements do not
// open by themselves afterwards.
void SettingsView::OnAchievementsButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    if (Player::Instance().IsConnectedToGameCenter())
        GameServices::Get().ShowAchievements();
    else
        StartRoutine(SignIn());
}

// Waits until the attempt is over, whatever its result. If the player is still not connected,
// nothing is reloaded and the page stays as it was.
Routine SettingsView::SignIn()
{
    Player& player = Player::Instance();
    player.SignInToGameAccount();
    co_await Until([&] { return !player.isConnectingToGameServices(); });
    if (player.IsConnectedToGameCenter())
        FlowManager::Instance().ReloadGame();
}

} // namespace Velmora
