/*
 * Holds the paused state and runs the menu over the story. Pause sets the flag, stops time, shows
 * the menu and hides the buttons, and Resume reverses this. m_HidePauseBtn and
 * m_HideAdditionalBtns record what was asked for, apart from what is active at the moment, so that
 * a passing change can be put back. While the menu is open, OnUpdate keeps the energy lines
 * current and listens for the back key.
 */
#include "flow/screens/pause/PauseView.h"

#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Text.h"
#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "flow/layout/ThinScreenScaler.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/View.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/AnimationManager.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "framework/utils/ColorPalette.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/CameraController.h"
#include "store/DynamicStore2.h"
#include "store/StoreView.h"

#include "flow/screens/calendar/DailyRewardView.h"
#include <utility>

namespace Velmora {

Ref<PauseView> PauseView::GetView()
{
    return FindOrInstantiate(s_ActivePauseView, TEMPLATE);
}

void PauseView::OnCreate()
{
    // Completes HideMenu: when the coordinator reports onHide, the instant form switches the menu
    // object off.
    m_MainMenu->onHide += Bind(this, &PauseView::HideMenu, true);
    m_StoreView->RefreshNewMark();
}

void PauseView::OnUpdate()
{
    if (!m_MainMenu->object().activeInHierarchy())
        return;
    RefreshEnergy(); // a refill or a gift may come while the menu is open
    if (TakeBackKey() && InputManager::IsInputEnabled())
        OnGlobalResumeButtonClicked();
}

void PauseView::Pause()
{
    // The pause may come from ForcePause, for the store or another panel, and the menu must not
    // open over that.
    if (m_IsPaused)
        return;
    ForcePause();
    ShowMenu();
    HidePauseButton();
    HideAdditionalButtons();
}

void PauseView::ForcePause()
{
    m_IsPaused = true;
    Time::setTimeScale(0);
}

void PauseView::CheckPauseMenuOnResumeApp()
{
    // Outside an episode this is a hidden copy. An animation that holds input would stand still with it, for good.
    if (!isActiveAndEnabled() || m_HidePauseBtn || AnimationManager::Instance().isInputBlocked())
        return;
    if (!InGameView::GetView()->isShowingInputField() && !PopupView::GetView()->isShowingPopup()
        && !DailyRewardView::isShown())
        Pause();
}

void PauseView::Resume()
{
    // Only a real pause is undone. A second call neither touches the time scale nor brings back
    // buttons that the story has hidden since.
    if (!std::exchange(m_IsPaused, false))
        return;
    Time::setTimeScale(1);
    ShowPauseButton();
    if (!InGameView::GetView()->isEndEpisodeView()) {
        ShowAdditionalButtons();
        Player::Instance().CheckDailyReward();
    }
    HideMenu();
}

void PauseView::HidePauseButton()
{
    // std::exchange returns the old value, so the button is touched only when the flag changes.
    // The three methods below work the same way.
    if (!std::exchange(m_HidePauseBtn, true))
        SetPauseButtonActive(false);
}

void PauseView::ShowPauseButton()
{
    if (std::exchange(m_HidePauseBtn, false))
        SetPauseButtonActive(true);
}

void PauseView::HideAdditionalButtons()
{
    if (!std::exchange(m_HideAdditionalBtns, true))
        SetAdditionalButtonsActive(false);
}

void PauseView::ShowAdditionalButtons()
{
    if (std::exchange(m_HideAdditionalBtns, false))
        SetAdditionalButtonsActive(true);
}

void PauseView::SetPauseButtonActive(bool isActive)
{
    m_MenuButton->object().SetActive(isActive);
    if (isActive)
        RefreshMenuNotif();
}

void PauseView::SetAdditionalButtonsActive(bool isActive)
{
    // Has to come before RefreshShareNotif, which shows no mark on a button that is inactive in
    // the hierarchy.
    m_ShareButton->object().SetActive(isActive);
    m_StoreButton->object().SetActive(isActive);
    if (!isActive)
        return;
    RefreshShareNotif();
    RefreshStoreNotif();
}

void PauseView::SetButtonsInteractable(bool interactable)
{
    for (const Ref<CustomButton>& button : {m_MenuButton, m_ShareButton, m_StoreButton})
        button->setInteractable(interactable);
}

void PauseView::ShowMenu()
{
    // An empty optional equals no set of values, so RefreshEnergy writes all three texts even if
    // the amounts are the same.
    m_ShownEnergy.reset(); // the language may have changed meanwhile
    RefreshEnergy();
    RefreshMenuNotif();
    const bool isInChina = DynamicStore2::Instance().IsInChineseStore();
    m_ChineseSocialBtns->SetActive(isInChina);
    m_SocialNetworkBtns->SetActive(!isInChina);
    PlaceMenuIcons();

    m_MainMenu->ResetShow();
    m_MainMenu->Show();
}

void PauseView::RefreshEnergy()
{
    const Player& player = Player::Instance();
    const uint32_t maxDaily = GameDBUtils::GetGameDB()->maxDailyEnergy;
    const ShownEnergy energy{player.currentDailyEnergy(), player.currentBonusEnergy(),
                             player.energyUtils().RefillLine(player.currentDailyEnergy(), maxDaily)};
    // OnUpdate comes here each frame while the menu is open, so texts are localized and set only
    // after a change.
    if (energy == m_ShownEnergy)
        return;
    m_ShownEnergy = energy;
    m_DailyEnergyText->setText(
        Localize(m_DailyDisplay.stringID, energy.daily, GameDBUtils::GetGameDB()->displayedMaxDailyEnergy));
    m_BonusEnergyText->setText(Localize(m_BonusDisplay.stringID, energy.bonus));
    m_RefillEnergyText->setText(energy.refillLine);
}

// On a tall screen they move up out of the band, into the room above it.
void PauseView::PlaceMenuIcons()
{
    constexpr float CLEARANCE = 80;
    // Half of the spare height lies above the band. If the screen were 2400 high and the band
    // 1920, that would be 240, and the icons would move up by 160. With a screen of 2000 it is 40,
    // less than the clearance, and they stay at 0.
    const float roomAbove = (m_Band->referenceResolution().y - m_Band->ReferenceHeight) / 2;
    m_MenuIcons->anchoredPosition = {0, std::max(0.0f, roomAbove - CLEARANCE)};
}

void PauseView::HideMenu(bool instant)
{
    // A menu that is already inactive has no animation to play, so it takes the instant way too.
    if (instant || !m_MainMenu->object().activeSelf()) {
        m_MainMenu->object().SetActive(false);
        return;
    }
    m_MainMenu->ResetHide();
    m_MainMenu->Hide();
}

void PauseView::BackFromSubMenu(SceneObject& view)
{
    // The game stays paused on the way back to the menu. Only Resume sets time going.
    view.SetActive(false);
    ShowMenu();
}

void PauseView::SwitchFromSubMenu(SceneObject& from, const Action& to)
{
    from.SetActive(false);
    to();
}

void PauseView::OnPauseMenuButtonClicked()
{
    SoundManager::Instance().SetMusicSourdine(true);
    Pause();
}

void PauseView::OnResumeButtonClicked()
{
    SoundManager::Instance().SetMusicSourdine(false);
    Resume();
}

void PauseView::OnGlobalResumeButtonClicked()
{
    SoundManager::Instance().PlayUiBack();
    OnResumeButtonClicked();
}

void PauseView::OnEnergyIconClicked()
{
    PopupView::GetView()->ShowDecisionReminderPopup();
    SoundManager::Instance().PlayUiValidation();
}

void PauseView::OnHomeButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    // Input stays off until FadeAndGoHome has called GoHome, so that no other tap gets in during
    // the fade.
    InputManager::DisableInput();
    StartRoutine(FadeAndGoHome(m_HomeFadeDuration));
}

Routine PauseView::FadeAndGoHome(float duration)
{
    // Time is set going without Resume, which would also bring the buttons back and might check
    // the daily reward.
    Time::setTimeScale(1);
    Camera::main()->GetComponent<CameraController>()->FadeOut(duration, ColorPalette::BLUE);
    co_await RealSeconds(duration); // a pop-up of the story that runs on meanwhile must not hold this up
    FlowManager::Instance().GoHome();
    InputManager::EnableInput();
}

} // namespace Velmora
