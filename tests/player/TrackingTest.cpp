/*
 * Runs one dialogue command and reads back the common tracking values that name it, then passes
 * stored choice marks through SetQSMaximumChoice to see whether the stored or the current mark
 * survives.
 */
#include "player/QSUtils.h"
#include "player/Stats.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

using TrackingTest = StoryTest;

TEST_F(TrackingTest, NamesThePlaceInTheStoryAndKeepsTheFurthestChoice)
{
    const auto common = [](std::string_view key) {
        const QSUtils::Commons commons = QSUtils::GetQSCommons();
        return std::map(commons.begin(), commons.end()).at(key);
    };
    EXPECT_EQ(common("Daily_Energy_Spent_Today"), QSUtils::Value(0));

    Story& story = Load(R"({"itemId": 1, "name": "A", "commands": [
        {"itemId": 7, "type": "Dialogue", "characterName": "Player", "storyText": "Hm."}]})");
    story.Execute(*story.firstNode());
    ASSERT_TRUE(RunTo(7));
    EXPECT_EQ(common("Step_ID"), QSUtils::Value("S01E01C007T001"));
    EXPECT_EQ(common("Step_Type"), QSUtils::Value("Dialogue"));

    Stats::setChoiceOrder(4);
    // The current mark is S01E01_4 throughout. A stored 3 gives way to it, while a 9 in the same
    // episode and a mark from the later S01E02 stay, and a mark that is empty or has no numbers is
    // replaced.
    for (const auto& [stored, expected] : {std::pair{"", "S01E01_4"},
                                           {"S01E01_3", "S01E01_4"},
                                           {"S01E01_9", "S01E01_9"},
                                           {"S01E02_1", "S01E02_1"},
                                           {"SE_", "S01E01_4"}}) {
        Stats::setMaximumChoice(stored);
        QSUtils::SetQSMaximumChoice();
        EXPECT_EQ(Stats::maximumChoice(), expected);
    }
}

} // namespace
} // namespace Velmora
