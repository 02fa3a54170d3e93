#pragma once

#include "story/Command.h"

#include <optional>

namespace Velmora {

// A vertex of a directed graph.
class INode {
public:
    virtual std::vector<INode*> inputNodes() const = 0;
    virtual std::vector<INode*> outputNodes() const = 0;

protected:
    ~INode() = default;
};

// A block of an episode: commands that run in order, and the blocks that they can jump to.
class Node : public Component, public INode {
public:
    int32_t itemId = -1;

    // The longest ways from the first block and to the end, in blocks; -1 until the story is played.
    int32_t maxPreviousNode = -1;
    int32_t maxNextNode = -1;

    const std::string& nodeName() const { return m_NodeName; }
    // A number is added when another block has the name.
    void setNodeName(std::string_view name);

    Ref<Story> story() const;
    const std::vector<Ref<Command>>& commandList() const { return m_CommandList; }
    const std::vector<Ref<Node>>& outputs() const { return m_Outputs; }
    // The blocks that lead here, known once the story is active.
    const std::vector<Ref<Node>>& inputs() const { return m_Inputs; }
    std::vector<INode*> inputNodes() const override;
    std::vector<INode*> outputNodes() const override;

    // Jumps to this block, once its characters are loaded and the running command has handed back.
    void Execute();

    // The first command from this index on that is a T; null when there is none.
    template <class T>
    T* FindCommand(size_t from = 0) const
    {
        for (size_t i = from; i < m_CommandList.size(); ++i) {
            if (auto* match = dynamic_cast<T*>(m_CommandList[i].get()))
                return match;
        }
        return nullptr;
    }

    // The other outputs of the first block that leads to this one.
    static std::optional<std::vector<Ref<Node>>> GetSiblings(const Node& node);

protected:
    void OnEnable() override;

private:
    friend class StoryBuilder;

    void Append(Command& command);

    std::string m_NodeName = "New Block";
    std::vector<Ref<Command>> m_CommandList;
    std::vector<Ref<Node>> m_Outputs; // each block once
    std::vector<Ref<Node>> m_Inputs;
    mutable Ref<Story> m_Story;
    bool m_IsKnownToOutputs = false;
};

} // namespace Velmora
