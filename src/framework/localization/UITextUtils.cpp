#include "framework/localization/UITextUtils.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/records/LocalizableString.h"

namespace Velmora::UITextUtils {
namespace {

std::string ConvertDate(std::string_view text, const Culture& source, const Culture& target)
{
    const std::optional<DateTime> date = source.ParseShortDate(text);
    return date ? target.ShortDate(*date) : "";
}

std::string Availability(const char* id, std::string ReleaseDates::*which)
{
    const std::string date = getReleaseDates ? getReleaseDates().*which : "";
    if (date.empty())
        return "";
    return Localize(id, ConvertDate(date, Culture::Get("fr-FR"), LocalizationManager::InferCulture()));
}

} // namespace

std::string GetEpisodeAvailability()
{
    return Availability("UITU.ReleaseDate", &ReleaseDates::episode);
}

std::string GetSideEpisodeAvailability()
{
    return Availability("UITU.SideReleaseDate", &ReleaseDates::sideEpisode);
}

} // namespace Velmora::UITextUtils
