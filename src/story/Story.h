#pragma once

#include "engine/core/Component.h"
#include "player/records/SaveSlotType.h"
#include "story/Command.h"
#include "story/GraphWalk.h"

#include <set>

namespace Velmora {

class CharacterManager;
class Localization;
class Location;
struct TextAsset;

// An episode: a graph of blocks, which hang below it, and the loop that runs their commands one at a time.
// StoryObject::Instantiate makes one.
class Story : public Component {
public:
    static Ref<Story> activeStory() { return s_ActiveStory; }

    uint32_t currentProgression = 0; // in percent

    // "S01E02_Arrival", or a side episode's id.
    const std::string& ID() const { return m_ID; }
    // "S1E2", as in the ids of its texts.
    std::string locID() const;
    const std::string& title() const { return m_Title; }
    uint32_t season() const { return m_Season; }
    uint32_t episode() const { return m_Episode; }
    bool isSideEpisode() const { return m_IsSideEpisode; }
    void SetMetadata(std::string title, uint32_t season, uint32_t episode);

    const std::vector<std::string>& characterNames() const { return m_CharacterNames; }
    const std::vector<std::string>& backgroundNames() const { return m_BackgroundNames; }
    uint32_t totalSceneCounterStep() const { return m_TotalSceneCounterStep; }

    // True once its object has been active.
    bool loaded() const { return m_Loaded; }
    Ref<Node> firstNode() const { return m_FirstNode; }
    // The first location of the first block, where a new episode opens; null if there is none.
    Location* firstLocation() const;

    // How many lines and decisions have been started in this episode.
    int32_t stepNumber() const { return m_StepNumber; }
    void setStepNumber(int32_t stepNumber) { m_StepNumber = stepNumber; }
    // 0 before the first crucial choice.
    uint8_t currentBranch() const { return m_CurrentBranch; }
    void setCurrentBranch(uint8_t branch) { m_CurrentBranch = branch; }
    void UpdateBranch(uint8_t branch) { m_CurrentBranch = branch; }

    void SetLanguage(const std::string& languageCode);

    void SetDLCCharacterNames(const std::vector<std::string>& names);
    void SetDLCBackgroundNames(const std::vector<std::string>& names);
    bool IsDLCCharacter(const std::string& name) const;
    bool IsDLCBackground(const std::string& name) const;

    // The command loop (Story.cpp).

    // Both wait for the block's characters, a frame at least, and then start the loop or redirect the running one.
    void Execute(const Node& node);
    void Execute(Command& command);

    // Null when none runs. A jump shows here as soon as it is ready, even while the command that made it goes on.
    Command* executingCommand() const { return CommandAt(m_CommandIndex); }
    // The command that has started and not yet handed back, whatever jump is pending.
    Command* runningCommand() const { return m_RunningCommand.get(); }
    Command* GetNextCommand() const { return executingCommand() ? CommandAt(m_CommandIndex + 1) : nullptr; }

    // Starting and resuming (StoryPlay.cpp).

    void Play(const SaveSlotType& save);
    Routine PlayFromSave(SaveSlotType save, Ref<Command> command);
    void LoadCharaFromSave(const std::string& name, uint8_t stance, ExpressionType expression, uint8_t model,
                           uint8_t props);
    void SendEpisodeStartEvent() const;

    // The graph (StoryGraph.cpp).

    // Gives each block from this one on its distances, and returns the length of the longest path, in blocks.
    // The stack holds the blocks that led here.
    static int32_t ComputeLocationProgression(Node& node, int32_t step, const std::vector<Ref<Node>>& stack = {});
    static void RefreshProgression(Node& node);
    CommandWalk BFTraversal() const { return CommandWalk(m_FirstNode); }
    NodeWalk BFNodesTraversal() const { return NodeWalk(m_FirstNode); }

    // For the tools that edit episodes (StoryEditing.cpp).

    int32_t NextItemId() const;
    void CheckItemIds();
    void CleanupComponents();
    std::string GetUniqueNodeKey(std::string_view key, const Node* ignored = nullptr) const;
    static void OnSceneLoaded() { s_EventSystemPresent = false; }

protected:
    void OnCreate() override;
    void OnEnable() override { BecomeActiveIfNoneIs(); }

private:
    friend class StoryBuilder;

    void BecomeActiveIfNoneIs();
    void InitializeStage();
    static void CheckEventSystem();

    Command* CommandAt(int32_t index) const;
    Routine RunFrom(Ref<Command> first);
    void StartCommand(Command& command);

    void StartFromBeginning();
    void Resume(const SaveSlotType& save);
    void RestoreStage(const SaveSlotType& save);

    static inline Ref<Story> s_ActiveStory;
    static inline bool s_EventSystemPresent = false;

    Ref<Node> m_FirstNode;
    std::vector<std::string> m_CharacterNames;
    std::vector<std::string> m_BackgroundNames;
    std::string m_Title;
    uint32_t m_Season = 1;
    uint32_t m_Episode = 1;
    bool m_IsSideEpisode = false;
    uint32_t m_TotalSceneCounterStep = 0;
    std::shared_ptr<TextAsset> m_LocalizationFile;
    std::set<std::string> m_DLCCharacterNames;
    std::set<std::string> m_DLCBackgroundNames;

    Ref<CharacterManager> m_CharaManager;
    Ref<Localization> m_Localization;
    std::string m_ID;
    bool m_Loaded = false;
    int32_t m_StepNumber = 0;
    uint8_t m_CurrentBranch = 0;

    Ref<Node> m_ExecutingNode;
    int32_t m_CommandIndex = -1;
    Ref<Command> m_RunningCommand;
    bool m_IsExecuting = false;
    bool m_IsInvokingCommand = false; // a jump has set the index, so the loop must not advance it
    // A new episode starts under the blue screen of its loader, until a place takes it over or something is shown.
    bool m_IsUnderLoaderCover = false;
};

} // namespace Velmora
