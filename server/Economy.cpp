/*
 * Changes an account save in place by the rules of the GameDB, and leaves storing it to the
 * caller. RefillIfDue() opens a new calendar day with its reward unseen, and TakeDeviceChanges()
 * pays that reward once the device reports it seen. When both are due, the device's changes must
 * come first: after a refill, a report about the day before no longer counts.
 */
#include "server/Economy.h"

#include "player/records/GameDB.h"
#include "player/records/SaveGameDataType.h"

#include <algorithm>
#include <unordered_set>

namespace Velmora::Server::Economy {

namespace {

constexpr uint8_t CALENDAR_DAYS = 30;

// Day 1 is bit 0 and day 30 is bit 29; the clamp keeps the shift within that range.
int32_t BitOfToday(const SaveGameDataType& save)
{
    return 1 << (std::clamp<uint8_t>(save.rewardDay, 1, CALENDAR_DAYS) - 1);
}

void PayDailyReward(SaveGameDataType& save, const GameDB& rules)
{
    const auto bonus = std::ranges::find(rules.bonusDays, save.rewardDay, &BonusDay::day);
    if (bonus != rules.bonusDays.end())
        save.currentBonusEnergy += bonus->amount;
    if (save.boostedDays & BitOfToday(save))
        save.currentBonusEnergy += static_cast<uint32_t>(save.energyBoostAmount);
}

// The day moves on before its bit is set. From day 30 with 3 boosted days left, the page becomes
// day 1, the old marks are cleared, 2 days are left and bit 0 is set.
void TurnCalendarPage(SaveGameDataType& save)
{
    save.seenDaily = false;
    if (++save.rewardDay > CALENDAR_DAYS) {
        save.rewardDay = 1;
        save.boostedDays = 0;
    }
    if (save.remainingBoostedDays > 0) {
        --save.remainingBoostedDays;
        save.boostedDays |= BitOfToday(save);
    }
}

} // namespace

void StartAccount(SaveGameDataType& save, const GameDB& rules, int64_t now, int64_t refillPeriod)
{
    save.currentDailyEnergy = rules.maxDailyEnergy;
    save.currentBonusEnergy = rules.startEnergy;
    save.nextRefillTime = now + refillPeriod;
    save.rewardDay = 1;
    // The first day counts as seen, so no reward is paid before the first refill.
    save.seenDaily = true;
    save.saveCreationTimestamp = now;
}

void TakeDeviceChanges(SaveGameDataType& save, const SaveGameDataType& posted, const GameDB& rules)
{
    save.currentSlotSave = posted.currentSlotSave;
    save.timeZone = posted.timeZone;
    save.displayedPacks = posted.displayedPacks;
    save.settings = posted.settings;
    // Each list may be long: they are merged in one pass.
    std::unordered_set<std::string> held(save.unlockedSouvenirs.begin(), save.unlockedSouvenirs.end());
    for (const std::string& souvenir : posted.unlockedSouvenirs) {
        if (held.insert(souvenir).second)
            save.unlockedSouvenirs.push_back(souvenir);
    }

    // A post from before the last refill speaks of yesterday's reward.
    const bool isAboutToday = posted.nextRefillTime >= save.nextRefillTime;
    if (posted.seenDaily && isAboutToday && !save.seenDaily) {
        save.seenDaily = true;
        PayDailyReward(save, rules);
    }
}

void RefillIfDue(SaveGameDataType& save, const GameDB& rules, int64_t now, int64_t refillPeriod)
{
    if (now < save.nextRefillTime)
        return;
    // Keeps the time of day of the refill: due at 1000 with a period of 100, a call at 1250 gives
    // 1300.
    save.nextRefillTime += ((now - save.nextRefillTime) / refillPeriod + 1) * refillPeriod;
    save.currentDailyEnergy = rules.maxDailyEnergy;
    ++save.refillCount;
    TurnCalendarPage(save);
}

bool SpendEnergy(SaveGameDataType& save, uint32_t cost)
{
    // A cost of 5 with 3 daily and 4 bonus takes 3 and 2.
    const uint32_t fromDaily = std::min(cost, save.currentDailyEnergy);
    const uint32_t fromBonus = cost - fromDaily;
    if (fromBonus > save.currentBonusEnergy)
        return false;
    save.currentDailyEnergy -= fromDaily;
    save.currentBonusEnergy -= fromBonus;
    return true;
}

void StartBoost(SaveGameDataType& save, const DynamicOffer& offer)
{
    // Days add up over several boosts, while the newest amount replaces the earlier one.
    save.remainingBoostedDays += static_cast<int32_t>(offer.periodicBonusDuration);
    save.energyBoostAmount = static_cast<int32_t>(offer.periodicBonusAmount);
    save.boostedDays |= BitOfToday(save);
    save.lastBoostPack = offer.bundleId;
}

bool AddOnce(std::vector<std::string>& list, const std::string& entry)
{
    if (std::ranges::find(list, entry) != list.end())
        return false;
    list.push_back(entry);
    return true;
}

} // namespace Velmora::Server::Economy
