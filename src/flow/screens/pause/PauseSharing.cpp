/*
 * Takes a picture of the story and hands it to MobileNative for sharing. The first tap on the
 * share button shows a tutorial pop-up, whose button leads to the same ShareScreenshot that later
 * taps call directly. The routine poses the scene, reads the screen and puts the scene back, with
 * the share button locked from start to end.
 */
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Texture.h"
#include "flow/PopupView.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/utils/MobileNative.h"
#include "presentation/choices/DecisionFeedbackText.h"
#include "presentation/stage/Background.h"
#include "story/commands/PromptCommands.h"

namespace Velmora {

void PauseView::RefreshShareNotif()
{
    m_ShareNewMark->object().SetActive(false);
    // The mark points to a tutorial that has been triggered but not yet shown, and only while the
    // button is visible.
    if (!m_ShareButton->object().activeInHierarchy() || SharingTutorial::wasShown() || !SharingTutorial::wasTriggered())
        return;
    m_ShareNewMark->ResetShow();
    m_ShareNewMark->Show();
}

void PauseView::OnShareButtonClicked()
{
    if (SharingTutorial::wasShown())
        return ShareScreenshot();
    SharingTutorial::setWasShown(true);
    PopupView::GetView()->CreatePopup(Localize("Popup.ShareTuto.Title"), Localize("Popup.ShareTuto.Text"),
                                      PopupIcons::Share,
                                      {{.text = LocaleCommons::OK_STRONG,
                                        .callback = [] { Time::setTimeScale(0); }, // also while the pop-up closes
                                        .lateCallback = Bind(this, &PauseView::ShareScreenshot)}});
}

void PauseView::ShareScreenshot()
{
    StartRoutine(TakeAndShareScreenshot());
}

Routine PauseView::TakeAndShareScreenshot()
{
    m_ShareButton->locked = true;
    const bool wasBlurred = Background::instance()->isBlurred();
    Background::instance()->Unblur(0, false);
    SetPosing(true);
    // The pose reaches the screen only once the frame is drawn. Read any earlier, the picture
    // would still hold the buttons and the blur.
    co_await EndOfFrame();

    const Texture picture(Graphics::ReadScreen());
    SetPosing(false);
    if (wasBlurred)
        Background::instance()->Blur(0, true);
    MobileNative::ShareImageAndText(Application::productName(), Localize("PV.Sharing.Text", ""), picture);
    m_ShareButton->locked = false;
}

// For the picture the story stands still, with the overlay in place of the interface.
void PauseView::SetPosing(bool posing)
{
    // Leaving the pose goes back to the recorded state: after a picture taken during a pause, time
    // stays at 0, and buttons that the story had hidden stay hidden.
    Time::setTimeScale(posing || m_IsPaused ? 0 : 1);
    SetAdditionalButtonsActive(!posing && !m_HideAdditionalBtns);
    SetPauseButtonActive(!posing && !m_HidePauseBtn);
    InGameView::GetView()->ToggleShareOverlay(posing);
    InGameView::GetView()->decisionFeedbackTextBox()->canvasGroup()->alpha = posing ? 0 : 1;
}

} // namespace Velmora
