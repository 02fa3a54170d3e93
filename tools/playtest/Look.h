#pragma once

#include "engine/core/Math.h"
#include "engine/core/Record.h"

namespace Velmora {
class Character;
} // namespace Velmora

// The answer to "look". A rect is x, y, width and height in window pixels from the top left.
namespace Velmora::Playtest {

using WindowRect = std::array<int, 4>;

struct PopupLook {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;

    RECORD(title, text, buttons)
};

struct TextLook {
    std::string name;
    std::string text;
    WindowRect rect{};
    bool clipped = false;

    RECORD(name, text, rect, clipped)
};

struct ButtonLook {
    std::string name;
    std::string text;
    WindowRect rect{};
    bool enabled = false;
    bool reachable = false; // a touch would get to it now

    RECORD(name, text, rect, enabled, reachable)
};

struct FieldLook {
    std::string name;
    std::string text;
    WindowRect rect{};

    RECORD(name, text, rect)
};

struct ChoiceLook {
    std::string text;
    WindowRect rect{};
    bool ready = false;

    RECORD(text, rect, ready)
};

struct StoryLook {
    std::string episode;
    std::string command;
    int commandId = -1;
    std::string background;

    RECORD(episode, command, commandId, background)
};

struct CharacterLook {
    std::string name;
    std::string position;
    std::string expression;
    int stance = 1;
    WindowRect face{}; // the part of the drawing named so, as it is posed now

    RECORD(name, position, expression, stance, face)
};

struct PlayerLook {
    uint32_t slot = 0;
    uint32_t dailyEnergy = 0;
    uint32_t bonusEnergy = 0;
    uint32_t gems = 0;
    std::string firstName;

    RECORD(slot, dailyEnergy, bonusEnergy, gems, firstName)
};

struct Look {
    double time = 0;
    std::string scene;
    float timeScale = 1;
    bool inputEnabled = false;
    bool quit = false; // the game has asked to end
    std::optional<PopupLook> popup;
    std::vector<TextLook> texts;
    std::vector<ButtonLook> buttons;
    std::vector<FieldLook> fields; // those that can be typed in now
    std::vector<ChoiceLook> choices;
    std::optional<StoryLook> story;
    std::vector<CharacterLook> stage;
    std::optional<PlayerLook> player;
    std::vector<std::string> bundles; // open in memory
    bool covered = false;             // by a full fade or by the eyelids

    RECORD(time, scene, timeScale, inputEnabled, quit, popup, texts, buttons, fields, choices, story, stage, player,
           bundles, covered)
};

Look TakeLook(double time);

// Where those parts of the character's drawing are as posed now, in screen pixels; empty for one that shows none.
Rect PaintOf(const Character& character, std::initializer_list<std::string_view> parts);

WindowRect ToWindowRect(const Rect& screenRect);
Vec2 ScreenCenterOf(const WindowRect& rect);

} // namespace Velmora::Playtest
