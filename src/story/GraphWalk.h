#pragma once

#include "engine/core/Ref.h"

#include <deque>
#include <unordered_set>

namespace Velmora {

class Command;
class Node;

// The blocks that a block leads to, nearest first and itself before all, found as they are asked for.
class NodeWalk {
public:
    explicit NodeWalk(Ref<Node> first);

    // Null at the end.
    Node* Next();

private:
    void Visit(Ref<Node> node);

    std::deque<Ref<Node>> m_Queue;
    std::unordered_set<const Node*> m_Visited;
};

// The commands of those blocks.
class CommandWalk {
public:
    explicit CommandWalk(Ref<Node> first);

    // Null at the end.
    Command* Next();

private:
    NodeWalk m_Nodes;
    Ref<Node> m_Node;
    size_t m_Index = 0;
};

} // namespace Velmora
