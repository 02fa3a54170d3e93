#include "framework/records/LocalizableString.h"

#include "engine/core/Json.h"
#include "framework/localization/LocalizationManager.h"

namespace Velmora {

std::string LocalizableString::localized() const
{
    const std::string text = LocalizationManager::GetLocalizedString(stringID);
    return arguments ? FormatList(text, *arguments, LocalizationManager::InferCulture()) : text;
}

void ReadJson(const JsonValue& json, LocalizableString& value)
{
    value = json.AsString();
}

void WriteJson(JsonWriter& writer, const LocalizableString& value)
{
    writer.String(value.stringID);
}

} // namespace Velmora
