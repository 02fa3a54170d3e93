/*
 * Plays what follows a completed hold and hands the answer to the story. ConfirmationFeedback runs
 * the steps in order: ripple and flash, the fade of the buttons, Decide, and Close. Decide
 * executes the target node and then lets the entry fade for a scene change, turn into the next
 * line's bubble, or go straight to Close. Input is off from the first step until Close, so a wait
 * that did not end would leave the player locked out.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/animation/InputManager.h"
#include "framework/easing/Tweenf.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/sound/SoundManager.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/commands/Dialogue.h"
#include "story/commands/Location.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float RIPPLE_TIME = 0.7f;
constexpr float SECOND_WAVE_DELAY = 0.3f; // of the ripple's time
constexpr Vec2 WAVE_GROWTH{1.13f, 1.8f};
constexpr float FLASH_TIME = 0.1f;
constexpr float WHITE_TIME = 0.9f;
constexpr float FILL_FADE_TIME = 0.3f;

// The line that the block opens with, unless it goes to another place first.
Ref<Dialogue> OpeningLine(Ref<Node> block)
{
    if (!block)
        return nullptr;
    for (const Ref<Command>& command : block->commandList()) {
        // An exact match: a class derived from Location does not end the search, whereas a class
        // derived from Dialogue does count as a line.
        if (IsExactly<Location>(command.get()))
            break;
        if (auto* line = dynamic_cast<Dialogue*>(command.get()))
            return line;
    }
    return nullptr;
}

Ref<Command> ExecutingCommand()
{
    const Ref<Story> story = Story::activeStory();
    return story ? story->executingCommand() : nullptr;
}

Routine Wave(Ref<Image> panel, Vec2 size, float duration)
{
    const auto spread = [&](float t) {
        panel->color.a = 1 - t;
        panel->rectTransform().sizeDelta = Lerp(size, size * WAVE_GROWTH, t);
    };
    co_await Tweenf::Update(spread, duration);
}

} // namespace

Routine MenuDialogEntry::ConfirmationFeedback()
{
    // Taken before Flash turns the fill white; Close puts it back for the next showing.
    const Color fillColor = m_Fill->color;
    InputManager::DisableInput();
    SoundManager::Instance().PlayChoiceValidation();
    // Not awaited, so it runs beside the flash: the ripple takes 0.7 seconds, the flash and its
    // white pause 1.0.
    StartRoutine(RippleFeedback(RIPPLE_TIME));
    co_await Flash();

    // AwaitBubble later takes an active presenter as the sign that the new line is there, so it
    // has to be switched off before the story moves on.
    SayDialog::GetSayDialog()->object().SetActive(false);
    m_Cost->object().SetActive(false);
    if (IsMainLine())
        m_MenuDialog->SetSpinner(rectTransform());
    co_await m_MenuDialog->FadeButtons(this);

    co_await Decide();
    Close(fillColor);
}

Routine MenuDialogEntry::RippleFeedback(float duration)
{
    const Vec2 size = rectTransform().size();
    const float waveTime = duration * (1 - SECOND_WAVE_DELAY);
    m_FeedbackPanel->rectTransform().anchoredPosition = rectTransform().anchoredPosition;
    m_FeedbackPanel->object().SetActive(true);
    // The second wave is a child of the first panel and becomes active with it, so it is kept
    // transparent until its turn. With a duration of 0.7 that is 0.21 seconds, and each wave then
    // lasts 0.49.
    m_FeedbackPanel2->color.a = 0;

    StartRoutine(Wave(m_FeedbackPanel, size, waveTime));
    co_await Seconds(duration * SECOND_WAVE_DELAY);
    co_await Wave(m_FeedbackPanel2, size, waveTime);
    m_FeedbackPanel->object().SetActive(false);
}

Routine MenuDialogEntry::Flash()
{
    const Color from = m_Fill->color;
    co_await Tweenf::Update([&](float t) { m_Fill->color = Lerp(from, Color::WHITE, t); }, FLASH_TIME);
    co_await Seconds(WHITE_TIME);
}

// Hands the answer to the story, waits until it is saved, and leaves in the way that suits what comes next.
Routine MenuDialogEntry::Decide()
{
    const Ref<Command> decision = ExecutingCommand();
    const Ref<Dialogue> line = OpeningLine(m_TargetNode);
    // Read before the target runs, because the cost depends on the command that the story is
    // executing at this moment.
    const int cost = DecisionCost();
    const Callback<Command&> noteLineEnd = Bind(this, [this] { m_HasLineEnded = true; });
    m_HasLineEnded = false;
    if (line) {
        line->onCommandEnd += noteLineEnd;
    } else {
        m_Background->setEnabled(false);
        m_Text->setEnabled(false);
    }

    m_MenuDialog->morphResumeFlag = false;
    // Both signals are cleared before the answer is handed over. Later, this could wipe out what
    // the story has just set; left out, a value from an earlier decision could pick the wrong
    // exit.
    onEntryFaded = nullptr;
    onValidated();
    if (m_TargetNode)
        m_TargetNode->Execute();
    co_await Until([decision] { return onEntryFaded || !decision || !decision->isExecuting(); });

    if (!onEntryFaded && decision && line && line->isPlayer())
        co_await AwaitBubble(decision->node());
    if (line)
        line->onCommandEnd -= noteLineEnd;

    if (onEntryFaded) {
        co_await ShowCost(cost);
        co_await HandOverToSceneChange();
    } else if (std::exchange(m_MenuDialog->morphResumeFlag, false)) {
        co_await ShowCost(cost);
        co_await BecomeBubble(line && line->isThinking());
    }
}

// Gives up when the line comes in another bubble, or the story passes it by.
Routine MenuDialogEntry::AwaitBubble(Ref<Node> decisionBlock)
{
    const auto isElsewhere = [&] {
        const Ref<Command> command = ExecutingCommand();
        // While no command is running the wait goes on, as it does for commands of the decision's
        // own block.
        return command && command->node() != m_TargetNode && command->node() != decisionBlock;
    };
    const SceneObject& presenter = SayDialog::GetSayDialog()->object();
    co_await Until([&] { return presenter.activeSelf() || m_HasLineEnded || isElsewhere(); });
}

Routine MenuDialogEntry::ShowCost(int cost)
{
    m_MenuDialog->StopSpinner();
    if (cost == 0)
        co_return;
    m_MenuDialog->SetEnergyFeedback(rectTransform());
    co_await Seconds(m_MenuDialog->GetEnergyFeedbackDuration());
}

Routine MenuDialogEntry::BecomeBubble(bool isThinking)
{
    SetVisibility(false);
    co_await m_MenuDialog->MorphDialog(rectTransform(), isThinking);
    m_MenuDialog->isSelecting = false;

    const Ref<CanvasGroup> bubble = SayDialog::GetSayDialog()->bubble()->canvasGroup();
    // A bubble that is hidden before it is opaque ends the wait too; otherwise Close would not be
    // reached.
    co_await Until([bubble] { return bubble->alpha == 1 || !bubble->object().activeInHierarchy(); });
}

Routine MenuDialogEntry::HandOverToSceneChange()
{
    m_Background->setEnabled(false);
    m_Text->setEnabled(false);
    co_await Tweenf::Update([this](float t) { m_Fill->color.a = 1 - t; }, FILL_FADE_TIME);
    onEntryFaded();
}

void MenuDialogEntry::Close(Color fillColor)
{
    m_Fill->color = fillColor;
    // Undoes what Decide, BecomeBubble or HandOverToSceneChange switched off. No wait lies between
    // this and Disable.
    SetVisibility(true);
    InputManager::EnableInput();
    m_MenuDialog->isSelecting = false;
    m_MenuDialog->StopSpinner();
    m_MenuDialog->Disable();
}

} // namespace Velmora
