/*
 * Sends the story to another block. Connect turns the recorded names into nodes in the same order,
 * so deriving commands can pick a target by its index, but only once Connect has run.
 */
#include "story/commands/Link.h"

#include "story/CommandType.h"
#include "story/Node.h"
#include "story/StoryBuilder.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<Link>(),
                       {"Flow", "Link",
                        "Execute another block in the same Story as the command, or in a different Story.",
                        StoryEditingMode::Narrative});

} // namespace

void Link::Connect(StoryBuilder& builder)
{
    // One entry is added per name, so that the indices of names and nodes stay matched.
    for (const std::string& blockName : m_Targets)
        m_TargetNodes.push_back(builder.FindTarget(*this, blockName));
}

Ref<Node> Link::target(size_t index) const
{
    return index < m_TargetNodes.size() ? m_TargetNodes[index] : nullptr;
}

void Link::OnEnter()
{
    // A missing target is only logged, and the command still continues.
    JumpTo(0);
    Continue();
}

void Link::JumpTo(size_t index) const
{
    if (const Ref<Node> block = target(index))
        block->Execute();
    else
        Log::Error("There is no target node in {}.", StoryBuilder::Describe(*this));
}

std::string Link::GetSummary() const
{
    return target(0) ? "Target: " + target(0)->nodeName() : "";
}

std::string Link::GetError() const
{
    return target(0) ? "" : "There is no target node";
}

Color Link::GetButtonColor() const
{
    return Color::FromBytes(116, 96, 119);
}

} // namespace Velmora
