#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

class CommandType;

// The roles of the people who edit an episode, as flags.
enum class StoryEditingMode : int32_t {
    Full = 1,
    Direction = 2,
    GameDesign = 4,
    Narrative = 8,
    Animator = 16,
    Sound = 32,
};

constexpr StoryEditingMode operator|(StoryEditingMode a, StoryEditingMode b)
{
    return static_cast<StoryEditingMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// How a kind of command appears in an editor's menu.
struct CommandInfoAttribute {
    using Entry = std::pair<const CommandType*, const CommandInfoAttribute*>;

    std::string Category;
    std::string CommandName;
    std::string HelpText;
    StoryEditingMode VisibleModes = StoryEditingMode::Full; // the roles whose menu offers the command
    int32_t Priority = 0; // of two with one name, the higher is listed; a negative one never is

    static std::vector<Entry> GetFilteredCommandInfoAttribute(const std::vector<const CommandType*>& types);
    // The menu's order: by category, then by name.
    static int CompareCommandAttributes(const Entry& a, const Entry& b);
};

} // namespace Velmora
