#pragma once

#include "story/Command.h"

namespace Velmora {

// Jumps to another block. The commands that derive from it choose among several.
class Link : public Command {
public:
    // An entry is empty where the author named no block.
    const std::vector<Ref<Node>>& targets() const { return m_TargetNodes; }
    bool isShown() const override { return false; }

    std::string GetSummary() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(Command, m_Targets)

protected:
    void Connect(StoryBuilder& builder) override;
    void OnEnter() override;

    // Empty past the end of the list.
    Ref<Node> target(size_t index) const;
    // Logs an error when that target is missing.
    void JumpTo(size_t index) const;

private:
    std::vector<std::string> m_Targets;
    std::vector<Ref<Node>> m_TargetNodes;
};

} // namespace Velmora
