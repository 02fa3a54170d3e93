#include "engine/ui/Text.h"
#include "flow/PopupView.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "framework/localization/LocalizationManager.h"
#include "player/SouvenirsManager.h"
#include "player/Stats.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "store/StoreView.h"
#include "tests/support/StoryTest.h"

namespace Velmora {

namespace {

using testing::Contains;
using testing::HasSubstr;

// Both answers lead to Reply, so only the score tells them apart later. Yes, at index 1, adds 2
// and just meets the required 2, which leads to command 11; No leaves the score short and leads to
// command 12.
constexpr const char* EPISODE = R"(
    {"name": "Open", "commands": [{"itemId": 1, "type": "Link", "targets": ["Ask"]}, {"itemId": 2, "type": "Location", "backgroundName": "quay", "enabled": false}]},
    {"name": "Ask", "commands": [
        {"itemId": 3, "type": "PlayMusic", "event": "Play_M_Chill"},
        {"itemId": 4, "type": "CharacterEnter", "characterName": "Tomas"},
        {"itemId": 5, "type": "CharacterEnter", "characterName": "Ines", "expression": "ShyHead", "stance": 3},
        {"itemId": 6, "type": "Dialogue", "characterName": "Ines", "storyText": "Tea?"},
        {"itemId": 7, "type": "AffinityChoice", "texts": ["No", "Yes"], "targets": ["Reply", "Reply"],
         "affinityCharacterName": "Ines", "positiveACIndex": 1, "increaseScore": 2}]},
    {"name": "Reply", "commands": [
        {"itemId": 8, "type": "Dialogue", "characterName": "Player", "storyText": "Well.{x}"},
        {"itemId": 9, "type": "Dialogue", "characterName": "Ines", "storyText": "Good.{x}"},
        {"itemId": 10, "type": "AffinityScoreCheck", "characterName": "Ines", "requiredScore": 2, "targets": ["Pass", "Fail"]}]},
    {"name": "Pass", "commands": [{"itemId": 11, "type": "Dialogue", "characterName": "Ines", "storyText": "Friend."}]},
    {"name": "Fail", "commands": [{"itemId": 12, "type": "Dialogue", "characterName": "Ines", "storyText": "Hm."}]})";

// The numbers 6 and 7 in the keys are the item ids of the line and the decision in EPISODE. The
// Chinese cells use the full-width semicolon as separator, and the first one also carries a name
// for the speaker.
constexpr const char* TEXTS = "Key|en|zh-Hans\nDIALOGUE.S1E1.6.Ines|Tea?|；她；喝茶吗？\nCHOICE.S1E1.7|No;Yes|不；好\n";

class ProgressTest : public StoryTest {
protected:
    static MenuDialogEntry& Answer(size_t index) { return *MenuDialog::GetMenuDialog()->entries().at(index); }
    // Adds both stores of energy, so that a check holds whichever of them a choice is paid from.
    static uint32_t energy()
    {
        return Player::Instance().currentDailyEnergy() + Player::Instance().currentBonusEnergy();
    }
    // Returns a copy, so each check calls it anew to see the present state.
    static SaveSlotType slot() { return *Player::Instance().currentSaveSlot(); }

    void PlayToDecision()
    {
        PlayNew(Load(EPISODE, TEXTS));
        // The decision may run before its answers can be picked, so both are awaited. The id is
        // tested first, which keeps Answer from being asked while another command runs.
        ASSERT_TRUE(RunUntil([] { return runningId() == 7 && Answer(1).isReady(); }));
        m_Web->TakeRequests();
    }

    // Waits for a popup, gives it a second, clicks the first button found in it and returns once
    // it has gone.
    void ClickPopup()
    {
        ASSERT_TRUE(RunUntil([] { return PopupView::GetView()->isShowingPopup(); }));
        RunSeconds(1);
        PopupView::GetView()->GetPopup()->GetComponentInChildren<CustomButton>()->SimulateClick();
        ASSERT_TRUE(RunUntil([] { return !PopupView::GetView()->isShowingPopup(); }));
    }

    // Puts the music and each character's position, expression and blend state into one string, so
    // that two moments can be compared as a whole.
    static std::string DescribeStage()
    {
        std::string stage = SoundManager::Instance().CurrentMusicEvent();
        for (const auto& [name, character] : CharacterManager::active()->characters()) {
            const auto blend = character->blendParametersController();
            stage += fmt::format(" {} {} {} {}", name, ToString(character->position()),
                                 ToString(blend->currentExpression()), blend->currentState());
        }
        return stage;
    }
};

TEST_F(ProgressTest, ADecisionWhosePostFailsIsPaidAndCountedOnce)
{
    PlayToDecision();
    const uint32_t before = energy();
    // The first post fails, which brings up the popup, and its button posts again. Hence two
    // requests, but one energy, one counted choice and a score of 2 rather than 4.
    m_Web->AddFault("/progression", FaultMode::Lose);
    Answer(1).Select();
    ClickPopup();
    ASSERT_TRUE(RunTo(11)); // with exactly the required score

    const std::vector<SeenRequest> posts = TakeRequests("/progression");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_THAT(posts.back().body, HasSubstr("AffinityChoice"));
    EXPECT_EQ(energy(), before - 1);
    EXPECT_EQ(Stats::choiceOrder(), 1);
    // The save already points at the first command of Reply, where the answer leads. Its
    // progression is that of Ask, one link into a longest way of three: a third of 100, rounded
    // down.
    EXPECT_EQ(slot().commandId, 8);
    EXPECT_EQ(slot().progression, 33);
    EXPECT_EQ(slot().characterAffinities.at(0).score, 2);
}

TEST_F(ProgressTest, ADecisionThatTheServerFindsNoEnergyForWaitsUntilThereIsSome)
{
    PlayToDecision();
    SaveGameDataType& save = *Player::Instance().save();
    // Spends all the energy on other positions. Each pass uses a new number, from 100 up, to stay
    // apart from the ids of the episode.
    for (int32_t elsewhere = 100; energy() > 0; ++elsewhere) {
        Player::Instance().PostProgression(SlotAt(elsewhere), true, "Choice", nullptr, nullptr);
        Settle();
    }
    // The device now counts one energy while the server has none left, so the refusal has to come
    // from the server's answer.
    save.currentBonusEnergy = 1; // the device has not heard of it
    m_Web->TakeRequests();

    Answer(0).Select();
    ClickPopup();
    // Five seconds give a repeated post time to appear. There must be just the one, with the
    // decision still running and the input enabled again.
    RunSeconds(5);
    EXPECT_EQ(TakeRequests("/progression").size(), 1);
    EXPECT_EQ(runningId(), 7);
    EXPECT_TRUE(InputManager::IsInputEnabled());

    // The pack brings energy and the store is closed, and the waiting decision then goes through
    // without a second Select. Answer 0 adds no score, so the way leads to command 12.
    Player::Instance().Claim(ClaimType::FreePack, "gift", nullptr, nullptr);
    StoreView::GetView()->Hide();
    ASSERT_TRUE(RunTo(12));
    EXPECT_EQ(Stats::choiceOrder(), 1);
}

TEST_F(ProgressTest, AnEpisodeResumesAtItsLastDecisionWithTheSameStage)
{
    PlayToDecision();
    Answer(1).Select();
    ASSERT_TRUE(RunTo(8));
    const std::string stage = DescribeStage();

    // The music is stopped by hand and the scene opened anew, so that what the description finds
    // afterwards was put there by the resumed story.
    SoundManager::Instance().StopAllMusics();
    OpenGameScene();
    Player::Instance().LoadSaveSlot();
    Story& story = Load(EPISODE);
    story.Play(slot());
    ASSERT_TRUE(RunTo(8));
    EXPECT_EQ(DescribeStage(), stage);
    EXPECT_EQ(story.currentProgression, 33);
    EXPECT_EQ(story.stepNumber(), 3);
    // Reaching 11 rather than 12 shows that the score was restored too.
    EXPECT_TRUE(RunTo(11));
}

TEST_F(ProgressTest, ASaveWhoseCommandIsGoneStartsOverWithItsNamesAndFacts)
{
    Player::Instance().SaveFact("Kept");
    // No command of EPISODE has the id 99, so the story starts at its first command and the
    // progression of 80 is dropped, while the name from this slot and the fact saved before it
    // remain.
    Load(EPISODE).Play({.progression = 80, .commandId = 99, .firstName = "Ann"});
    ASSERT_TRUE(RunTo(7));
    EXPECT_THAT(TakeLog(Log::Level::Error), Contains("The resume command ID could not be found."));
    EXPECT_EQ(slot().commandId, 1);
    EXPECT_EQ(slot().progression, 0);
    EXPECT_EQ(slot().firstName, "Ann");
    EXPECT_THAT(slot().facts, Contains("Kept"));
}

TEST_F(ProgressTest, TheFurthestPositionNeverGoesBack)
{
    // The line played here stands at C006T001. A later season or a higher T number is kept, but at
    // an equal T number the new position is taken even if its C number is lower. A stored value
    // without these parts gives way as well.
    for (const auto& [stored, expected] : {std::pair{"S01E01C010T002", "S01E01C010T002"},
                                           {"S02E01C001T000", "S02E01C001T000"},
                                           {"S01E01C010T001", "S01E01C006T001"},
                                           {"S01E01", "S01E01C006T001"}}) {
        OpenGameScene();
        Stats::setMaximumProgression(stored);
        Load(EPISODE).firstNode()->Execute();
        ASSERT_TRUE(RunTo(6));
        EXPECT_EQ(Stats::maximumProgression(), expected);
    }
}

TEST_F(ProgressTest, ALanguageSwitchReachesTheLineAndTheAnswersOnScreen)
{
    PlayToDecision();
    LocalizationManager::setCurrentLanguage("zh-Hans");
    std::vector<std::string> shown;
    // Gathers the texts of the whole scene, so the expected four are only a subset. Nothing is
    // replayed after the switch: the line and the menu have to change in place.
    for (const Text* text : SceneManager::FindAll<Text>())
        shown.push_back(text->text());
    EXPECT_THAT(shown, testing::IsSupersetOf({"她", "喝茶吗？", "不", "好"}));
}

TEST_F(ProgressTest, AFailedSouvenirUnlockIsPostedAgainOnRetryOnly)
{
    const auto souvenir = std::make_shared<Souvenir>(Souvenir{{.name = "Dawn"}});
    // The second souvenir is there to show that only the named one is unlocked.
    SouvenirsManager::Instance().Init({souvenir, std::make_shared<Souvenir>(Souvenir{{.name = "Dusk"}})});
    m_Web->TakeRequests();
    m_Web->AddFault("/save", FaultMode::Drop);
    Load(
        R"({"name": "P", "commands": [{"itemId": 1, "type": "ShowSouvenir", "souvenir": "Dawn"}, {"itemId": 2, "type": "PhoneEnds"}]})")
        .firstNode()
        ->Execute();
    // The failed post must not be repeated on its own in this time. Only the click in the popup
    // sends it again.
    RunSeconds(2);
    EXPECT_EQ(TakeRequests("/save").size(), 1);

    ClickPopup();
    ASSERT_TRUE(RunTo(2));
    RunFrames();
    EXPECT_THAT(ServerSave().save.unlockedSouvenirs, testing::ElementsAre("Dawn"));
    EXPECT_THAT(SouvenirsManager::Instance().GetUnlockedSouvenirs(), testing::ElementsAre(souvenir));
    EXPECT_THAT(TakeLog(Log::Level::Error), Contains(HasSubstr("picture"))); // it has none, and the story goes on
    EXPECT_TRUE(InputManager::IsInputEnabled());
}

} // namespace

} // namespace Velmora
