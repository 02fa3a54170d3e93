/*
 * Starts or stops the music whose event the command holds, through the SoundManager, and hands
 * back at once, so the story does not wait for the sound.
 */
#include "story/commands/MusicCommands.h"

#include "engine/core/Strings.h"
#include "presentation/sound/SoundManager.h"
#include "story/CommandType.h"

namespace Velmora {

namespace {

const CommandType PLAY(std::type_identity<PlayMusic>(),
                       {"Audio", "Play Music", "Play a music.", StoryEditingMode::Sound});
const CommandType STOP(std::type_identity<StopMusic>(),
                       {"Audio", "Stop Music", "Stop specific/all music.", StoryEditingMode::Sound});

} // namespace

std::string PlayMusic::musicName() const
{
    // "Play_M_Forest" gives "Forest", from which the summary and the bank name
    // "SB_M_Ingame_Forest" are built.
    return Strings::Replace(event, "Play_M_", "");
}

void PlayMusic::OnEnter()
{
    SoundManager::Instance().PlayMusic(event);
    Continue();
}

std::string StopMusic::GetSummary() const
{
    return "Stop the music : " + Strings::Replace(event, "Stop_M_", "");
}

void StopMusic::OnEnter()
{
    SoundManager::Instance().StopMusic(event);
    Continue();
}

} // namespace Velmora
