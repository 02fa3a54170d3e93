/*
 * Unlocks a souvenir and then shows its picture full of pauses and fades. OnEnter calls Unlock,
 * whose success leads through OnUnlocked to Display, and whose failure leads to a popup that calls
 * Unlock again. Input is off from Unlock until the end of Display, apart from the failure popup
 * and a paused game, so each way out has to turn it on again. Display hides the buttons, lets
 * ShowPicture run between two fades, and restores everything before the story continues.
 */
#include "story/commands/ShowSouvenir.h"

#include "content/LoadManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowManager.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/animation/InputManager.h"
#include "framework/records/LocalizableString.h"
#include "framework/utils/ColorPalette.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/Player.h"
#include "player/SouvenirsManager.h"
#include "player/records/AchievementsID.h"
#include "presentation/choices/DecisionFeedbackText.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Scenery.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<ShowSouvenir>(),
                       {"Game Design", "ShowSouvenir", "Description", StoryEditingMode::Full});

constexpr float NOTICE_DURATION = 2.5f;
constexpr float STAGE_FADE_DURATION = 2.5f; // out to white, and at the end back in
constexpr float PICTURE_FADE_IN_DURATION = 1;
constexpr float PICTURE_FADE_OUT_DURATION = 2;
// With the fade out and the pause after it, the picture takes 7 + 2 + 0.5 = 9.5 seconds.
constexpr float PICTURE_DURATION = 7; // until it starts to fade out
constexpr float PAUSE_AFTER_FADE = 0.5f;

// Null if the souvenir or the story's bundle is missing.
std::shared_ptr<const AssetRequest> RequestPicture(const Souvenir* souvenir)
{
    const auto bundle = LoadManager::Instance().GetBundle(FlowManager::Instance().currentStoryBundleId());
    // The souvenir is tested before its imageName is read, so a null one is allowed here.
    return souvenir && bundle ? bundle->LoadAssetAsync(souvenir->imageName) : nullptr;
}

} // namespace

std::shared_ptr<const Souvenir> ShowSouvenir::souvenir() const
{
    return SouvenirsManager::Instance().Find(m_Souvenir);
}

void ShowSouvenir::OnEnter()
{
    // An unknown souvenir is logged and skipped, before input is turned off.
    if (souvenir())
        return Unlock(false);
    Log::Error("The souvenir \"{}\" is not known.", m_Souvenir);
    Continue();
}

void ShowSouvenir::Unlock(bool retryPost)
{
    InputManager::DisableInput();
    Player::Instance().UnlockSouvenir(m_Souvenir, Bind(this, &ShowSouvenir::OnUnlocked),
                                      Bind(this, &ShowSouvenir::OnUnlockError), retryPost);
}

void ShowSouvenir::OnUnlockError()
{
    // The popup needs input for its answer. A retry goes through Unlock, which turns input off
    // again, so the calls stay in pairs.
    InputManager::EnableInput();
    OnlineManager::Instance().ShowFailurePopup(Bind(this, &ShowSouvenir::Unlock, true));
}

void ShowSouvenir::OnUnlocked(bool isNew)
{
    // A souvenir the player already has is not counted again, but its picture is still shown.
    if (isNew) {
        Preferences::SetInt(Souvenir::UnlockFXKey(m_Souvenir), 1);
        AchievementsManager::Instance().CountNewSouvenir();
    }
    StartRoutine(Display());
}

Routine ShowSouvenir::Display()
{
    // A menu that was opened while the unlock was on its way keeps the game paused, and the picture waits for it to
    // close. Input is off for the picture, so it comes back until then: else the menu could never be closed.
    if (Time::timeScale() == 0) {
        InputManager::EnableInput();
        co_await Until([] { return Time::timeScale() > 0; });
        InputManager::DisableInput();
    }
    InGameView::GetView()->decisionFeedbackTextBox()->ShowPositive(Localize("SS.Notif.Unlocked"), false);
    co_await Seconds(NOTICE_DURATION);

    Scenery::HideButtons();
    // Loading starts before the fade, so it can use the 2.5 + 0.5 = 3 seconds that the fade and
    // its pause take; the wait after them covers only what is left.
    const std::shared_ptr<const AssetRequest> request = RequestPicture(souvenir().get());
    Scenery::MainCamera().FadeOut(STAGE_FADE_DURATION, Color::WHITE);
    co_await Seconds(STAGE_FADE_DURATION + PAUSE_AFTER_FADE);
    // A null request passes at once and ends in the error below. Without this test the wait would
    // read through a null pointer.
    co_await Until([&request] { return !request || request->isDone; });

    const std::shared_ptr<Sprite> picture = request ? request->asset.As<Sprite>() : nullptr;
    if (picture)
        co_await ShowPicture(picture);
    else
        Log::Error("The picture of the souvenir \"{}\" could not be loaded.", m_Souvenir);
    // The fade in starts from the colour that covers the screen: blue when ShowPicture has run,
    // still white when there was no picture.
    Scenery::MainCamera().FadeIn(STAGE_FADE_DURATION, picture ? ColorPalette::BLUE : Color::WHITE);
    co_await Seconds(STAGE_FADE_DURATION + PAUSE_AFTER_FADE);

    // Buttons and input come back before Continue, so the next command finds them as they were.
    Scenery::ShowButtons();
    InputManager::EnableInput();
    Continue();
}

// Takes the picture by value, so that the routine owns a share of it and does not depend on the
// caller's variable.
Routine ShowSouvenir::ShowPicture(std::shared_ptr<Sprite> picture)
{
    // The view is given 7 + 2 = 9 seconds, which covers the fade out as well as the time before
    // it.
    InGameView::GetView()->ShowSouvenir(std::move(picture), PICTURE_DURATION + PICTURE_FADE_OUT_DURATION);
    Scenery::MainCamera().FadeIn(PICTURE_FADE_IN_DURATION, Color::WHITE);
    co_await Seconds(PICTURE_DURATION);

    Scenery::MainCamera().FadeOut(PICTURE_FADE_OUT_DURATION, ColorPalette::BLUE);
    co_await Seconds(PICTURE_FADE_OUT_DURATION + PAUSE_AFTER_FADE);
    // Hidden only once the screen is fully covered, so the player does not see it vanish.
    InGameView::GetView()->HideSouvenir();
}

std::string ShowSouvenir::GetError() const
{
    return m_Souvenir.empty() ? "No Souvenir selected" : "";
}

Color ShowSouvenir::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

} // namespace Velmora
