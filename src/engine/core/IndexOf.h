#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Velmora {

// The place in a list of the first element whose `name` is the given one.
template <class List>
std::optional<size_t> FindIndexOf(const List& list, std::string_view name)
{
    const auto found = std::ranges::find_if(list, [name](const auto& element) { return element.name == name; });
    return found == list.end() ? std::nullopt : std::optional(static_cast<size_t>(found - list.begin()));
}

// The same for following references in authored data: throws if there is none. `kind` says what the list holds.
template <class List>
size_t IndexOf(const List& list, std::string_view name, std::string_view kind)
{
    if (const std::optional<size_t> index = FindIndexOf(list, name))
        return *index;
    throw std::runtime_error(fmt::format("there is no {} \"{}\"", kind, name));
}

} // namespace Velmora
