#pragma once

#include "story/Command.h"

namespace Velmora {

class InGameView;

// Asks for a name until the player confirms it, and saves it at the block's next line.
class NameCommand : public Command {
public:
    // Null when no line follows.
    Command* FindSavePoint() const;
    Color GetButtonColor() const override;

protected:
    void OnEnter() override;

    virtual void ShowPanel(InGameView& view, bool show) = 0;
    // Takes what was typed, and returns the question that asks whether it is right.
    virtual std::string Propose(const InGameView& view) = 0;
    virtual void Accept(const InGameView& /*view*/) {}

private:
    void OnOkClicked();
    void OnConfirmed();
};

class EnterPlayerName : public NameCommand {
public:
    std::string GetSummary() const override { return "Show player naming box"; }

protected:
    void ShowPanel(InGameView& view, bool show) override;
    std::string Propose(const InGameView& view) override;
    void Accept(const InGameView& view) override;
};

class EnterCatName : public NameCommand {
public:
    std::string GetSummary() const override { return "Show cat naming box"; }

protected:
    void ShowPanel(InGameView& view, bool show) override;
    std::string Propose(const InGameView& view) override;
};

} // namespace Velmora
