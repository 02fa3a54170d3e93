/*
 * Builds the theme's ready-made controls: buttons, a badge, waiting dots, a progress bar and a
 * text field. Buttons are made in layers: a shape becomes the face, AsButton adds tapping, the
 * press animation and the CustomButton, and the public functions then fill in a label or an icon.
 * What they put into button->text is the content of the button, whether that is a row, an icon or
 * a glyph. Controls that depend on several parts are built inactive and switched on once their
 * references are set.
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"

namespace Velmora::theme {
namespace {

Widget<CustomButton> Pill(SceneObject& parent, std::string name, ButtonLook look)
{
    const auto button = AsButton(Shape(parent, std::move(name), look.background, ROUND)).Height(BUTTON_HEIGHT);
    button.rect().sizeDelta.x = 600;
    // The content is a row rather than a single label, so that an icon can later join the text.
    button->text = Group(button, "Content").Stretch().Row(18, {40, 8});
    return button;
}

Widget<CustomButton> Disc(SceneObject& parent, std::string name, ButtonLook look)
{
    return AsButton(Shape(parent, std::move(name), look.background, ROUND)).Size(TOUCH_SIZE);
}

} // namespace

// Makes any image tappable and returns the button, so that the caller can attach more handlers to
// onClick.
Velmora::Button& OnTap(Widget<Image> face, Action handler)
{
    face->raycastTarget = true;
    auto& button = face.Add<Velmora::Button>();
    button.targetGraphic = face;
    button.onClick += std::move(handler);
    return button;
}

Widget<CustomButton> AsButton(Widget<Image> face)
{
    // No action is known yet; whoever asked for the button attaches it later.
    OnTap(face, {});
    Together(face, {}).clickStack = {{Pressing(face), BaseAnimation::AnimationStack::Click}};

    auto& button = face.Add<CustomButton>();
    button.background = face;
    // Taken from the face as it is now, so the face needs its colour before this call. Later
    // changes go through SetLook, which updates both.
    button.enabledColor = face->color;
    return button;
}

Widget<CustomButton> Button(SceneObject& parent, std::string name, LocalizableString id, ButtonLook look)
{
    const auto button = Pill(parent, std::move(name), look);
    Label(*button->text, "Label", std::move(id), STRONG.In(look.content)).ShrinkToFit();
    return button;
}

Widget<CustomButton> Button(SceneObject& parent, std::string name, LocalizableString id, PopupIcons icon,
                            ButtonLook look)
{
    const auto button = Button(parent, std::move(name), std::move(id), look);
    // The label is already in the row, so the icon is moved to the front to stand before it.
    Icon(*button->text, "Icon", icon, look.content).object().SetSiblingIndex(0);
    return button;
}

Widget<CustomButton> IconButton(SceneObject& parent, std::string name, PopupIcons icon, ButtonLook look)
{
    const auto button = Disc(parent, std::move(name), look);
    button->text = Icon(button, "Icon", icon, look.content);
    return button;
}

Widget<CustomButton> IconButton(SceneObject& parent, std::string name, std::string glyph, ButtonLook look)
{
    const auto button = Disc(parent, std::move(name), look);
    button->text = Glyph(button, "Icon", std::move(glyph), look.content);
    return button;
}

Widget<CustomButton> WithSpinner(Widget<CustomButton> button)
{
    button->supportSpinner = true;
    // WaitingDots switches its group on before returning, so Inactive has to come afterwards to
    // keep the spinner hidden at first.
    button->spinner = WaitingDots(button, "Spinner").Floating().Inactive();
    return button;
}

Ref<Text> LabelOf(const CustomButton& button)
{
    // Inactive children are searched too, so a label is found even while it is hidden.
    return button.object().GetComponentInChildren<Text>(Search::IncludeInactive);
}

void SetLook(CustomButton& button, ButtonLook look)
{
    button.background->color = button.enabledColor = look.background;
    // A button may hold no Text at all; then only its background changes.
    if (const Ref<Text> label = LabelOf(button))
        label->color = look.content;
}

Widget<AnimationCoordinator> NewMark(SceneObject& parent)
{
    const auto rim = Shape(parent, "NewMark", PAPER, ROUND).Floating().Size(40).At(TOP_RIGHT).Inactive();
    // An inset of 5 on each side of the 40 wide rim leaves a dot 30 across.
    Shape(rim, "Dot", ACCENT, ROUND).Stretch(5);
    AnimationCoordinator& animation = Together(rim, {Popping(rim)});
    // The mark is mere decoration, so its popping must not hold up the player's input.
    animation.disableInputDuringAnimation = false;
    return animation;
}

Widget<Spinner> WaitingDots(SceneObject& parent, std::string name, Color color)
{
    constexpr float SIDE = 22;
    constexpr float PITCH = 40;

    // The width is 2 * 40 + 22 = 102. With centres at -40, 0 and 40, the squares reach exactly
    // from -51 to 51 and stand 18 apart.
    const Widget<> dots = Group(parent, std::move(name)).Size(2 * PITCH + SIDE, SIDE).Inactive();
    const auto square = [&](float x) { return Shape(dots, "Square", color, 7).Size(SIDE).At(CENTER, x); };
    auto& spinner = dots.Add<Spinner>();
    spinner.leftSquare = square(-PITCH);
    spinner.middleSquare = square(0);
    spinner.rightSquare = square(PITCH);
    dots.object().SetActive(true); // only now that it is whole
    return spinner;
}

Widget<Slider> ProgressBar(SceneObject& parent, std::string name, Color fill, Color track)
{
    const Widget<Image> bar = Shape(parent, std::move(name), track, ROUND).Height(20);
    auto& slider = bar.Add<Slider>();
    // The fill is a child of the track and starts out covering it whole.
    slider.fill = Shape(bar, "Fill", fill, ROUND).Stretch();
    return slider;
}

Widget<InputField> TextField(SceneObject& parent, std::string name, LocalizableString placeholder)
{
    constexpr size_t LONGEST_ENTRY = 24;
    const Padding inset(MARGIN, 12);

    const Widget<Image> box = Shape(parent, std::move(name), MIST, SMALL_CORNER).Height(BUTTON_HEIGHT).Inactive();
    box->raycastTarget = true;
    const auto text = Label(box, "Text", DIALOGUE).Stretch(inset).ShrinkToFit();
    // An entry stays on one line; a long one shrinks instead of wrapping.
    text->style.wrap = false;

    auto& field = box.Add<InputField>();
    field.characterLimit = LONGEST_ENTRY;
    field.textComponent = text;
    // Inset and style match those of the entry, so the hint stands where the typed text will
    // appear and differs only in colour.
    field.placeholder = Label(box, "Placeholder", std::move(placeholder), DIALOGUE.In(ColorPalette::DISABLED_GREY))
                            .Stretch(inset)
                            .ShrinkToFit();
    // The caret is a child of the text, not of the box, so it is placed relative to the text's own
    // area.
    field.caret = Shape(text, "Caret", ACCENT).Width(4);
    box.object().SetActive(true); // only now that it is whole
    return field;
}

} // namespace Velmora::theme
