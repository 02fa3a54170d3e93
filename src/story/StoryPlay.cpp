/*
 * Starts an episode from its first block or from a save. Play measures the graph, then either
 * resets the counters and runs the first block, or finds the saved command and resumes there. A
 * resume with characters on stage runs as a coroutine, which loads them and rebuilds the stage
 * before the command executes.
 */
#include "content/AssetManager.h"
#include "engine/gfx/Camera.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/CatStand.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/commands/Dialogue.h"
#include "story/commands/Location.h"

namespace Velmora {

namespace {

// A character on the phone does not count, as it takes none of the three places on stage.
bool HasCharactersOnStage(const SaveSlotType& save)
{
    return !save.leftCharaName.empty() || !save.midCharaName.empty() || !save.rightCharaName.empty();
}

// Includes the phone's character, who has to be loaded like the others. Empty places are dropped.
std::vector<std::string> CharactersOf(const SaveSlotType& save)
{
    std::vector names{save.leftCharaName, save.midCharaName, save.rightCharaName, save.phoneCharaName};
    std::erase(names, "");
    return names;
}

// Keeps the view inside the background. With edges at -10 and 10 and a half width of 4, x is held
// between -6 and 6, so a saved 9 becomes 6. If the background is narrower than the view, least
// exceeds most and least wins, a case in which std::clamp would be undefined.
void RestoreCamera(float savedX)
{
    const Background& background = *Background::instance();
    const float least = background.left() + background.viewHalfWidth();
    const float most = background.right() - background.viewHalfWidth();
    Transform& camera = Camera::main()->transform();
    Vec3 position = camera.position();
    position.x = std::max(least, std::min(savedX, most));
    camera.setPosition(position);
}

void RestoreMusic(const SaveSlotType& save)
{
    if (!save.musicName.empty())
        SoundManager::Instance().PlayMusic(save.musicName);
}

// Returns the first match in the order of the walk, or null once the walk runs out.
Command* FindCommand(CommandWalk commands, int32_t itemId)
{
    Command* command = commands.Next();
    while (command && command->itemId != itemId)
        command = commands.Next();
    return command;
}

} // namespace

// The graph is measured before any command runs, because choices derive their progression from its
// counters.
void Story::Play(const SaveSlotType& save)
{
    Player::Instance().SetName(save.firstName, save.lastName);
    Player::Instance().SetCatName(save.catName);
    ComputeLocationProgression(*m_FirstNode, 0);
    if (save.startNextEpisode)
        StartFromBeginning();
    else
        Resume(save);
}

void Story::StartFromBeginning()
{
    m_StepNumber = 0;
    m_CurrentBranch = 0;
    currentProgression = 0;
    Stats::setChoiceOrder(0);

    // Set before Execute, so that whatever the first block runs at once already finds it set.
    m_IsUnderLoaderCover = true;
    const Command* first = m_FirstNode->FindCommand<Command>();
    Execute(*m_FirstNode);
    // No callbacks are passed, so play does not wait for the outcome as it does at a choice. A
    // block without commands is not saved.
    if (first)
        Player::Instance().SaveProgression(*this, *first, false);
    SendEpisodeStartEvent();
}

void Story::Resume(const SaveSlotType& save)
{
    // Looked up before any state is changed, so that the fallback starts afresh.
    Command* command = FindCommand(BFTraversal(), save.commandId);
    if (!command) {
        // The episode has been edited since. The player keeps the names, the facts and the affinities.
        Log::Error("The resume command ID could not be found.");
        return StartFromBeginning();
    }
    currentProgression = save.progression;
    m_StepNumber = Stats::stepNumber();
    m_CurrentBranch = save.branch;

    auto* resumable = dynamic_cast<IResumable*>(command);
    if (resumable)
        resumable->SetResumeFlag();
    // With nobody to load, a resumable command runs at once, and this route leaves the camera,
    // fade screen and buttons alone. Any other command takes the coroutine even on an empty stage.
    if (resumable && !HasCharactersOnStage(save)) {
        Execute(*command);
        RestoreMusic(save);
    } else {
        StartRoutine(PlayFromSave(save, command));
    }
}

// The save is taken by value because the coroutine goes on after Resume has returned, when a
// reference to the caller's save could dangle.
Routine Story::PlayFromSave(SaveSlotType save, Ref<Command> command)
{
    AssetManager::Instance().LoadCharacters(*this, *command->node(), command->commandIndex, CharactersOf(save));
    co_await Until([] { return !AssetManager::Instance().isLoadingCharacters(); });
    RestoreStage(save);

    // The loader covered the screen; what it uncovers now is the stage as it was, or the closed eyelids.
    const Ref<WakeUpEye> eyelids = IsExactly<Dialogue>(command.get()) ? WakeUpEye::GetInstance() : nullptr;
    // Started while the fade screen still covers the stage, so that the stage is not seen before
    // the eyelids are in place.
    if (eyelids)
        eyelids->PlayOpen(true);
    Scenery::MainCamera().HideFadeScreen();
    if (eyelids)
        co_await Scenery::WaitForEyelids(eyelids);
    Scenery::ShowButtons();
    Execute(*command);
}

// The characters must be loaded by now, since those that cannot be found are left out.
void Story::RestoreStage(const SaveSlotType& save)
{
    RestoreCamera(save.camPosition);
    LoadCharaFromSave(save.midCharaName, save.midCharaStance, save.midCharaExpression, save.midCharaModel,
                      save.midCharaProps);
    LoadCharaFromSave(save.leftCharaName, save.leftCharaStance, save.leftCharaExpression, save.leftCharaModel,
                      save.leftCharaProps);
    LoadCharaFromSave(save.rightCharaName, save.rightCharaStance, save.rightCharaExpression, save.rightCharaModel,
                      save.rightCharaProps);
    if (!save.phoneCharaName.empty())
        InGameView::GetView()->ShowPhone(save.phoneCharaName);
    RestoreMusic(save);
}

void Story::LoadCharaFromSave(const std::string& name, uint8_t stance, ExpressionType expression, uint8_t model,
                              uint8_t props)
{
    const Ref<Character> character = name.empty() ? nullptr : Scenery::FindCharacter(name);
    if (!character)
        return;
    // Zero leaves the props as they are; any other number is taken as a CatStandType.
    if (props != 0 && character->propsController())
        character->propsController()->SetProps(static_cast<CatStandType>(props));
    m_CharaManager->SetModel(name, model);
    // There is no continuation to hand over, as PlayFromSave itself decides when the command runs.
    m_CharaManager->Show(character, true, nullptr);
    BlendParametersController::SetStance(name, stance);
    BlendParametersController::SetExpression(name, expression);
}

// Records the episode as the last one started in the current slot. Does nothing without cloud
// settings or a valid slot number.
void Story::SendEpisodeStartEvent() const
{
    Player& player = Player::Instance();
    CloudSettings* settings = player.cloudSettings();
    if (!settings || !IsSaveSlotNumber(player.currentSlotNumber()))
        return;

    const std::array lastEpisodes{&settings->slot1LastEpisode, &settings->slot2LastEpisode,
                                  &settings->slot3LastEpisode};
    // Slots count from 1 and the array from 0.
    std::string& lastEpisode = *lastEpisodes[player.currentSlotNumber() - 1];
    // Season 1, episode 3 gives "s01e03".
    const std::string episode = fmt::format("s{:02}e{:02}", m_Season, m_Episode);
    // The exchange stores the new label and returns the old one, so starting the same episode
    // again posts nothing.
    if (std::exchange(lastEpisode, episode) != episode)
        Log::Guard([&player] { player.PostCloudSettings(); });
}

} // namespace Velmora
