/*
 * Checks that the ledger notices double charges, double payments and lost progress. Each test
 * enters made-up server answers, whose balances are simply stated, and the ledger compares them
 * with what the rules allow.
 */
#include "tools/playtest/Ledger.h"

#include "online/records/CallResult.h"
#include "online/records/PostData.h"
#include "tools/playtest/Session.h"

#include <gtest/gtest.h>

namespace Velmora::Playtest {
namespace {

class LedgerTest : public testing::Test {
protected:
    // Opens the books at 10 energy and no gems, from which the balances in the tests follow.
    LedgerTest() { Post("/save", ToJson(PostSaveData()), 10, 0); }

    static GameDB Rules()
    {
        GameDB rules;
        rules.maxDailyEnergy = 10;
        rules.startEnergy = 0;
        rules.decisionCost = 1;
        rules.startHC = 20;
        return rules;
    }

    static SaveSlotType At(int32_t commandId) { return {.commandId = commandId, .timestamp = 1}; }

    void Post(const std::string& path, const std::string& body, uint32_t energy, uint32_t gems, bool delivered = true)
    {
        const SaveGameDataType save{
            .currentDailyEnergy = energy, .currentHardCurrency = gems, .timestamp = 1, .nextRefillTime = 1};
        ledger.Enter({{"POST", path, "", body}, ToJson(SaveCallResult{.success = true, .save = save}), delivered});
    }

    void Decide(int32_t commandId, uint32_t energyLeft, bool delivered = true)
    {
        PostProgressionData post;
        post.saveSlot = At(commandId);
        post.decrease = true;
        post.slotId = 1;
        Post("/progression", ToJson(post), energyLeft, 0, delivered);
    }

    Ledger ledger{Rules(), {}};
};

TEST_F(LedgerTest, FindsADecisionThatIsChargedTwice)
{
    // The first answer is lost, so the same decision is sent again. Energy stays at 10 - 1 = 9 and
    // is accepted; 8 would mean a second charge.
    Decide(7, 9, false);
    Decide(7, 9);
    EXPECT_THROW(Decide(7, 8), CommandError);
}

TEST_F(LedgerTest, FindsAClaimThatIsPaidTwice)
{
    const std::string claim = R"({"type":"StartHard"})";
    // The claim pays startHC once, from 0 to 20. Repeating it may only show 20 again, so 40 is
    // refused.
    Post("/claimEnergy", claim, 10, 20);
    Post("/claimEnergy", claim, 10, 20);
    EXPECT_THROW(Post("/claimEnergy", claim, 10, 40), CommandError);
}

TEST_F(LedgerTest, ASlotMayLackOnlyWhatWasNeverConfirmed)
{
    // Order of posting counts, not the command number: 3 is the last confirmed decision and 5 was
    // never confirmed, so the slot may stand at either. Standing at 7, or empty, would lose the
    // confirmed 3.
    Decide(7, 9);
    Decide(3, 8);
    Decide(5, 7, false);
    EXPECT_NO_THROW(ledger.CheckSlot(1, At(5), ""));
    EXPECT_NO_THROW(ledger.CheckSlot(1, At(3), ""));
    EXPECT_THROW(ledger.CheckSlot(1, At(7), ""), CommandError);
    EXPECT_THROW(ledger.CheckSlot(1, {}, ""), CommandError);
}

} // namespace
} // namespace Velmora::Playtest
