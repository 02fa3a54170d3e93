#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/FactCommands.h"
#include "story/commands/StoryEnd.h"
#include "tools/pack/story/Episode.h"

#include <bit>
#include <map>

namespace Velmora {

namespace {

using Nodes = std::unordered_set<const Node*>;

void CheckItemIds(const Story& story, const EpisodeReport& report)
{
    std::unordered_set<int32_t> taken;
    const auto check = [&](const auto& item) {
        if (item.itemId < 0)
            report.Error(item, "it needs an itemId of 0 or more");
        else if (!taken.insert(item.itemId).second)
            report.Error(item, fmt::format("the itemId {} is used twice", item.itemId));
    };
    for (const Node* node : story.object().GetComponentsInChildren<Node>()) {
        check(*node);
        for (const Ref<Command>& command : node->commandList())
            check(*command);
    }
}

bool EndsStory(const Node& node)
{
    const StoryEnd* end = node.FindCommand<StoryEnd>();
    return end && end->enabled();
}

// A reader's way through the episode depends on the facts that its resolvers ask about, which the reader may have
// recorded in an earlier episode or on the way. A state is a block with the set of those facts held on arriving.
class FactWalk {
public:
    // Beyond this many facts the sets are too many to walk, and a resolver is taken to go either way.
    static constexpr size_t MAX_FACTS = 12;

    explicit FactWalk(const std::vector<Node*>& nodes) : m_Nodes(nodes.begin(), nodes.end())
    {
        for (size_t index = 0; index < m_Nodes.size(); ++index)
            m_IndexOf[m_Nodes[index]] = index;
        for (const Node* node : m_Nodes) {
            for (const Ref<Command>& command : node->commandList()) {
                if (const auto* resolver = dynamic_cast<const TokenResolver*>(command.get());
                    resolver && resolver->enabled()) {
                    for (const TokenArray& condition : resolver->conditions())
                        AddFacts(condition.tokens);
                }
            }
        }
        m_IsExact = m_Facts.size() <= MAX_FACTS;
        if (!m_IsExact)
            m_Facts.clear();
    }

    // The state of each block from which no way comes to a stop, though a reader can reach it from the first block
    // with any facts of earlier episodes.
    std::map<const Node*, uint32_t> StatesThatNeverStop(const Node& first)
    {
        const size_t setCount = size_t{1} << m_Facts.size();
        const size_t stateCount = m_Nodes.size() * setCount;
        std::vector<bool> reached(stateCount);
        std::vector<bool> stops(stateCount);
        std::vector<std::vector<size_t>> inputs(stateCount);
        std::vector<size_t> pending;
        for (uint32_t facts = 0; facts < setCount; ++facts)
            pending.push_back(StateOf(first, facts));
        for (const size_t state : pending)
            reached[state] = true;

        std::vector<size_t> stopping;
        while (!pending.empty()) {
            const size_t state = pending.back();
            pending.pop_back();
            const Move move = Leave(*m_Nodes[state / setCount], static_cast<uint32_t>(state % setCount));
            if (move.next.empty()) {
                stops[state] = true;
                stopping.push_back(state);
            }
            for (const Node* next : move.next) {
                const size_t nextState = StateOf(*next, move.facts);
                inputs[nextState].push_back(state);
                if (!reached[nextState]) {
                    reached[nextState] = true;
                    pending.push_back(nextState);
                }
            }
        }
        while (!stopping.empty()) {
            const size_t state = stopping.back();
            stopping.pop_back();
            for (const size_t input : inputs[state]) {
                if (!stops[input]) {
                    stops[input] = true;
                    stopping.push_back(input);
                }
            }
        }

        std::map<const Node*, uint32_t> neverStopping;
        for (size_t state = 0; state < stateCount; ++state) {
            if (reached[state] && !stops[state])
                neverStopping.emplace(m_Nodes[state / setCount], static_cast<uint32_t>(state % setCount));
        }
        return neverStopping;
    }

    // Who takes the way round, such as `for a reader who has not recorded "Home"`; empty if facts do not matter.
    std::string ReaderWith(uint32_t facts) const
    {
        std::vector<std::string> held;
        std::vector<std::string> lacking;
        for (size_t bit = 0; bit < m_Facts.size(); ++bit)
            ((facts >> bit) & 1U ? held : lacking).push_back(fmt::format("\"{}\"", m_Facts[bit]));
        if (m_Facts.empty())
            return "";
        if (held.empty())
            return fmt::format(", for a reader who has not recorded {}", Strings::Join(lacking, " or "));
        if (lacking.empty())
            return fmt::format(", for a reader who has recorded {}", Strings::Join(held, " and "));
        return fmt::format(", for a reader who has recorded {} but not {}", Strings::Join(held, " and "),
                           Strings::Join(lacking, " or "));
    }

private:
    struct Move {
        uint32_t facts = 0;            // held on leaving the block
        std::vector<const Node*> next; // none where the episode stops
    };

    void AddFacts(const std::vector<std::string>& tokens)
    {
        for (const std::string& token : tokens) {
            if (std::ranges::count(m_Facts, token) == 0)
                m_Facts.push_back(token);
        }
    }

    uint32_t FactsOf(const std::vector<std::string>& tokens) const
    {
        uint32_t facts = 0;
        for (const std::string& token : tokens) {
            if (const auto found = std::ranges::find(m_Facts, token); found != m_Facts.end())
                facts |= 1U << static_cast<uint32_t>(found - m_Facts.begin());
        }
        return facts;
    }

    size_t StateOf(const Node& node, uint32_t facts) const { return (m_IndexOf.at(&node) << m_Facts.size()) + facts; }

    // What the block's commands record, and where its first jump leads. A resolver goes where the facts send it.
    Move Leave(const Node& node, uint32_t facts) const
    {
        Move move{.facts = facts};
        if (EndsStory(node) || node.outputs().empty())
            return move;
        bool hasJumped = false;
        for (const Ref<Command>& command : node.commandList()) {
            if (!command->enabled())
                continue;
            if (const auto* save = dynamic_cast<const SaveFact*>(command.get()))
                move.facts |= FactsOf({save->fact});
            if (const auto* save = dynamic_cast<const TokenSave*>(command.get()))
                move.facts |= FactsOf(save->tokensToSave());
            const auto* link = dynamic_cast<const Link*>(command.get());
            if (hasJumped || !link)
                continue;
            hasJumped = true;
            if (const auto* resolver = dynamic_cast<const TokenResolver*>(link); resolver && m_IsExact)
                AddResolvedTarget(*resolver, move);
            else
                for (const Ref<Node>& target : link->targets())
                    if (target)
                        move.next.push_back(target.get());
        }
        return move;
    }

    void AddResolvedTarget(const TokenResolver& resolver, Move& move) const
    {
        const size_t chosen = resolver.ChosenTarget(
            [&](const std::vector<std::string>& tokens) { return std::popcount(FactsOf(tokens) & move.facts); });
        const std::vector<Ref<Node>>& targets = resolver.targets();
        if (chosen < targets.size() && targets[chosen])
            move.next.push_back(targets[chosen].get());
        else if (!targets.empty() && targets.front())
            move.next.push_back(targets.front().get());
    }

    std::vector<const Node*> m_Nodes;
    std::unordered_map<const Node*, size_t> m_IndexOf;
    std::vector<std::string> m_Facts; // a bit each, in the order met
    bool m_IsExact = true;
};

void CheckPaths(const Story& story, const EpisodeReport& report)
{
    Nodes reached;
    NodeWalk walk = story.BFNodesTraversal();
    while (const Node* node = walk.Next())
        reached.insert(node);

    const std::vector<Node*> nodes = story.object().GetComponentsInChildren<Node>();
    FactWalk facts(nodes);
    const std::map<const Node*, uint32_t> neverStopping = facts.StatesThatNeverStop(*story.firstNode());
    for (const Node* node : nodes) {
        if (!reached.contains(node))
            report.Warning(*node, "nothing leads to it");
        else if (node->outputs().empty() && !EndsStory(*node))
            report.Error(*node, "the episode stops here with no StoryEnd");
        else if (const auto round = neverStopping.find(node); round != neverStopping.end())
            report.Error(*node, "the episode goes round and round from here, and never comes to a StoryEnd"
                                    + facts.ReaderWith(round->second));
    }
}

} // namespace

void CheckGraph(const Story& story, const EpisodeReport& report)
{
    CheckItemIds(story, report);
    CheckPaths(story, report);
    if (!story.firstLocation())
        report.Error(*story.firstNode(), "the first block needs a Location");
}

} // namespace Velmora
