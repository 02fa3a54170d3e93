/*
 * Turns a claim into changes of the player's save. Grant picks the rule for the claim type, and
 * each rule first finds out whether the claim was granted before, either from a list or flag in
 * the save or from a key in the account's grants. Only a first claim adds gems, energy or items.
 * The save is changed in memory alone, so the caller has to store it afterwards, in the same
 * transaction as the grants. A refusal is thrown and may come after a grant was written, so it has
 * to roll that transaction back.
 */
#include "server/Claim.h"

#include "server/Account.h"
#include "server/Catalogue.h"
#include "server/Economy.h"
#include "server/InboxService.h"
#include "server/Refusal.h"

#include <algorithm>
#include <tuple>

namespace Velmora::Server {

// m_Save refers to the account's own save, so the account must outlive the claim.
Claim::Claim(Account& account, const Catalogue& catalogue, int64_t now)
    : m_Account(account), m_Save(account.save), m_Catalogue(catalogue), m_Now(now)
{
}

void Claim::Grant(ClaimType type, const std::string& id, const PostClaimEnergyExtraData& extra)
{
    switch (type) {
    case ClaimType::EndEpisode: return GrantEpisodeReward(id);
    case ClaimType::Souvenir: return GrantSouvenirReward(id);
    case ClaimType::Inbox: return GrantGift(id);
    case ClaimType::StartHard: return GrantStartGems();
    case ClaimType::FreePack: return GrantFreePack();
    case ClaimType::ItemPurchase: return SellForGems(m_Catalogue.Offer(id));
    case ClaimType::InApp:
    case ClaimType::OneTimeOffer:
    case ClaimType::XDayBoost:
        // A declined offer needs no transaction id, and is not checked for being paid, free or
        // available.
        if (extra.decline)
            return Decline(m_Catalogue.Offer(id));
        return GrantPaidOffer(m_Catalogue.Offer(id), extra.transactionId);
    case ClaimType::InAppFree:
    case ClaimType::OneTimeOfferFree:
        if (extra.decline)
            return Decline(m_Catalogue.Offer(id));
        return GrantFreeOffer(m_Catalogue.Offer(id));
    case ClaimType::Referral:
    case ClaimType::MopubRewardedVideo:
    case ClaimType::ReferralRevised: throw Refusal("This server grants no claim of that type.");
    }
}

void Claim::GrantEpisodeReward(const std::string& claimId)
{
    // The id reads "2_S01E03_sp": the slot, then the episode.
    constexpr size_t PREFIX_LENGTH = 2;
    constexpr std::string_view SUFFIX = "_sp";
    // The length is checked first, so that the index and the substr below stay in range and at
    // least one character is left for the episode.
    Require(claimId.size() > PREFIX_LENGTH + SUFFIX.size() && claimId[1] == '_' && claimId.ends_with(SUFFIX),
            "The claim id names no slot and episode.");
    // The digit '2' becomes 2. Other characters become numbers as well, and a null list is what
    // refuses them.
    std::vector<std::string>* rewards = m_Save.RewardsOfSlot(static_cast<uint32_t>(claimId[0] - '0'));
    if (!rewards)
        throw Refusal("There is no such slot.");
    // "2_S01E03_sp" has 11 characters; less 2 in front and 3 behind, the 6 of "S01E03" remain.
    const EpisodeInfo& episode =
        m_Catalogue.Episode(claimId.substr(PREFIX_LENGTH, claimId.size() - PREFIX_LENGTH - SUFFIX.size()));

    // The list belongs to the slot, so the same episode pays once in each slot.
    if (!Economy::AddOnce(*rewards, episode.ToString()))
        return;
    m_Save.currentHardCurrency += m_Catalogue.gameDb().endEpisodeReward;
    // std::tie holds references, so the assignment below writes into the save. Seasons are
    // compared before episodes: season 2 episode 1 is further than season 1 episode 9. Side
    // episodes do not count.
    auto furthest = std::tie(m_Save.maxCompletedSeason, m_Save.maxCompletedEpisode);
    if (const auto completed = std::tie(episode.season, episode.episode); !episode.sideEpisode && furthest < completed)
        furthest = completed;
}

void Claim::GrantSouvenirReward(const std::string& episodeId)
{
    // This list belongs to the whole save, so a souvenir pays once whatever the slot.
    if (Economy::AddOnce(m_Save.claimedSouvenirs, m_Catalogue.Episode(episodeId).ToString()))
        m_Save.currentHardCurrency += m_Catalogue.gameDb().claimAmount;
}

void Claim::GrantGift(const std::string& messageId)
{
    constexpr const char* NO_SUCH_MESSAGE = "There is no such message.";
    const AuthoredMessage* message = m_Catalogue.FindMessage(messageId);
    if (!message)
        throw Refusal(NO_SUCH_MESSAGE);
    // This comes before the look into the box, so that a repeated claim still succeeds once its
    // letter has been deleted.
    if (!m_Account.GrantOnce("message:" + messageId))
        return;
    // Only a letter in the box pays: not one that was never delivered, nor one deleted, as expired or read, while the
    // player still had it open. The refusal undoes the grant above.
    Require(InboxService::IsInBox(m_Account, messageId), NO_SUCH_MESSAGE);
    m_Save.currentBonusEnergy += message->body.energy_gift;
    m_Save.currentHardCurrency += message->body.hard_currency_gift;
}

void Claim::GrantStartGems()
{
    // The exchange sets the flag and gives its old value, so the gems are added only the first
    // time.
    if (!std::exchange(m_Save.hasReceivedHard, true))
        m_Save.currentHardCurrency += m_Catalogue.gameDb().startHC;
}

void Claim::GrantFreePack()
{
    // The refill time is part of the key, which allows one pack until that time changes.
    if (m_Account.GrantOnce(fmt::format("free-pack:{}", m_Save.nextRefillTime)))
        m_Save.currentBonusEnergy += m_Catalogue.gameDb().freePackReward;
}

void Claim::SellForGems(const DynamicOffer& offer)
{
    const auto isTheItem = [&](const Item& item) {
        return item.type == Item::SPECIAL_EPISODE && item.id == offer.rewardID;
    };
    // Ownership is checked before price, availability and balance. A repeated purchase then
    // succeeds even if the first one took the last gems or the offer has since been withdrawn.
    if (std::ranges::any_of(m_Save.unlockedItems, isTheItem))
        return;

    const uint32_t price = m_Catalogue.GemPrice(offer.bundleId);
    Require(offer.available && !offer.rewardID.empty(), "That is not for sale.");
    // Checked before the subtraction, so the balance cannot fall below zero.
    Require(m_Save.currentHardCurrency >= price, "There are not enough gems.");
    m_Save.currentHardCurrency -= price;
    m_Save.unlockedItems.push_back({.type = Item::SPECIAL_EPISODE, .id = offer.rewardID, .count = 1});

    Statistics& statistics = m_Save.statistics.value();
    statistics.lastSideEpPurchaseTimestamp = m_Now;
    statistics.lastSideEpPurchaseRefillstamp = m_Save.refillCount;
}

void Claim::GrantPaidOffer(const DynamicOffer& offer, const std::string& transactionId)
{
    Require(offer.isPurchase, "That offer is not sold for money.");
    Require(!transactionId.empty(), "A paid claim needs its transaction id.");
    // The key is the transaction id without the offer, so one payment cannot be used for a second
    // offer.
    if (!m_Account.GrantTransaction(transactionId))
        return;
    HandOver(offer);

    m_Save.lastPurchaseTimestamp = m_Now;
    Statistics& statistics = m_Save.statistics.value();
    // An offer with both energy and gems sets both pairs of stamps.
    if (offer.energy > 0 || offer.periodicBonus) {
        statistics.lastSCPurchaseTimestamp = m_Now;
        statistics.lastSCPurchaseRefillstamp = m_Save.refillCount;
    }
    if (offer.hardCurrency > 0) {
        statistics.lastHCPurchaseTimestamp = m_Now;
        statistics.lastHCPurchaseRefillstamp = m_Save.refillCount;
    }
}

void Claim::GrantFreeOffer(const DynamicOffer& offer)
{
    Require(offer.available && !offer.isPurchase, "That offer is not free.");
    if (UseOccasion(offer))
        HandOver(offer);
}

// Declining uses up the occasion, so a free offer cannot be taken later on the same one. A paid
// claim does not ask UseOccasion and is still granted.
void Claim::Decline(const DynamicOffer& offer)
{
    if (UseOccasion(offer))
        MarkConsumed(offer);
}

bool Claim::UseOccasion(const DynamicOffer& offer)
{
    // A one-time offer has a single occasion, a repeating one has one each window, and any other one each refill.
    int64_t occasion = m_Save.nextRefillTime;
    // The division drops the remainder and so numbers the windows: with a start of 5000 and a
    // periodicity of 1000, a now of 7500 is in window 2, and window 3 begins at 8000.
    if (offer.offerType == DynamicOffer::ONE_TIME_OFFER)
        occasion = 0;
    else if (offer.periodicity > 0)
        occasion = (m_Now - offer.startDate) / offer.periodicity;
    return m_Account.GrantOnce(fmt::format("offer:{}:{}", occasion, offer.bundleId));
}

void Claim::HandOver(const DynamicOffer& offer)
{
    m_Save.currentBonusEnergy += offer.energy;
    m_Save.currentHardCurrency += offer.hardCurrency;
    if (offer.periodicBonus)
        Economy::StartBoost(m_Save, offer);
    MarkConsumed(offer);
}

void Claim::MarkConsumed(const DynamicOffer& offer)
{
    // Declined offers are counted here as well as those handed over.
    auto& packs = m_Save.consumedPacks;
    auto pack = std::ranges::find(packs, offer.bundleId, &ConsumedPack::id);
    // The iterator is taken from insert, because the old end does not point at the new entry.
    if (pack == packs.end())
        pack = packs.insert(packs.end(), {.id = offer.bundleId});
    ++pack->count;
    pack->timestamp = m_Now;
}

} // namespace Velmora::Server
