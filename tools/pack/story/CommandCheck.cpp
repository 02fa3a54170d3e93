/*
 * Runs over the commands of a built story and reports at most one error for each, the first that
 * its checks meet. CommandCheck looks at a command by itself, then at its characters, then, for a
 * Link, at the blocks that it leads to, with further rules for each kind of decision. An error
 * travels as a PackError up to the loop in CheckCommands, which puts it down to the command and
 * goes on with the next. Warnings go straight to the report and stop nothing. The order of the
 * checks matters, as later ones dereference what earlier ones have required.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/utils/StringUtils.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/stage/BlendParametersController.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/AffinityScoreCheck.h"
#include "story/commands/CharacterCommands.h"
#include "story/commands/Decisions.h"
#include "story/commands/Dialogue.h"
#include "story/commands/FactCommands.h"
#include "story/commands/Location.h"
#include "story/commands/NameCommands.h"
#include "story/commands/PhoneCommands.h"
#include "story/commands/SceneChange.h"
#include "tools/pack/story/Episode.h"

namespace Velmora {

namespace {

// Braces included, as CheckAnswers cuts the tag out whole and then looks for a brace that is left.
constexpr std::string_view CAT_NAME_TAG = "{catName}";

// Each check ends at the first fault of its command, by throwing PackError.
class CommandCheck {
public:
    explicit CommandCheck(const EpisodeReport& report) : m_Report(report) {}

    void Check(const Command& command) const
    {
        // An empty error means that the command finds nothing wrong with itself.
        Require(command.GetError().empty(), command.GetError());
        CheckCast(command);
        if (const auto* link = dynamic_cast<const Link*>(&command))
            CheckJump(*link);
        if (const auto* naming = dynamic_cast<const NameCommand*>(&command))
            Require(naming->FindSavePoint(), "a Dialogue must follow it in its block, for the name to be saved at");
    }

private:
    static void Require(bool holds, const std::string& otherwise)
    {
        if (!holds)
            throw PackError(otherwise);
    }

    // The report names the command that is being checked, so the message has to name the target
    // block as well.
    static void RequireOf(const Node& target, bool holds, std::string_view otherwise)
    {
        Require(holds, fmt::format("its target \"{}\" {}", target.nodeName(), otherwise));
    }

    bool IsPlayer(const std::string& characterName) const
    {
        // The answer depends on what the packer holds under PLAYER_CHARACTER by now, so those
        // names must be declared before any episode is checked.
        return m_Report.packer.Find(PLAYER_CHARACTER, characterName).has_value();
    }

    void CheckCast(const Command& command) const
    {
        // A Dialogue that is not a thought may name anyone, so it passes both branches.
        if (!IsExactly<Dialogue>(&command))
            Require(!IsPlayer(command.requiredCharacter()), "the player only speaks, and is never seen");
        else if (dynamic_cast<const Dialogue&>(command).isThinking())
            Require(IsPlayer(command.requiredCharacter()), "only the player's lines can be thoughts");
        if (const auto* call = dynamic_cast<const PhoneStart*>(&command))
            Require(!call->characterName.empty(), call->GetSummary());
        if (const auto* posed = dynamic_cast<const IAnimStance*>(&command)) {
            using Blend = BlendParametersController;
            // Both ends of the range are allowed.
            Require(posed->stance() >= Blend::FIRST_STANCE && posed->stance() <= Blend::LAST_STANCE,
                    fmt::format("a stance goes from {} to {}", Blend::FIRST_STANCE, Blend::LAST_STANCE));
        }
    }

    // A Choice of fixed length needs maxLength targets whatever its texts are, and any other
    // Choice one for each text. A resolver with 3 conditions needs 4 targets.
    static size_t TargetCountOf(const Link& link)
    {
        if (const auto* choice = dynamic_cast<const Choice*>(&link))
            return choice->isFixedLength() ? static_cast<size_t>(choice->maxLength()) : choice->texts().size();
        if (const auto* resolver = dynamic_cast<const TokenResolver*>(&link))
            return resolver->conditions().size() + 1;
        return IsExactly<AffinityScoreCheck>(&link) ? 2 : 1;
    }

    void CheckJump(const Link& link) const
    {
        const size_t count = TargetCountOf(link);
        Require(link.targets().size() == count, fmt::format("it needs {} target(s)", count));
        // A default Ref stands for a target without a name. The checks from here on dereference
        // each target, so this must come before them.
        Require(std::ranges::count(link.targets(), Ref<Node>()) == 0, "a target has no name");

        if (const auto* choice = dynamic_cast<const Choice*>(&link))
            CheckDecision(*choice);
        // Both targets must have such a line. A block without any Dialogue gives null and fails
        // the same way.
        if (IsExactly<AffinityScoreCheck>(&link)) {
            for (const Ref<Node>& target : link.targets()) {
                const Dialogue* line = target->FindCommand<Dialogue>();
                RequireOf(*target, line && !IsPlayer(line->characterName()),
                          "must open with a line that is not the player's");
            }
        }
    }

    void CheckDecision(const Choice& choice) const
    {
        CheckAnswers(choice);
        // CheckOpening throws if the target has no save point, which is why the next call can
        // dereference the result of FindSavePoint. Swapping the two would dereference null.
        for (const Ref<Node>& target : choice.targets()) {
            CheckOpening(choice, *target);
            WarnOfLostFacts(*choice.FindSavePoint(*target));
        }

        if (IsExactly<CrucialChoice>(&choice) || IsExactly<AffinityChoice>(&choice)
            || IsExactly<AffinityCheck>(&choice))
            Require(Dialogue::GetLastDialogue(*choice.node(), choice.commandIndex),
                    "a Dialogue must come before it in its block");
        if (const auto* affinity = dynamic_cast<const AffinityChoice*>(&choice))
            CheckAffinityChoice(*affinity);
        if (IsExactly<AffinityCheck>(&choice)) {
            // The background stays blurred until the score is told.
            for (const Ref<Node>& target : choice.targets())
                RequireOf(*target, target->FindCommand<AffinityScoreCheck>(), "needs an AffinityScoreCheck");
        }
    }

    void CheckAnswers(const Choice& choice) const
    {
        // CheckJump has compared the targets of a fixed-length Choice with maxLength only, so its
        // texts are first counted here: with a maxLength of 2, 2 targets and 3 texts get this far
        // and fail.
        Require(choice.texts().size() == choice.targets().size(), "it needs one text for each target");
        Require(choice.texts().size() <= MenuDialog::ENTRY_COUNT,
                fmt::format("the menu holds {} answers at most", MenuDialog::ENTRY_COUNT));
        for (const std::string& text : choice.texts()) {
            Require(!text.empty(), "an answer has no text");
            // "Pet {catName}" leaves "Pet " and passes, while "{w}Hi" keeps its brace and fails. A
            // lone "{" fails too, even if it never closes.
            Require(Strings::Replace(text, CAT_NAME_TAG, "").find('{') == std::string::npos,
                    fmt::format("the answer \"{}\" holds a tag, and {} is the only one that an answer can", text,
                                CAT_NAME_TAG));
            // With a limit of 30, a length of 33 gives an excess of 3 and a warning, and a length
            // of 30 gives none. The episode can still be packed.
            const int excess = StringUtils::RichTextLength(text) - LeToolSettings::choiceMaxCharacter();
            if (excess > 0)
                m_Report.Warning(choice, fmt::format("the answer \"{}\" is {} character(s) too long", text, excess));
        }
    }

    // The chosen answer either turns into the player's bubble, or fades for a new place.
    void CheckOpening(const Choice& choice, const Node& target) const
    {
        RequireOf(target, choice.FindSavePoint(target),
                  IsExactly<SceneChange>(&choice) ? "has no Location to be saved at"
                                                  : "has no Dialogue to be saved at");
        const Dialogue* line = target.FindCommand<Dialogue>();
        const Location* location = target.FindCommand<Location>();
        // With a Dialogue at index 3 and a Location at index 1 this is false; without a Location,
        // any Dialogue makes it true; without a Dialogue it is false. When it is true, line is not
        // null, which the last branch relies on.
        const bool opensWithLine = line && (!location || line->commandIndex < location->commandIndex);
        if (IsExactly<SceneChange>(&choice))
            RequireOf(target, !opensWithLine, "must have its Location before its first line");
        else
            RequireOf(target, opensWithLine && IsPlayer(line->characterName()),
                      "must open with a line of the player's");
    }

    void WarnOfLostFacts(const Command& savePoint) const
    {
        // Takes the commands before the save point and not the save point itself: at index 2 it
        // looks at commands 0 and 1, at index 0 at none. This holds only while commandIndex is the
        // command's position in its block's list.
        for (const Ref<Command>& command :
             std::span(savePoint.node()->commandList()).first(static_cast<size_t>(savePoint.commandIndex))) {
            if (IsExactly<SaveFact>(command.get()) || IsExactly<TokenSave>(command.get()))
                m_Report.Warning(*command,
                                 fmt::format("a resumed game skips it: put it after command {}", savePoint.itemId));
        }
    }

    void CheckAffinityChoice(const AffinityChoice& choice) const
    {
        Require(choice.positiveIndex() == 0 || choice.positiveIndex() == 1, "positiveACIndex is 0 or 1");
        // The line may stand anywhere in the block, as the player's own line has to open it.
        const auto isReaction = [this](const Ref<Command>& command) {
            return IsExactly<Dialogue>(command.get()) && !IsPlayer(command->requiredCharacter());
        };
        for (const Ref<Node>& target : choice.targets())
            RequireOf(*target, std::ranges::any_of(target->commandList(), isReaction),
                      "needs a line that is not the player's");
    }

    // Not owned: the report must outlive the check, as it does in CheckCommands.
    const EpisodeReport& m_Report;
};

} // namespace

void CheckCommands(const Story& story, const EpisodeReport& report)
{
    const CommandCheck check(report);
    // Disabled commands are passed over. Only a PackError counts as a command's fault; any other
    // exception ends the loop and leaves the function.
    for (const Command* command : story.object().GetComponentsInChildren<Command>()) {
        try {
            if (command->enabled())
                check.Check(*command);
        } catch (const PackError& fault) {
            report.Error(*command, fault.what());
        }
    }
}

} // namespace Velmora
