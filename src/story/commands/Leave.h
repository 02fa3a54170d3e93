#pragma once

#include "story/Command.h"

namespace Velmora {

// Closes a place. The screen stays covered until the next location.
class Leave : public Command {
public:
    enum class FadeColor { White, Black };

    static constexpr float PAN_SPEED = 3; // seconds

    // Fades out over half the duration. With nobody on stage it also pans across the blurring background, returns
    // true, and calls onFinished on arrival.
    static bool Transition(Color color, float duration, Action onFinished);
    // The transition to its end, whoever is on stage; then the command hands back.
    static Routine TransitionThenContinue(Ref<Command> command, Color color, float duration);

    std::string GetSummary() const override { return "Leave"; }
    Color GetButtonColor() const override;

    DERIVED_RECORD(Command, m_FadeOutColor)

protected:
    void OnEnter() override;

private:
    FadeColor m_FadeOutColor = FadeColor::Black;
};

ENUM_NAMES(Leave::FadeColor, White, Black)

} // namespace Velmora
