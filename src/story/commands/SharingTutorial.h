#pragma once

#include "story/Command.h"

namespace Velmora {

// Marks the share button as new, until the player has used it.
class SharingTutorial : public Command {
public:
    static bool wasTriggered();
    static void setWasTriggered(bool value);
    // The player has used the share button.
    static bool wasShown();
    static void setWasShown(bool value);

    std::string GetSummary() const override { return "ShowTutorial"; }
    Color GetButtonColor() const override;

protected:
    void OnEnter() override;
};

} // namespace Velmora
