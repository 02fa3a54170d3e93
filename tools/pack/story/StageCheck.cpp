// Who stands where as a reader goes through the blocks, and what the commands ask of that: the centre holds two, a
// line comes from someone the reader can place, and an affinity is told of someone in view.

#include "engine/core/SceneObject.h"
#include "presentation/stage/CharacterData.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/AffinityScoreCheck.h"
#include "story/commands/CharacterCommands.h"
#include "story/commands/Decisions.h"
#include "story/commands/Dialogue.h"
#include "story/commands/FactCommands.h"
#include "story/commands/PhoneCommands.h"
#include "story/commands/StoryEnd.h"
#include "tools/pack/story/Episode.h"

#include <deque>
#include <set>

namespace Velmora {

namespace {

// Beyond this many blocks with their stages, the walk stops, having told of what it found so far.
constexpr size_t MAX_STATES = 20000;
constexpr size_t CENTRE_PLACES = 2;

struct Stage {
    std::vector<std::string> centre; // in the order in which they came
    std::set<std::string> edges;     // cropped at the sides of the screen
    std::set<std::string> wings;     // offscreen, where they can speak from, or come back from
    std::string caller;              // on the phone

    auto operator<=>(const Stage&) const = default;

    bool InView(const std::string& name) const { return std::ranges::count(centre, name) > 0 || edges.contains(name); }

    bool CanSpeak(const std::string& name) const { return InView(name) || wings.contains(name) || caller == name; }

    void Remove(const std::string& name)
    {
        std::erase(centre, name);
        edges.erase(name);
        wings.erase(name);
    }
};

class StageWalk {
public:
    StageWalk(const Story& story, const EpisodeReport& report) : m_Story(story), m_Report(report) {}

    void Walk()
    {
        std::deque<std::pair<const Node*, Stage>> pending{{m_Story.firstNode().get(), Stage()}};
        std::set<std::pair<const Node*, Stage>> seen{pending.front()};
        while (!pending.empty() && seen.size() < MAX_STATES) {
            auto [node, stage] = std::move(pending.front());
            pending.pop_front();
            for (const Node* next : Play(*node, stage)) {
                if (seen.insert({next, stage}).second)
                    pending.emplace_back(next, stage);
            }
        }
    }

private:
    bool IsPlayer(const std::string& name) const { return m_Report.packer.Find(PLAYER_CHARACTER, name).has_value(); }

    // Once for each command, warning or error, however many ways lead to it and whoever stands around.
    void Tell(const Command& command, bool isError, const std::string& message)
    {
        if (!m_Told.insert({&command, isError}).second)
            return;
        if (isError)
            m_Report.Error(command, message);
        else
            m_Report.Warning(command, message);
    }

    // The block's commands change the stage; its first jump says where the reader goes next.
    std::vector<const Node*> Play(const Node& node, Stage& stage)
    {
        std::vector<const Node*> next;
        bool hasJumped = false;
        for (const Ref<Command>& command : node.commandList()) {
            if (!command->enabled())
                continue;
            if (IsExactly<StoryEnd>(command.get()))
                return {};
            Play(*command, stage);
            const auto* link = dynamic_cast<const Link*>(command.get());
            if (hasJumped || !link)
                continue;
            hasJumped = true;
            for (const Ref<Node>& target : link->targets()) {
                if (target)
                    next.push_back(target.get());
            }
        }
        return next;
    }

    void Play(const Command& command, Stage& stage)
    {
        const std::string name = command.requiredCharacter();
        if (const auto* enter = dynamic_cast<const CharacterEnter*>(&command))
            return Enter(*enter, stage);
        if (IsExactly<CharacterLeave>(&command) || IsExactly<SetCharacterOffscreenPosition>(&command)) {
            stage.Remove(name);
            stage.wings.insert(name);
            return;
        }
        if (IsExactly<PhoneStart>(&command)) {
            stage.caller = name;
            return;
        }
        if (IsExactly<PhoneEnds>(&command)) {
            stage.caller.clear();
            return;
        }
        if (name.empty() || IsPlayer(name))
            return;
        if (IsExactly<Dialogue>(&command) && !stage.CanSpeak(name))
            Tell(command, false,
                 fmt::format(
                     "{} speaks, but on a way to here has not entered, waits in no wing and is not on the phone, "
                     "so the line comes from nobody on the stage: a CharacterEnter, "
                     "SetCharacterOffscreenPosition or PhoneStart of {} comes before it",
                     name, name));
        if (dynamic_cast<const AnimationCommand*>(&command) && !stage.InView(name))
            Tell(command, false,
                 fmt::format("{} is not in view here on a way through the episode, so nothing shows it", name));
        if ((IsExactly<AffinityScoreCheck>(&command) || IsExactly<AffinityChoice>(&command)) && !stage.InView(name)
            && stage.caller != name)
            Tell(command, false, fmt::format("it tells of {}'s affinity, but {} is not on the stage here", name, name));
    }

    void Enter(const CharacterEnter& enter, Stage& stage)
    {
        const std::string& name = enter.characterName();
        if (enter.catStandType() == CatStandType::None && m_Report.packer.Find(SEATED_CHARACTER, name))
            Tell(enter, false,
                 fmt::format("{} keeps the stand of the last time, the commode at first, wherever this is: a "
                             "catStandType of Commode or Post says which",
                             name));
        if (enter.enterPosition() != CharacterEnter::EnterPosition::Default) {
            stage.Remove(name);
            stage.edges.insert(name);
            return;
        }
        if (std::ranges::count(stage.centre, name) > 0) {
            // The stage leaves the character where they stand, and puts on at once what the command says of them.
            Tell(enter, false,
                 fmt::format("{} stands in the centre already, on a way to here, and does not walk in again: the "
                             "outfit, face and stance change on the spot, to those of this command; a CharacterLeave "
                             "comes before it, or an IdleExpression or SetStance in its place",
                             name));
            return;
        }
        if (stage.centre.size() >= CENTRE_PLACES) {
            // The stage would leave her where she was, and give her lines to the place of another.
            Tell(enter, true,
                 fmt::format("{} cannot enter, as {} and {} stand in the centre, which holds two: a CharacterLeave of "
                             "one of them comes before it",
                             name, stage.centre[0], stage.centre[1]));
            return;
        }
        stage.Remove(name);
        stage.centre.push_back(name);
    }

    const Story& m_Story;
    const EpisodeReport& m_Report;
    std::set<std::pair<const Command*, bool>> m_Told;
};

// A check of an affinity that no episode changes sends every reader the same way.
void CheckAffinities(const Story& story, const EpisodeReport& report, const StoryMemory& memory)
{
    for (const AffinityScoreCheck* check : story.object().GetComponentsInChildren<AffinityScoreCheck>()) {
        const std::string& name = check->characterName();
        if (!check->enabled() || name.empty() || memory.affinities.contains(name))
            continue;
        report.Error(*check,
                     fmt::format("no AffinityChoice of any episode changes {}'s affinity, so every reader "
                                 "takes the same target here: an AffinityChoice with \"affinityCharacterName\": "
                                 "\"{}\" comes before it",
                                 name, name));
    }
}

} // namespace

StoryMemory MemoryOf(const Story& story)
{
    StoryMemory memory;
    for (const Command* command : story.object().GetComponentsInChildren<Command>()) {
        if (!command->enabled())
            continue;
        if (const auto* save = dynamic_cast<const SaveFact*>(command))
            memory.facts.insert(save->fact);
        if (const auto* save = dynamic_cast<const TokenSave*>(command))
            memory.facts.insert(save->tokensToSave().begin(), save->tokensToSave().end());
        if (IsExactly<AffinityChoice>(command))
            memory.affinities.insert(command->requiredCharacter());
    }
    return memory;
}

void StoryMemory::Add(const StoryMemory& other)
{
    facts.insert(other.facts.begin(), other.facts.end());
    affinities.insert(other.affinities.begin(), other.affinities.end());
}

void CheckStage(const Story& story, const EpisodeReport& report, const StoryMemory& memory)
{
    StageWalk(story, report).Walk();
    CheckAffinities(story, report, memory);
}

} // namespace Velmora
