/*
 * Builds the objects of the choice menu and wires them into the fields that the animations use.
 * MenuDialog::Build puts the ripple, the entries, the morphing shape, the spinner and the energy
 * feedback on one stand, and MenuDialogEntry::Build fills in a single answer. The ripple comes
 * first, with its second wave already inside, because each entry stores both. The overlays have
 * the size of an entry, so that they can be laid over the chosen one.
 */
#include "engine/ui/Slider.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/Balloon.h"
#include "presentation/dialogue/DialogueStyle.h"

namespace Velmora {
namespace {

constexpr Vec2 ENTRY_SIZE{936, 116};
// From one entry to the next: with a height of 116 it leaves a gap of 16.
constexpr float ENTRY_PITCH = 132;
constexpr float FIRST_ENTRY_HEIGHT = theme::BUBBLE_BASE_HEIGHT - 40 - ENTRY_SIZE.y / 2;
constexpr float COST_ROOM = 148; // at the right end, and left free at the other so that the text is centred
constexpr Color FILL_COLOR = Lerp(theme::PAPER, theme::ACCENT, 0.62f);

// As large as an entry, to be laid over the chosen one.
theme::Widget<> Overlay(SceneObject& menu, std::string name)
{
    return theme::Group(menu, std::move(name)).Size(ENTRY_SIZE.x, ENTRY_SIZE.y).Inactive();
}

// Pops up, floats upwards and fades.
AnimationGraphic& FloatingAway(theme::Widget<Image> element)
{
    using enum AnimationStep::AnimationType;
    // Read at once, so the element must have its final place before it is passed in.
    const Vec2 rest = element.rect().anchoredPosition;

    AnimationStep pop, rise, fade;
    pop.type = Scale;
    pop.tween = TweenfType::BackEaseOut;
    pop.duration = 0.25f;
    rise.type = AnchorPosition;
    rise.tween = TweenfType::QuadraticEaseOut;
    rise.duration = 0.7f;
    rise.anchorPositionFrom = rest;
    rise.anchorPositionTo = rest + Vec2(0, 110);
    fade.delay = 0.5f;
    fade.duration = 0.2f;
    fade.alphaApplyToCanvasGroup = true;
    std::swap(fade.alphaFrom, fade.alphaTo);
    // The steps run side by side: the pop ends at 0.25, while the fade starts at 0.5 and ends at
    // 0.7, together with the rise.
    pop.wait = rise.wait = fade.wait = false;

    // The fade works on this group, so that the pill, its icon and its number fade as one.
    element.Add<CanvasGroup>();
    auto& animation = element.Add<AnimationGraphic>();
    // The list copies the steps, so a change to pop, rise or fade after this line would have no
    // effect.
    animation.showStack = {pop, rise, fade};
    return animation;
}

} // namespace

void MenuDialog::Build(SceneObject& root)
{
    auto& menu = theme::Layer(root, theme::DEPTH_CHOICES).Add<MenuDialog>();
    SceneObject& stand = theme::DialogueStand(root);

    const auto ripple = theme::Shape(stand, "Ripple", theme::PAPER, theme::ROUND).Inactive();
    theme::Shape(ripple, "SecondWave", theme::PAPER, theme::ROUND);
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        const MenuDialogEntry& entry = MenuDialogEntry::Build(stand, fmt::format("Answer{}", i), ripple);
        // The entries go downwards from the first: the fourth, with i = 3, lies 396 below it.
        entry.rectTransform().anchoredPosition.y = FIRST_ENTRY_HEIGHT - ENTRY_PITCH * float(i);
    }

    const auto morph = theme::Shape(stand, "Morph", theme::PAPER).Inactive();
    morph->shadow = theme::BUBBLE_SHADOW;
    menu.m_MorphingDialog = morph;
    // The negative margin lets the outline reach 2 beyond the shape on each side.
    const auto outline = theme::Shape(morph, "Outline", theme::PAPER.WithAlpha(0.4f), theme::BUBBLE_CORNER).Stretch(-2);
    outline->borderWidth = 3;
    menu.m_MorphOutline = outline;
    auto& cloud = theme::Group(morph, "Thought").Stretch().Add<ThoughtCloud>();
    cloud.shadow = theme::BUBBLE_SHADOW;
    menu.m_MorphThinking = cloud;

    menu.m_Spinner = Overlay(stand, "Spinner");
    const auto dots = theme::WaitingDots(menu.m_Spinner->object(), "Dots", theme::ACCENT).At(theme::RIGHT, -52);
    dots->transform().localScale = Vec3(0.7f);
    dots->distance = 32;

    const auto feedback = Overlay(stand, "EnergyFeedback");
    const theme::Amount spent = theme::AmountPill(feedback, "EnergySpent", PopupIcons::Energy, theme::PLAIN_BUTTON);
    // Half of the cost room, 74 from the right end, with the pivot in the middle: the pill is
    // centred in the space that the answer's text leaves free, and pops up from its own centre.
    spent.pill.At(theme::RIGHT, -COST_ROOM / 2).rect().pivot = theme::CENTER;
    spent.pill->shadow = theme::ROW_SHADOW;
    menu.m_EnergySpent = spent.number;
    menu.m_EnergyFeedback = feedback.Add<AnimationCoordinator>();
    menu.m_EnergyFeedback->disableInputDuringAnimation = false; // its end would switch input on too early
    menu.m_EnergyFeedback->showStack = {{FloatingAway(spent.pill)}};
}

MenuDialogEntry& MenuDialogEntry::Build(SceneObject& menu, std::string name, Ref<Image> ripple)
{
    const auto frame = theme::Group(menu, std::move(name)).Size(ENTRY_SIZE.x, ENTRY_SIZE.y).Inactive();
    auto& entry = frame.Add<MenuDialogEntry>();
    entry.m_EventTrigger = frame.Add<EventTrigger>();
    // The entries share one ripple, which RippleFeedback moves to the confirmed entry. This works
    // because isSelecting lets a single answer through.
    entry.m_FeedbackPanel = ripple;
    entry.m_FeedbackPanel2 = ripple->object().GetChild(0).GetComponent<Image>();

    // The gaps between the pills take touches too.
    theme::Shape(frame, "TouchArea", Color::CLEAR).Stretch((ENTRY_SIZE.y - ENTRY_PITCH) / 2)->raycastTarget = true;

    entry.m_Background = theme::Shape(frame, "Background", theme::CREAM, theme::ROUND).Stretch();
    entry.m_Background->shadow = theme::BUBBLE_SHADOW;
    entry.m_Fill = theme::Shape(frame, "Fill", FILL_COLOR, theme::ROUND).Stretch();
    entry.m_Slider = theme::Group(frame, "Hold").Add<Slider>();
    entry.m_Slider->fill = entry.m_Fill;
    // Margins of 148 on both sides leave 640 of the 936 for the text, which shrinks if it needs
    // more.
    entry.m_Text = theme::Label(frame, "Answer", theme::STRONG).Stretch({COST_ROOM, 6}).ShrinkToFit();

    const auto cost = theme::Group(frame, "Cost").Size(COST_ROOM - 32, 64).At(theme::RIGHT, -28).Row(6);
    // SetTextAlpha fades the amount and the icon together through this group.
    entry.m_Cost = cost.Add<CanvasGroup>();
    entry.m_CostAmount = theme::Label(cost, "CostAmount", theme::STRONG.Sized(36).In(theme::MUTED));
    theme::Icon(cost, "Energy", PopupIcons::Energy);
    return entry;
}

} // namespace Velmora
