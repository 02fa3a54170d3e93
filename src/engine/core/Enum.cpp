/*
 * Splits the argument text of ENUM_NAMES at its commas into trimmed names.
 */
#include "engine/core/Enum.h"

#include "engine/core/Strings.h"

namespace Velmora {

std::vector<std::string> SplitNameList(std::string_view list)
{
    std::vector<std::string> names;
    for (const std::string& piece : Strings::Split(list, ',')) {
        // A trailing comma adds no value to the table, so the empty piece after it must add no
        // name.
        if (const std::string_view name = Strings::Trim(piece); !name.empty())
            names.emplace_back(name);
    }
    return names;
}

} // namespace Velmora
