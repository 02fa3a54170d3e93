/*
 * Measures how many blocks lie before and after each block of an episode, and clears those counts
 * again. Both walks use an explicit stack and share the two counters kept in the blocks, where -1
 * means cleared.
 */
#include "story/Node.h"
#include "story/Story.h"

namespace Velmora {

// Depth first, on a stack of its own: an episode may be a chain of thousands of blocks.
int32_t Story::ComputeLocationProgression(Node& node, int32_t step, const std::vector<Ref<Node>>& stack)
{
    struct Visit {
        Node* node;
        int32_t step;
        size_t nextOutput = 0;
        int32_t longestWayOn = 0;
    };

    std::vector<Visit> path{{&node, step}};
    std::unordered_set<const Node*> onPath{&node};
    for (const Ref<Node>& earlier : stack)
        onPath.insert(earlier.get());

    for (;;) {
        Visit& visit = path.back();
        if (visit.nextOutput < visit.node->outputs().size()) {
            Node* output = visit.node->outputs()[visit.nextOutput++].get();
            // A block with a known way on is not walked again; its maxNextNode plus one is the
            // length through it.
            if (output && output->maxNextNode >= 1) {
                visit.longestWayOn = std::max(visit.longestWayOn, output->maxNextNode + 1);
                output->maxPreviousNode = std::max(output->maxPreviousNode, visit.step + 1);
            } else if (output && onPath.insert(output).second) {
                // This may move the stack's elements, so visit is dead afterwards and the loop
                // fetches it anew.
                path.push_back({output, visit.step + 1});
            } else {
                Log::Warning("Skipping node in progression computation");
            }
            continue;
        }

        // For a cleared chain A, B, C from step 0, C gets 2 before and 0 after, B 1 and 1, A 0 and
        // 2, and the call returns 3.
        visit.node->maxPreviousNode = std::max(visit.node->maxPreviousNode, visit.step);
        visit.node->maxNextNode = std::max(visit.node->maxNextNode, visit.longestWayOn);
        const int32_t length = visit.longestWayOn + 1;
        onPath.erase(visit.node);
        path.pop_back();
        if (path.empty())
            return length;
        path.back().longestWayOn = std::max(path.back().longestWayOn, length);
    }
}

void Story::RefreshProgression(Node& node)
{
    std::vector<Node*> pending{&node};
    while (!pending.empty()) {
        Node& block = *pending.back();
        pending.pop_back();
        block.maxPreviousNode = -1;
        block.maxNextNode = -1;
        for (const Ref<Node>& output : block.outputs()) {
            // A block cleared already fails this test, which ends the walk on loops.
            if (output && output->maxPreviousNode >= 0)
                pending.push_back(output.get());
        }
    }
}

} // namespace Velmora
