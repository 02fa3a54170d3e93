#pragma once

#include "engine/core/Enum.h"
#include "engine/text/DateTime.h"

#include <algorithm>
#include <memory>

namespace Velmora {

struct Sprite;

enum class MessageCategory : int32_t {
    Simple,
    SimpleImage,
    EnergyGift,
    Support_WillNotFix,
    Support_Resolved,
    ReferralEnergyGift,
    HardCurrencyGift,
};
ENUM_NAMES(MessageCategory, Simple, SimpleImage, EnergyGift, Support_WillNotFix, Support_Resolved, ReferralEnergyGift,
           HardCurrencyGift)

// A message of the inbox, in the language of the moment at which it was fetched.
struct Message {
    static constexpr std::array s_REWARDED_CATEGORIES{MessageCategory::EnergyGift, MessageCategory::Support_WillNotFix,
                                                      MessageCategory::Support_Resolved,
                                                      MessageCategory::HardCurrencyGift};

    std::string id;
    MessageCategory category = MessageCategory::Simple;
    std::string title;
    bool unread = false;
    DateTime date;
    bool expired = false;

    // The body, which is known once isAvailable is set.
    bool isAvailable = false;
    std::string message;
    bool rewarded = false;
    uint32_t energyReward = 0;
    uint32_t hardCurrencyReward = 0;
    std::string imageUrl;
    std::string hyperlinkUrl;
    std::string hyperlinkDescription;
    bool redirection = false;
    std::string redirectionMenu;

    // The inbox screen sets these.
    std::shared_ptr<Sprite> image;
    bool claimed = false;

    // By its category, for a message whose body has not been read.
    static bool ContainsReward(const Message& message)
    {
        return std::ranges::count(s_REWARDED_CATEGORIES, message.category) > 0;
    }
};

} // namespace Velmora
