/*
 * Runs the two ends of a phone call. PhoneStart turns the swipe pan off, shows the phone and hands
 * back half a second after the answer; PhoneEnds hides the phone, waits a second and turns the pan
 * on again. The pan stays off between the two, so a started call relies on a later command to give
 * it back.
 */
#include "story/commands/PhoneCommands.h"

#include "content/AssetManager.h"
#include "flow/screens/hud/InGameView.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Scenery.h"
#include "story/StoryEditorAssets.h"

namespace Velmora {

namespace {

const CommandType START(std::type_identity<PhoneStart>(),
                        {"Narrative", "PhoneCall Begins", "Show Phone for PhoneCall", StoryEditingMode::Narrative});
const CommandType END(std::type_identity<PhoneEnds>(),
                      {"Narrative", "PhoneCall Ends", "Hide Phone for PhoneCall", StoryEditingMode::Narrative});

constexpr float PAUSE_AFTER_ANSWER = 0.5f;
constexpr float PAUSE_AFTER_CALL = 1;

} // namespace

void PhoneStart::OnEnter()
{
    // Tested before anything is changed: an unknown character skips the call with the pan still as
    // it was and no ring started.
    if (!AssetManager::Instance().GetCharacter(characterName)) {
        Log::Error("There is no call with \"{}\": there is no such character.", characterName);
        return Continue();
    }
    Scenery::MainCamera().StopSwipePan();
    InGameView::GetView()->ShowPhone(characterName, Bind(this, &PhoneStart::OnAnswered), outgoingCall);
    // Only a call that is not outgoing rings. OnAnswered tests the same flag, so it stops just a
    // ring that was started here.
    if (!outgoingCall)
        SoundManager::Instance().PlayPhoneRing();
}

void PhoneStart::OnAnswered()
{
    if (!outgoingCall)
        SoundManager::Instance().StopPhoneRing();
    ContinueAfter(PAUSE_AFTER_ANSWER);
}

std::string PhoneStart::GetSummary() const
{
    return characterName.empty() ? "Error: No Character Selected" : "Phone call with " + characterName + " Starts";
}

std::shared_ptr<Texture> PhoneStart::GetThumbnail() const
{
    return StoryEditorAssets::PortraitOf(characterName);
}

Color PhoneStart::GetButtonColor() const
{
    return PANEL_BUTTON_COLOR;
}

Routine PhoneEnds::HangUp()
{
    InGameView::GetView()->HidePhone();
    co_await Seconds(PAUSE_AFTER_CALL);
    // Comes after the pause, so the stage cannot be swiped until the next command is about to run.
    Scenery::MainCamera().StartSwipePan();
    Continue();
}

Color PhoneEnds::GetButtonColor() const
{
    return PANEL_BUTTON_COLOR;
}

} // namespace Velmora
