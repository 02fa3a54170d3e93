/*
 * Starts a hint as a routine of its own and continues at once, so that the hint lies over whatever
 * runs next. Explain serves the two kinds of decision and keeps its hint until a choice is made;
 * ExplainScrolling watches the stage instead. GetError checks in the editor what Explain relies on
 * when it runs: the decision must directly follow.
 */
#include "flow/screens/hud/InGameView.h"
#include "presentation/choices/MenuDialog.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/commands/Decisions.h"

namespace Velmora {

// Lays a hint over the decision that comes next, or over the stage until the player has scrolled it.
class ShowTutorial : public Command {
public:
    enum class TutorialType { HoldDecision, Scroll, AffinityCheck };

    std::string GetSummary() const override { return "ShowTutorial"; }

    // A hint on a decision waits one frame for it, and shows nothing if the decision is not the very next command.
    std::string GetError() const override
    {
        // A scroll hint needs no decision, and without a node there are no neighbours to check.
        if (m_TutoType == TutorialType::Scroll || !node())
            return "";
        const std::vector<Ref<Command>>& commands = node()->commandList();
        const auto next = static_cast<size_t>(commandIndex) + 1;
        // Null when this is the last command: at index 4 of 5, next is 5 and out of range. The
        // casts below turn null into null, so this is reported as an error too.
        const Command* following = next < commands.size() ? commands[next].get() : nullptr;
        const bool isExplained = m_TutoType == TutorialType::HoldDecision
                                     ? dynamic_cast<const Choice*>(following) != nullptr
                                     : dynamic_cast<const AffinityCheck*>(following) != nullptr;
        return isExplained ? "" : "The decision that the hint explains must be the very next command.";
    }
    Color GetButtonColor() const override { return DESIGN_BUTTON_COLOR; }

    DERIVED_RECORD(Command, m_TutoType)

private:
    using Overlay = void (InGameView::*)();

    void OnEnter() override
    {
        switch (m_TutoType) {
        case TutorialType::HoldDecision:
            StartRoutine(Explain<Choice>(&InGameView::ShowHoldDecisionTuto, &InGameView::HideHoldDecisionTuto));
            break;
        case TutorialType::AffinityCheck:
            StartRoutine(
                Explain<AffinityCheck>(&InGameView::ShowAffinityCheckTuto, &InGameView::HideAffinityCheckTuto));
            break;
        case TutorialType::Scroll: StartRoutine(ExplainScrolling()); break;
        }
        // Must come after the routine is started but not wait for it: Explain looks one frame
        // later for the decision that this call brings up.
        Continue();
    }

    // DecisionKind is the type the running command must have; show and hide are the view's methods
    // for the matching hint.
    template <class DecisionKind>
    Routine Explain(Overlay show, Overlay hide)
    {
        co_await NextFrame();
        // The cast gives null for another kind of command, and also when no command is running, so
        // the hint is then left out.
        if (!dynamic_cast<DecisionKind*>(GetStory()->executingCommand()))
            co_return;
        InGameView& view = *InGameView::GetView();
        (view.*show)();
        // Bound to the view and not to this command, which has long handed back when the choice is
        // made.
        MenuDialog::GetMenuDialog()->onChoiceMade += Bind(&view, hide);
    }

    static Routine ExplainScrolling()
    {
        InGameView::GetView()->ShowScrollTuto();
        // The camera's position is taken once, as the wait begins, and compared exactly, so the
        // smallest move ends the hint. Characters on the stage end it as well, even if they were
        // there from the start.
        co_await Until(
            [startX = Scenery::cameraX()] { return Scenery::HasCharacters() || Scenery::cameraX() != startX; });
        InGameView::GetView()->HideScrollTuto();
    }

    TutorialType m_TutoType = TutorialType::HoldDecision;
};

ENUM_NAMES(ShowTutorial::TutorialType, HoldDecision, Scroll, AffinityCheck)

namespace {

const CommandType TYPE(std::type_identity<ShowTutorial>(),
                       {"Game Design", "Show Tutorial", "Shows a tutorial.", StoryEditingMode::Full});

} // namespace

} // namespace Velmora
