#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The addresses of the game's services. Every value that goes into a query is percent-encoded.
namespace Velmora::OnlineUtils {

// Where the services are deployed. By default that is a velmora-server on this machine.
struct Settings {
    std::string VLMR_SERVER_URL = "http://127.0.0.1:8730/";    // The game server; ends with "/".
    std::string HALCYRA_SERVER_URL = "http://127.0.0.1:8730/"; // The player-messaging service; ends with "/".
    std::string HALCYRA_DLC_URL = "http://127.0.0.1:8730/check_dlc.php";
    uint32_t HALCYRA_PRODUCT_ID = 1;
};

Settings& settings();

// Points all the addresses at one server.
void UseServer(std::string_view baseUrl);

// Puts a "/" between the two unless the base ends with one.
std::string JoinURL(std::string_view baseUrl, std::string_view name);

std::string GetUniqueIdURL(std::string_view federatedID);
std::string GetIDServerURL(std::string_view UDID, std::string_view cloudID);
std::string GetGameDBURL(int32_t version, std::string_view versionNumber, std::string_view platform);
std::string GetServerTimeURL();
std::string GetSaveServerURL(std::string_view federatedID, std::string_view signature, bool ignoreSaveSlots);
// The revision is the one of the slot that the device deletes.
std::string GetDeleteSaveServerURL(std::string_view federatedID, std::string_view signature, uint32_t slotId,
                                   int64_t revision);
std::string PostSaveServerURL();
std::string PostProgressionServerURL();
std::string PostSaveProgressionURL();
std::string PostOverrideCloudURL();
std::string PostClaimEnergyURL();
std::string GetReferralURL(std::string_view federatedID, std::string_view signature);
std::string PostReferralURL();
std::string ClaimRewardMessageURL();
std::string GetDLCURL(std::string_view version);

std::string GetMailboxURL(std::string_view token);
std::string GetMessageURL(std::string_view token, std::string_view messageID);
std::string DeleteMessageURL(std::string_view token, std::string_view messageID);

// platformParam is a finished piece of query, such as "&gcm_regid=abc".
std::string GetPushNotifURL(std::string_view UDID, std::string_view version, std::string_view lang,
                            std::string_view timeZone, std::string_view platformParam);

} // namespace Velmora::OnlineUtils
