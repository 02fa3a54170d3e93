/*
 * Plays claims, daily refills and the reward calendar through the Player against a test server,
 * and checks what both sides hold afterwards. The fixture loads a player before each test; its
 * helpers send a claim and wait for the outcome, pass whole days, or collect the daily reward and
 * measure what the server added. Faults and prepared answers are laid in before the step that
 * should meet them, and the list of requests is emptied first where a test looks at what comes
 * next. A claim without an answer fails after 20 seconds, so tests that lose answers have to let
 * that time pass.
 */
#include "tests/support/ServicesTest.h"

#include "engine/device/Preferences.h"
#include "online/OnlineManager.h"
#include "player/Player.h"
#include "player/Stats.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Extra = PostClaimEnergyExtraData;

class Economy : public ServicesTest {
protected:
    Economy() { LoadPlayer(); }

    // What the caller is told, as text.
    std::string Claim(ClaimType type, const std::string& id, std::optional<Extra> extra = {})
    {
        // Both callbacks write a text that is not empty, so an empty outcome means that no answer
        // has come yet.
        std::string outcome;
        m_Player.Claim(
            type, id, extra, [&](const std::string& granted, int32_t) { outcome = "granted " + granted; },
            [&](const std::string& error, int32_t code) { outcome = fmt::format("{} {}", code, error); }, nullptr);
        EXPECT_TRUE(RunUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    // DAY is in milliseconds while the clock takes seconds. Several days are passed in a single
    // jump, not one after the other.
    void PassDays(int days)
    {
        m_Clock->Advance(days * (DAY / 1000.0));
        Settle();
    }

    // Measured on the server's save, so a reward that only the device knows of counts as 0.
    uint32_t StampCalendar()
    {
        const uint32_t before = ServerSave().save.currentBonusEnergy;
        m_Player.ClaimDailyReward();
        Settle();
        return ServerSave().save.currentBonusEnergy - before;
    }

    Player& m_Player = Player::Instance();
};

TEST_F(Economy, EachClaimIsGrantedOnceThoughItsFirstAnswerIsLost)
{
    // The outcome is the id given to the success callback: the transaction id for a paid pack,
    // slot and episode for a finished episode. The order matters to the purchase of regatta: the
    // rows above it bring 20 + 5 + 5 + 5 + 7 + 9 = 51 gems, of which it takes 15.
    const struct {
        ClaimType type;
        const char* id;
        std::optional<Extra> extra;
        const char* outcome;
        int energy;
        int gems;
    } claims[] = {
        {ClaimType::StartHard, "S01E01", {}, "S01E01", 0, 20},
        {ClaimType::EndEpisode, "S01E02", {}, "1_S01E02_sp", 0, 5},
        {ClaimType::EndEpisode, "S01E01", {}, "1_S01E01_sp", 0, 5},
        {ClaimType::EndEpisode, "Regatta", {}, "1_Regatta_sp", 0, 5},
        {ClaimType::Souvenir, "S01E01", {}, "S01E01", 0, 7},
        {ClaimType::Inbox, "a gift", {}, "a gift", 8, 9},
        {ClaimType::FreePack, "static.freepack", {}, "static.freepack", 3, 0},
        {ClaimType::ItemPurchase, "regatta", {}, "regatta", 0, -15},
        {ClaimType::InApp, "energy", Extra{.transactionId = "t1"}, "t1", 30, 0},
        {ClaimType::InApp, "energy", Extra{.transactionId = "t2"}, "t2", 30, 0},
        {ClaimType::InApp, "gems", Extra{.transactionId = "t3"}, "t3", 0, 40},
        {ClaimType::XDayBoost, "boost", Extra{.transactionId = "t4"}, "t4", 10, 0},
        {ClaimType::InAppFree, "gift", {}, "gift", 2, 0},
        {ClaimType::OneTimeOfferFree, "oncefree", {}, "oncefree", 6, 0},
        {ClaimType::OneTimeOffer, "once", Extra{.decline = true}, "once", 0, 0},
    };
    OnlineManager::Instance().GetInboxFromServer({}, {}); // Which delivers the gift.
    Settle();
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.outcome);
        const uint32_t energy = m_Player.currentBonusEnergy() + claim.energy;
        // A negative change wraps round in the unsigned sum and still comes out right: 51 and -15
        // give 36. Both expected values are taken before the first try, so a claim granted on both
        // tries would show.
        const uint32_t gems = m_Player.currentGems() + claim.gems;
        // The server carries out the claim but its answer is lost, so the second try has to be
        // recognised as the same claim and still be told that it was granted.
        m_Web->AddFault("/claimEnergy", FaultMode::Lose);
        EXPECT_THAT(Claim(claim.type, claim.id, claim.extra), StartsWith("-1 Time out after 20.0"));
        EXPECT_EQ(Claim(claim.type, claim.id, claim.extra), std::string("granted ") + claim.outcome);
        EXPECT_EQ(m_Player.currentBonusEnergy(), energy);
        EXPECT_EQ(m_Player.currentGems(), gems);
    }

    const SaveGameDataType& save = *m_Player.save();
    // S01E02 was claimed before S01E01, so finishing an earlier episode does not lower the
    // maximum.
    EXPECT_EQ(std::pair(save.maxCompletedSeason, save.maxCompletedEpisode), std::pair(1u, 2u));
    EXPECT_EQ(ToJson(save.unlockedItems), R"([{"type":"SpecialEpisode","id":"Regatta","count":1}])");
    EXPECT_LT(save.statistics->lastSideEpPurchaseTimestamp, save.statistics->lastHCPurchaseTimestamp);
    EXPECT_LT(save.statistics->lastHCPurchaseTimestamp, save.statistics->lastSCPurchaseTimestamp);
    // Four posts with two transaction ids count as two packs. The declined offer counts as
    // consumed too, though it brought nothing.
    EXPECT_EQ(m_Player.GetPackConsumeCount("energy"), 2);
    EXPECT_EQ(m_Player.GetPackConsumeCount("once"), 1);
    EXPECT_TRUE(m_Player.IsEpisodeClaimed("S01E01"));

    const auto requests = TakeRequests("/claimEnergy");
    const OnlineManager& online = OnlineManager::Instance();
    // The extra data is JSON held as a string within the JSON, hence the escaped quotes. The
    // device id is in it although the claim above only set the decline.
    EXPECT_EQ(requests.back().body,
              fmt::format(R"({{"federatedID":"{}","signature":"{}","id":"once","platform":"Android",)"
                          R"("buildNumber":"1.0.0","type":"OneTimeOffer",)"
                          R"("extraData":"{{\"deviceId\":\"{}\",\"decline\":true}}"}})",
                          online.federatedID(), online.GetToken(), Stats::udid()));

    // Another slot has its own episode rewards, and a new day its own free packs, but no second one-time offer.
    m_Player.SwitchSlot(3, nullptr, nullptr);
    PassDays(1);
    EXPECT_FALSE(m_Player.IsEpisodeClaimed("S01E01"));
    // Read after the day has passed, so that what the refill changed is not taken for a reward. Of
    // the three claims the packs of 3 and 2 are paid, and the 6 of the one-time offer are not.
    const uint32_t energy = m_Player.currentBonusEnergy();
    Claim(ClaimType::FreePack, "static.freepack");
    Claim(ClaimType::InAppFree, "gift");
    Claim(ClaimType::OneTimeOfferFree, "oncefree");
    EXPECT_EQ(m_Player.currentBonusEnergy(), energy + 3 + 2);
}

TEST_F(Economy, ClaimsThatAreNotDueAreRefused)
{
    const std::string before = ToJson(ServerSave());
    EXPECT_EQ(Claim(ClaimType::InAppFree, "energy"), "400 That offer is not free.");
    EXPECT_EQ(Claim(ClaimType::InApp, "energy"), "400 A paid claim needs its transaction id.");
    EXPECT_EQ(Claim(ClaimType::ItemPurchase, "dear"), "400 There are not enough gems.");
    EXPECT_EQ(Claim(ClaimType::EndEpisode, "S07E07"), "400 There is no such episode.");
    EXPECT_EQ(Claim(ClaimType::Inbox, "made up"), "400 There is no such message.");
    EXPECT_EQ(ToJson(ServerSave()), before);
}

TEST_F(Economy, AnUnusableClaimAnswerAppliesNothing)
{
    // The last answer reports an error and yet carries a save with 9 gems: the error decides, and
    // the gems stay at 0.
    const std::pair<const char*, const char*> answers[] = {
        {"<html>", "-2 Response null from ClaimEnergy"},
        {R"({"success":true})", "-2 Claim call returned an empty save"},
        {R"({"success":true,"error":"no","error_code":7,"save":{"timestamp":1,"currentHardCurrency":9}})", "7 no"},
    };
    for (const auto& [answer, outcome] : answers) {
        m_Web->AnswerWith("/claimEnergy", {.status = 200, .body = answer});
        EXPECT_EQ(Claim(ClaimType::StartHard, ""), outcome);
        EXPECT_EQ(m_Player.currentGems(), 0u);
    }
}

TEST_F(Economy, TheCountdownEndsInARefillAndStartsAgain)
{
    m_Player.PostProgression(SlotAt(1), true, "", nullptr, nullptr);
    Preferences::SetInt("AlreadyOutOfEnergyAtThisSession", 1);
    // Five seconds before the day is over; three more seconds leave about 2000 ms on the
    // countdown.
    m_Clock->Advance(DAY / 1000.0 - 5);
    RunSeconds(3);
    EXPECT_EQ(m_Player.currentDailyEnergy(), 1u);
    EXPECT_NEAR(m_Player.energyUtils().remainingTime(), 2000, 1000);

    m_Web->TakeRequests();
    RunSeconds(4);
    EXPECT_THAT(TakeRequests("/save").at(0).body, testing::EndsWith(R"("additionalLog":"refill"})"));
    EXPECT_EQ(m_Player.currentDailyEnergy(), 2u);
    EXPECT_EQ(Stats::refillCount(), 1);
    EXPECT_TRUE(m_Player.isDailyRewardDue());
    EXPECT_FALSE(Preferences::HasKey("AlreadyOutOfEnergyAtThisSession"));
    EXPECT_NEAR(m_Player.energyUtils().remainingTime(), DAY, 5000);

    // Days away do not add up: ten days bring one refill, from 1 to 2, and the countdown starts
    // again with a full day.
    PassDays(10);
    EXPECT_EQ(Stats::refillCount(), 2);
    EXPECT_NEAR(m_Player.energyUtils().remainingTime(), DAY, 5000);
}

TEST_F(Economy, AnyPostOfTheSaveMayBringTheRefillButItsOtherAnswersAreNotTaken)
{
    RunSeconds(12);
    SaveCallResult answer = ServerSave();
    answer.save.currentBonusEnergy = 9;
    // Setting a display date is just a way to have the save posted. The answer always offers 9
    // bonus energy, so the player's energy tells whether it was taken.
    const auto postWith = [&](int64_t nextRefillTime) {
        answer.save.nextRefillTime = nextRefillTime;
        m_Web->AnswerWith("/save", {.status = 200, .body = ToJson(answer)});
        m_Player.SetPackDisplayedDate("offer", 5);
        Settle();
    };
    const int64_t nextRefill = answer.save.nextRefillTime;

    // A next refill that is earlier than the known one, or the same, makes the answer old news,
    // and the energy stays at 1. Only a later one marks a refill, and then the answer's save is
    // taken over.
    postWith(nextRefill - DAY);
    postWith(nextRefill);
    EXPECT_EQ(m_Player.currentBonusEnergy(), 1u);

    Preferences::SetInt("AlreadyOutOfEnergyAtThisSession", 1);
    postWith(nextRefill + DAY);
    EXPECT_EQ(m_Player.currentBonusEnergy(), 9u);
    EXPECT_FALSE(Preferences::HasKey("AlreadyOutOfEnergyAtThisSession"));
    RunSeconds(12);
    EXPECT_NEAR(m_Player.energyUtils().remainingTime(), 2 * DAY, 60'000);
}

TEST_F(Economy, ADisplayDateIsReadFromItsFirstEntryAndRemovedWithoutAPost)
{
    // A second date for the same pack is added behind the first and does not replace it. Reading
    // gives 5, and removing drops just that entry, so 6 comes to light.
    m_Player.SetPackDisplayedDate("offer", 5);
    m_Player.SetPackDisplayedDate("offer", 6);
    m_Player.SetPackDisplayedDate("other", 7);
    Settle();
    EXPECT_EQ(m_Player.GetPackDisplayedDate("offer"), 5);

    m_Web->TakeRequests();
    m_Player.RemovePackDisplayedDate("unknown");
    m_Player.RemovePackDisplayedDate("offer");
    RunSeconds(1);
    EXPECT_THAT(TakeRequests("/save"), IsEmpty());
    EXPECT_EQ(m_Player.GetPackDisplayedDate("offer"), 6);
    EXPECT_EQ(m_Player.GetPackDisplayedDate("other"), 7);
    EXPECT_EQ(m_Player.GetPackDisplayedDate("unknown"), -1);
}

TEST_F(Economy, TheCountdownOutlivesEveryBadAnswer)
{
    // The first answer is the save from before the day passed, which holds no refill, and the next
    // post is dropped. Asking for the time then fails in three ways, one of them a readable answer
    // with a time of 0.
    m_Web->AnswerWith("/save", {.status = 200, .body = ToJson(ServerSave())});
    m_Web->AddFault("/save", FaultMode::Drop);
    PassDays(1);
    m_Web->AddFault("/serverTime", FaultMode::Garbage);
    m_Web->AnswerWith("/serverTime", {.status = 200, .body = R"({"serverTime":0})"});
    m_Web->AddFault("/serverTime", FaultMode::Drop);
    m_Web->TakeRequests();

    RunSeconds(45);
    // Three bad answers and the first good one. The refill follows within the next seven seconds.
    EXPECT_EQ(TakeRequests("/serverTime").size(), 4u);
    EXPECT_EQ(Stats::refillCount(), 0);
    RunSeconds(7);
    EXPECT_EQ(Stats::refillCount(), 1);
}

TEST_F(Economy, UnloadingStopsTheCountdownButNotTheNextOne)
{
    // The fixture has loaded the player already, so this load meets a countdown that is running.
    LoadPlayer();
    RunSeconds(3);
    EXPECT_TRUE(m_Player.energyUtils().hasStarted());

    m_Player.UnloadPlayer();
    m_Web->TakeRequests();
    PassDays(1);
    EXPECT_THAT(TakeRequests("/save"), IsEmpty());

    // Unloading twice must do no harm. The refill that came due in between is made once, after the
    // next load.
    m_Player.UnloadPlayer();
    LoadPlayer();
    RunSeconds(15);
    EXPECT_EQ(Stats::refillCount(), 1);
    EXPECT_TRUE(m_Player.energyUtils().hasStarted());
}

TEST_F(Economy, TheCalendarPaysBonusAndBoostOnceADayAndGoesRound)
{
    Claim(ClaimType::XDayBoost, "boost", Extra{.transactionId = "t"});
    EXPECT_FALSE(m_Player.IsXDayBoostAvailable());
    std::vector<uint32_t> rewards;
    for (int day = 2; day <= 4; ++day) {
        PassDays(1);
        rewards.push_back(StampCalendar());
        EXPECT_EQ(StampCalendar(), 0u);
    }
    // The second day pays 4 from the calendar and 100 from the boost, the third the boost alone.
    // The boost covers three days including that of the purchase, hence three bits and nothing on
    // the fourth day.
    EXPECT_THAT(rewards, ElementsAre(104, 100, 0));
    EXPECT_EQ(m_Player.save()->boostedDays, 0b111);

    // With these 27 days, 30 have passed in all. The calendar moves on although nobody collects,
    // and its return to day 1 clears the boosted days.
    for (int day = 5; day <= 31; ++day)
        PassDays(1);
    EXPECT_EQ(m_Player.save()->rewardDay, 1);
    EXPECT_EQ(m_Player.save()->boostedDays, 0);
}

TEST_F(Economy, TheSeenMarkBelongsToItsOwnDay)
{
    // The refill's answer is lost, so the retry still says that yesterday's reward was seen.
    m_Web->AddFault("/save", FaultMode::Lose);
    PassDays(1);
    // Longer than the 20 seconds after which the lost answer is given up, so the retry is made
    // within it.
    RunSeconds(22);
    EXPECT_TRUE(m_Player.isDailyRewardDue());

    // A mark whose post failed outlives an answer that does not know of it, and is paid with the next post.
    m_Web->AddFault("/save", FaultMode::Drop);
    EXPECT_EQ(StampCalendar(), 0u);
    Claim(ClaimType::StartHard, "");
    EXPECT_FALSE(m_Player.isDailyRewardDue());
    m_Player.PostCloudSettings();
    Settle();
    // 1 from the first save and 4 from the calendar's second day.
    EXPECT_EQ(m_Player.currentBonusEnergy(), 1u + 4);
}

} // namespace
} // namespace Velmora
