#pragma once

#include "engine/text/Format.h"

#include <vector>

namespace Velmora {

class JsonValue;
class JsonWriter;

// The id of a text and what to fill into it. It is looked up in the current language each time it is read.
struct LocalizableString {
    std::string stringID;
    std::optional<std::vector<FormatArg>> arguments; // with none, the text is not read as a format

    LocalizableString() = default;
    LocalizableString(std::string id) : stringID(std::move(id)) {}
    LocalizableString(std::string id, std::vector<FormatArg> args) : stringID(std::move(id)), arguments(std::move(args))
    {
    }

    std::string localized() const;
    std::string ToString() const { return localized(); }
    operator std::string() const { return localized(); }

    void SetArguments(std::vector<FormatArg> args) { arguments = std::move(args); }
    void ClearArguments() { arguments.reset(); }
};

// Localize("UI.Level", 3) is the text of that id, filled in.
template <std::convertible_to<FormatArg>... Args>
std::string Localize(std::string id, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return LocalizableString(std::move(id));
    else
        return LocalizableString(std::move(id), {FormatArg(args)...});
}

// In a record it is written as its id.
void ReadJson(const JsonValue& json, LocalizableString& value);
void WriteJson(JsonWriter& writer, const LocalizableString& value);

} // namespace Velmora
