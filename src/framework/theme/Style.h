#pragma once

#include "engine/core/Math.h"
#include "engine/text/TextStyle.h"
#include "framework/utils/ColorPalette.h"

// The look of the interface: quiet white cards around a travel poster at dusk. Sizes are canvas units.
namespace Velmora::theme {

inline constexpr Color INK = ColorPalette::BLUE;
inline constexpr Color ACCENT = ColorPalette::PINK; // the one main action of a screen
inline constexpr Color GAIN = ColorPalette::GREEN;
inline constexpr Color MUTED = Color::FromHex(0x667585);
inline constexpr Color PAPER = Color::WHITE;
inline constexpr Color CREAM = Color::FromHex(0xFBF4EA); // pages, behind white cards
inline constexpr Color MIST = Color::FromHex(0xECEFF3);  // quiet buttons, fields, tracks
inline constexpr Color GOLD = Color::FromHex(0xF5B83D);
inline constexpr Color SEA = Color::FromHex(0x2F8F9D);
inline constexpr Color GLASS = INK.WithAlpha(0.62f); // behind white signs that lie over the picture
inline constexpr Color SCRIM = Color::FromHex(0x0E1824).WithAlpha(0.66f);
inline constexpr Color LIGHT_SCRIM = SCRIM.WithAlpha(0.35f); // dims a scene that stays in sight

inline constexpr float GAP = 24;
inline constexpr float MARGIN = 48;
inline constexpr float TOUCH_SIZE = 120;
inline constexpr float BUTTON_HEIGHT = 128;
inline constexpr float ICON_SIZE = 64;
inline constexpr float CORNER = 44;
inline constexpr float SMALL_CORNER = 28;
inline constexpr float ROUND = 1000; // a corner radius that makes a pill or a disc
inline constexpr float CARD_WIDTH = 888;
inline constexpr float PAGE_WIDTH = 984;
// A share of the screen's height from the bottom: a card that hangs from there leaves the faces of the stage in sight,
// whoever stands there, as the stage grows with the screen's height.
inline constexpr float UNDER_FACES = 0.46f;

struct TextLook {
    Font font = Font::Sans;
    float size = 0;
    bool bold = false;
    Color color = INK;

    constexpr TextLook In(Color other) const { return {font, size, bold, other}; }
    constexpr TextLook Sized(float other) const { return {font, other, bold, color}; }
};

inline constexpr float SMALLEST_TEXT = 30;
inline constexpr TextLook DISPLAY{Font::Serif, 92};
inline constexpr TextLook TITLE{Font::Serif, 64};
inline constexpr TextLook SUBTITLE{Font::Serif, 50};
inline constexpr TextLook DIALOGUE{Font::Sans, 46};
inline constexpr TextLook BODY{Font::Sans, 42};
inline constexpr TextLook STRONG{Font::Sans, 42, true};
inline constexpr TextLook CAPTION{Font::Sans, 34, false, MUTED};

// The sorting orders of the canvases, from the stage upwards. The screen fade lies over them all.
enum Depth : int {
    DEPTH_SCENE = 0,   // the home and loading screens; effects over the stage
    DEPTH_PHONE = 1,   // the phone card of a call, seen on the stage
    DEPTH_EYELIDS = 2, // over what the eyes see, under what is heard
    DEPTH_DIALOGUE = 10,
    DEPTH_CHOICES = 20,
    DEPTH_HUD = 30,
    DEPTH_MENU = 40,
    DEPTH_PAGE = 50,
    DEPTH_STORE = 60,
    DEPTH_CALENDAR = 70,
    DEPTH_POPUP = 80,
    DEPTH_SHEET = 90, // what a phone would show over the game
};

// Anchors.
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};
inline constexpr Vec2 LEFT{0, 0.5f}, CENTER{0.5f, 0.5f}, RIGHT{1, 0.5f};
inline constexpr Vec2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};

// The picture behind the title and the loading screen. It takes 11 MB, so it is not kept during an episode.
inline constexpr const char* BACKDROP = "title_backdrop";

} // namespace Velmora::theme
