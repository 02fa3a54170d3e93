#pragma once

#include "framework/theme/Theme.h"

// The widgets that only the store's layouts use.
namespace Velmora::theme {

inline constexpr Color GEM_BLUE = Color::FromHex(0x2B6CB0);

// A small pill with a word or a figure, as wide as that is.
struct Tag {
    Widget<Image> pill;
    Widget<Text> text;
};
Tag PillTag(SceneObject& parent, std::string name, ButtonLook look, LocalizableString id = {});

// A price with a stroke through it.
Widget<Text> StruckLabel(SceneObject& parent, std::string name, TextLook look);

// Beams of light that turn slowly, behind something desirable.
Widget<Image> Rays(SceneObject& parent, std::string name, float size);

// A board that swings from its top, with the labels "Now" and "Day".
struct Sign {
    Widget<> board;
    Widget<Text> now;
    Widget<Text> day;
};
Sign BoostSign(SceneObject& parent);

// The cat, standing on the element's lower edge.
Widget<> Mascot(SceneObject& parent, float width, float height);

} // namespace Velmora::theme
