/*
 * Opens web pages with the player's federated id in the address, once CanOpenPage agrees. The
 * support page also gets a query string describing the language, device and purchases.
 */
#include "flow/CSUtils.h"

#include "engine/core/Strings.h"
#include "engine/text/Format.h"
#include "flow/OutsidePages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/utils/StringUtils.h"
#include "online/OnlineManager.h"
#include "player/Stats.h"
#include "store/DynamicStore2.h"

namespace Velmora::CSUtils {
namespace {

bool CanOpenPage()
{
    OnlineManager& online = OnlineManager::Instance();
    // The id is looked at only if the network check passes; an empty one refuses the page as well.
    return online.CheckNetworkAndShowPopup() && !online.federatedID().empty();
}

std::string FirstNumberIn(const std::string& text)
{
    constexpr const char* DIGITS = "0123456789";
    // Without a digit the start becomes the text's end, so substr gives an empty string instead of
    // throwing. "ab12c3" gives "12".
    const size_t start = std::min(text.find_first_of(DIGITS), text.size());
    return text.substr(start, text.find_first_not_of(DIGITS, start) - start);
}

// In the form that the support site reads.
std::string DeviceText()
{
    const std::string system = Device::operatingSystem();
    return fmt::format("android version:{0};android API Level:{1};device:{2};model:{2}", system, FirstNumberIn(system),
                       Device::model());
}

} // namespace

void OpenSupportPage()
{
    if (!CanOpenPage())
        return;
    const std::string& language = LocalizationManager::currentLanguage();
    const bool isInChina = DynamicStore2::Instance().IsInChineseStore();
    // Values stand here unescaped and are escaped once, in the loop below, so that a "&" or "="
    // inside one cannot split the query.
    const std::pair<const char*, std::string> fields[] = {
        {"cstsuid", OutsidePages::supportToken()},
        {"platform", "android"},
        {"prod", "true"},
        {"language", language == "zh-Hans" ? "zh-CN" : language},
        {"country", isInChina ? "cn" : std::string(ToString(Device::systemLanguage()))},
        {"iap", Stats::iapCount() > 0 ? "true" : "false"},
        {"igpid", OnlineManager::Instance().federatedID()},
        {"device", DeviceText()},
    };
    std::vector<std::string> query;
    for (const auto& [key, value] : fields)
        query.push_back(fmt::format("{}={}", key, StringUtils::EscapeURL(value)));
    // The page's name keeps the game's language code: for zh-Hans the path says zh-Hans while the
    // language field says zh-CN.
    Device::OpenURL(fmt::format("{}/{}.html?{}", OutsidePages::supportSite(), language, Strings::Join(query, "&")));
}

void OpenEpisodeSurveyPage(const std::string& url)
{
    if (CanOpenPage())
        Device::OpenURL(Format(url, StringUtils::EscapeURL(OnlineManager::Instance().federatedID())));
}

} // namespace Velmora::CSUtils
