/*
 * Keeps item ids and block names unique and removes stray commands while an episode is edited. It
 * works on the components found below the story's object, inactive ones included, and not on the
 * graph, so blocks that nothing leads to are covered as well.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/text/Culture.h"
#include "story/Node.h"
#include "story/Story.h"

namespace Velmora {

namespace {

template <class T>
std::vector<T*> AllBelow(const Story& story)
{
    return story.object().GetComponentsInChildren<T>(Search::IncludeInactive);
}

// Those of the blocks, then those of the commands.
std::vector<int32_t*> ItemIdsOf(const Story& story)
{
    std::vector<int32_t*> ids;
    for (Node* node : AllBelow<Node>(story))
        ids.push_back(&node->itemId);
    for (Command* command : AllBelow<Command>(story))
        ids.push_back(&command->itemId);
    return ids;
}

} // namespace

int32_t Story::NextItemId() const
{
    // With no ids, or only -1, the next id is 0.
    int32_t largest = -1;
    for (const int32_t* id : ItemIdsOf(*this))
        largest = std::max(largest, *id);
    return largest + 1;
}

void Story::CheckItemIds()
{
    int32_t next = NextItemId();
    std::unordered_set<int32_t> seen;
    for (int32_t* id : ItemIdsOf(*this)) {
        // The first holder of an id keeps it, and blocks come before commands. New ids start above
        // the largest, so they cannot clash with later ones: 3, -1, 3, 5 becomes 3, 6, 7, 5.
        if (*id == -1 || !seen.insert(*id).second)
            *id = next++;
    }
}

void Story::CleanupComponents()
{
    // The lists of all blocks are gathered before anything is deleted, so a command counts as used
    // whichever block lists it.
    std::unordered_set<const Command*> listed;
    for (const Node* node : AllBelow<Node>(*this)) {
        for (const Ref<Command>& command : node->commandList())
            listed.insert(command.get());
    }
    for (Command* command : AllBelow<Command>(*this)) {
        if (listed.contains(command))
            continue;
        Log::Info("The command \"{}\" will be deleted because it was unreferenced.", command->className());
        command->Destroy();
    }
}

std::string Story::GetUniqueNodeKey(std::string_view key, const Node* ignored) const
{
    const std::string base(Strings::Trim(key).empty() ? "New Node" : Strings::Trim(key));
    const std::vector<Node*> nodes = AllBelow<Node>(*this);
    const auto isTaken = [&](const std::string& name) {
        return std::ranges::any_of(nodes, [&](const Node* node) {
            // Names that differ only in case count as the same.
            return node != ignored
                   && Culture::Current().Compare(node->nodeName(), name, CompareOptions::IgnoreCase) == 0;
        });
    };

    std::string unique = base;
    // The number is always added to the base name: if "Quay" and "quay1" are taken, "Quay" becomes
    // "Quay2".
    for (int count = 1; isTaken(unique); ++count)
        unique = base + std::to_string(count);
    return unique;
}

} // namespace Velmora
