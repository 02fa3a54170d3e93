#include "online/records/ZEMLiveLocalizedText.h"

#include "engine/core/Strings.h"
#include "framework/localization/LocalizationManager.h"

namespace Velmora {

namespace {

std::optional<std::string> Entry(const ZEMLiveLocaliziedTextConverter& converter, const std::string& key)
{
    const auto entry = converter.entries.find(key);
    return entry == converter.entries.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<std::string> TextInCurrentLanguage(const ZEMLiveLocaliziedTextConverter& converter)
{
    return Entry(converter, Strings::ToLowerAscii(LocalizationManager::currentLanguage()));
}

} // namespace

void ZEMLiveLocaliziedTextConverter::PopulateEntries(const std::vector<ZEMLiveLocalizedText>& texts)
{
    entries.clear();
    for (const auto& [locale, text] : texts) {
        const std::string language = Strings::ToLowerAscii(locale);
        entries[language == "zh-cn" ? "zh-hans" : language] = text;
    }
}

std::optional<std::string> ZEMLiveLocaliziedTextConverter::TryGetLocalizationID() const
{
    return Entry(*this, "_id");
}

std::string ZEMLiveLocaliziedTextConverter::GetSelectedTextLocalization() const
{
    if (const auto id = TryGetLocalizationID(); id && !id->empty())
        return LocalizationManager::GetLocalizedString(*id);
    return TextInCurrentLanguage(*this).value_or("");
}

std::string ConvertZEMLocalization(const std::vector<ZEMLiveLocalizedText>& texts, const std::string& defaultText)
{
    ZEMLiveLocaliziedTextConverter converter;
    converter.PopulateEntries(texts);
    if (const auto id = converter.TryGetLocalizationID())
        return LocalizationManager::GetLocalizedString(*id);
    return TextInCurrentLanguage(converter).value_or(defaultText);
}

} // namespace Velmora
