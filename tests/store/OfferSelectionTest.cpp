/*
 * Checks which offers the store treats as active, which one wins each slot and when its countdown
 * ends. The fixture loads one save, a few counters and a server time, and the expected numbers in
 * the tables are derived from these. Offers are built from fragments of JSON, written to the game
 * database and read back through DynamicStore2, so a test sees the same selection as a shop
 * container does. Conditions are tested by hanging them on one offer and asking whether it is
 * still active.
 */
#include "tests/support/EngineTest.h"

#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "store/DynamicStore2.h"
#include "store/StoreSlot.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class OfferSelection : public EngineTest {
protected:
    static constexpr int64_t NOW = 10'000;

    OfferSelection()
    {
        Player::Instance().LoadSave({.timestamp = 1,
                                     .currentSlotSave = 1,
                                     .consumedPacks = {{.id = "bought", .count = 2}},
                                     .displayedPacks = {{"seen", START_DATE - 500}},
                                     .unlockedItems = {{Item::SPECIAL_EPISODE, "a", 1}, {"Hat", "b", 1}},
                                     .refillCount = 9,
                                     .statistics = Statistics{4000, 2, 7000, 5, 0, 8},
                                     .saveCreationTimestamp = 1000});
        Stats::setOutOfEnergyCount(3);
        Stats::setIapCount(6);
        Stats::setMaximumProgression("S02E01");
        OnlineManager::Instance().setServerTime(NOW);
    }

    // The fields are JSON members without their braces. Id, availability and container are set
    // after parsing, so a test that needs another value for one of them must change the returned
    // offer, as the one for withdrawn offers does.
    static DynamicOffer Offer(std::string id, const std::string& fields = "")
    {
        DynamicOffer offer = *FromJson<DynamicOffer>("{" + fields + "}", JsonRules::Strict);
        offer.bundleId = std::move(id);
        offer.available = true;
        offer.container = "Shop";
        return offer;
    }

    // Whether the first is active, with the others listed beside it.
    static bool IsActive(std::vector<DynamicOffer> offers)
    {
        // The store is initialized again after each write, so every call starts from its own list.
        // The list must not be empty, because its first offer is the one looked for.
        GameDBUtils::WriteDB({.offers = offers});
        DynamicStore2::Instance().Initialize();
        const OfferList active = DynamicStore2::Instance().GetOffersBySlot("Shop", 0);
        return std::ranges::count(active, offers.front().bundleId, &DynamicOffer::bundleId) > 0;
    }

    // The offer under test is the pack consumed twice. The ones beside it give conditions
    // something to refer to: "seen" is exactly at the end of its 500 since display, "ended" has a
    // date long before NOW, and "unseen" was never displayed.
    static bool Holds(CustomCondition condition)
    {
        DynamicOffer offer = Offer("bought");
        offer.customConditions = {std::move(condition)};
        return IsActive({offer, Offer("seen", R"("expirationDuration": 500)"), Offer("ended", R"("expirationDate": 5)"),
                         Offer("unseen", R"("expirationDuration": 500)")});
    }
};

TEST_F(OfferSelection, WindowsIncludeBothEndsAndNeedTheServerTime)
{
    // A server time of 0 means that the time is unknown: an offer with any date is then off, even
    // one whose expiry lies ahead, while one without dates stays on. With start 1000, duration 100
    // and periodicity 500 the windows are 1000 to 1100, 1500 to 1600 and so on, so 1499 falls in a
    // gap. An expiry of 1550 cuts the second window short and stops the one at 2000.
    const struct {
        const char* fields;
        std::vector<int64_t> activeAt, disabledAt;
    } cases[] = {
        {"", {0, 1}, {}},
        {R"("startDate": 1000)", {1000, 9999}, {0, 999}},
        {R"("expirationDate": 1000)", {1, 1000}, {0, 1001}},
        {R"("startDate": 1000, "duration": 100)", {1000, 1100}, {0, 999, 1101, 1500}},
        {R"("startDate": 1000, "duration": 100, "periodicity": 500)", {1100, 1500, 1600}, {500, 1101, 1499, 1601}},
        {R"("startDate": 1000, "duration": 100, "periodicity": 500, "expirationDate": 1550)", {1550}, {1551, 2000}},
    };
    for (const auto& [fields, activeAt, disabledAt] : cases) {
        for (const auto* times : {&activeAt, &disabledAt}) {
            for (const int64_t time : *times) {
                OnlineManager::Instance().setServerTime(time);
                EXPECT_EQ(IsActive({Offer("x", fields)}), times == &activeAt) << fields << " at " << time;
            }
        }
    }
    // 1050 after the start makes two full periods of 500, and periods count from 0.
    EXPECT_EQ(DynamicStore2::GetPeriodId(2050, 1000, 100, 500), 2);
}

TEST_F(OfferSelection, OffersExpireAfterDisplayAndByBeingUsed)
{
    // "seen" was displayed 500 ago, so a limit of 500 still holds and 499 is just over. Giving a
    // duration as well turns that limit off, and an offer never displayed has not begun to count.
    // A consumed pack is used up only as a OneTimeOffer.
    const struct {
        const char* id;
        const char* fields;
        bool isActive;
    } cases[] = {
        {"seen", R"("expirationDuration": 500)", true},
        {"seen", R"("expirationDuration": 499)", false},
        {"seen", R"("expirationDuration": 499, "duration": 1)", true},
        {"unseen", R"("expirationDuration": 1)", true},
        {"bought", R"("offerType": "OneTimeOffer")", false},
        {"bought", R"("offerType": "Pack")", true},
        {"unseen", R"("offerType": "OneTimeOffer")", true},
        {"boost", R"("periodicBonus": true)", true},
    };
    for (const auto& [id, fields, isActive] : cases)
        EXPECT_EQ(IsActive({Offer(id, fields)}), isActive) << id << ": " << fields;

    // A periodic bonus is held back while days of an earlier one remain.
    Player::Instance().save()->remainingBoostedDays = 1;
    EXPECT_FALSE(IsActive({Offer("boost", R"("periodicBonus": true)")}));
}

TEST_F(OfferSelection, EachStatisticIsComparedByEachCheckWord)
{
    // Derived from the fixture's save. Times are NOW less the recorded one, as 10000 - 4000 =
    // 6000, and refills are the 9 so far less those recorded, as 9 - 2 = 7. The side episode time
    // is recorded as 0, so the save's creation at 1000 stands in and gives 9000. Of the two
    // unlocked items only the special episode counts.
    const std::pair<const char*, int> statistics[] = {
        {"EnergyRefillCount", 9},
        {"OutOfEnergyCount", 3},
        {"PackConsume", 2},
        {"PayingUser", 6},
        {"TimeWithoutSCPurchase", 6000},
        {"RefillsWithoutSCPurchase", 7},
        {"TimeWithoutHCPurchase", 3000},
        {"RefillsWithoutHCPurchase", 4},
        {"TimeSinceSaveCreation", 9000},
        {"TimeWithoutSideEpPurchase", 9000},
        {"SideEpUnlockedCount", 1},
        {"RefillsWithoutSideEpPurchase", 1},
    };
    // Against a reference one below the value, at it, and one above.
    const std::pair<const char*, std::string> words[] = {
        {"Equal", "-+-"},  {"NotEqual", "+-+"},      {"Greater", "+--"}, {"GreaterOrEqual", "++-"},
        {"Lesser", "--+"}, {"LesserOrEqual", "-++"}, {"equal", "---"},   {"", "---"},
    };
    // PackConsume is 2, so its references are 1, 2 and 3, and Greater holds for the first alone:
    // "+--". Check words are case sensitive, and an unknown one fails against every reference.
    for (const auto& [name, value] : statistics) {
        for (const auto& [word, expected] : words) {
            std::string outcomes;
            for (const int reference : {value - 1, value, value + 1})
                outcomes += Holds({name, word, std::to_string(reference)}) ? '+' : '-';
            EXPECT_EQ(outcomes, expected) << name << " " << word;
        }
    }
}

TEST_F(OfferSelection, ConditionsOnEpisodesPacksAndCurrency)
{
    EXPECT_FALSE(Holds({"CurrencyCode", "NotEqual", "USD"})) << "none is known yet";
    DynamicStore2::Instance().SetCurrencyCode("EUR");

    // Progression stands at S02E01. An "_end" suffix does not matter to the comparison, and S9E9,
    // which lacks the two-digit form, ranks below it despite its larger numbers. A pack never
    // displayed counts as expired, and a condition of an unknown name does not hold an offer back.
    const std::pair<CustomCondition, bool> cases[] = {
        {{"CurrencyCode", "Equal", "EUR"}, true},
        {{"CurrencyCode", "Equal", "USD"}, false},
        {{"EpisodeProgression", "Greater", "S01E05"}, true},
        {{"EpisodeProgression", "Equal", "S02E01_end"}, true},
        {{"EpisodeProgression", "GreaterOrEqual", "S02E02"}, false},
        {{"EpisodeProgression", "Greater", "S9E9"}, true},
        {{"OtherPackConsume", "Equal", "bought"}, true},
        {{"OtherPackConsume", "Equal", "seen"}, false},
        {{"PackExpired", "Equal", "ended"}, true},
        {{"PackExpired", "Equal", "unseen"}, true},
        {{"PackExpired", "Equal", "seen"}, false},
        {{"ShoeSize", "", ""}, true},
    };
    for (const auto& [condition, holds] : cases)
        EXPECT_EQ(Holds(condition), holds) << ToJson(condition);

    EXPECT_TRUE(Holds({"PackExpired", "NotEqual", "bought"})) << "it has no expiry";
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre("Error during expiration check custom condition."));
    // Empties the warnings gathered so far, so that the next check sees just the one about "many".
    TakeLog(Log::Level::Warning);
    // A reference that is not a number fails the condition even under NotEqual, which would
    // otherwise hold.
    EXPECT_FALSE(Holds({"PayingUser", "NotEqual", "many"}));
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("left out")));
}

TEST_F(OfferSelection, AConditionFailsWithoutWhatItNeeds)
{
    SaveGameDataType& save = *Player::Instance().save();
    save.statistics.reset();
    // NotEqual -1 would hold for any real count, so failing shows that there was no value to
    // compare.
    EXPECT_FALSE(Holds({"RefillsWithoutHCPurchase", "NotEqual", "-1"}));
    EXPECT_TRUE(Holds({"TimeWithoutHCPurchase", "Equal", "9000"}));
    OnlineManager::Instance().setServerTime(0);
    EXPECT_FALSE(Holds({"TimeWithoutHCPurchase", "NotEqual", "1"}));
    // Unlike the time without a purchase, this one is still worked out at server time 0: 0 - 1000
    // is below 0. It fails only once the creation time is missing too.
    EXPECT_TRUE(Holds({"TimeSinceSaveCreation", "Lesser", "0"}));
    save.saveCreationTimestamp = 0;
    EXPECT_FALSE(Holds({"TimeSinceSaveCreation", "NotEqual", "1"}));
}

TEST_F(OfferSelection, EachSlotGoesToTheFirstOfTheHighestPriority)
{
    // It has the highest priority of all, so it would win slot 2 if availability were not checked
    // first.
    DynamicOffer withdrawn = Offer("withdrawn", R"("order": 2, "priority": 9)");
    withdrawn.available = false;
    GameDBUtils::WriteDB({.offers = {withdrawn, Offer("first", R"("order": 2, "priority": 5)"),
                                     Offer("low", R"("priority": 5)"), Offer("second", R"("order": 2, "priority": 5)")},
                          .hcOffers = {Offer("high", R"("priority": 6)")}});

    DynamicStore2& store = DynamicStore2::Instance();
    const auto named = [](const char* id) { return testing::Pointee(testing::Field(&DynamicOffer::bundleId, id)); };
    // "first" and "second" tie at 5 and the earlier listed wins. "low" loses its slot to "high",
    // which comes from the other list, so both lists compete together.
    EXPECT_THAT(store.GetMostPriorOffersByContainer("Shop"), ElementsAre(named("first"), named("high")));
    EXPECT_THAT(store.GetFirstDisabledOffersByContainer("Shop"), ElementsAre(named("withdrawn")));
    EXPECT_EQ(store.GetAllOffers().size(), 4u);
    EXPECT_FALSE(store.GetMostPriorOfferBySlot("Shop", 1));
}

TEST_F(OfferSelection, ACountdownEndsAtTheEarliestLimitOnTheDevicesClock)
{
    // Dates in an offer are on the server's clock and need this difference added. The display time
    // was recorded on the device's clock and needs none: START_DATE - 500 + 800.
    const int64_t lead = OnlineManager::Instance().diffServerTime();
    // Periods of 4000 from 1000 begin at 5000 and 9000, so at 10000 the third is running and ends
    // at 9000 + 1500. In the next case the expiry comes before 1000 + 20000. A start alone gives
    // no end.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {R"("startDate": 1000)", std::nullopt},
        {R"("startDate": 1000, "duration": 1500, "periodicity": 4000)", 10'500 + lead},
        {R"("startDate": 1000, "duration": 20000, "expirationDate": 12000)", 12'000 + lead},
        {R"("expirationDuration": 800)", START_DATE + 300},
    };
    for (const auto& [fields, end] : cases)
        EXPECT_EQ(CommonStoreSlot::CountdownEnd(Offer("seen", fields)), end) << fields;
}

} // namespace
} // namespace Velmora
