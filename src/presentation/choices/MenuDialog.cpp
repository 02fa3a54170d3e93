/*
 * Runs the menu of a decision with a pool of entries found among its children. An entry's active
 * state tells whether it is in use: AddOption takes the first inactive one and Clear frees them
 * again. Once an option is chosen, FadeButtons can clear away the others while MorphDialog turns
 * the chosen shape into the next speech bubble. The energy feedback and the spinner are overlays
 * placed on an entry.
 */
#include "presentation/choices/MenuDialog.h"

#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/View.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/easing/Tweenf.h"
#include "framework/utils/UIHelper.h"
#include "presentation/dialogue/SayDialog.h"

namespace Velmora {
namespace {

constexpr float FADE_TIME = 0.4f;

bool IsShown(Ref<MenuDialogEntry> entry)
{
    return entry->object().activeSelf();
}

void ShowOver(const RectTransform& entry, SceneObject& overlay)
{
    // The position is relative to the anchors, so the overlay lines up only if its parent and
    // anchors match the entry's.
    RectTransform::Of(overlay).anchoredPosition = entry.anchoredPosition;
    overlay.SetActive(true);
}

} // namespace

Ref<MenuDialog> MenuDialog::GetMenuDialog()
{
    return FindOrInstantiate(activeMenuDialog, TEMPLATE);
}

void MenuDialog::OnCreate()
{
    if (!activeMenuDialog)
        activeMenuDialog = this;
    // Inactive entries have to be found too, since an unused entry is an inactive one.
    for (MenuDialogEntry* entry : object().GetComponentsInChildren<MenuDialogEntry>(Search::IncludeInactive))
        m_Entries.emplace_back(entry);
    // MorphDialog overwrites the outline's alpha, so the authored value is kept here for it to
    // scale.
    m_InitialOutlineAlpha = m_MorphOutline->color.a;
    m_EnergyFeedback->onShow += Bind(this, &MenuDialog::StopEnergyFeedback);
    Clear();
}

void MenuDialog::OnEnable()
{
    Canvas::UpdateLayouts();
}

// A menu that came with its scene hides until it is needed; one that a decision has just activated stays.
void MenuDialog::OnStart()
{
    if (std::ranges::none_of(m_Entries, IsShown))
        object().SetActive(false);
}

Ref<MenuDialogEntry> MenuDialog::AddOption(std::string_view text, Ref<Node> targetNode, int16_t index,
                                           Callback<int16_t> onChosen, float selectDuration)
{
    const auto free = std::ranges::find_if_not(m_Entries, IsShown);
    // With the pool used up the option is not added, and the caller gets null.
    if (free == m_Entries.end())
        return nullptr;

    MenuDialogEntry& entry = **free;
    entry.object().SetActive(true);
    entry.optionIndex = index;
    entry.Show(text, targetNode, selectDuration);
    // Reports the caller's index, which need not be the entry's place in the pool. The option's
    // own callback runs before the menu's general one.
    entry.onValidated += Bind(this, [this, index, onChosen = std::move(onChosen)] {
        onChosen(index);
        onChoiceMade();
    });
    return entry;
}

void MenuDialog::Clear()
{
    for (const Ref<MenuDialogEntry>& entry : m_Entries) {
        // Without this, an entry used again would still report its earlier option.
        entry->onValidated.Clear();
        entry->Initialize();
        entry->object().SetActive(false);
    }
    m_MorphingDialog->object().SetActive(false);
}

void MenuDialog::Disable()
{
    Clear();
    object().SetActive(false);
}

void MenuDialog::SetOverrideText(std::string_view text)
{
    const std::vector<std::string> parts = Strings::Split(text, ';');
    for (const Ref<MenuDialogEntry>& entry : m_Entries) {
        // With "A;B;C" the entry of option 2 gets "C"; a text without a semicolon goes to each
        // shown entry. An index past the last part leaves the entry's text alone. Options must be
        // added first, as hidden entries are skipped.
        const size_t part = parts.size() == 1 ? 0 : entry->optionIndex;
        if (IsShown(entry) && part < parts.size())
            entry->SetOverrideText(parts[part]);
    }
}

Routine MenuDialog::FadeButtons(Ref<MenuDialogEntry> selectedEntry)
{
    // The entries end up transparent but still active, so they count as in use until Clear. With
    // no selected entry, all the shown ones fade.
    const auto fadeOthers = [&](float t) {
        for (const Ref<MenuDialogEntry>& entry : m_Entries) {
            if (IsShown(entry) && entry != selectedEntry)
                entry->SetAlpha(1 - t);
        }
    };
    co_await Tweenf::Update(fadeOthers, FADE_TIME);
}

Routine MenuDialog::MorphDialog(Ref<RectTransform> entryTransform, bool isNextDialogThinking)
{
    RectTransform& shape = m_MorphingDialog->rectTransform();
    // Pivot and size are copied first, because the position that ShowOver copies refers to the
    // pivot.
    shape.pivot = entryTransform->pivot;
    shape.sizeDelta = entryTransform->size();
    ShowOver(*entryTransform, shape.object());
    m_MorphThinking->setEnabled(isNextDialogThinking);
    m_MorphOutline->setEnabled(!isNextDialogThinking);

    const Ref<SpeechBubble> bubble = SayDialog::GetSayDialog()->bubble();
    // Both shapes now share a pivot, so moving from one position to the other makes them coincide.
    // The start is read after this, since the change of pivot moves it.
    UIHelper::SetPivotInPlace(bubble->rectTransform().pivot, shape);
    const Vec2 start = shape.position();
    const Vec2 end = bubble->rectTransform().position();
    const float pillRadius = shape.size().y / 2;

    const auto blend = [&](float v) {
        shape.setPosition(LerpUnclamped(start, end, v));
        m_MorphingDialog->cornerRadius = Lerp(pillRadius, bubble->cornerRadius, v);
        // Before a thinking bubble the plain shape is gone by the halfway point: v 0.25 gives 0.5,
        // and v 0.5 gives 0. Otherwise it blends to the bubble's own alpha.
        m_MorphingDialog->color.a = isNextDialogThinking ? Clamp01(1 - 2 * v) : Lerp(1, bubble->color.a, v);
        m_MorphThinking->color.a = v;
        m_MorphOutline->color.a = m_InitialOutlineAlpha * v;
    };
    // The size runs beside the blend for the same time but with an easing of its own.
    StartRoutine(SizeDeltaLerp(shape, shape.size(), bubble->rectTransform().size(), m_MorphDuration));
    co_await Tweenf::Update(blend, m_MorphDuration, TweenfType::QuarticEaseOut);
}

Routine MenuDialog::SizeDeltaLerp(Ref<RectTransform> transform, Vec2 initial, Vec2 target, float duration)
{
    // This easing overshoots the target before it settles, and a clamped lerp would cut that off.
    co_await Tweenf::Update([&](float t) { transform->sizeDelta = LerpUnclamped(initial, target, t); }, duration,
                            TweenfType::BackEaseOut);
}

void MenuDialog::SetEnergyFeedback(const RectTransform& entryTransform)
{
    m_EnergySpent->setText(fmt::format("−{}", MenuDialogEntry::DecisionCost()));
    ShowOver(entryTransform, m_EnergyFeedback->object());
    m_EnergyFeedback->ResetShow();
    m_EnergyFeedback->Show();
}

float MenuDialog::GetEnergyFeedbackDuration() const
{
    return m_EnergyFeedback->GetShowDuration();
}

void MenuDialog::StopEnergyFeedback()
{
    m_EnergyFeedback->object().SetActive(false);
}

void MenuDialog::SetSpinner(const RectTransform& entryTransform)
{
    // Clear does not touch the spinner, so it stays until StopSpinner.
    ShowOver(entryTransform, m_Spinner->object());
}

void MenuDialog::StopSpinner()
{
    m_Spinner->object().SetActive(false);
}

} // namespace Velmora
