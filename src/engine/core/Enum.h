#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Gives an enumeration's members their names, for ToString, ParseEnum and records. Put it after the enumeration,
// at namespace scope: ENUM_NAMES(CatStandType, None, Commode, Post)
#define ENUM_NAMES(Type, ...)                                                                                          \
    inline const ::Velmora::EnumTable<Type>& TableOfEnum(Type)                                                         \
    {                                                                                                                  \
        using enum Type;                                                                                               \
        static const ::Velmora::EnumTable<Type> TABLE{{__VA_ARGS__}, ::Velmora::SplitNameList(#__VA_ARGS__)};          \
        return TABLE;                                                                                                  \
    }

namespace Velmora {

// "a, b, c", as a macro spells its arguments.
std::vector<std::string> SplitNameList(std::string_view list);

template <class Enum>
struct EnumTable {
    std::vector<Enum> values;
    std::vector<std::string> names;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) { TableOfEnum(value); };

template <NamedEnum Enum>
const std::vector<Enum>& EnumValues()
{
    return TableOfEnum(Enum()).values;
}

// The member's name, or the number for a value that has none.
template <NamedEnum Enum>
std::string ToString(Enum value)
{
    const EnumTable<Enum>& table = TableOfEnum(value);
    for (size_t i = 0; i < table.values.size(); ++i) {
        if (table.values[i] == value)
            return table.names[i];
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name)
{
    const EnumTable<Enum>& table = TableOfEnum(Enum());
    for (size_t i = 0; i < table.names.size(); ++i) {
        if (table.names[i] == name)
            return table.values[i];
    }
    return std::nullopt;
}

} // namespace Velmora
