/*
 * Drives the player's inbox through fetching, reading, deleting, expiry and filtering, against the
 * simulated service. Some tests use the messages that service holds; others hand made-up entries
 * straight to the handler for inbox answers, which replaces the list. Work that needs a reply from
 * the service is checked only after Settle, and the list is then compared by message id.
 */
#include "online/OnlineManager.h"
#include "online/records/InboxCallResult.h"
#include "online/records/Message.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "tests/support/ServicesTest.h"

namespace Velmora {
namespace {

using Ids = std::vector<std::string>;

class InboxTest : public ServicesTest {
protected:
    InboxTest() { LoadPlayer(); }

    // The title travels as JSON inside a string field, so it is serialized here before the entry
    // itself is. Dates count back from now, which keeps the expiry tests independent of the day
    // they run.
    static MessageCallResult Entry(std::string id, ZEMLiveMessageTitle title = {}, int daysOld = 0,
                                   std::string status = "unread")
    {
        return {.message_id = std::move(id),
                .title = ToJson(title),
                .status = std::move(status),
                .date = DateTime::UtcNow().AddDays(-daysOld).ToString("yyyy-MM-ddTHH:mm:ssZ")};
    }

    void Receive(const std::vector<MessageCallResult>& entries) { m_Online.InboxAction("", ToJson(entries)); }

    // Keeps the manager's order, so comparing with a list of ids also checks the sorting.
    Ids Held() const
    {
        Ids ids;
        for (const auto& message : *m_Online.GetMessages())
            ids.push_back(message->id);
        return ids;
    }

    OnlineManager& m_Online = OnlineManager::Instance();
};

TEST_F(InboxTest, ComesWithThePlayerNewestFirstAndOutlastsBadAnswers)
{
    EXPECT_EQ(Held(), (Ids{"a gift", "news"}));
    EXPECT_EQ(m_Online.GetMessage("news")->title, "News");
    EXPECT_EQ(m_Online.GetMessage("news")->category, MessageCategory::SimpleImage);

    // A refusal, a page that is not JSON, a null and an object without messages must each leave
    // the two held messages in place.
    for (const char* answer : {R"({"error":"no","reason":"because"})", "<html>", "null", "{}"}) {
        m_Online.InboxAction("", answer);
        EXPECT_EQ(Held().size(), 2u) << answer;
    }
}

TEST_F(InboxTest, ReadsAndDeletesByAnyIdUnlessTheServiceRefuses)
{
    // The rewards arrive with the message's details, so they can be read only after the service
    // has answered. The message that was not asked for stays unavailable.
    m_Online.GetMessageFromServer("a gift", {}, {});
    Settle();
    const std::shared_ptr<Message> gift = m_Online.GetMessage("a gift");
    EXPECT_TRUE(gift->isAvailable && gift->rewarded);
    EXPECT_EQ(gift->energyReward, 8u);
    EXPECT_EQ(gift->hardCurrencyReward, 9u);
    EXPECT_FALSE(m_Online.GetMessage("news")->isAvailable);

    // The service knows only the first id. It refuses to delete the second, and that message must
    // then stay in the list.
    Receive({Entry("a gift"), Entry("unknown to the service")});
    m_Online.DeleteMessage("a gift");
    m_Online.DeleteMessage("unknown to the service");
    Settle();
    EXPECT_EQ(Held(), Ids{"unknown to the service"});
}

TEST_F(InboxTest, ClaimsExpiredGiftsAndDeletesOtherExpiredMessages)
{
    const uint32_t gems = Player::Instance().currentGems();
    // Read messages last a shorter time than unread ones: "news" is expired at 8 days and "recent"
    // is not at 6, while an unread message still counts at 14 days but no longer at 16.
    Receive({Entry("a gift", {.type = "EnergyGift"}, 16), Entry("news", {.type = "energygift"}, 8, "read"),
             Entry("recent", {}, 6, "read")});
    EXPECT_TRUE(m_Online.GetMessage("news")->expired);
    EXPECT_FALSE(m_Online.GetMessage("recent")->expired);
    EXPECT_FALSE(m_Online.hasUnreadMessage()) << "the mark could never be cleared";

    // Claiming and deleting go through the service. The expired gift pays its 9 gems and stays
    // listed, the expired "news" is removed, and the younger message comes first.
    Settle();
    EXPECT_EQ(Held(), (Ids{"recent", "a gift"}));
    EXPECT_EQ(Player::Instance().currentGems(), gems + 9);

    Receive({Entry("unopened", {}, 14)});
    EXPECT_TRUE(m_Online.hasUnreadMessage());
}

TEST_F(InboxTest, LeavesOutWhatIsUnreadableOrMeantForOthers)
{
    Stats::setOutOfEnergyCount(3);
    // With a count of 3, GreaterOrEqual 3 holds and Greater 3 does not. A value that is not a
    // number removes the message, even under NotEqual. A condition the inbox cannot judge leaves
    // the message in, so a new kind of condition does not hide mail.
    const std::pair<CustomCondition, bool> cases[] = {
        {{"OutOfEnergyCount", "GreaterOrEqual", "3"}, true},
        {{"OutOfEnergyCount", "Greater", "3"}, false},
        {{"OutOfEnergyCount", "NotEqual", "many"}, false},
        {{"CurrencyCode", "NotEqual", "EUR"}, false},
        {{"PackConsume", "Greater", "5"}, true}, // one that only offers know
        {{"PhaseOfTheMoon", "Equal", "full"}, true},
    };
    for (const auto& [condition, stays] : cases) {
        Receive({Entry("targeted", {.extra = {{condition}}})});
        EXPECT_EQ(Held().size() == 1, stays) << ToJson(condition);
    }

    // An empty title is not valid JSON and the second date cannot be parsed. Each fault costs only
    // its own entry, and the sound one still arrives.
    std::vector entries{Entry("no title"), Entry("no date"), Entry("sound")};
    entries[0].title = "";
    entries[1].date = "the other day";
    Receive(entries);
    EXPECT_EQ(Held(), Ids{"sound"});
}

} // namespace
} // namespace Velmora
