/*
 * Starts and stops particle effects from within a story. Only the effect's name is recorded;
 * Connect looks it up through the builder and must have run before OnEnter for fx to be set. Both
 * commands continue at once, without waiting for the effect to finish.
 */
#include "engine/gfx/ParticleSystem.h"
#include "story/CommandType.h"
#include "story/StoryBuilder.h"

namespace Velmora {

// A command that works one of the episode's effects.
class FXCommand : public Command {
public:
    Ref<ParticleSystem> fx;

    std::string GetSummary() const override { return "FXTest"; }
    bool isShown() const override { return false; }
    Color GetButtonColor() const override { return DESIGN_BUTTON_COLOR; }

    DERIVED_RECORD(Command, m_Fx)

private:
    void Connect(StoryBuilder& builder) override { fx = builder.FindEffect(*this, m_Fx); }

    std::string m_Fx;
};

class StartFX : public FXCommand {
    void OnEnter() override
    {
        // A missing effect is passed over, and the story goes on.
        if (fx)
            fx->Play();
        Continue();
    }
};

class StopFX : public FXCommand {
    void OnEnter() override
    {
        if (fx)
            fx->Stop();
        Continue();
    }
};

namespace {

const CommandType START(std::type_identity<StartFX>(), {"FX", "StartFX", "Description", StoryEditingMode::Full});
const CommandType STOP(std::type_identity<StopFX>(), {"FX", "StopFX", "Description", StoryEditingMode::Full});

} // namespace

} // namespace Velmora
