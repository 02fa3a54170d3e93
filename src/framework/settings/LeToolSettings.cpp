/*
 * Answers the settings queries that take more than reading a field: a colour turned into text, a
 * resource loaded by its stored name, and exact, case-sensitive searches of two lists.
 */
#include "framework/settings/LeToolSettings.h"

#include "framework/utils/Colorf.h"

namespace Velmora {

std::string LeToolSettings::highlightColor()
{
    return "#" + Colorf::ColorToHex(values().m_HighlightColor);
}

std::shared_ptr<TextAsset> LeToolSettings::localizationFile()
{
    return AppResources::Text(values().m_LocalizationFile);
}

bool LeToolSettings::IsLanguageSupported(std::string_view code)
{
    return std::ranges::count(supportedLanguages(), code) > 0;
}

bool LeToolSettings::IsEmbeddedStory(std::string_view episodeId)
{
    return std::ranges::count(includedStoryNames(), episodeId) > 0;
}

} // namespace Velmora
