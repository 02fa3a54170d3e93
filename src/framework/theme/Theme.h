#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animation/CustomButton.h"
#include "framework/records/LocalizableString.h"
#include "framework/theme/Icons.h"
#include "framework/theme/Motion.h"
#include "framework/theme/Widget.h"

namespace Velmora {
class Button;
class InputField;
class ScrollRect;
class Slider;
class Spinner;
} // namespace Velmora

// The widgets that layout functions are made of. Each makes a child of `parent`, centred until it is placed.
namespace Velmora::theme {

inline constexpr Image::Shadow CARD_SHADOW{SCRIM.WithAlpha(0.24f), {0, -14}, 56};
inline constexpr Image::Shadow ROW_SHADOW{SCRIM.WithAlpha(0.12f), {0, -6}, 24};

// Makes a screen's root a canvas.
Widget<> Layer(SceneObject& root, int depth);

// Draws nothing; it holds others together.
Widget<> Group(SceneObject& parent, std::string name);
Widget<Image> Shape(SceneObject& parent, std::string name, Color color, float cornerRadius = 0);
// assets/ui/<sprite>.svg, whole within the rectangle, which starts at the picture's own size.
Widget<Image> Picture(SceneObject& parent, std::string name, std::string_view sprite = "");
Widget<Image> Icon(SceneObject& parent, std::string name, PopupIcons icon, Color plainColor = INK);
// Any of the Material Icons, by its name there: "lock", "volume_up".
Widget<Text> Glyph(SceneObject& parent, std::string name, std::string glyph, Color color = INK, float size = ICON_SIZE);

// A centred text: one that its view fills, and one that follows the string table.
Widget<Text> Label(SceneObject& parent, std::string name, TextLook look);
Widget<Text> Label(SceneObject& parent, std::string name, LocalizableString id, TextLook look);

// These keep touches from what lies below them.
Widget<Image> Panel(SceneObject& parent, std::string name);    // a white card
Widget<Image> ListRow(SceneObject& parent, std::string name);  // a lower one, laid out as a row
Widget<Image> ListCard(SceneObject& parent, std::string name); // the same, laid out as a column
Widget<Image> Scrim(SceneObject& parent, Color color = SCRIM); // dims the whole parent

struct ButtonLook {
    Color background;
    Color content;
};

inline constexpr ButtonLook MAIN_BUTTON{ACCENT, PAPER};
inline constexpr ButtonLook PLAIN_BUTTON{INK, PAPER};
inline constexpr ButtonLook QUIET_BUTTON{MIST, INK};
inline constexpr ButtonLook PAPER_BUTTON{PAPER, INK};
inline constexpr ButtonLook GLASS_BUTTON{GLASS, PAPER};
inline constexpr ButtonLook GAIN_LOOK{Lerp(PAPER, GAIN, 0.35f), INK};

// A pill with a label. With an empty id the view fills the label, which is LabelOf the button.
Widget<CustomButton> Button(SceneObject& parent, std::string name, LocalizableString id,
                            ButtonLook look = PLAIN_BUTTON);
Widget<CustomButton> Button(SceneObject& parent, std::string name, LocalizableString id, PopupIcons icon,
                            ButtonLook look = PLAIN_BUTTON);
// A disc with an icon, or with a Material Icon.
Widget<CustomButton> IconButton(SceneObject& parent, std::string name, PopupIcons icon, ButtonLook look = GLASS_BUTTON);
Widget<CustomButton> IconButton(SceneObject& parent, std::string name, std::string glyph,
                                ButtonLook look = GLASS_BUTTON);
// Makes a button of any shape, card or picture.
Widget<CustomButton> AsButton(Widget<Image> face);
// The same for a handler that plays its own sound: a plain button, with no click animation.
Velmora::Button& OnTap(Widget<Image> face, Action handler);
// Makes a button one that waits for an answer after its click.
Widget<CustomButton> WithSpinner(Widget<CustomButton> button);

Ref<Text> LabelOf(const CustomButton& button);
void SetLook(CustomButton& button, ButtonLook look);

// A dot on the parent's upper right corner, hidden until its show animation is played. It blocks no input.
Widget<AnimationCoordinator> NewMark(SceneObject& parent);

// It runs while its object is active.
Widget<Spinner> WaitingDots(SceneObject& parent, std::string name, Color color = PAPER);
Widget<Slider> ProgressBar(SceneObject& parent, std::string name, Color fill = ACCENT, Color track = MIST);
Widget<InputField> TextField(SceneObject& parent, std::string name, LocalizableString placeholder);

// A pill with a picture and a number, as wide as they are.
struct Amount {
    Widget<Image> pill;
    Widget<Text> number;
};
Amount AmountPill(SceneObject& parent, std::string name, PopupIcons icon, ButtonLook look = QUIET_BUTTON);

// A column that scrolls: the rows go under its content.
Widget<ScrollRect> ScrollList(SceneObject& parent, std::string name, Padding padding = MARGIN);

// A whole screen that slides in over another: a title bar with a back button, and a body below it.
struct Page {
    Widget<AnimationCoordinator> animation; // on the root that it was made of
    Widget<Image> header;
    Widget<CustomButton> backButton;
    Widget<Text> title;
    Widget<> body;
};
Page AsPage(SceneObject& root, LocalizableString title);

} // namespace Velmora::theme
