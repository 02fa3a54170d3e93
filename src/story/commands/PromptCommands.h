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

// Explains energy in a pop-up, and goes on without waiting for it.
class DecisionTuto : public Command {
public:
    // The stored preference that is set once the player has seen the explanation, here or in the store.
    static constexpr const char* SEEN_KEY = "HasSeenTuto";

    Color GetButtonColor() const override;

protected:
    void OnEnter() override;
};

// Asks for a rating, once for an installation.
class RatingPopup : public Command {
protected:
    void OnEnter() override;

private:
    void OpenSurvey();
};

class WelcomeAchievement : public Command {
public:
    Color GetButtonColor() const override;

protected:
    void OnEnter() override;
};

// Marks the place where an episode would ask to send notifications; it hands back at once.
class AllowNotif : public Command {
public:
    // The player has been asked.
    static bool shownNotif();
    static void setShownNotif(bool value);

protected:
    void OnEnter() override { Continue(); }
};

} // namespace Velmora
