#include "tests/support/ServicesTest.h"

#include "online/OnlineManager.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "player/Stats.h"
#include "presentation/stage/CharacterData.h"

namespace Velmora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Progression : public ServicesTest {
protected:
    Progression() { LoadPlayer(); }

    void Decide(int32_t commandId, const std::string& commandType = "Choice")
    {
        const auto note = [=, this](const char* what) { m_Outcomes.push_back(fmt::format("{} {}", commandId, what)); };
        m_Player.PostProgression(
            SlotAt(commandId), true, commandType, [=](bool outOfEnergy) { note(outOfEnergy ? "no energy" : "saved"); },
            [=] { note("failed"); }, TimeoutSetting::CHOICE);
        Settle();
    }

    void SwitchTo(uint32_t slot)
    {
        m_Player.SwitchSlot(slot, nullptr, nullptr);
        Settle();
    }

    // Another device of the account plays slot 1 on to commandId, from the revision it holds.
    void PlayElsewhere(int32_t commandId, int64_t revision)
    {
        PostProgressionData other{.saveSlot = SlotAt(commandId), .slotId = 1};
        other.federatedID = OnlineManager::Instance().federatedID();
        other.signature = OnlineManager::Instance().GetToken();
        other.saveSlot.revision = revision;
        const auto answer =
            Http({.method = "POST", .url = "progression", .contentType = "application/json", .body = ToJson(other)});
        ASSERT_EQ(answer.status, 200);
    }

    std::pair<int, int> energy() const { return {m_Player.currentDailyEnergy(), m_Player.currentBonusEnergy()}; }
    static int32_t FileAt(uint32_t slot)
    {
        return SaveUtils::LoadSaveSlotFile(slot).value_or(SaveSlotType()).commandId;
    }

    Player& m_Player = Player::Instance();
    std::vector<std::string> m_Outcomes;
};

TEST_F(Progression, ADecisionIsPostedAndThenWritten)
{
    const CharacterData ines{.name = "Ines", .relationLevel = 3};
    m_Player.SetName("Ann", "Quill");
    m_Player.SetCatName("墨");
    m_Player.UpdateAffinity(ines, 2);
    m_Player.SaveFact("stayed");
    m_Player.SaveFact("stayed");
    const int64_t now = m_Clock->UnixMilliseconds();
    const auto slot = [now](int64_t revision) {
        return fmt::format(
            R"({{"episodeTitle":"","seasonNumber":1,"episodeNumber":1,"progression":0,"commandId":57,"firstName":"Ann",)"
            R"("lastName":"Quill","catName":"墨","backgroundName":"","musicName":"","leftCharaName":"","midCharaName":"",)"
            R"("rightCharaName":"","phoneCharaName":"","leftCharaStance":0,"midCharaStance":0,"rightCharaStance":0,)"
            R"("leftCharaModel":0,"midCharaModel":0,"rightCharaModel":0,"leftCharaProps":0,"midCharaProps":0,)"
            R"("rightCharaProps":0,"leftCharaExpression":0,"midCharaExpression":0,"rightCharaExpression":0,)"
            R"("startNextEpisode":false,"characterAffinities":[{{"name":"Ines","score":5}}],"camPosition":0,)"
            R"("editedByServer":false,"timestamp":{},"branch":0,"facts":["stayed"],"revision":{}}})",
            now, revision);
    };
    Decide(57);

    const OnlineManager& online = OnlineManager::Instance();
    EXPECT_EQ(TakeRequests("/progression").at(0).body,
              fmt::format(R"({{"federatedID":"{}","signature":"{}","buildNumber":"1.0.0","platform":"Android",)"
                          R"("saveSlot":{},"decrease":true,"slotId":1,"deviceUID":"{}","commandType":"Choice"}})",
                          online.federatedID(), online.GetToken(), slot(0), Stats::udid()));
    // The device keeps the revision that the server gave the slot.
    EXPECT_EQ(*Files::Read(m_DataFolder.path() / "Slot1.json"), slot(1) + "\n");
    EXPECT_EQ(SaveUtils::locallySavedID(), online.federatedID());

    m_Player.UpdateAffinity(ines, 10);
    m_Player.LoadSaveSlot();
    EXPECT_EQ(m_Player.GetAffinity(ines), 5);
}

TEST_F(Progression, DailyEnergyGoesFirstAndNothingIsSavedWithoutAny)
{
    Decide(1);
    EXPECT_EQ(energy(), std::pair(1, 1));
    Decide(2);
    Decide(3);
    EXPECT_FALSE(m_Player.hasEnoughEnergy());
    Decide(4, "SceneChange");
    Decide(5);
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 saved", "3 saved", "4 saved", "5 no energy"));
    EXPECT_EQ(FileAt(1), 4);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 4);
}

TEST_F(Progression, ARetryAfterALostAnswerIsChargedOnceEvenOnTheLastEnergy)
{
    Decide(1);
    Decide(2);
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(3);
    RunSeconds(10);
    EXPECT_EQ(FileAt(1), 2);
    Decide(3);
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 saved", "3 failed", "3 saved"));
    EXPECT_EQ(energy(), std::pair(0, 0));
    EXPECT_EQ(FileAt(1), 3);
}

TEST_F(Progression, AnUnusableAnswerIsAFailureAndKeepsTheFile)
{
    Decide(1);
    for (const char* answer : {"", "<html>", R"({"success":false})", R"({"success":true})"}) {
        m_Outcomes.clear();
        m_Web->AnswerWith("/progression", {.status = 200, .body = answer});
        Decide(2);
        EXPECT_THAT(m_Outcomes, ElementsAre("2 failed")) << answer;
        EXPECT_EQ(FileAt(1), 1);
    }
}

// The second post waits for the first's answer and goes from the revision that it gave, so that the server takes
// it for what it is, the device's own next change, and not for one made from an older version of the slot.
TEST_F(Progression, APostMadeBeforeTheAnswerToTheLastGoesAfterItAndRewindsNothing)
{
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(1);
    Decide(2);
    m_Web->DeliverLostAnswers();
    Settle();
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre("A progression post request is already running."));
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 saved"));
    EXPECT_EQ(FileAt(1), 2);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 2);
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 2);
    EXPECT_EQ(energy(), std::pair(0, 1));
}

// A decision made from an older version of the slot than the server's would undo another device's: the device takes
// that one instead, pays nothing, and goes on from it.
TEST_F(Progression, AChangeMadeElsewhereMeanwhileIsTakenAndTheOlderDecisionCostsNothing)
{
    Decide(1);
    PlayElsewhere(9, 1);
    m_Outcomes.clear();

    Decide(2);
    EXPECT_THAT(m_Outcomes, IsEmpty());
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("Slot 1 went on on another device")));
    EXPECT_EQ(FileAt(1), 9);
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 9);
    EXPECT_EQ(energy(), std::pair(1, 1));

    Decide(3);
    EXPECT_THAT(m_Outcomes, ElementsAre("3 saved"));
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 3);
    EXPECT_EQ(energy(), std::pair(0, 1));
}

// The server took a decision whose answer was lost, and the player went on without retrying it: the next one is sent
// from the older revision, and the stale answer holds the device's own change, which is no news to the player.
TEST_F(Progression, TheDevicesOwnChangeWhoseAnswerWasLostIsNotTakenForAnothers)
{
    Decide(1);
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(2);
    RunSeconds(10);
    Decide(3);
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 failed", "3 saved"));
    EXPECT_THAT(TakeLog(Log::Level::Warning), Not(Contains(HasSubstr("another device"))));
    EXPECT_EQ(FileAt(1), 3);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 3);
}

// The same, with a further change of the slot made while the stale answer was on its way: the post sent again from
// the server's revision is written, and the further change goes on from it, both still this device's own.
TEST_F(Progression, TheDevicesOwnChangeSentAgainAfterAStaleAnswerIsWrittenBeforeTheNext)
{
    Decide(1);
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(2);
    RunSeconds(10);
    const auto note = [this](const char* what) { return [=, this](bool) { m_Outcomes.push_back(what); }; };
    m_Player.PostProgression(SlotAt(3), true, "Choice", note("3 saved"), nullptr, TimeoutSetting::CHOICE);
    m_Player.PostProgression(SlotAt(4), false, "Dialogue", note("4 saved"), nullptr, TimeoutSetting::CHOICE);
    Settle();
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 failed", "3 saved", "4 saved"));
    EXPECT_THAT(TakeLog(Log::Level::Warning), Not(Contains(HasSubstr("another device"))));
    EXPECT_EQ(FileAt(1), 4);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 4);
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 4);
}

// A slot deleted from an older version than the server's is kept as the server has it.
TEST_F(Progression, ADeletionOfASlotThatWentOnElsewhereKeepsIt)
{
    Decide(1);
    SwitchTo(2);
    PlayElsewhere(9, 1);

    m_Player.DeleteSaveSlot(
        1, [this] { m_Outcomes.push_back("deleted"); }, [this] { m_Outcomes.push_back("failed"); },
        [this] { m_Outcomes.push_back("kept"); });
    Settle();
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "kept"));
    EXPECT_EQ(FileAt(1), 9);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 9);
    EXPECT_EQ(SaveUtils::ConfirmedRevision(1), ServerSave().saveSlots[0].revision);
}

// The server deleted the slot but the answer was lost, and the player played on in it: the decision goes on from the
// deletion, which is the device's own, once and paid once.
TEST_F(Progression, ADecisionAfterADeletionWhoseAnswerWasLostGoesOnFromIt)
{
    Decide(1);
    m_Web->AddFault("/save", FaultMode::Lose);
    m_Player.DeleteSaveSlot(
        1, [this] { m_Outcomes.push_back("deleted"); }, [this] { m_Outcomes.push_back("failed"); },
        [this] { m_Outcomes.push_back("kept"); });
    Settle();
    RunSeconds(21);
    ASSERT_TRUE(ServerSave().saveSlots[0].isEmpty());
    const auto before = energy();
    Decide(2);
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "failed", "2 saved"));
    EXPECT_THAT(TakeLog(Log::Level::Warning), Not(Contains(HasSubstr("another device"))));
    EXPECT_EQ(FileAt(1), 2);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 2);
    ASSERT_TRUE(m_Player.currentSaveSlot());
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 2);
    EXPECT_EQ(before.first + before.second - 1, energy().first + energy().second);
}

// The other way round: a deletion made after a decision whose answer was lost goes on from it, the device's own.
TEST_F(Progression, ADeletionAfterADecisionWhoseAnswerWasLostGoesOnFromIt)
{
    Decide(1);
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(2);
    RunSeconds(10);
    m_Player.DeleteSaveSlot(
        1, [this] { m_Outcomes.push_back("deleted"); }, [this] { m_Outcomes.push_back("failed"); },
        [this] { m_Outcomes.push_back("kept"); });
    Settle();
    EXPECT_THAT(m_Outcomes, ElementsAre("1 saved", "2 failed", "deleted"));
    EXPECT_THAT(TakeLog(Log::Level::Warning), Not(Contains(HasSubstr("another device"))));
    EXPECT_TRUE(ServerSave().saveSlots[0].isEmpty());
    EXPECT_FALSE(SaveUtils::LoadSaveSlotFile(1));
}

TEST_F(Progression, ALateAnswerGoesToTheSlotThatWasNamed)
{
    m_Web->AddFault("/progression", FaultMode::Lose);
    Decide(1);
    SwitchTo(2);
    m_Web->DeliverLostAnswers();
    Settle();
    EXPECT_EQ(FileAt(1), 1);
    EXPECT_FALSE(SaveUtils::HasSlotSaveFile(2));
    EXPECT_FALSE(m_Player.currentSaveSlot());
    EXPECT_EQ(m_Player.currentSlotNumber(), 2u);
    EXPECT_EQ(ServerSave().save.currentSlotSave, 2u);
}

TEST_F(Progression, ASwitchThatWasNotConfirmedDoesNotHappen)
{
    m_Web->AddFault("/save", FaultMode::Lose);
    SwitchTo(2);
    RunSeconds(21);
    Decide(1);
    Decide(2);
    EXPECT_EQ(FileAt(1), 2);
    EXPECT_EQ(ServerSave().save.currentSlotSave, 1u);
}

TEST_F(Progression, ChangesThatTheServerHasNotSeenSurviveAnOlderAnswer)
{
    // Whether their own post fails or is acknowledged before the older answer comes.
    for (const int fails : {1, 0}) {
        const std::string name = std::to_string(fails);
        m_Web->AddFault("/claimEnergy", FaultMode::Lose);
        m_Player.Claim(ClaimType::FreePack, "static.freepack", nullptr, nullptr);
        Settle();

        m_Web->AddFault("/save", FaultMode::Drop, 2 * fails);
        Stats::setMaximumProgression(name);
        m_Player.UnlockSouvenir(name, nullptr, nullptr, false);
        m_Player.SetPackDisplayedDate(name, 77);
        Settle();
        m_Web->DeliverLostAnswers();
        Settle();

        EXPECT_EQ(energy(), std::pair(2, 4));
        EXPECT_EQ(Stats::maximumProgression(), name);
        EXPECT_THAT(m_Player.save()->unlockedSouvenirs, testing::Contains(name));
        EXPECT_EQ(m_Player.GetPackDisplayedDate(name), 77);
    }

    // With nothing pending, an answer is taken as it is.
    m_Player.PostCloudSettings();
    Settle();
    m_Player.LoadSave({.timestamp = 1, .settings = R"({"iapCount":3})"});
    EXPECT_EQ(Stats::iapCount(), 3);
    EXPECT_EQ(m_Player.GetPackDisplayedDate("0"), -1);
}

TEST_F(Progression, DeletingASlotWaitsForTheServerAndSparesTheOneInPlay)
{
    Decide(1);
    SaveUtils::SaveBackgroundThumbnail({.name = "quay", .data = {1, 255}}, 1);
    SwitchTo(2);
    m_Player.SaveFact("unsaved");

    m_Web->AddFault("/save", FaultMode::Refuse);
    m_Player.DeleteSaveSlot(1, nullptr, nullptr, nullptr);
    Settle();
    EXPECT_THAT(SaveUtils::LoadBackgroundThumbnail(1).data, ElementsAre(1, 255));

    m_Player.DeleteSaveSlot(1, nullptr, nullptr, nullptr);
    Settle();
    // The file keeps the deletion, at the server's revision of it.
    EXPECT_FALSE(SaveUtils::LoadSaveSlotFile(1));
    EXPECT_EQ(SaveUtils::LoadBackgroundThumbnail(1).name, "");
    EXPECT_TRUE(ServerSave().saveSlots[0].isEmpty());
    EXPECT_EQ(SaveUtils::ConfirmedRevision(1), ServerSave().saveSlots[0].revision);
    EXPECT_EQ(m_Player.CheckFacts({"unsaved"}), 1);
}

TEST_F(Progression, TheEndOfAnEpisodeMovesTheSlotOnForFree)
{
    Decide(1);
    m_Player.SaveEndEpisode(1, 2, "The Tide Ledger");
    Settle();
    const SaveSlotType slot = SaveUtils::LoadSaveSlotFile(1).value();
    EXPECT_TRUE(slot.startNextEpisode);
    EXPECT_EQ(slot.episodeNumber, 2u);
    EXPECT_EQ(energy(), std::pair(1, 1));
}

TEST_F(Progression, AnEndOfEpisodeThatDidNotArriveIsSentAgainUntilItDoes)
{
    Decide(1);
    TakeRequests("/progression");
    m_Web->AddFault("/progression", FaultMode::Drop, 2);
    m_Player.SaveEndEpisode(1, 2, "The Tide Ledger");
    Settle();
    EXPECT_EQ(ServerSave().saveSlots[0].episodeNumber, 1u);
    RunSeconds(1);
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("S01E02 did not reach the server")));

    RunSeconds(7);
    Settle();
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("S01E02 did not reach the server")));
    EXPECT_EQ(ServerSave().saveSlots[0].episodeNumber, 2u);
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile(1)->episodeNumber, 2u);
    EXPECT_EQ(TakeRequests("/progression").size(), 3u);

    // A later snapshot stops an old move from being sent again.
    m_Web->AddFault("/progression", FaultMode::Drop);
    m_Player.SaveEndEpisode(1, 2, "The Tide Ledger");
    Settle();
    Decide(3);
    RunSeconds(130);
    EXPECT_EQ(TakeRequests("/progression").size(), 2u);
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 3);
}

// A move sent again while a later decision of its slot is on its way waits behind it, and the decision's answer settles
// it: it is not then sent over the decision.
TEST_F(Progression, AMoveSettledWhileWaitingBehindALaterDecisionIsNotSent)
{
    Decide(1);
    m_Web->AddFault("/progression", FaultMode::Drop);
    m_Player.SaveEndEpisode(1, 2, "The Tide Ledger");
    Settle();
    m_Web->AddFault("/progression", FaultMode::Lose);
    SaveSlotType decision = SlotAt(2);
    decision.episodeNumber = 2;
    m_Player.PostProgression(decision, true, "Choice", nullptr, nullptr, TimeoutSetting::CHOICE);
    Settle();
    RunSeconds(3);
    m_Web->DeliverLostAnswers();
    Settle();
    TakeRequests("/progression");
    RunSeconds(130);
    EXPECT_THAT(TakeRequests("/progression"), IsEmpty());
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 2);
    EXPECT_FALSE(ServerSave().saveSlots[0].startNextEpisode);
    EXPECT_EQ(FileAt(1), 2);
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 2);
}

TEST_F(Progression, ASideEpisodeStaysOnTheDevice)
{
    SaveSlotType snapshot = SlotAt(9);
    snapshot.episodeTitle = "The Regatta";
    m_Player.WriteSideEpisodeProgression(snapshot, "Regatta", nullptr, nullptr);
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile("Regatta")->commandId, 9);

    m_Player.SaveEndEpisode(0, 0, "", "Regatta");
    EXPECT_EQ(*Files::Read(m_DataFolder.path() / "Slot_Regatta.json"),
              ToJson(SaveSlotType{.episodeTitle = "The Regatta", .startNextEpisode = true}) + "\n");
    EXPECT_THAT(TakeRequests("/progression"), IsEmpty());

    EXPECT_FALSE(SaveUtils::WriteSaveSlot(snapshot, "x/../../Slot1"));
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr("plain file name")));
}

TEST_F(Progression, FileTroubleDoesNotStopTheGame)
{
    ASSERT_TRUE(Files::Write(m_DataFolder.path() / "Slot2.json", R"({"episodeTitle":"cut o)"));
    EXPECT_FALSE(SaveUtils::LoadSaveSlotFile(2));
    EXPECT_TRUE(Files::Exists(m_DataFolder.path() / "Slot2.json.damaged"));
    EXPECT_FALSE(SaveUtils::HasSlotSaveFile(2));

    ASSERT_TRUE(Files::Write(m_DataFolder.path() / "Slot1BGThumbnail.json/in the way", ""));
    SaveUtils::SaveBackgroundThumbnail({}, 1);
    RunFrames(2);
    EXPECT_FALSE(SaveUtils::LoadSaveSlotFile(4));
    EXPECT_THAT(TakeLog(Log::Level::Error),
                ElementsAre(HasSubstr("could not be written"), "Invalid slot number received : 4"));
}

} // namespace
} // namespace Velmora
