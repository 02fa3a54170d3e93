/*
 * Prepares an episode when its object is created and then runs its commands in one loop. Execute
 * starts RunFrom, which waits for the characters and sets the block and index to run. If no loop
 * is running, that routine becomes the loop; otherwise it ends, and the running loop picks up the
 * new position. m_IsInvokingCommand tells the loop that the position was set by a jump.
 */
#include "story/Story.h"

#include "content/AssetManager.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "player/Stats.h"
#include "player/records/EpisodeInfo.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Localization.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/commands/Choice.h"
#include "story/commands/Dialogue.h"
#include "story/commands/Location.h"

namespace Velmora {

std::string Story::locID() const
{
    return fmt::format("S{}E{}", m_Season, m_Episode);
}

void Story::SetMetadata(std::string title, uint32_t season, uint32_t episode)
{
    m_Title = std::move(title);
    m_Season = season;
    m_Episode = episode;
}

Location* Story::firstLocation() const
{
    return m_FirstNode ? m_FirstNode->FindCommand<Location>() : nullptr;
}

void Story::SetLanguage(const std::string& languageCode)
{
    // OnCreate sets m_Localization, so it must have run before a language is chosen.
    m_Localization->SetActiveLanguage(languageCode, false);
}

void Story::SetDLCCharacterNames(const std::vector<std::string>& names)
{
    m_DLCCharacterNames = {names.begin(), names.end()};
}

void Story::SetDLCBackgroundNames(const std::vector<std::string>& names)
{
    m_DLCBackgroundNames = {names.begin(), names.end()};
}

bool Story::IsDLCCharacter(const std::string& name) const
{
    return !name.empty() && m_DLCCharacterNames.contains(name);
}

bool Story::IsDLCBackground(const std::string& name) const
{
    return !name.empty() && m_DLCBackgroundNames.contains(name);
}

void Story::OnCreate()
{
    BecomeActiveIfNoneIs();
    InitializeStage();
    SayDialog::GetSayDialog();
    MenuDialog::GetMenuDialog();
    CheckEventSystem();

    m_ID = m_IsSideEpisode ? name() : EpisodeInfo::FormatId(m_Season, m_Episode) + "_" + m_Title;
    m_Localization = GetComponent<Localization>();
    m_Localization->Initalize(*this, m_LocalizationFile);
    m_Loaded = true;
}

void Story::BecomeActiveIfNoneIs()
{
    if (!s_ActiveStory)
        s_ActiveStory = *this;
}

void Story::InitializeStage()
{
    // A manager that is already active is preferred to one below this story, and an episode
    // without either is accepted.
    m_CharaManager = CharacterManager::active();
    if (!m_CharaManager)
        m_CharaManager = object().GetComponentInChildren<CharacterManager>();
    if (m_CharaManager)
        m_CharaManager->Initialize();
}

void Story::CheckEventSystem()
{
    // The scene is searched only on the first call after OnSceneLoaded has cleared the flag.
    if (!std::exchange(s_EventSystemPresent, true) && !SceneManager::Find<EventSystem>())
        Resources::Instantiate("EventSystem");
}

void Story::Execute(const Node& node)
{
    // The first command is chosen even if it is disabled, as the loop skips it. A block without
    // commands starts nothing.
    if (Command* first = node.FindCommand<Command>())
        Execute(*first);
}

void Story::Execute(Command& command)
{
    StartRoutine(RunFrom(command));
}

Command* Story::CommandAt(int32_t index) const
{
    if (!m_ExecutingNode || index < 0 || index >= std::ssize(m_ExecutingNode->commandList()))
        return nullptr;
    return m_ExecutingNode->commandList()[static_cast<size_t>(index)].get();
}

Routine Story::RunFrom(Ref<Command> first)
{
    AssetManager::Instance().LoadCharacters(*this, *first->node(), first->commandIndex);
    co_await Until([] { return !AssetManager::Instance().isLoadingCharacters(); });

    // The position is set before the check for a running loop, since that loop reads it. Say
    // command 2 of block A jumps to command 0 of block B: the index becomes 0, and once command 2
    // has finished, the loop goes on with B's command 0 and not command 1.
    m_ExecutingNode = first->node();
    m_CommandIndex = first->commandIndex;
    m_IsInvokingCommand = true;
    if (std::exchange(m_IsExecuting, true))
        co_return; // a jump: the loop that is running goes on from here

    // Block and size are read again on each pass because a jump can change the block.
    while (m_CommandIndex < std::ssize(m_ExecutingNode->commandList())) {
        // Cleared before the command starts, so that a jump arriving while it runs is still seen
        // below.
        m_IsInvokingCommand = false;
        const Ref<Command> command = executingCommand();
        if (command && command->enabled()) {
            StartCommand(*command);
            while (command->isExecuting())
                co_await NextFrame();
            m_RunningCommand = nullptr;
        }
        if (!m_IsInvokingCommand)
            ++m_CommandIndex;
    }
    // The index now equals the size of the list, so executingCommand() gives null.
    m_IsExecuting = false;
}

void Story::StartCommand(Command& command)
{
    // A place uncovers the screen its own way, once its camera is in position; nothing else is shown unseen.
    const bool isPlace = dynamic_cast<Location*>(&command) != nullptr;
    if (m_IsUnderLoaderCover && (isPlace || command.isShown())) {
        m_IsUnderLoaderCover = false;
        if (!isPlace)
            Scenery::MainCamera().HideFadeScreen();
    }
    // Types derived from Choice count as steps too, but types derived from Dialogue do not.
    if (dynamic_cast<Choice*>(&command) || IsExactly<Dialogue>(&command))
        ++m_StepNumber;
    // Set before Execute, so that the command is already known as the running one while it starts.
    m_RunningCommand = command;
    command.Execute();
    Stats::setFlurryXP(Stats::flurryXP() + 1);
}

} // namespace Velmora
