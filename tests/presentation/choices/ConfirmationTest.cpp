/*
 * Checks that the screen recovers after a decision, whatever kind of reply follows it. Decide
 * builds a story around the given decision type and reply, waits for the menu and picks the first
 * answer. The tests then run on to command 9 and look at the menu, the input, the bubble and the
 * vignette.
 */
#include "framework/animation/InputManager.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/effects/VignettingController.h"
#include "presentation/stage/Background.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

class ConfirmationTest : public StoryTest {
protected:
    static MenuDialog& menu() { return *MenuDialog::GetMenuDialog(); }

    // Both answers of the decision lead to these commands, after which Ines says line 9.
    void Decide(std::string_view decisionType, std::string_view reply)
    {
        Background::instance()->LoadBackgroundRenderTexture();
        // Doubled braces come out of fmt as single ones, and the two bare pairs take the decision
        // type and the reply. The reply is spliced into a JSON array ahead of command 9, so it
        // must be empty or end with a comma.
        PlayNew(Load(fmt::format(R"(
            {{"name": "Ask", "commands": [
                {{"itemId": 8, "type": "Location", "backgroundName": "quay", "enabled": false}},
                {{"itemId": 1, "type": "CharacterEnter", "characterName": "Ines"}},
                {{"itemId": 2, "type": "Dialogue", "characterName": "Ines", "storyText": "Tea?"}},
                {{"itemId": 3, "type": "{}", "texts": ["Yes", "No"], "targets": ["Reply", "Other"]}}]}},
            {{"name": "Reply", "commands": [{}
                {{"itemId": 9, "type": "Dialogue", "characterName": "Ines", "storyText": "Good."}}]}},
            {{"name": "Other", "commands": [{{"itemId": 10, "type": "Dialogue", "characterName": "Player"}}]}})",
                                 decisionType, reply)));
        ASSERT_TRUE(RunUntil([] { return runningId() == 3 && menu().entries().front()->isReady(); }));
        menu().entries().front()->Select();
    }
};

// The parameter is the JSON of the player's reply, passed to Decide as it is.
class OddReplyTest : public ConfirmationTest, public testing::WithParamInterface<const char*> {};

TEST_P(OddReplyTest, TheMenuClosesAndTheStoryGoesOn)
{
    Decide("SimpleDecision", GetParam());
    ASSERT_TRUE(RunTo(9));
    // Leaves time for the menu and the bubble to finish their transitions before their end state
    // is read.
    RunSeconds(1);
    EXPECT_FALSE(menu().object().activeSelf());
    EXPECT_FALSE(menu().isSelecting);
    EXPECT_TRUE(InputManager::IsInputEnabled());
    EXPECT_EQ(SayDialog::GetSayDialog()->bubble()->canvasGroup()->alpha, 1);
}

// No reply of the player's at all, and one that is never said.
INSTANTIATE_TEST_SUITE_P(
    Blocks, OddReplyTest,
    testing::Values(
        "", R"({"itemId": 4, "type": "Dialogue", "characterName": "Player", "showAlways": false, "showCount": 0},)"),
    [](const auto& reply) { return reply.index == 0 ? "Missing" : "Skipped"; });

TEST_F(ConfirmationTest, ACrucialChoiceThatTakesTheLastEnergyStillCalmsDown)
{
    StartServices(R"({"decisionCost": 3})"); // all that a new player has
    LoadPlayer();
    Decide("CrucialChoice", R"({"itemId": 4, "type": "Dialogue", "characterName": "Player", "storyText": "Yes.{x}"},)");
    const SceneObject& vignette = VignettingController::activeVignetting()->object();
    // The vignette must be on as soon as the answer is picked, or finding it off at the end would
    // prove nothing.
    EXPECT_TRUE(vignette.activeSelf());

    ASSERT_TRUE(RunTo(9));
    // Confirms that the decision used up the energy, so the calming down really took place with
    // none left.
    EXPECT_FALSE(Player::Instance().hasEnoughEnergy());
    EXPECT_FALSE(vignette.activeSelf());
}

} // namespace
} // namespace Velmora
