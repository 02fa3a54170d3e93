/*
 * Takes one answer from its entrance to a completed hold. Initialize hides the entry, Show starts
 * the entrance, and ShowAnimation makes it selectable at its end. Select and Cancel then swap the
 * routine in m_Hold between UpdateProgress, which fills the slider, and Drain, which empties it.
 * The menu's isSelecting is shared by its entries, so one answer at a time can be held, and it
 * stays set when a full hold passes on to ConfirmationFeedback.
 */
#include "presentation/choices/MenuDialogEntry.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/text/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/FlowManager.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/easing/Tweenf.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "presentation/choices/MenuDialog.h"
#include "story/Story.h"
#include "story/commands/SceneChange.h"

namespace Velmora {
namespace {

constexpr float GROW_TIME = 0.4f;
constexpr float SETTLE_TIME = 0.1f;
constexpr float OVERSHOOT = 1.05f;

bool IsFreeSceneChange()
{
    const Ref<Story> story = Story::activeStory();
    const auto gameDB = GameDBUtils::GetGameDB();
    return story && dynamic_cast<SceneChange*>(story->executingCommand()) && gameDB && gameDB->sceneChangeFree;
}

} // namespace

bool MenuDialogEntry::IsMainLine()
{
    return !FlowManager::Instance().isPlayingSideEpisode();
}

int MenuDialogEntry::DecisionCost()
{
    const auto gameDB = GameDBUtils::GetGameDB();
    return gameDB && IsMainLine() && !IsFreeSceneChange() ? static_cast<int>(gameDB->decisionCost) : 0;
}

void MenuDialogEntry::OnCreate()
{
    m_MenuDialog = object().GetComponentInParent<MenuDialog>();
    m_EventTrigger->onPointerDown += Bind(this, &MenuDialogEntry::Select);
    m_EventTrigger->onPointerUp += Bind(this, &MenuDialogEntry::Cancel);
}

const Text& MenuDialogEntry::label() const
{
    return *m_Text;
}

bool MenuDialogEntry::isReady() const
{
    return m_IsSelectable && !m_MenuDialog->isSelecting;
}

void MenuDialogEntry::Initialize()
{
    m_IsSelectable = false;
    m_Background->transform().localScale.x = 0;
    // Kept from the first call alone: SetAlpha below brings the colour down to 0, so a second call
    // would read 0 and the background would stay invisible.
    if (!m_InitialBackgroundAlpha)
        m_InitialBackgroundAlpha = m_Background->color.a;
    SetAlpha(0);
}

void MenuDialogEntry::Show(std::string_view text, Ref<Node> target, float selectDuration)
{
    m_Duration = selectDuration;
    m_TargetNode = target;
    // A text set by SetOverrideText before this call stays. OnDisable drops the flag, so a later
    // showing takes its own text again.
    if (!m_IsTextOverriden)
        SetText(text);
    m_Slider->setValue(0);
    m_CostAmount->setText(std::to_string(DecisionCost()));
    m_Cost->object().SetActive(DecisionCost() > 0);
    StartRoutine(ShowAnimation());
}

void MenuDialogEntry::SetOverrideText(std::string_view text)
{
    SetText(text);
    m_IsTextOverriden = true;
}

void MenuDialogEntry::SetText(std::string_view text)
{
    m_Text->setText(Strings::Replace(text, "{catName}", RichText::Escape(Player::Instance().catName())));
}

void MenuDialogEntry::SetAlpha(float alpha)
{
    SetTextAlpha(alpha);
    m_Background->color.a = m_InitialBackgroundAlpha.value_or(1) * alpha;
}

void MenuDialogEntry::SetTextAlpha(float alpha)
{
    m_Text->color.a = alpha;
    m_Cost->alpha = m_Text->enabled() ? alpha : 0;
}

void MenuDialogEntry::SetVisibility(bool isVisible)
{
    m_EventTrigger->setEnabled(isVisible);
    m_Background->setEnabled(isVisible);
    m_Fill->setEnabled(isVisible);
    m_Text->setEnabled(isVisible);
    // The cost is hidden through its alpha, which SetTextAlpha derives from whether the text is
    // enabled, so this has to follow the switch above.
    SetTextAlpha(m_Text->color.a);
}

void MenuDialogEntry::Select()
{
    if (!isReady())
        return;
    m_MenuDialog->isSelecting = true;
    // A drain from an earlier release may still run, and would pull the slider down against the
    // new fill.
    m_Hold.Stop();
    m_Hold = StartRoutine(UpdateProgress());
}

void MenuDialogEntry::Cancel()
{
    // Without this, letting go after the fill is complete, or on an entry that was refused the
    // hold, would clear isSelecting while an answer is still held or being confirmed.
    if (!m_IsProgressing)
        return;
    m_MenuDialog->isSelecting = m_IsProgressing = false;
    m_Hold.Stop();
    m_Hold = StartRoutine(Drain());
}

Routine MenuDialogEntry::ShowAnimation()
{
    float& width = m_Background->transform().localScale.x;
    const auto grow = [&](float t) {
        width = OVERSHOOT * t;
        m_Background->color.a = m_InitialBackgroundAlpha.value_or(1) * t;
    };
    const auto settle = [&](float t) {
        width = Lerp(OVERSHOOT, 1, t);
        SetTextAlpha(t);
    };
    co_await Tweenf::Update(grow, GROW_TIME);
    co_await Tweenf::Update(settle, SETTLE_TIME);
    m_IsSelectable = true;
}

Routine MenuDialogEntry::UpdateProgress()
{
    m_IsProgressing = true;
    // A press during the drain starts with t above 0, so less time remains. A duration of 0 skips
    // the loop, and with it the division.
    for (float t = m_Duration * m_Slider->value(); t < m_Duration; t += Time::deltaTime()) {
        m_Slider->setValue(Tweenf::QuadraticEaseOut(0, 1, t / m_Duration));
        co_await NextFrame();
    }

    onProgressCompleted();
    if (IsMainLine() && !CheckNetworkAndEnergy()) {
        // This has to come while m_IsProgressing is still true, or Cancel would return at once and
        // leave the menu locked by isSelecting.
        Cancel();
        co_return;
    }
    m_Slider->setValue(1);
    m_IsProgressing = false;
    StartRoutine(ConfirmationFeedback());
}

// Tells the player what is lacking.
bool MenuDialogEntry::CheckNetworkAndEnergy()
{
    if (!OnlineManager::Instance().CheckNetworkAndShowPopup())
        return false;
    // A free scene change needs no energy, but it still needs the network, which is checked first.
    if (Player::Instance().hasEnoughEnergy() || IsFreeSceneChange())
        return true;
    if (const Ref<PauseView> pause = PauseView::GetView())
        pause->ShowOutOfEnergy();
    return false;
}

Routine MenuDialogEntry::Drain()
{
    while (m_Slider->value() > 0) {
        m_Slider->setValue(m_Slider->value() - Time::deltaTime() * DRAIN_SPEED);
        co_await NextFrame();
    }
}

} // namespace Velmora
