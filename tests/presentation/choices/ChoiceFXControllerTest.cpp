/*
 * Plays short stories in the game scene and checks what the player sees and hears after a choice.
 * The fixture collects the posted sound events in m_Posted, Choose starts a story and picks an
 * answer, and FeedbackUntil or RunTo then carries the story on. The tests compare the feedback
 * texts, the sound events and the vignette with what that answer should cause.
 */
#include "engine/audio/SoundEngine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "presentation/choices/DecisionFeedbackText.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/choices/MenuDialogEntry.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/dialogue/Writer.h"
#include "presentation/effects/VignettingController.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

// Ines's reply to the affinity choice waits for its feedback; the score check after it tells its own.
constexpr const char* AFFINITIES = R"(
    {"name": "Open", "commands": [{"itemId": 9, "type": "Link", "targets": ["Ask"]}, {"itemId": 10, "type": "Location", "backgroundName": "quay", "enabled": false}]},
    {"name": "Ask", "commands": [
        {"itemId": 1, "type": "CharacterEnter", "characterName": "Ines"},
        {"itemId": 2, "type": "Dialogue", "characterName": "Ines", "storyText": "Tea?"},
        {"itemId": 3, "type": "AffinityChoice", "texts": ["No", "Yes"], "targets": ["Reply", "Reply"],
         "affinityCharacterName": "Ines", "positiveACIndex": 1, "increaseScore": 2}]},
    {"name": "Reply", "commands": [
        {"itemId": 4, "type": "Dialogue", "characterName": "Player", "storyText": "Well.{x}"},
        {"itemId": 5, "type": "Dialogue", "characterName": "Ines", "storyText": "Good.{x}"},
        {"itemId": 6, "type": "AffinityScoreCheck", "characterName": "Ines", "requiredScore": 2, "targets": ["Pass", "Fail"]}]},
    {"name": "Pass", "commands": [{"itemId": 7, "type": "Dialogue", "characterName": "Ines", "storyText": "Friend."}]},
    {"name": "Fail", "commands": [{"itemId": 8, "type": "Dialogue", "characterName": "Ines", "storyText": "Hm."}]})";

// Answer 0 leads to command 4 and answer 1 to command 5. The choice has itemId 3 in both stories,
// which Choose relies on.
constexpr const char* CRUCIAL = R"(
    {"name": "Open", "commands": [{"itemId": 9, "type": "Link", "targets": ["Ask"]}, {"itemId": 10, "type": "Location", "backgroundName": "quay", "enabled": false}]},
    {"name": "Ask", "commands": [
        {"itemId": 1, "type": "CharacterEnter", "characterName": "Ines"},
        {"itemId": 2, "type": "Dialogue", "characterName": "Ines", "storyText": "Will you stay?"},
        {"itemId": 3, "type": "CrucialChoice", "texts": ["No", "Yes"], "targets": ["Leave", "Stay"]}]},
    {"name": "Leave", "commands": [{"itemId": 4, "type": "Dialogue", "characterName": "Player", "storyText": "No."}]},
    {"name": "Stay", "commands": [{"itemId": 5, "type": "Dialogue", "characterName": "Player", "storyText": "Yes."}]})";

class ChoiceFXControllerTest : public StoryTest {
protected:
    ChoiceFXControllerTest()
    {
        Spawn<SoundEngineInitializer>();
        SoundEngine::onEventPosted() += [this](const std::string& event) { m_Posted.push_back(event); };
    }
    // The handler captures this fixture, while the event is static and outlives it, so the handler
    // must be gone before m_Posted is destroyed.
    ~ChoiceFXControllerTest() override { SoundEngine::onEventPosted().Clear(); }

    // The sum of both kinds, so zero means that neither is left.
    static uint32_t energy()
    {
        return Player::Instance().currentDailyEnergy() + Player::Instance().currentBonusEnergy();
    }

    // The episode needs its choice at itemId 3, with two answers or more. A failed wait returns
    // from here alone, and the calling test still goes on.
    void Choose(std::string_view episode, size_t answer)
    {
        PlayNew(Load(episode));
        // The id is compared first, so the entries are not looked at before the choice is running;
        // at(1) would throw on a menu with fewer than two.
        ASSERT_TRUE(
            RunUntil([] { return runningId() == 3 && MenuDialog::GetMenuDialog()->entries().at(1)->isReady(); }));
        MenuDialog::GetMenuDialog()->entries().at(answer)->Select();
    }

    // Each text that the feedback box shows, once, until the story has reached that command and the box has gone.
    std::vector<std::string> FeedbackUntil(int32_t itemId)
    {
        std::vector<std::string> shown;
        const DecisionFeedbackText& box = *DecisionFeedbackText::active();
        const bool reached = RunUntil([&] {
            const bool showing = box.object().activeSelf();
            // The box is inactive between two feedbacks, so the search has to include inactive
            // objects to find its text on those frames too.
            const std::string text = box.object().GetComponentInChildren<Text>(Search::IncludeInactive)->text();
            // The predicate runs many times while one text is up, so a text counts when it differs
            // from the last one kept. Two equal texts in a row would count as one.
            if (showing && (shown.empty() || shown.back() != text))
                shown.push_back(text);
            // Two texts are required, one from the choice and one from the score check. Otherwise
            // the wait could end at the right command before the second feedback had appeared.
            return runningId() == itemId && !showing && shown.size() == 2;
        });
        // An expectation rather than an assertion, so the texts seen so far are still returned and
        // the caller's comparison prints them.
        EXPECT_TRUE(reached);
        return shown;
    }

    // Keeps the order of posting and any repeats, so a sound that was played twice gives two
    // elements.
    std::vector<std::string> Posted(std::string_view prefix) const
    {
        std::vector<std::string> matching;
        for (const std::string& event : m_Posted) {
            if (event.starts_with(prefix))
                matching.push_back(event);
        }
        return matching;
    }

    std::vector<std::string> m_Posted;
};

TEST_F(ChoiceFXControllerTest, AffinityOutcomesAreToldInTheCharactersNameWithTheirOwnSound)
{
    struct Case {
        size_t answer;
        int32_t end;
        std::vector<std::string> texts;
        std::vector<std::string> sounds;
    };
    // The affinity of the first run stays: with the second, the check is passed.
    for (const Case& expected : {
             // Answer 0 is not the positiveACIndex of 1, so the check for 2 points fails and the
             // story ends at command 8. Answer 1 is, which adds the increaseScore of 2, passes the
             // check and ends at command 7.
             Case{0,
                  8,
                  {"Ines did not like that.", "Ines is not ready to open up."},
                  {"Play_Affinity_Choice", "Play_Affinity_Choice"}},
             Case{1, 7, {"Ines liked that.", "Ines trusts you."}, {"Play_Affinity_Choice", "Play_Affinity_Check"}},
         }) {
        SCOPED_TRACE(expected.answer);
        OpenGameScene();
        // One fixture serves both cases, so the sounds of the first case and of opening the scene
        // must go before the next choice is made.
        m_Posted.clear();
        Choose(AFFINITIES, expected.answer);
        EXPECT_EQ(FeedbackUntil(expected.end), expected.texts);
        EXPECT_EQ(Posted("Play_Affinity"), expected.sounds);
    }
}

TEST_F(ChoiceFXControllerTest, TheHeldReplyWaitsForTheFeedbackToGo)
{
    Choose(AFFINITIES, 1);
    ASSERT_TRUE(RunUntil([] { return DecisionFeedbackText::active()->object().activeSelf(); }));
    RunSeconds(1.5f); // the box rests
    // The writer lays out the whole line when it starts, with the untyped letters hidden, and
    // Strip keeps those letters. A different text therefore means that the line has not begun, not
    // that it is still being typed.
    const auto shown = [] {
        return RichText::Strip(SayDialog::GetSayDialog()->bubble()->object().GetComponentInChildren<Writer>()->text());
    };
    // The story already stands at Ines's reply, so it is the line that is held back and not the
    // command.
    EXPECT_EQ(runningId(), 5);
    EXPECT_NE(shown(), "Good.");
    EXPECT_TRUE(RunUntil([&] { return shown() == "Good."; }, 1.5f));
}

// The sign of a crucial choice is a heartbeat, which must not outlast the decision when it took the last energy.
TEST_F(ChoiceFXControllerTest, TheLastEnergySpentOnACrucialChoiceEndsItsHeartbeat)
{
    // A new slot for each post, with numbers far from those of the story. Each pass has to lower
    // the energy or the loop would not end. It stops at 1, which the crucial choice then takes, as
    // the check for 0 below confirms.
    for (int32_t elsewhere = 100; energy() > 1; ++elsewhere) {
        Player::Instance().PostProgression(SlotAt(elsewhere), true, "Choice", nullptr, nullptr);
        Settle();
    }
    Choose(CRUCIAL, 1);
    ASSERT_TRUE(RunTo(5));
    EXPECT_EQ(energy(), 0u);
    RunSeconds(1);
    // A single element in each list means that the heartbeat started exactly once and was stopped
    // exactly once.
    EXPECT_THAT(Posted("Play_HeartBeat"), ElementsAre("Play_HeartBeat"));
    EXPECT_THAT(Posted("Stop_HeartBeat"), ElementsAre("Stop_HeartBeat"));
    EXPECT_FALSE(VignettingController::activeVignetting()->object().activeSelf());
}

} // namespace
} // namespace Velmora
