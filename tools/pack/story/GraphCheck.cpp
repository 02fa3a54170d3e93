#include "engine/core/SceneObject.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/StoryEnd.h"
#include "tools/pack/story/Episode.h"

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

// Walks backwards from the blocks where the episode stops, whether it ends there or not.
Nodes BlocksThatComeToAStop(const std::vector<Node*>& nodes)
{
    std::unordered_map<const Node*, std::vector<const Node*>> inputs;
    std::vector<const Node*> pending;
    for (const Node* node : nodes) {
        for (const Ref<Node>& output : node->outputs())
            inputs[output.get()].push_back(node);
        if (node->outputs().empty() || EndsStory(*node))
            pending.push_back(node);
    }

    Nodes found(pending.begin(), pending.end());
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        std::ranges::copy_if(inputs[node], std::back_inserter(pending),
                             [&found](const Node* input) { return found.insert(input).second; });
    }
    return found;
}

void CheckPaths(const Story& story, const EpisodeReport& report)
{
    Nodes reached;
    NodeWalk walk = story.BFNodesTraversal();
    while (const Node* node = walk.Next())
        reached.insert(node);

    const std::vector<Node*> nodes = story.object().GetComponentsInChildren<Node>();
    const Nodes stopping = BlocksThatComeToAStop(nodes);
    for (const Node* node : nodes) {
        if (!reached.contains(node))
            report.Warning(*node, "nothing leads to it");
        else if (node->outputs().empty() && !EndsStory(*node))
            report.Error(*node, "the episode stops here with no StoryEnd");
        else if (!stopping.contains(node))
            report.Error(*node, "the episode goes round and round from here, and never comes to a StoryEnd");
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
