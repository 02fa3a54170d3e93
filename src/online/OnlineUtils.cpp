#include "online/OnlineUtils.h"

#include "engine/core/Strings.h"

#include <fmt/core.h>

namespace Velmora::OnlineUtils {

namespace {

// The base, then the pattern with each "{}" replaced by an encoded value.
template <class... Values>
std::string Address(const std::string& base, std::string_view pattern, const Values&... values)
{
    return base + fmt::format(fmt::runtime(pattern), Strings::PercentEncode(fmt::format("{}", values))...);
}

template <class... Values>
std::string GameServer(std::string_view pattern, const Values&... values)
{
    return Address(settings().VLMR_SERVER_URL, pattern, values...);
}

template <class... Values>
std::string Messaging(std::string_view pattern, const Values&... values)
{
    return Address(settings().HALCYRA_SERVER_URL + "profile/?action=", pattern, values...);
}

} // namespace

Settings& settings()
{
    static Settings s_Settings;
    return s_Settings;
}

void UseServer(std::string_view baseUrl)
{
    settings().VLMR_SERVER_URL = JoinURL(baseUrl, "");
    settings().HALCYRA_SERVER_URL = JoinURL(baseUrl, "");
    settings().HALCYRA_DLC_URL = JoinURL(baseUrl, "check_dlc.php");
}

std::string JoinURL(std::string_view baseUrl, std::string_view name)
{
    return fmt::format("{}{}{}", baseUrl, baseUrl.ends_with('/') ? "" : "/", name);
}

std::string GetUniqueIdURL(std::string_view federatedID)
{
    return GameServer("getDeviceId?federatedID={}", federatedID);
}

std::string GetIDServerURL(std::string_view UDID, std::string_view cloudID)
{
    return GameServer("getVlmrId?deviceUID={}&platform=android&cloudID={}", UDID, cloudID);
}

std::string GetGameDBURL(int32_t version, std::string_view versionNumber, std::string_view platform)
{
    return GameServer("getGameDb?currentGameDbVersion={}&currentBuildNumber={}&platform={}", version, versionNumber,
                      platform);
}

std::string GetServerTimeURL()
{
    return GameServer("serverTime");
}

std::string GetSaveServerURL(std::string_view federatedID, std::string_view signature, bool ignoreSaveSlots)
{
    return GameServer("save?federatedID={}&signature={}&ignoreSaveSlots={}", federatedID, signature,
                      ignoreSaveSlots ? "True" : "False");
}

std::string GetDeleteSaveServerURL(std::string_view federatedID, std::string_view signature, uint32_t slotId,
                                   int64_t revision)
{
    return GameServer("save?federatedID={}&signature={}&slotId={}&revision={}", federatedID, signature, slotId,
                      revision);
}

std::string PostSaveServerURL()
{
    return GameServer("save");
}

std::string PostProgressionServerURL()
{
    return GameServer("progression");
}

std::string PostSaveProgressionURL()
{
    return PostProgressionServerURL();
}

std::string PostOverrideCloudURL()
{
    return GameServer("cloud");
}

std::string PostClaimEnergyURL()
{
    return GameServer("claimEnergy");
}

std::string GetReferralURL(std::string_view federatedID, std::string_view signature)
{
    return GameServer("referral?federatedID={}&signature={}", federatedID, signature);
}

std::string PostReferralURL()
{
    return GameServer("referral");
}

std::string ClaimRewardMessageURL()
{
    return GameServer("message");
}

std::string GetDLCURL(std::string_view version)
{
    return Address(settings().HALCYRA_DLC_URL, "?product={}&game_version={}&portal=Google",
                   settings().HALCYRA_PRODUCT_ID, version);
}

std::string GetMailboxURL(std::string_view token)
{
    return Messaging("get_messagebox&productid={}&nrvmobi_access_token={}", settings().HALCYRA_PRODUCT_ID, token);
}

std::string GetMessageURL(std::string_view token, std::string_view messageID)
{
    return Messaging("read_message&nrvmobi_access_token={}&messageid={}", token, messageID);
}

std::string DeleteMessageURL(std::string_view token, std::string_view messageID)
{
    return Messaging("delete_message&nrvmobi_access_token={}&messageid={}", token, messageID);
}

std::string GetPushNotifURL(std::string_view UDID, std::string_view version, std::string_view lang,
                            std::string_view timeZone, std::string_view platformParam)
{
    return Messaging("register&productid={}&deviceuid={}&appversion={}&lang={}&timezone={}",
                     settings().HALCYRA_PRODUCT_ID, UDID, version, lang, timeZone)
        .append(platformParam);
}

} // namespace Velmora::OnlineUtils
