/*
 * Checks buying from the payment sheet to the grant, with a sandbox in place of the shop and a
 * test server that can be told to fail. Buy starts a purchase whose outcome arrives later in the
 * trace or the failures, so a test must let time run before it looks. The sheet count shows how
 * often the player was asked to pay, and the bonus energy shows what was granted; together they
 * prove that one payment gives one grant. Further tests damage the record of payments on disk and
 * overlap requests for prices.
 */
#include "tests/support/ServicesTest.h"

#include "engine/device/Folders.h"
#include "engine/device/SandboxBilling.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "store/DynamicStore2.h"
#include "store/StoreModel.h"

#include <sqlite3.h>

namespace Velmora {
namespace {

using testing::ElementsAre;
using FailReason = StoreModel::FailReason;

// The sandbox, with everything for sale and with price answers that wait for the test.
struct SlowBilling final : SandboxBilling {
    // Kept in the order of the requests, so a test can answer them in another order by index. The
    // failure callback is dropped, so a request left unanswered can fail only when StoreModel
    // gives up waiting.
    std::vector<Action> answers;

    void QueryProducts(const std::vector<std::string>&, Action onSuccess, Action) override
    {
        answers.push_back(onSuccess);
    }
    std::optional<ProductInfo> FindProduct(const std::string& id) const override { return ProductInfo{id, 1, "EUR"}; }
};

class Buying : public ServicesTest {
protected:
    Buying()
    {
        Billing::Set(m_Billing);
        // Agrees at once, so the count equals the number of times a payment was made.
        SandboxBilling::askToConfirm = [this](const ProductInfo&, Callback<bool> answer) {
            ++m_SheetCount;
            answer(true);
        };
        LoadPlayer();
    }

    // The pointer shares ownership of the whole database while pointing at one offer in it, so the
    // offer outlives a later WriteDB. The id must be in the database, as the search result is used
    // unchecked.
    static OfferPtr Offer(const std::string& id)
    {
        const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
        return {gameDB, &*std::ranges::find(gameDB->offers, id, &DynamicOffer::bundleId)};
    }

    void Buy(const std::string& id)
    {
        StoreModel::Instance().BuyConsumable(
            Offer(id), std::nullopt, [this, id] { m_Trace.push_back(id); },
            [this](FailReason reason, const std::string&, int32_t) { m_Failures.push_back(reason); });
    }

    void Finish()
    {
        RunSeconds(0.5f);
        Settle();
    }

    std::shared_ptr<SlowBilling> m_Billing = std::make_shared<SlowBilling>();
    int m_SheetCount = 0;
    std::vector<std::string> m_Trace;
    std::vector<FailReason> m_Failures;
};

TEST_F(Buying, BuysRunOneAfterAnotherEachUnderItsOwnKindOfClaim)
{
    for (const char* id : {"gift", "energy", "boost"})
        Buy(id);
    Finish();

    EXPECT_THAT(m_Trace, ElementsAre("gift", "energy", "boost"));
    std::vector<std::string> kinds;
    for (const SeenRequest& request : m_Web->TakeRequests()) {
        // Only claims carry extraData, so this leaves out the other requests that the run makes.
        if (request.body.find("extraData") != std::string::npos)
            kinds.push_back((*JsonValue::Parse(request.body))["type"].AsString());
    }
    EXPECT_THAT(kinds, ElementsAre("InAppFree", "InApp", "XDayBoost"));
    // The starting 1, then 2 from the gift, 30 from the energy and 10 from the boost. The gift is
    // free, which is why iapCount below is 2 and not 3.
    EXPECT_EQ(Player::Instance().currentBonusEnergy(), 1u + 2 + 30 + 10);
    EXPECT_THAT(ServerSave().save.settings, testing::HasSubstr(R"("iapCount":2)"));
    EXPECT_TRUE(m_Billing->UnconsumedTransactions().empty());
}

TEST_F(Buying, WhatWasPaidForIsKeptUntilItIsGrantedAndIsNeverChargedAgain)
{
    // Each fault hits one claim, and the payment made in the first turn stays open through all
    // four. Only a refusal by the server is told as Rejected; an answer that is missing or
    // unreadable counts as a connection failure.
    for (const FaultMode fault : {FaultMode::Refuse, FaultMode::Drop, FaultMode::Garbage, FaultMode::Lose}) {
        m_Web->AddFault("laim", fault, 1);
        Buy("energy");
        ASSERT_TRUE(RunUntil([&] { return !m_Failures.empty(); }));
        // Taking the failures out also empties the list; otherwise the next turn's wait would end
        // at once on the old one.
        EXPECT_EQ(std::exchange(m_Failures, {}).front(),
                  fault == FaultMode::Refuse ? FailReason::Rejected : FailReason::Connection);
    }
    EXPECT_EQ(Stats::iapCount(), 0);

    Buy("energy");
    Finish();
    EXPECT_THAT(m_Trace, ElementsAre("energy"));
    // Five buys, one sheet: the later ones claim the payment already made instead of asking for
    // another.
    EXPECT_EQ(m_SheetCount, 1);
    EXPECT_EQ(Player::Instance().currentBonusEnergy(), 1u + 30);
    EXPECT_EQ(Stats::iapCount(), 1);
}

// Each damage is followed by a new start of the billing, as after a restart of the game.
TEST_F(Buying, APaymentWaitingForItsGrantOutlivesAnyOneDamageOfTheRecordOfPayments)
{
    const auto file = [](const char* name) { return Folders::data() / name; };
    const auto sql = [&](const char* name, const char* statement) {
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(file(name).c_str(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(connection);
    };
    const auto halve = [&](const char* name) {
        std::filesystem::resize_file(file(name), std::filesystem::file_size(file(name)) / 2);
    };
    // Payments are recorded in Purchases.db and in a copy, and each damage touches one of the two,
    // so the other must be enough to restore it. Some leave a file that opens without error but
    // lacks the payment or holds an impossible value, so being readable is not proof that a record
    // is right.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"truncated", [&] { halve("Purchases.db"); }},
        {"emptied", [&] { std::filesystem::resize_file(file("Purchases.copy.db"), 0); }},
        {"garbage", [&] { ASSERT_TRUE(Files::Write(file("Purchases.db"), "\x89PNG")); }},
        {"a folder",
         [&] {
             ASSERT_TRUE(Files::Delete(file("Purchases.copy.db")));
             ASSERT_TRUE(Files::CreateFolder(file("Purchases.copy.db") / "inside"));
         }},
        {"missing", [&] { ASSERT_TRUE(Files::Delete(file("Purchases.db"))); }},
        {"a folder for its journal",
         [&] { ASSERT_TRUE(Files::CreateFolder(file("Purchases.db-journal") / "inside")); }},
        {"reads well without it", [&] { sql("Purchases.db", "DELETE FROM payments"); }},
        {"a count that cannot be", [&] { sql("Purchases.copy.db", "UPDATE payments SET isConsumed = -5"); }},
        {"two notes", [&] { sql("Purchases.db", "INSERT INTO notes (isLost) VALUES (0)"); }},
        {"no table", [&] { sql("Purchases.copy.db", "DROP TABLE payments"); }},
    };
    uint32_t energy = Player::Instance().currentBonusEnergy();
    for (size_t i = 0; i < std::size(damages); ++i) {
        const auto& [name, damage] = damages[i];
        // Dropping the claim leaves a payment made but not granted, which is what the damage then
        // puts at risk.
        m_Web->AddFault("laim", FaultMode::Drop, 1);
        Buy("energy");
        ASSERT_TRUE(RunUntil([&] { return !m_Failures.empty(); })) << name;
        m_Failures.clear();
        damage();
        // A new object has to read the record from disk, where the old one could answer from
        // memory.
        m_Billing = std::make_shared<SlowBilling>();
        Billing::Set(m_Billing);

        Buy("energy");
        Finish();
        // Two buys a round but one payment: in the third round, i is 2 and the count must be 3. A
        // lost payment would show as an extra sheet.
        EXPECT_EQ(m_SheetCount, static_cast<int>(i) + 1) << name;
        EXPECT_EQ(Player::Instance().currentBonusEnergy(), energy += 30) << name;
        EXPECT_TRUE(m_Billing->UnconsumedTransactions().empty()) << name;
        EXPECT_FALSE(m_Billing->hasLostPayments()) << name;
    }
    EXPECT_THAT(TakeLog(Log::Level::Warning), testing::Contains(testing::HasSubstr("set aside")));
}

TEST_F(Buying, ARecordOfPaymentsDamagedPastRepairIsToldUntilItIsForgotten)
{
    m_Web->AddFault("laim", FaultMode::Drop, 1);
    Buy("energy");
    ASSERT_TRUE(RunUntil([&] { return !m_Failures.empty(); }));
    // Both records are spoiled this time, the main one with text that is no database and the copy
    // with a folder in its place, so nothing is left to restore from.
    ASSERT_TRUE(Files::Write(Folders::data() / "Purchases.db", "{\"unconsumed\": [{"));
    ASSERT_TRUE(Files::Delete(Folders::data() / "Purchases.copy.db"));
    ASSERT_TRUE(Files::CreateFolder(Folders::data() / "Purchases.copy.db"));
    // The record is checked once a run, as the next start does.
    m_Billing = std::make_shared<SlowBilling>();
    Billing::Set(m_Billing);

    EXPECT_TRUE(m_Billing->UnconsumedTransactions().empty());
    EXPECT_TRUE(m_Billing->hasLostPayments());
    // Asking a new object shows that the loss is remembered outside the one that found it, and
    // further down that forgetting it is too.
    EXPECT_TRUE(SandboxBilling().hasLostPayments());
    m_Billing->ForgetLostPayments();
    EXPECT_FALSE(SandboxBilling().hasLostPayments());
    EXPECT_THAT(TakeLog(Log::Level::Warning), testing::Contains("Purchases.db was damaged past repair"));
}

// The server grants the first claim but its answer is lost. The buy still ends in success, with no
// connection failure told, while the two after it get ClaimError because the gift can be had once.
// Energy rises by 2, not 4.
TEST_F(Buying, AGiftSucceedsOnceEvenIfItsFirstAnswerIsLost)
{
    m_Web->AddFault("laim", FaultMode::Lose, 1);
    for (int attempt = 0; attempt < 3; ++attempt)
        Buy("gift");
    ASSERT_TRUE(RunUntil([&] { return m_Trace.size() + m_Failures.size() == 3; }));

    EXPECT_THAT(m_Trace, ElementsAre("gift"));
    EXPECT_THAT(m_Failures, ElementsAre(FailReason::ClaimError, FailReason::ClaimError));
    EXPECT_EQ(Player::Instance().currentBonusEnergy(), 1u + 2);
}

TEST_F(Buying, OverlappingPriceRequestsEachGetOneAnswerOfTheirOwn)
{
    for (const std::string id : {"energy", "boost", "once"}) {
        StoreModel::Instance().RequestProductInfos(
            {Offer(id)},
            [this](const std::vector<StoreModel::OfferProductInfos>& prices) {
                m_Trace.push_back(prices.at(0).productInfos.at(0).id);
            },
            [this, id] { m_Trace.push_back("no " + id); });
    }
    // The second request is answered first and must not complete the first. That one is answered
    // after 19 seconds, still in time. By 21.5 seconds the third has been given up, so its late
    // answer must add nothing to the trace.
    m_Billing->answers[1]();
    RunSeconds(19);
    m_Billing->answers[0]();
    RunSeconds(2.5f);
    m_Billing->answers[2]();
    EXPECT_THAT(m_Trace, ElementsAre("boost", "energy", "no once"));
}

TEST_F(Buying, TheSandboxHasAPriceForEveryShippedOffer)
{
    // The plain sandbox is used here, since SlowBilling has a price for any id and would hide a
    // missing one.
    SandboxBilling sandbox;
    sandbox.Initialize({}, {});
    GameDBUtils::WriteDB(*FromJson<GameDB>(*Files::Read(Folders::content() / "server/GameDB.json")));
    const auto ids = StoreModel::ComputeProductIDsToRequest(DynamicStore2::Instance().GetAllOffers(), true);
    // Without this the loop would pass on an empty list and prove nothing.
    EXPECT_FALSE(ids.empty());
    for (const std::string& id : ids)
        EXPECT_TRUE(sandbox.FindProduct(id)) << id;
}

} // namespace
} // namespace Velmora
