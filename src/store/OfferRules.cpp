// When an offer applies: its time windows, its expiry and its targeting conditions.

#include "store/DynamicStore2.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "online/OnlineManager.h"
#include "player/Player.h"
#include "player/Stats.h"

#include <algorithm>

namespace Velmora {
namespace {

// The rules below take zero as a time not known yet.
int64_t ServerTime()
{
    return OnlineManager::Instance().serverTime();
}

bool HasStarted(const DynamicOffer& offer)
{
    // Without a start date the offer is always open; with a start but no duration it stays open
    // from then on; with both it follows its window, so the answer is false again once that has
    // passed.
    if (offer.startDate <= 0)
        return true;
    if (offer.duration <= 0)
        return ServerTime() >= offer.startDate;
    return DynamicStore2::IsOfferTimely(ServerTime(), offer.startDate, offer.duration, offer.periodicity);
}

bool HasEnded(const DynamicOffer& offer)
{
    // An offer with an end date counts as ended while the server time is unknown, so it is not
    // shown on a guess.
    return offer.expirationDate > 0 && (ServerTime() <= 0 || ServerTime() > offer.expirationDate);
}

bool ExpiresAfterDisplay(const DynamicOffer& offer)
{
    // A window takes precedence: an offer with a duration does not expire by display, even if
    // expirationDuration is set.
    return offer.expirationDuration > 0 && offer.duration <= 0;
}

bool HasOutlived(const DynamicOffer& offer, int64_t displayDate)
{
    // Both sides are in milliseconds. With 3600000, an offer is still valid exactly one hour after
    // its display and gone a millisecond later.
    return Time::UnixMilliseconds() - displayDate > offer.expirationDuration;
}

bool HasExpiredSinceDisplay(const DynamicOffer& offer)
{
    if (!ExpiresAfterDisplay(offer))
        return false;
    const int64_t displayDate = DynamicStore2::getPackDisplayedDate(offer.bundleId);
    // An offer without a display date has not begun to run out.
    return displayDate > 0 && HasOutlived(offer, displayDate);
}

// One condition of an offer or of a message.
struct Targeting {
    // These are references to the caller's values, so a Targeting is to be used within the
    // expression that makes it, as both callers do.
    const CustomCondition& condition;
    const std::string& subject; // the product id or the message id
    const OfferList* list;      // that of the offer; null for a message
    const std::optional<std::string>& currencyCode;
    // Null when there is no save; each reader below has to allow for it.
    const SaveGameDataType* save = Player::Instance().save();

    // A name that this version does not know holds, so that the server can bring in new ones.
    bool Holds() const
    {
        const std::string& name = condition.condition;
        if (name == "EnergyRefillCount")
            return Number(Stats::refillCount());
        if (name == "OutOfEnergyCount")
            return Number(Stats::outOfEnergyCount());
        // For a message there is no list, so this condition falls through to the end and holds.
        // The same goes for OtherPackConsume.
        if (name == "PackConsume" && list)
            return Number(DynamicStore2::getPackConsumeCount(subject));
        // Compares the number of purchases, not a yes or no: "Greater" with "0" means a player who
        // has paid.
        if (name == "PayingUser")
            return Number(Stats::iapCount());
        if (name == "SideEpUnlockedCount")
            return Number(UnlockedEpisodeCount());
        if (name == "EpisodeProgression")
            return DynamicStore2::CheckProgression(condition, condition.value);
        // The result is compared with true, so "Equal" asks for an expired pack and "NotEqual" for
        // one that is not.
        if (name == "PackExpired")
            return DynamicStore2::CheckCondition(condition, true, DynamicStore2::IsExpired(offers(), condition.value));
        if (name == "OtherPackConsume" && list)
            return DynamicStore2::CheckCondition(condition, true, DynamicStore2::IsConsumed(save, condition.value));
        // Fails as long as no currency is known.
        if (name == "CurrencyCode")
            return currencyCode && DynamicStore2::CheckCondition(condition, *currencyCode, condition.value);
        if (name == "TimeSinceSaveCreation")
            return creationTime() != 0 && Number(ServerTime() - creationTime());
        if (name == "TimeWithoutSCPurchase")
            return TimeSince(&Statistics::lastSCPurchaseTimestamp);
        if (name == "TimeWithoutHCPurchase")
            return TimeSince(&Statistics::lastHCPurchaseTimestamp);
        if (name == "TimeWithoutSideEpPurchase")
            return TimeSince(&Statistics::lastSideEpPurchaseTimestamp);
        if (name == "RefillsWithoutSCPurchase")
            return RefillsSince(&Statistics::lastSCPurchaseRefillstamp);
        if (name == "RefillsWithoutHCPurchase")
            return RefillsSince(&Statistics::lastHCPurchaseRefillstamp);
        if (name == "RefillsWithoutSideEpPurchase")
            return RefillsSince(&Statistics::lastSideEpPurchaseRefillstamp);
        return true;
    }

    template <class Integer>
    bool Number(Integer actual) const
    {
        // The text is read as the type of the actual number, with blanks around it allowed. A
        // value that cannot be read makes the condition fail, and with it the whole offer or
        // message.
        if (const auto reference = Strings::Parse<Integer>(Strings::Trim(condition.value)))
            return DynamicStore2::CheckCondition(condition, actual, *reference);
        Log::Warning("The {} {} is left out: \"{}\" is no value for {}.", list ? "offer" : "message", subject,
                     condition.value, condition.condition);
        return false;
    }

    // A message has no list of its own, so PackExpired looks through all offers.
    const OfferList& offers() const { return list ? *list : DynamicStore2::Instance().GetAllOffers(); }
    int64_t creationTime() const { return save ? save->saveCreationTimestamp : 0; }
    const Statistics* statistics() const { return save && save->statistics ? &*save->statistics : nullptr; }

    // With no such purchase, the time counts from the making of the save.
    bool TimeSince(int64_t Statistics::*purchaseTime) const
    {
        const int64_t purchase = statistics() ? statistics()->*purchaseTime : 0;
        // With a save made at 1000 and no purchase, server time 1600 gives 600; after a purchase
        // at 1500 it gives 100. If the server time or both stamps are missing, the condition
        // fails.
        const int64_t since = purchase != 0 ? purchase : creationTime();
        return ServerTime() != 0 && since != 0 && Number(ServerTime() - since);
    }

    bool RefillsSince(int32_t Statistics::*refillsAtPurchase) const
    {
        // Statistics exist only with a save, so testing them first also guards save. With 12
        // refills now and 9 at the purchase, 3 is compared.
        return statistics() && Number(save->refillCount - statistics()->*refillsAtPurchase);
    }

    int32_t UnlockedEpisodeCount() const
    {
        if (!save)
            return 0;
        // The cast gives Number a plain int32_t to parse the condition's value as.
        return static_cast<int32_t>(
            std::ranges::count(save->unlockedItems, std::string(Item::SPECIAL_EPISODE), &Item::type));
    }
};

} // namespace

bool DynamicStore2::Applies(const DynamicOffer& offer, const OfferList& list) const
{
    Player::GenerateInstance(); // it installs the delegates
    // Dates come first: an offer outside its time is dropped before its conditions are looked at.
    if (!HasStarted(offer) || HasEnded(offer) || HasExpiredSinceDisplay(offer))
        return false;
    // The delegate can only hold a bonus back; while none is set, the bonus passes.
    if (offer.periodicBonus && isPeriodicOfferAvailable && !isPeriodicOfferAvailable())
        return false;
    // A one-time offer is gone after it has been consumed once.
    if (offer.offerType == DynamicOffer::ONE_TIME_OFFER && getPackConsumeCount(offer.bundleId) > 0)
        return false;
    // Every condition must hold, and an offer without conditions passes.
    return std::ranges::all_of(offer.customConditions, [&](const CustomCondition& condition) {
        return Targeting{condition, offer.bundleId, &list, m_CurrencyCode}.Holds();
    });
}

bool DynamicStore2::IsMessageTargeted(const std::string& messageId,
                                      const std::vector<CustomCondition>& conditions) const
{
    // A message has no dates or expiry here; its conditions alone decide. The null list marks it
    // as a message.
    return std::ranges::all_of(conditions, [&](const CustomCondition& condition) {
        return Targeting{condition, messageId, nullptr, m_CurrencyCode}.Holds();
    });
}

bool DynamicStore2::CheckOrder(const CustomCondition& condition, int order)
{
    // A negative order means that the actual value is below the reference. An unknown word fails
    // in all three cases, unlike an unknown condition name, which holds.
    const std::string& word = condition.check;
    if (order < 0)
        return word == "Lesser" || word == "LesserOrEqual" || word == "NotEqual";
    if (order > 0)
        return word == "Greater" || word == "GreaterOrEqual" || word == "NotEqual";
    return word == "Equal" || word == "LesserOrEqual" || word == "GreaterOrEqual";
}

int DynamicStore2::Compare(const std::string& a, const std::string& b)
{
    // Text is ordered by the rules of the current culture, not by its bytes.
    return Culture::Current().Compare(a, b);
}

bool DynamicStore2::CheckProgression(const CustomCondition& condition, const std::string& reference)
{
    // Both ids are turned into numbers first, so seasons and episodes are not compared as text.
    return CheckCondition(condition, ParseProgression(Stats::maximumProgression()), ParseProgression(reference));
}

DynamicStore2::Progression DynamicStore2::ParseProgression(const std::string& episodeId)
{
    constexpr std::string_view FORM = "S00E00";
    // The length is tested first, so the indexes and substr below stay in range. "S02E13" gives
    // season 2, episode 13; anything after the sixth character is ignored.
    if (episodeId.size() < FORM.size() || episodeId[0] != 'S' || episodeId[3] != 'E')
        return {};
    const auto season = Strings::Parse<uint8_t>(episodeId.substr(1, 2));
    const auto episode = Strings::Parse<uint8_t>(episodeId.substr(4, 2));
    // If either number cannot be read, the result is the same default as for a wrong form.
    return season && episode ? Progression{*season, *episode} : Progression();
}

int32_t DynamicStore2::GetPeriodId(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity)
{
    constexpr int32_t OUTSIDE = -1;
    if (serverTime < startTime)
        return OUTSIDE;
    const int64_t elapsed = serverTime - startTime;
    // Both ends of a window belong to it. With start 1000, duration 100 and periodicity 500, times
    // 1000 to 1100 are period 0, 1101 is outside, and 1500 to 1600 are period 1. This first window
    // needs no periodicity.
    if (elapsed <= duration)
        return 0;
    // Testing the periodicity first also keeps the remainder from dividing by zero.
    if (periodicity <= 0 || elapsed % periodicity > duration)
        return OUTSIDE;
    return static_cast<int32_t>(elapsed / periodicity);
}

bool DynamicStore2::IsOfferTimely(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity)
{
    return GetPeriodId(serverTime, startTime, duration, periodicity) >= 0;
}

bool DynamicStore2::IsExpired(const OfferList& offers, const std::string& productId)
{
    // The copy holds pointers, so erasing from it leaves the store's list alone.
    OfferList matches = offers;
    std::erase_if(matches, [&](const OfferPtr& offer) { return !offer->available || offer->bundleId != productId; });
    // Just one available offer may carry the id, and it must have some expiry; otherwise the
    // answer is false. The size is tested first, so matches[0] exists when it is read.
    if (matches.size() != 1 || (matches[0]->expirationDuration <= 0 && matches[0]->expirationDate <= 0)) {
        Log::Error("Error during expiration check custom condition.");
        return false;
    }

    const DynamicOffer& offer = *matches[0];
    // A passed end date settles it, whatever the display date says.
    if (HasEnded(offer))
        return true;
    if (!ExpiresAfterDisplay(offer))
        return false;
    const int64_t displayDate = getPackDisplayedDate(productId);
    return displayDate < 0 || HasOutlived(offer, displayDate);
}

bool DynamicStore2::IsConsumed(const SaveGameDataType* save, const std::string& productId)
{
    if (!save) {
        Log::Error("Error during purchase check custom condition.");
        return false;
    }
    // An entry alone is not enough: a pack listed with a count of 0 is not consumed.
    return std::ranges::any_of(save->consumedPacks,
                               [&](const ConsumedPack& pack) { return pack.id == productId && pack.count > 0; });
}

} // namespace Velmora
