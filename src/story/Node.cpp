/*
 * Links blocks into a graph. The edges are stored forward in m_Outputs and are mirrored into
 * m_Inputs when a block is first enabled, so a block's inputs are complete only after the blocks
 * that lead to it have been enabled. Running a block is left to the story above it.
 */
#include "story/Node.h"

#include "engine/core/SceneObject.h"
#include "story/Story.h"

namespace Velmora {

namespace {

std::vector<INode*> AsVertices(const std::vector<Ref<Node>>& nodes)
{
    std::vector<INode*> vertices;
    vertices.reserve(nodes.size());
    for (const Ref<Node>& node : nodes)
        vertices.push_back(node.get());
    return vertices;
}

} // namespace

void Node::setNodeName(std::string_view name)
{
    // Passing this block as the ignored one lets it keep its present name without gaining a
    // number.
    m_NodeName = story()->GetUniqueNodeKey(name, this);
    object().setName(m_NodeName);
}

Ref<Story> Node::story() const
{
    if (!m_Story)
        m_Story = object().GetComponentInParent<Story>();
    return m_Story;
}

std::vector<INode*> Node::inputNodes() const
{
    return AsVertices(m_Inputs);
}

std::vector<INode*> Node::outputNodes() const
{
    return AsVertices(m_Outputs);
}

void Node::Execute()
{
    story()->Execute(*this);
}

std::optional<std::vector<Ref<Node>>> Node::GetSiblings(const Node& node)
{
    if (node.m_Inputs.empty()) {
        Log::Warning("{} does not have input nodes so it cannot have siblings.", node.m_NodeName);
        return std::nullopt;
    }
    // If A leads to B, C and D, the siblings of C are B and D.
    std::vector<Ref<Node>> siblings = node.m_Inputs.front()->m_Outputs;
    std::erase_if(siblings, [&node](const Ref<Node>& output) { return output.get() == &node; });
    return siblings;
}

void Node::OnEnable()
{
    // Enabling the block again must not enter it twice in the inputs of its outputs.
    if (std::exchange(m_IsKnownToOutputs, true))
        return;
    for (const Ref<Node>& output : m_Outputs) {
        if (output)
            output->m_Inputs.emplace_back(*this);
    }
}

void Node::Append(Command& command)
{
    command.m_Node = *this;
    // The index must equal the position in the list, because the story's loop starts from it.
    command.commandIndex = static_cast<int32_t>(m_CommandList.size());
    m_CommandList.emplace_back(command);
    command.OnCommandAdded(*this);
}

} // namespace Velmora
