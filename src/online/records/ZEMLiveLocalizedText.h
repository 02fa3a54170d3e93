#pragma once

#include "engine/core/Record.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// One language of a text that a server sends in several. The locale "_id" marks a localisation id instead.
struct ZEMLiveLocalizedText {
    std::string locale;
    std::string text;

    RECORD(locale, text)
};

// Picks the text to show out of a list of languages.
struct ZEMLiveLocaliziedTextConverter {
    std::map<std::string, std::string> entries; // By lower-case language code.

    // Of a locale that is listed twice, the later text counts.
    void PopulateEntries(const std::vector<ZEMLiveLocalizedText>& texts);
    std::optional<std::string> TryGetLocalizationID() const;

    // The text of the localisation id when there is one, else that of the current language, else the empty text.
    std::string GetSelectedTextLocalization() const;
};

struct ZEMLiveLocaliziedTextWrapper : ZEMLiveLocaliziedTextConverter {
    std::vector<ZEMLiveLocalizedText> localizedTexts;

    RECORD(localizedTexts)
};

// How offers read their texts: the text of the localisation id, else that of the current language, else the default.
std::string ConvertZEMLocalization(const std::vector<ZEMLiveLocalizedText>& texts, const std::string& defaultText);

} // namespace Velmora
