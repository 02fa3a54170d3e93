/*
 * Turns the running story and what is on the stage into a save slot and hands it on.
 * SaveProgression starts from the snapshot that BeginSnapshot copies from the current slot,
 * overwrites the place in the story, the background and the stage, and then either writes it to
 * the side episode's own file or posts it to the server. The helpers write straight into that
 * snapshot, so a field they leave alone keeps its value from the previous save.
 */
#include "content/AssetManager.h"
#include "engine/device/Preferences.h"
#include "flow/FlowManager.h"
#include "flow/screens/hud/InGameView.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CatStand.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/commands/Location.h"

namespace Velmora {

namespace {

// What a slot keeps of one place on the stage.
struct PlaceFields {
    std::string& name;
    ExpressionType& expression;
    // The stance, model and props share one type, so the compiler would not notice if RecordStage
    // listed them in another order.
    uint8_t& stance;
    uint8_t& model;
    uint8_t& props;
};

void RecordPlace(CharacterPosition place, PlaceFields fields)
{
    // The snapshot still carries the previous save's character. With nobody at the place the name
    // stays empty, while the expression, stance, model and props keep their old values, so the
    // name tells whether the place is taken.
    fields.name.clear();
    for (const Ref<Character>& character : CharacterManager::active()->charactersOnScreen()) {
        if (!character || character->position() != place)
            continue;
        const Ref<CatStand> stand = character->propsController();
        fields.name = character->data()->name;
        fields.expression = character->blendParametersController()->currentExpression();
        fields.stance = static_cast<uint8_t>(character->blendParametersController()->currentState());
        fields.model = character->currentModelIndex();
        fields.props = static_cast<uint8_t>(stand ? stand->currentStandtype() : CatStandType::None);
    }
}

void RecordStage(SaveSlotType& slot)
{
    slot.musicName = SoundManager::Instance().CurrentMusicEvent();
    RecordPlace(CharacterPosition::Left, {slot.leftCharaName, slot.leftCharaExpression, slot.leftCharaStance,
                                          slot.leftCharaModel, slot.leftCharaProps});
    RecordPlace(CharacterPosition::Middle, {slot.midCharaName, slot.midCharaExpression, slot.midCharaStance,
                                            slot.midCharaModel, slot.midCharaProps});
    RecordPlace(CharacterPosition::Right, {slot.rightCharaName, slot.rightCharaExpression, slot.rightCharaStance,
                                           slot.rightCharaModel, slot.rightCharaProps});
    slot.phoneCharaName = InGameView::GetView()->currentPhoneCharacterName();
    slot.camPosition = Scenery::cameraX();
}

// A Location command names its own background, which goes before the one now shown. With neither,
// the story's first location is used, and if that is missing too, the slot keeps the background of
// the previous save.
void RecordBackground(SaveSlotType& slot, const Story& story, const Command& command)
{
    if (const auto* location = dynamic_cast<const Location*>(&command))
        slot.backgroundName = location->backgroundName();
    else if (const auto shown = AssetManager::Instance().activeBgData())
        slot.backgroundName = shown->name;
    else if (const Location* first = story.firstLocation())
        slot.backgroundName = first->backgroundName();
    else
        Log::Error("Can't find any Location command in the first node of this story");
}

} // namespace

void Player::SaveProgression(const Story& story, const Command& command, bool consumeEnergy, Callback<bool> onSuccess,
                             Action onError, TimeoutSetting timeout)
{
    SaveSlotType snapshot = BeginSnapshot();
    snapshot.episodeTitle = story.title();
    snapshot.seasonNumber = story.season();
    snapshot.episodeNumber = story.episode();
    snapshot.progression = story.currentProgression;
    snapshot.branch = story.currentBranch();
    snapshot.commandId = command.itemId;
    RecordBackground(snapshot, story, command);
    RecordStage(snapshot);
    // The step number goes to the device's preferences, not into the slot, and is stored before
    // the outcome of the save is known.
    Preferences::SetInt(Stats::STEP_NUMBER_KEY, story.stepNumber());

    // A side episode's progress is written to a file under the story's name, so the energy flag
    // and the timeout play no part in it.
    if (FlowManager::Instance().isPlayingSideEpisode())
        return WriteSideEpisodeProgression(snapshot, story.name(), std::move(onSuccess), std::move(onError));

    // The server prices the post by this, and a decision that is posted again has its jump pending already.
    const Command* running = story.runningCommand();
    // The type sent is that of the story's running command, which need not be the command saved in
    // the slot; it is empty when none is running.
    PostProgression(snapshot, consumeEnergy, running ? running->className() : "", std::move(onSuccess),
                    std::move(onError), timeout);
}

} // namespace Velmora
