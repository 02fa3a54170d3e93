/*
 * Builds the elements of the interface on top of one another: Group makes an empty child, Shape
 * gives it an Image, and pictures, panels, scrims and pills are Shapes with more set on them. The
 * functions for single elements return a Widget, so the caller can go on placing it in a chain.
 * AsPage joins several of them into a screen and gives the root an animation that moves its sheet.
 * Order matters where a parent is a row or a column: it must be one before its children get their
 * sizes.
 */
#include "engine/assets/AppResources.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Theme.h"

namespace Velmora::theme {
namespace {

// Starts from Panel, so rows and cards keep its paper colour and its hold on touches; only the
// corner and the shadow differ.
Widget<Image> LowPanel(SceneObject& parent, std::string name)
{
    const Widget<Image> panel = Panel(parent, std::move(name));
    panel->cornerRadius = SMALL_CORNER;
    panel->shadow = ROW_SHADOW;
    return panel;
}

} // namespace

Widget<> Layer(SceneObject& root, int depth)
{
    root.AddComponent<Canvas>(depth);
    return RectTransform::Of(root);
}

Widget<> Group(SceneObject& parent, std::string name)
{
    return RectTransform::Of(parent.CreateChild(std::move(name)));
}

Widget<Image> Shape(SceneObject& parent, std::string name, Color color, float cornerRadius)
{
    auto& image = Group(parent, std::move(name)).Add<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Widget<Image> Picture(SceneObject& parent, std::string name, std::string_view sprite)
{
    const Widget<Image> picture = Shape(parent, std::move(name), Color::WHITE);
    picture->fit = Image::Fit::Contain;
    // Without a name the sprite and the size are left to the caller, as in Icon.
    if (sprite.empty())
        return picture;

    picture->sprite = AppResources::Sprite(sprite);
    // A sprite that is not found leaves the size as it was. The error is logged and the widget is
    // still returned, so the layout goes on.
    if (picture->sprite)
        picture.rect().sizeDelta = picture->sprite->rect.size();
    else
        Log::Error("There is no interface picture \"{}\"", sprite);
    return picture;
}

Widget<Image> Icon(SceneObject& parent, std::string name, PopupIcons icon, Color plainColor)
{
    // SetIcon changes the sprite but not the rectangle, so an icon stays 64 by 64 whatever the
    // size of its picture, which is fitted within.
    const Widget<Image> picture = Picture(parent, std::move(name)).Size(ICON_SIZE);
    SetIcon(*picture, icon, plainColor);
    return picture;
}

Widget<Text> Glyph(SceneObject& parent, std::string name, std::string glyph, Color color, float size)
{
    const Widget<Text> label = Label(parent, std::move(name), {Font::Icons, size, false, color}).Size(size);
    // A long glyph name such as "volume_up" must not be broken over lines in its small box.
    label->style.wrap = false;
    label->setText(glyph);
    return label;
}

Widget<Text> Label(SceneObject& parent, std::string name, TextLook look)
{
    auto& text = Group(parent, std::move(name)).Add<Text>();
    text.color = look.color;
    // Serif looks come out italic. The smallest size is 30, or the look's own size if that is
    // less: a 64 may shrink to 30, while a 24 stays at 24.
    text.style = {.font = look.font,
                  .size = look.size,
                  .bold = look.bold,
                  .italic = look.font == Font::Serif,
                  .alignment = TextAnchor::MiddleCenter,
                  .minSize = std::min(SMALLEST_TEXT, look.size)};
    return text;
}

Widget<Text> Label(SceneObject& parent, std::string name, LocalizableString id, TextLook look)
{
    const Widget<Text> label = Label(parent, std::move(name), look);
    if (!id.stringID.empty())
        label.Add<UITextLocalizer>(std::move(id));
    return label;
}

Widget<Image> Panel(SceneObject& parent, std::string name)
{
    const Widget<Image> card = Shape(parent, std::move(name), PAPER, CORNER);
    card->shadow = CARD_SHADOW;
    card->raycastTarget = true;
    return card;
}

Widget<Image> ListRow(SceneObject& parent, std::string name)
{
    return LowPanel(parent, std::move(name)).Row(GAP, {36, GAP}, TextAnchor::MiddleLeft);
}

Widget<Image> ListCard(SceneObject& parent, std::string name)
{
    return LowPanel(parent, std::move(name)).Column(GAP, {36, 30});
}

Widget<Image> Scrim(SceneObject& parent, Color color)
{
    const Widget<Image> scrim = Shape(parent, "Scrim", color).Stretch();
    scrim->raycastTarget = true;
    return scrim;
}

Amount AmountPill(SceneObject& parent, std::string name, PopupIcons icon, ButtonLook look)
{
    // Row comes before the icon is added, as a size is passed on to the layout only if the parent
    // is already a row. The width is then 18 + 64 + 12 + 32 = 126 plus that of the number.
    const Widget<Image> pill =
        Shape(parent, std::move(name), look.background, ROUND).Row(12, {18, 0, 32, 0}).Height(88).FitWidth();
    Icon(pill, "Icon", icon, look.content);
    return {pill, Label(pill, "Amount", STRONG.In(look.content))};
}

Widget<ScrollRect> ScrollList(SceneObject& parent, std::string name, Padding padding)
{
    const Widget<Image> viewport = Shape(parent, std::move(name), Color::CLEAR);
    // The viewport is clear but still takes touches, so a drag that starts between two rows
    // reaches the list.
    viewport->raycastTarget = true;
    viewport.Add<Mask>();

    auto& scroll = viewport.Add<ScrollRect>();
    // The content hangs from the top edge and is as tall as its rows, so it grows downwards past
    // the viewport, and that excess is what scrolls.
    scroll.content = Group(viewport, "Content").Across(TOP).Column(GAP, padding, TextAnchor::UpperCenter).FitHeight();
    return scroll;
}

Page AsPage(SceneObject& root, LocalizableString title)
{
    constexpr float HEADER_HEIGHT = 192;

    RectTransform::Of(root).Stretch();
    const Widget<Image> sheet = Scrim(root, CREAM);
    sheet.object().setName("Sheet");
    const Widget<> body = Group(sheet, "Body").Stretch({0, HEADER_HEIGHT, 0, 0});

    const Widget<Image> header = Shape(sheet, "Header", INK).Across(TOP).Height(HEADER_HEIGHT);
    header->shadow = ROW_SHADOW;
    header->raycastTarget = true;
    const auto back = IconButton(header, "Back", PopupIcons::Back, {PAPER.WithAlpha(0.14f), PAPER}).At(LEFT, 36);
    back->isBackButton = true;
    // The margin keeps a long title off the back button, and the text shrinks if it still does not
    // fit.
    const auto heading =
        Label(header, "Title", std::move(title), TITLE.In(CREAM)).Stretch({HEADER_HEIGHT, GAP}).ShrinkToFit();

    // Sliding reads where the sheet rests, so this comes after the sheet is stretched. The root
    // stays in place while the sheet comes in from 360 units to the right.
    return {Together(root, {Sliding(sheet, {360, 0})}), header, back, heading, body};
}

} // namespace Velmora::theme
