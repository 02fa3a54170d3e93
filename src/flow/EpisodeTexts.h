#pragma once

#include "framework/localization/LocalizationManager.h"
#include "framework/records/LocalizableString.h"

// How the screens name an episode and a place in it.
namespace Velmora::EpisodeTexts {

// A side episode's title is a text id. A main episode's is plain text, shown as it comes unless a table translates it.
inline std::string Title(const std::string& title)
{
    return Localize(title);
}

inline std::string UpperCaseTitle(const std::string& title)
{
    return LocalizationManager::InferCulture().ToUpper(Title(title));
}

inline std::string Number(uint32_t season, uint32_t episode)
{
    return Localize("Hom.LSV.EpisodeNumStr", season, episode);
}

// Progress is counted from the decision before the place, so a story that has just begun stands at 0, which a reader
// would take for nothing read.
inline std::string Progression(uint32_t percent)
{
    return percent == 0 ? Localize("UI.SceneCounter.Start") : Localize("UI.SceneCounter.Other", percent);
}

} // namespace Velmora::EpisodeTexts
