#pragma once

#include "engine/core/Record.h"
#include "online/records/ZEMLiveLocalizedText.h"
#include "store/records/CustomCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

// A server-driven offer. Dates and durations are in milliseconds; 0 or less means no such limit.
struct DynamicOffer {
    static constexpr const char* ONE_TIME_OFFER = "OneTimeOffer";

    std::string offerType; // An offer of the type ONE_TIME_OFFER disappears once it is consumed.
    bool available = false;
    std::string bundleId;           // The product id.
    std::string discountedBundleId; // The product whose price is shown struck through.
    uint32_t currencyPercentageBonus = 0;
    uint32_t energy = 0;
    uint32_t hardCurrency = 0;
    std::string rewardID; // The side episode that the offer unlocks.
    bool periodicBonus = false;
    uint32_t periodicBonusAmount = 0;
    uint32_t periodicBonusDuration = 0; // Boosted days after the day of the purchase.
    int64_t startDate = 0;
    bool hasExpiration = false;
    int64_t expirationDate = 0;
    int64_t expirationDuration = 0; // Counted from the first display.
    int32_t priority = 0;
    std::vector<CustomCondition> customConditions;
    bool isPurchase = false; // Costs money; otherwise a claim grants it.
    float price = 0;
    std::string currencyCode;
    bool showDiscount = false;
    bool showFX = false;
    int32_t order = 0;       // The slot inside the container.
    std::string container;   // The name of a StoreUtils::StoreID.
    int64_t periodicity = 0; // From the start of one window to the start of the next.
    int64_t duration = 0;    // Of each window.
    std::vector<ZEMLiveLocalizedText> title;
    std::vector<ZEMLiveLocalizedText> validationButton;
    std::string logo; // The name of a PopupIcons value.
    std::vector<ZEMLiveLocalizedText> content;
    std::vector<ZEMLiveLocalizedText> cancelButton;
    bool hasPicture = false;
    bool hasIcon = false;
    bool hideCancelButton = false;
    std::string buttonType;
    bool border = false;
    std::string redirection;

    RECORD(offerType, available, bundleId, discountedBundleId, currencyPercentageBonus, energy, hardCurrency, rewardID,
           periodicBonus, periodicBonusAmount, periodicBonusDuration, startDate, hasExpiration, expirationDate,
           expirationDuration, priority, customConditions, isPurchase, price, currencyCode, showDiscount, showFX, order,
           container, periodicity, duration, title, validationButton, logo, content, cancelButton, hasPicture, hasIcon,
           hideCancelButton, buttonType, border, redirection)
};

// An offer within its game database, which this keeps alive.
using OfferPtr = std::shared_ptr<DynamicOffer>;
using OfferList = std::vector<OfferPtr>;

} // namespace Velmora
