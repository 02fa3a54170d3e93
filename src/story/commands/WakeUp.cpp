/*
 * Plays the waking effect in a routine on the shared WakeUpEye, and lets the story go on only
 * after the wait for the eyelids is over.
 */
#include "presentation/effects/WakeUpEye.h"
#include "story/CommandType.h"
#include "story/Scenery.h"

namespace Velmora {

// The player blinks awake.
class WakeUp : public Command {
public:
    std::string GetSummary() const override { return "Eyes Open"; }
    Color GetButtonColor() const override { return Color::FromBytes(155, 89, 182); }

private:
    void OnEnter() override { StartRoutine(Play()); }

    Routine Play()
    {
        const Ref<WakeUpEye> eyelids = WakeUpEye::GetInstance();
        // There may be no eyelids at hand, and the effect is then skipped.
        if (eyelids)
            eyelids->PlayWakeUp();
        co_await Scenery::WaitForEyelids(eyelids);
        Continue();
    }
};

namespace {

const CommandType TYPE(std::type_identity<WakeUp>(),
                       {"Narrative", "Eyes Open", "Wake up effect for the player.", StoryEditingMode::Direction});

} // namespace

} // namespace Velmora
