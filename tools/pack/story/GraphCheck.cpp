/*
 * Checks an episode's blocks as a graph and reports what would leave a reader stuck or make a test
 * of facts pointless. CheckGraph is the way in: it compares the item ids, then CheckPaths marks
 * what the first block leads to and hands the blocks to a FactWalk. The walk's constructor gathers
 * the facts that enabled resolvers test, and Walk explores the blocks with the sets of them that
 * can arise. Rounds and FactsHeld only read the tables that Walk fills, so Walk has to run before
 * them. The walk keeps bare pointers to the blocks, so the Story must outlive it.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/FactCommands.h"
#include "story/commands/StoryEnd.h"
#include "tools/pack/story/Episode.h"

#include <bit>
#include <map>
#include <numeric>
#include <set>

namespace Velmora {

namespace {

using Nodes = std::unordered_set<const Node*>;

// Blocks and commands share one set of ids: a block and a command that both have itemId 4 clash.
// Disabled commands count too. The item met first goes unblamed, and each later one with its id
// gets the error.
void CheckItemIds(const Story& story, const EpisodeReport& report)
{
    std::unordered_set<int32_t> taken;
    const auto check = [&](const auto& item) {
        // A negative id is not put in the set, so two items with -1 both get this error and
        // neither is told that its id is used twice.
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

    // A way round that a reader cannot leave: its blocks, in the episode's order, and who takes it.
    struct Round {
        std::vector<const Node*> nodes;
        uint32_t facts = 0;
        bool isEveryReaders = false; // no reader who comes to these blocks gets out
    };

    // Only facts tested by enabled resolvers get a bit. With 12 facts a block has 4096 states.
    // With 13 the list is emptied, which leaves one state to a block, and Leave then follows all
    // targets of a resolver instead of the chosen one.
    explicit FactWalk(const std::vector<Node*>& nodes) : m_Nodes(nodes.begin(), nodes.end())
    {
        for (size_t index = 0; index < m_Nodes.size(); ++index)
            m_IndexOf[m_Nodes[index]] = index;
        for (const TokenResolver* resolver : Resolvers()) {
            for (const TokenArray& condition : resolver->conditions())
                AddFacts(condition.tokens);
        }
        m_IsExact = m_Facts.size() <= MAX_FACTS;
        if (!m_IsExact)
            m_Facts.clear();
    }

    bool isExact() const { return m_IsExact; }

    // In the order of the blocks and of the commands in them. The constructor and CheckTestedFacts
    // both go by this list, so while the walk is exact, each fact that is checked there has a bit.
    std::vector<const TokenResolver*> Resolvers() const
    {
        std::vector<const TokenResolver*> resolvers;
        for (const Node* node : m_Nodes) {
            for (const Ref<Command>& command : node->commandList()) {
                if (const auto* resolver = dynamic_cast<const TokenResolver*>(command.get());
                    resolver && resolver->enabled())
                    resolvers.push_back(resolver);
            }
        }
        return resolvers;
    }

    // From the first block, with any set of the facts in `brought`, which a reader may bring from other episodes.
    void Walk(const Node& first, const std::set<std::string>& brought)
    {
        // A state is one number: the block's index times m_SetCount, plus the set of facts. With 3
        // facts m_SetCount is 8, so block 2 with facts 5 (bits 0 and 2) is state 21, and 21 / 8
        // and 21 % 8 give the 2 and the 5 back.
        m_SetCount = size_t{1} << m_Facts.size();
        const size_t stateCount = m_Nodes.size() * m_SetCount;
        m_Reached.assign(stateCount, false);
        m_Stops.assign(stateCount, false);
        m_Next.assign(stateCount, {});
        std::vector<std::vector<size_t>> inputs(stateCount);
        std::vector<size_t> pending;
        const uint32_t broughtFacts = FactsOf({brought.begin(), brought.end()});
        // Goes through the subsets of broughtFacts, from the full set down to none. For 5 (binary
        // 101) that is 5, 4, 1, 0. The test for 0 has to come before the subtraction, which would
        // wrap round to the full set and start over.
        for (uint32_t facts = broughtFacts;; facts = (facts - 1) & broughtFacts) {
            pending.push_back(StateOf(first, facts));
            if (facts == 0)
                break;
        }
        for (const size_t state : pending)
            m_Reached[state] = true;

        std::vector<size_t> stopping;
        while (!pending.empty()) {
            const size_t state = pending.back();
            pending.pop_back();
            const Move move = Leave(*m_Nodes[state / m_SetCount], static_cast<uint32_t>(state % m_SetCount));
            // No next block means a StoryEnd, a block without outputs, or a jump that has no
            // target to go to. All of them count as stopping here, as this walk looks only for
            // endless rounds; CheckPaths reports the dead ends without outputs.
            if (move.next.empty()) {
                m_Stops[state] = true;
                stopping.push_back(state);
            }
            for (const Node* next : move.next) {
                const size_t nextState = StateOf(*next, move.facts);
                // The edge is noted even if the next state was reached before. The backward pass
                // below needs every way into a state, not just the first one found.
                inputs[nextState].push_back(state);
                m_Next[state].push_back(nextState);
                if (!m_Reached[nextState]) {
                    m_Reached[nextState] = true;
                    pending.push_back(nextState);
                }
            }
        }
        // Goes backwards from the stopping states, so that m_Stops ends up true for each state
        // from which some way leads to a stop. A reached state that stays false can only go on for
        // ever.
        while (!stopping.empty()) {
            const size_t state = stopping.back();
            stopping.pop_back();
            for (const size_t input : inputs[state]) {
                if (!m_Stops[input]) {
                    m_Stops[input] = true;
                    stopping.push_back(input);
                }
            }
        }
    }

    // The ways round that no reader on them can leave. Blocks that only lead into one are not told of: mending the
    // round mends them.
    std::vector<Round> Rounds() const
    {
        const std::vector<size_t> component = LoopComponents();
        std::map<size_t, std::vector<size_t>> members;
        for (size_t state = 0; state < component.size(); ++state) {
            if (component[state] != NONE)
                members[component[state]].push_back(state);
        }
        std::vector<Round> rounds;
        std::set<std::vector<const Node*>> told;
        for (const auto& [id, states] : members) {
            // A state that never stops has at least one next state, and its next states never stop
            // either. A single state that merely leads into a round forms a component of its own,
            // but its next state lies in another, so it is dropped here. What remains is a real
            // round, even if it is one block that jumps to itself.
            const bool isClosed = std::ranges::all_of(states, [&](size_t state) {
                return std::ranges::all_of(m_Next[state], [&](size_t next) { return component[next] == id; });
            });
            if (!isClosed)
                continue;
            std::set<size_t> indices;
            for (const size_t state : states)
                indices.insert(state / m_SetCount);
            // States were added in rising order, so the front one belongs to the round's earliest
            // block, with the smallest set of facts seen there. It serves as the example reader in
            // the message.
            Round round{.facts = static_cast<uint32_t>(states.front() % m_SetCount)};
            for (const size_t index : indices)
                round.nodes.push_back(m_Nodes[index]);
            // Looks at these blocks with all sets of facts, not just those of the round. If one
            // reached state among them can stop, other readers do get out, and the message has to
            // say which reader does not.
            round.isEveryReaders = std::ranges::none_of(indices, [&](size_t index) {
                for (size_t facts = 0; facts < m_SetCount; ++facts) {
                    if (m_Reached[index * m_SetCount + facts] && m_Stops[index * m_SetCount + facts])
                        return true;
                }
                return false;
            });
            // The same blocks can form a round for several sets of facts, each a component of its
            // own. Only the first is kept, so the writer gets one error for them.
            if (told.insert(round.nodes).second)
                rounds.push_back(std::move(round));
        }
        return rounds;
    }

    // The facts that some reader holds on coming to each resolver that readers come to, as a set of the tested ones.
    std::map<const TokenResolver*, uint32_t> FactsHeld() const
    {
        // A resolver in a block that is not reached, or behind the block's first jump, gets no
        // entry. That differs from an entry of 0, which means that readers come to it with none of
        // the tested facts.
        std::map<const TokenResolver*, uint32_t> held;
        for (size_t state = 0; state < m_Reached.size(); ++state) {
            if (!m_Reached[state])
                continue;
            uint32_t facts = static_cast<uint32_t>(state % m_SetCount);
            for (const Ref<Command>& command : m_Nodes[state / m_SetCount]->commandList()) {
                if (!command->enabled())
                    continue;
                // Added before the resolver is looked at, so a fact that is saved earlier in the
                // same block counts as held there.
                facts |= Recorded(*command);
                if (const auto* resolver = dynamic_cast<const TokenResolver*>(command.get())) {
                    held[resolver] |= facts;
                    break;
                }
                if (dynamic_cast<const Link*>(command.get()))
                    break;
            }
        }
        return held;
    }

    // Whether the fact is among the tested ones, and held in this set of them.
    bool Holds(uint32_t facts, const std::string& fact) const { return (FactsOf({fact}) & facts) != 0; }

    // Who takes the way round, such as `for a reader who has not recorded "Home"`; empty if facts do not matter.
    std::string ReaderWith(uint32_t facts) const
    {
        std::vector<std::string> held;
        std::vector<std::string> lacking;
        // Sorts the facts by their bits. With "Home" as bit 0 and "Boat" as bit 1, facts of 1
        // gives `, for a reader who has recorded "Home" but not "Boat"`.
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
    static constexpr size_t NONE = SIZE_MAX;

    struct Move {
        uint32_t facts = 0;            // held on leaving the block
        std::vector<const Node*> next; // none where the episode stops
    };

    void AddFacts(const std::vector<std::string>& tokens)
    {
        // A fact's place in m_Facts is its bit, so a token may be listed only once: a second entry
        // would double the number of states for a bit that FactsOf does not set.
        for (const std::string& token : tokens) {
            if (std::ranges::count(m_Facts, token) == 0)
                m_Facts.push_back(token);
        }
    }

    // Tokens that no resolver tests are left out without a word, so recording them does not split
    // the states. When the walk is not exact m_Facts is empty and the result is 0 for any tokens,
    // which is why callers of Holds ask isExact first.
    uint32_t FactsOf(const std::vector<std::string>& tokens) const
    {
        uint32_t facts = 0;
        for (const std::string& token : tokens) {
            if (const auto found = std::ranges::find(m_Facts, token); found != m_Facts.end())
                facts |= 1U << static_cast<uint32_t>(found - m_Facts.begin());
        }
        return facts;
    }

    uint32_t Recorded(const Command& command) const
    {
        if (const auto* save = dynamic_cast<const SaveFact*>(&command))
            return FactsOf({save->fact});
        if (const auto* save = dynamic_cast<const TokenSave*>(&command))
            return FactsOf(save->tokensToSave());
        return 0;
    }

    // The index lookup throws if the block is not among those given to the constructor, so jump
    // targets and the first block must belong to the same list.
    size_t StateOf(const Node& node, uint32_t facts) const { return m_IndexOf.at(&node) * m_SetCount + facts; }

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
            // Facts saved after the first jump still go along to the next block, but they come too
            // late for that jump's own choice, which is made from what move.facts holds when the
            // loop gets to it.
            move.facts |= Recorded(*command);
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
        // ChosenTarget is handed a way to count how many of some tokens the reader holds. For the
        // tokens "Home" and "Boat" and a reader with only "Home" the count is 1. A token listed
        // twice counts once, as both set the same bit.
        const size_t chosen = resolver.ChosenTarget(
            [&](const std::vector<std::string>& tokens) { return std::popcount(FactsOf(tokens) & move.facts); });
        const std::vector<Ref<Node>>& targets = resolver.targets();
        // An index beyond the targets, or an empty target, falls back on the first one. If that is
        // missing too, move.next stays empty and Walk takes the state for a stop.
        if (chosen < targets.size() && targets[chosen])
            move.next.push_back(targets[chosen].get());
        else if (!targets.empty() && targets.front())
            move.next.push_back(targets.front().get());
    }

    // The strongly connected parts of the states that never stop, by state (NONE for the others), found as Tarjan
    // does, without recursion.
    std::vector<size_t> LoopComponents() const
    {
        const size_t count = m_Reached.size();
        std::vector<size_t> component(count, NONE);
        std::vector<size_t> order(count, NONE);
        std::vector<size_t> low(count, 0);
        std::vector<bool> onStack(count, false);
        std::vector<size_t> stack;
        size_t counter = 0;
        // True for a state that cannot come to a stop, which need not lie on a loop itself. The
        // edges below need no such test: whatever follows such a state was reached and cannot stop
        // either.
        const auto isLoop = [&](size_t state) { return m_Reached[state] && !m_Stops[state]; };
        for (size_t root = 0; root < count; ++root) {
            if (!isLoop(root) || order[root] != NONE)
                continue;
            std::vector<std::pair<size_t, size_t>> calls{{root, 0}}; // a state, and its next edge to follow
            order[root] = low[root] = counter++;
            stack.push_back(root);
            onStack[root] = true;
            while (!calls.empty()) {
                // These refer into calls, so edge++ moves the stored position on. Adding to calls
                // or popping it leaves them dangling, hence the continue after the edge and the
                // copy in `finished` before the pop.
                auto& [state, edge] = calls.back();
                if (edge < m_Next[state].size()) {
                    const size_t next = m_Next[state][edge++];
                    if (order[next] == NONE) {
                        order[next] = low[next] = counter++;
                        stack.push_back(next);
                        onStack[next] = true;
                        calls.emplace_back(next, 0);
                    } else if (onStack[next]) {
                        low[state] = std::min(low[state], order[next]);
                    }
                    continue;
                }
                const size_t finished = state;
                calls.pop_back();
                if (!calls.empty())
                    low[calls.back().first] = std::min(low[calls.back().first], low[finished]);
                // A lower number means that a way leads back to a state met earlier, so the
                // component is not complete yet. For 0 → 1 → 2 → 1, state 2 gets low 1 against
                // order 2 and waits; state 1 has 1 for both, and takes 2 and itself off the stack
                // as one component.
                if (low[finished] != order[finished])
                    continue;
                for (size_t member = NONE; member != finished;) {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = false;
                    // The component is named after the state that closes it, so ids are not
                    // consecutive, but no two components share one.
                    component[member] = finished;
                }
            }
        }
        return component;
    }

    std::vector<const Node*> m_Nodes;
    std::unordered_map<const Node*, size_t> m_IndexOf;
    std::vector<std::string> m_Facts; // a bit each, in the order met
    bool m_IsExact = true;
    size_t m_SetCount = 1;
    std::vector<bool> m_Reached;
    std::vector<bool> m_Stops;
    std::vector<std::vector<size_t>> m_Next;
};

// Needs two names or more: "A", "B" and "C" come out as `"A", "B" and "C"`. ReportRounds words a
// round of a single block in another way and does not call this.
std::string Quoted(const std::vector<const Node*>& nodes)
{
    std::vector<std::string> names;
    for (const Node* node : nodes)
        names.push_back(fmt::format("\"{}\"", node->nodeName()));
    const std::string last = names.back();
    names.pop_back();
    return Strings::Join(names, ", ") + " and " + last;
}

void ReportRounds(const FactWalk& facts, const EpisodeReport& report)
{
    for (const FactWalk::Round& round : facts.Rounds()) {
        const std::string way = round.nodes.size() == 1 ? "in this block, which leads back to itself"
                                                        : fmt::format("through the blocks {}", Quoted(round.nodes));
        report.Error(*round.nodes.front(),
                     fmt::format("the episode goes round and round {}, and never comes to a StoryEnd{}", way,
                                 round.isEveryReaders ? "" : facts.ReaderWith(round.facts)));
    }
}

size_t EditDistance(std::string_view one, std::string_view other)
{
    // Keeps one row of the edit distance table. row[j] is the cost of turning the part of `one`
    // read so far into the first j characters of `other`. Case costs nothing: "Boat" and "boats"
    // are 1 apart, "home" and "Home" 0.
    std::vector<size_t> row(other.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= one.size(); ++i) {
        // The value up and to the left, which the row has already overwritten by the time it is
        // needed, so it is carried along in a variable.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= other.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(one[i - 1]))
                              == std::tolower(static_cast<unsigned char>(other[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// A recorded fact that the writer may have meant, as `: "BorrowedBoat" is`; empty if none is near.
std::string NearestOf(const std::string& fact, const std::set<std::string>& recorded)
{
    constexpr size_t MAX_SLIPS = 2;
    std::string nearest;
    // Starting at 3 lets through only names with 2 slips or fewer. The comparison is strict, so of
    // two equally near names the one that sorts first is suggested.
    size_t distance = MAX_SLIPS + 1;
    for (const std::string& other : recorded) {
        if (const size_t slips = EditDistance(fact, other); slips < distance) {
            nearest = other;
            distance = slips;
        }
    }
    return nearest.empty() ? "" : fmt::format(" (\"{}\" is)", nearest);
}

// A fact that no reader can hold where it is tested sends every reader the same way.
void CheckTestedFacts(const Story& story, const FactWalk& walk, const StoryMemory& others, const EpisodeReport& report)
{
    StoryMemory all = MemoryOf(story);
    // Copied before the other episodes are added, as the second error below is only about facts
    // that this episode records itself.
    const std::set<std::string> own = all.facts;
    all.Add(others);
    const std::map<const TokenResolver*, uint32_t> held = walk.FactsHeld();
    for (const TokenResolver* resolver : walk.Resolvers()) {
        std::set<std::string> told;
        for (const TokenArray& condition : resolver->conditions()) {
            for (const std::string& fact : condition.tokens) {
                if (!told.insert(fact).second)
                    continue;
                if (!all.facts.contains(fact)) {
                    report.Error(*resolver, fmt::format("no SaveFact or TokenSave of any episode records the fact "
                                                        "\"{}\"{}, so every reader takes the same target here",
                                                        fact, NearestOf(fact, all.facts)));
                    continue;
                }
                const auto found = held.find(resolver);
                // A resolver without an entry is passed over, since no reader was seen to come to
                // it. A fact that only other episodes record is passed over too: readers may bring
                // it, even if those who do are sent another way.
                if (walk.isExact() && found != held.end() && !walk.Holds(found->second, fact) && own.contains(fact))
                    report.Error(*resolver, fmt::format("no reader has recorded the fact \"{}\" on coming here, as "
                                                        "this episode records it only after this or on ways that do "
                                                        "not lead here, so every reader takes the same target here",
                                                        fact));
            }
        }
    }
}

void CheckPaths(const Story& story, const EpisodeReport& report, const StoryMemory& others)
{
    Nodes reached;
    NodeWalk walk = story.BFNodesTraversal();
    while (const Node* node = walk.Next())
        reached.insert(node);

    const std::vector<Node*> nodes = story.object().GetComponentsInChildren<Node>();
    // A block that nothing leads to gets the warning alone, not an error for its missing StoryEnd
    // as well.
    for (const Node* node : nodes) {
        if (!reached.contains(node))
            report.Warning(*node, "nothing leads to it");
        else if (node->outputs().empty() && !EndsStory(*node))
            report.Error(*node, "the episode stops here with no StoryEnd");
    }
    // All blocks go in, also those that nothing leads to, so resolvers in these take up bits as
    // well and count towards MAX_FACTS.
    FactWalk facts(nodes);
    facts.Walk(*story.firstNode(), others.facts);
    ReportRounds(facts, report);
    CheckTestedFacts(story, facts, others, report);
}

} // namespace

void CheckGraph(const Story& story, const EpisodeReport& report, const StoryMemory& others)
{
    CheckItemIds(story, report);
    CheckPaths(story, report, others);
    if (!story.firstLocation())
        report.Error(*story.firstNode(), "the first block needs a Location");
}

} // namespace Velmora
