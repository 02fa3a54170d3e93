#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

// The vocabulary of tracking events. The game sends none.
namespace Velmora::QSUtils {

inline constexpr const char* ERROR_NO_NETWORK = "Disconnected";
inline constexpr const char* ERROR_SERVER = "Server_Unreachable";
inline constexpr const char* ERROR_INBOX = "Inbox";
inline constexpr const char* ERROR_FILE = "Corrupted_File";
inline constexpr const char* ERROR_STORE = "Store";
inline constexpr const char* ERROR_CLAIM_EPISODE = "Claim_Episode";
inline constexpr const char* ERROR_REWARDED_NOAD = "Rewarded_NoAd";
inline constexpr const char* ERROR_REWARDED_LOAD = "Rewarded_Load";
inline constexpr const char* ERROR_REWARDED_DISPLAY = "Rewarded_Display";
inline constexpr const char* ERROR_REWARDED_NOREWARD = "Rewarded_NoReward";
inline constexpr const char* ERROR_REWARDED_CLAIM = "Rewarded_Claim";
inline constexpr const char* ERROR_PURCHASE = "Purchase";
inline constexpr const char* ERROR_PURCHASE_CLAIM = "Purchase_Claim";

inline constexpr size_t COMMON_PARAM_COUNT = 16;
using Value = std::variant<bool, int64_t, std::string>;
using Commons = std::array<std::pair<std::string_view, Value>, COMMON_PARAM_COUNT>;

inline uint32_t currentBonusEnergySpentToday = 0;

// What every event carries. It also adds the whole seconds since the last call to the time played.
Commons GetQSCommons();
// Records the running episode's latest choice, if that is the furthest yet.
void SetQSMaximumChoice();

} // namespace Velmora::QSUtils
