/*
 * Walks the graph of blocks breadth first, one block per call. CommandWalk draws on NodeWalk and
 * goes through the commands of each block in turn.
 */
#include "story/GraphWalk.h"

#include "story/Node.h"

namespace Velmora {

NodeWalk::NodeWalk(Ref<Node> first)
{
    Visit(first);
}

Node* NodeWalk::Next()
{
    if (m_Queue.empty())
        return nullptr;
    Node& node = *m_Queue.front();
    m_Queue.pop_front();
    for (const Ref<Node>& output : node.outputs())
        Visit(output);
    return &node;
}

void NodeWalk::Visit(Ref<Node> node)
{
    // Marked when queued, so a block reached twice, or through a cycle, is queued only once.
    if (node && m_Visited.insert(node.get()).second)
        m_Queue.push_back(node);
}

CommandWalk::CommandWalk(Ref<Node> first) : m_Nodes(first), m_Node(m_Nodes.Next()) {}

Command* CommandWalk::Next()
{
    while (m_Node) {
        // The loop passes over blocks without commands and over null entries.
        if (m_Index == m_Node->commandList().size()) {
            m_Node = m_Nodes.Next();
            m_Index = 0;
        } else if (Command* command = m_Node->commandList()[m_Index++].get()) {
            return command;
        }
    }
    return nullptr;
}

} // namespace Velmora
