/*
 * Closes an episode. On entry it hides the buttons and stops the ambient sounds, then takes one of
 * two paths: a first visit fades the picture out in a routine and saves meanwhile, while a slot
 * that already points at this command gets its background back and skips both fade and save. The
 * two paths meet in ShowEndScreen, and neither calls Continue.
 */
#include "story/commands/StoryEnd.h"

#include "content/AssetManager.h"
#include "flow/FlowManager.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/utils/ColorPalette.h"
#include "player/Player.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Scenery.h"
#include "story/Story.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<StoryEnd>(), {"Flow", "Story End", "Show end title screen.",
                                                        StoryEditingMode::Direction | StoryEditingMode::Narrative});

constexpr float FADE_DURATION = 2;
// Longer than the 2 second fade, so the picture stays fully covered for about 0.2 seconds before
// the end screen comes up.
constexpr float END_SCREEN_DELAY = 2.2f;

} // namespace

void StoryEnd::OnEnter()
{
    Scenery::HideButtons();
    SoundManager::Instance().StopAllAmbients();
    // Asked before SaveTheEnd, so that the answer reflects the slot as it was on entry.
    if (IsSavedHere())
        return ReopenEndScreen();
    StartRoutine(FadeToEndScreen());
    SaveTheEnd();
}

bool StoryEnd::IsSavedHere() const
{
    const SaveSlotType* slot = Player::Instance().currentSaveSlot();
    return slot && slot->seasonNumber == GetStory()->season() && slot->episodeNumber == GetStory()->episode()
           && slot->commandId == itemId;
}

void StoryEnd::ReopenEndScreen()
{
    // The slot is used without a null check, which holds because OnEnter comes here only after
    // IsSavedHere has found one.
    if (const std::string& background = Player::Instance().currentSaveSlot()->backgroundName; !background.empty())
        StartRoutine(Scenery::ShowBackground(background));
    if (const Ref<WakeUpEye> eyelids = WakeUpEye::GetInstance())
        eyelids->object().SetActive(false);
    ShowEndScreen();
}

void StoryEnd::SaveTheEnd() const
{
    Story& story = *GetStory();
    // Set before the save calls, because SaveProgression is handed the story itself.
    story.currentProgression = 100;
    if (FlowManager::Instance().isPlayingSideEpisode())
        Player::Instance().SaveEndEpisode(story.season(), story.episode(), story.title(), story.name());
    else
        Player::Instance().SaveProgression(story, *this, false);
}

Routine StoryEnd::FadeToEndScreen()
{
    Scenery::MainCamera().FadeOut(FADE_DURATION, ColorPalette::BLUE);
    co_await Seconds(END_SCREEN_DELAY);
    ShowEndScreen();
}

void StoryEnd::ShowEndScreen()
{
    AssetManager::Instance().UnloadCharacters();
    Scenery::MainCamera().HideFadeScreen();
    InGameView::GetView()->ShowEndEpisode();
}

} // namespace Velmora
