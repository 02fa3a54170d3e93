/*
 * Takes the player through the start: sign-in, token, the server's save, the first post, and the
 * settling of slots that differ between device and server. The fixture's Save posts the progress
 * of the current slot, LoadPlayer stands for a new start of the game, and SlotFiles shows what the
 * device has kept. Where a load stops, the test finds the way on in m_Retry, or the choice between
 * two saves in m_Conflict. Slots are compared by revision, a count that the server raises with a
 * change, so many tests make one side older by changing the other behind its back. The last tests
 * count achievements.
 */
#include "tests/support/ServicesTest.h"

#include "engine/device/GameServices.h"
#include "engine/device/Preferences.h"
#include "flow/FlowManager.h"
#include "flow/records/SceneNames.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "player/Stats.h"

namespace Velmora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

// A platform whose sign-in the test answers.
struct SlowGameServices final : GameServices {
    std::optional<GameUser> user;
    // Kept in the order in which they were asked for, so the first belongs to the first load. A
    // test answers one when it likes, or leaves it open.
    std::vector<Callback<bool>> signIns;

    void Activate() override {}
    std::optional<GameUser> localUser() const override { return user; }
    void Authenticate(Callback<bool> onDone) override { signIns.push_back(onDone); }
    void SignOut() override { user.reset(); }
    void LoadAchievements(Callback<const std::vector<Achievement>&>) override {}
    void ReportProgress(const Achievement&, Callback<bool>) override {}
};

class PlayerLoad : public ServicesTest {
protected:
    // The false leaves the daily energy alone, so a test can save as often as it needs.
    void Save(int32_t commandId)
    {
        m_Player.PostProgression(SlotAt(commandId), false, "", nullptr, nullptr);
        Settle();
    }

    // The account in the cloud is at 41 in slot 1 and 90 in slot 3; this device has played alone to 40 in slot 1.
    void LoadIntoConflict()
    {
        Stats::setUdid("other device");
        LoadPlayer();
        Save(41);
        m_Player.SwitchSlot(3, nullptr, nullptr);
        Settle();
        Save(90);
        m_Player.SwitchSlot(1, nullptr, nullptr);
        Settle();

        // The quotes in the name show whether a request that carries the device id escapes it.
        Stats::setUdid("this \"device\"");
        SceneManager::Register(SceneNames::HOME, [](SceneObject&) {});
        // Without the game account the next load plays on an account of its own, so 40 does not
        // reach the cloud slots saved above.
        m_Player.DisconnectFromGameAccount();
        LoadPlayer();
        Save(40);

        m_Player.SignInToGameAccount();
        Settle();
        LoadPlayer();
        // The load stops here until one of the two saves is chosen. A failed ASSERT leaves only
        // this method, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_Conflict);
        ASSERT_FALSE(m_Player.isLoaded());
    }

    // The achievements that the local account holds as complete.
    std::vector<std::string> ReportedAchievements()
    {
        // Goes back to the local account, whatever platform the test had set. The list arrives
        // through a callback, so frames are run before it is returned.
        GameServices::Set(nullptr);
        GameServices::Get().Authenticate(nullptr);
        std::vector<std::string> reported;
        GameServices::Get().LoadAchievements([&](const std::vector<Achievement>& list) {
            for (const Achievement& achievement : list)
                reported.push_back(achievement.id);
        });
        RunFrames();
        return reported;
    }

    static std::vector<int32_t> SlotFiles()
    {
        // One entry for each slot, in order; 0 stands for a slot without a file.
        std::vector<int32_t> commands;
        for (const auto& file : SaveUtils::LoadAllSaveSlotFiles())
            commands.push_back(file ? file->commandId : 0);
        return commands;
    }

    Player& m_Player = Player::Instance();
    OnlineManager& m_Online = OnlineManager::Instance();
};

TEST_F(PlayerLoad, ANewPlayerPostsAFirstSave)
{
    // The first save holds the time zone, and the text compared below expects 0.
    setenv("TZ", "UTC", 1);
    LoadPlayer();

    const auto requests = TakeRequests("/save");
    ASSERT_EQ(requests.size(), 2u);
    const std::string id = m_Online.federatedID();
    EXPECT_EQ(requests[0].query, "federatedID=" + id + "&signature=" + m_Online.GetToken() + "&ignoreSaveSlots=False");
    // The time is taken from the request itself, since the clock may have moved a little since
    // START_DATE; the whole body can then be compared as text, order of fields included.
    const int64_t sent = FromJson<PostSaveData>(requests[1].body)->save.timestamp;
    EXPECT_NEAR(sent, START_DATE, 1000);
    EXPECT_EQ(requests[1].body,
              R"({"federatedID":")" + id + R"(","signature":")" + m_Online.GetToken()
                  + R"(","buildNumber":"1.0.0","platform":"Android","save":{"currentDailyEnergy":2,)"
                    R"("currentBonusEnergy":1,"currentHardCurrency":0,"timestamp":)"
                  + std::to_string(sent)
                  + R"(,"nextRefillTime":0,"currentSlotSave":1,"timeZone":0,"consumedPacks":[],"displayedPacks":[],)"
                    R"("unlockedSouvenirs":[],"claimedSouvenirs":[],"slot1Rewards":[],"slot2Rewards":[],)"
                    R"("slot3Rewards":[],"unlockedItems":[],"settings":"{\"notifications\":false,)"
                    R"(\"hasAcceptedPrivacyPolicy\":false,\"trackingUid\":\"\",\"hasMigratedUpsight\":true,)"
                    R"(\"outOfEnergyCount\":0,\"maximumProgression\":\"\",\"iapCount\":0,\"localPlayedDays\":0,)"
                    R"(\"globalPlayedTime\":0,\"sessionCount\":0,\"slot1LastEpisode\":\"\",)"
                    R"(\"slot2LastEpisode\":\"\",\"slot3LastEpisode\":\"\"}","rewardDay":0,"seenDaily":true,)"
                    R"("remainingBoostedDays":0,"boostedDays":0,"energyBoostAmount":0,"lastBoostPack":"",)"
                    R"("refillCount":0,"hasReceivedHard":false,"maxCompletedSeason":0,"maxCompletedEpisode":0,)"
                    R"("rewardedVideosLeft":0,"lastPurchaseTimestamp":0,"statistics":{"lastSCPurchaseTimestamp":0,)"
                    R"("lastSCPurchaseRefillstamp":0,"lastHCPurchaseTimestamp":0,"lastHCPurchaseRefillstamp":0,)"
                    R"("lastSideEpPurchaseTimestamp":0,"lastSideEpPurchaseRefillstamp":0},)"
                    R"("saveCreationTimestamp":0,"grantedTransactions":[]},"additionalLog":"first_save"})");

    EXPECT_TRUE(m_Player.isLoaded());
    EXPECT_TRUE(m_Player.firstSaveInstall());
    // The account has its save, but no slot exists until something is played.
    EXPECT_FALSE(m_Player.currentSaveSlot());
    EXPECT_EQ(m_Player.currentGems(), 0u);
    EXPECT_TRUE(m_Player.energyUtils().hasStarted());
}

TEST_F(PlayerLoad, AReturningPlayerGetsTheServersSlotsAndTheStartGemsOnce)
{
    LoadPlayer();
    m_Player.SetName("Zoé", "Quill");
    m_Player.SaveFact("met Ines");
    Stats::setSessionCount(4);
    Save(57);
    // With its file gone, slot 1 can only come back from the server.
    SaveUtils::EraseSlotSave(1);
    SaveSlotType unconfirmed = SlotAt(5);
    // Revision 0 means that the server has not confirmed the slot. The server's own slot 2 is
    // untouched and at 0 as well, so the file is not newer and gives way.
    unconfirmed.revision = 0;
    SaveUtils::WriteSaveSlot(unconfirmed, 2);

    for (int start = 0; start < 2; ++start) {
        LoadPlayer();
        ASSERT_TRUE(m_Player.isLoaded());
        EXPECT_THAT(SlotFiles(), ElementsAre(57, 0, 0));
        EXPECT_EQ(m_Player.currentSaveSlot()->firstName, "Zoé");
        // Each name asked for is counted, also a repeated one: "met Ines" twice makes 2.
        EXPECT_EQ(m_Player.CheckFacts({"met Ines", "met Tom", "met Ines"}), 2);
        EXPECT_EQ(Stats::sessionCount(), 4);
        EXPECT_EQ(m_Player.currentGems(), 20u);
    }
    // Both starts show 20 gems, so the second one knows that they were claimed.
    EXPECT_EQ(TakeRequests("/claimEnergy").size(), 1u);
}

TEST_F(PlayerLoad, EachFailedStepIsRetriedAloneAndOldFilesStayUntilTheFirstSaveStands)
{
    // A slot file on a device whose account has no save yet. It may go only when the first save
    // has been confirmed.
    SaveUtils::WriteSaveSlot(SlotAt(5), 2);
    m_Web->AddFault("/getVlmrId", FaultMode::Refuse);
    m_Web->AddFault("/save", FaultMode::Garbage);
    LoadPlayer();
    EXPECT_EQ(FlowManager::Instance().state(), LoadingState::Token);

    // Empties m_Retry before calling what it held, so that what the next failure stores there is
    // not wiped and an old retry cannot be called again.
    std::exchange(m_Retry, nullptr)();
    Settle();
    EXPECT_EQ(FlowManager::Instance().state(), LoadingState::GetSave);

    m_Web->TakeRequests();
    std::exchange(m_Retry, nullptr)();
    // Set after the retry has asked for the save, so it is the post of the first save whose answer
    // is lost: the load gets as far as PostSave.
    m_Web->AddFault("/save", FaultMode::Lose);
    RunSeconds(21);
    EXPECT_EQ(FlowManager::Instance().state(), LoadingState::PostSave);
    EXPECT_THAT(SlotFiles(), ElementsAre(0, 5, 0));

    std::exchange(m_Retry, nullptr)();
    Settle();
    EXPECT_TRUE(m_Player.isLoaded());
    EXPECT_THAT(SlotFiles(), ElementsAre(0, 0, 0));
    // The requests were emptied once the token was there, so a later retry that began from the
    // start would show here.
    EXPECT_THAT(TakeRequests("/getVlmrId"), testing::IsEmpty());
}

TEST_F(PlayerLoad, CloudCountersHaveDefaultsAndRefuseChangesUntilTheLoad)
{
    Stats::setSessionCount(5);
    EXPECT_THAT(TakeLog(Log::Level::Warning),
                ElementsAre("Failed to set SessionCount stat: Player save is not available"));
    // Before the load a read gives a default; after it the value comes from the save. The count of
    // 0 below shows that the refused 5 was not kept for later.
    EXPECT_EQ(Stats::maximumProgression(), "S01E01");
    LoadPlayer();
    EXPECT_EQ(Stats::sessionCount(), 0);
    EXPECT_EQ(Stats::maximumProgression(), "");
}

TEST_F(PlayerLoad, ALostDeviceIdIsRecoveredFromTheServer)
{
    Stats::setUdid("my phone");
    LoadPlayer();
    Save(7);
    // Leaves the server as the place from which the load can get the id back.
    Preferences::DeleteKey("UDID");
    LoadPlayer();
    EXPECT_EQ(Stats::udid(), "my phone");
}

TEST_F(PlayerLoad, TakingTheCloudSaveGoesToItsMostAdvancedSlot)
{
    ASSERT_NO_FATAL_FAILURE(LoadIntoConflict());
    // The first try fails, and the slot must not change before the server has answered: it is
    // still 1 until the retry.
    m_Web->AddFault("/save", FaultMode::Drop);
    m_Player.GetCloudSave(*m_Conflict);
    Settle();
    EXPECT_EQ(m_Player.currentSlotNumber(), 1u);
    m_Retry();
    Settle();

    EXPECT_TRUE(m_Player.isLoaded());
    // Slot 1 goes from the local 40 to the cloud's 41. Of 41 and 90 the latter is further on, so
    // play continues in slot 3, and the server is told.
    EXPECT_THAT(SlotFiles(), ElementsAre(41, 0, 90));
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 90);
    EXPECT_EQ(ServerSave().save.currentSlotSave, 3u);
}

TEST_F(PlayerLoad, KeepingTheLocalSaveReplacesTheCloudOne)
{
    ASSERT_NO_FATAL_FAILURE(LoadIntoConflict());
    // A refusal that can be read and an answer that gets lost. The empty slots in the refusal must
    // not replace the local ones.
    m_Web->AnswerWith("/cloud", {.status = 200, .body = R"({"success":false,"saveSlots":[{},{},{}]})"});
    m_Web->AddFault("/cloud", FaultMode::Lose);
    m_Player.KeepLocalSave();
    Settle();
    EXPECT_THAT(SlotFiles(), ElementsAre(40, 0, 0));
    std::exchange(m_Retry, nullptr)();
    RunSeconds(21);
    m_Retry();
    Settle();

    // The third request, after the refused and the lost one. The quotes of the device id are
    // escaped in it.
    EXPECT_EQ(TakeRequests("/cloud").at(2).body, R"({"deviceID": "this \"device\"", "federatedID": ")"
                                                     + m_Online.federatedID() + R"(", "signature": ")"
                                                     + m_Online.GetToken() + "\"}");
    EXPECT_TRUE(m_Player.isLoaded());
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 40);
    const auto at = [](int32_t command) { return Field(&SaveSlotType::commandId, command); };
    // Slot 3 with its 90 is gone too: the whole cloud save is replaced, not just the slot that
    // differed.
    EXPECT_THAT(ServerSave().saveSlots, ElementsAre(at(40), at(0), at(0)));
    LoadPlayer();
    EXPECT_FALSE(m_Conflict);
}

TEST_F(PlayerLoad, AnOlderCopyOfTheServersDatabaseDoesNotRewindTheDevice)
{
    const Path database = m_ServerFolder.path() / "Services.db";
    const Path older = m_ServerFolder.path() / "Older.db";
    const auto switchTo = [this](uint32_t slot) {
        m_Player.SwitchSlot(slot, nullptr, nullptr);
        Settle();
    };
    LoadPlayer();
    switchTo(2);
    Save(7);
    switchTo(1);
    Save(5);
    // The services are shut down before the database is copied or replaced, so that nothing has
    // the file open meanwhile. The copy holds slot 1 at command 5 and slot 2 at command 7, both at
    // revision 1.
    m_Services.reset();
    std::filesystem::copy_file(database, older);
    StartServices();
    Save(8);
    switchTo(2);
    Save(30);
    switchTo(3);
    Save(60);
    switchTo(1);

    m_Services.reset();
    // The server falls back to 5 and 7 and an untouched slot 3, while the device has seen 8 and 30
    // at revision 2 and 60 at revision 1.
    std::filesystem::copy_file(older, database, std::filesystem::copy_options::overwrite_existing);
    // Nor has the server anything newer: it would go back to it.
    std::filesystem::remove(Path(database) += ".last-good");
    StartServices();
    LoadPlayer();
    EXPECT_THAT(SlotFiles(), ElementsAre(8, 30, 60));
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 8);
    EXPECT_THAT(TakeLog(Log::Level::Warning),
                ElementsAre(HasSubstr("slot 1 at revision 1 (S01E01 command 5), this device at revision 2 (S01E01 "
                                      "command 8)"),
                            HasSubstr("slot 2 at revision 1 (S01E01 command 7), this device at revision 2"),
                            HasSubstr("slot 3 at revision 0 (S00E00 command 0), this device at revision 1")));
    const auto at = [](int32_t command, int64_t revision) {
        return AllOf(Field(&SaveSlotType::commandId, command), Field(&SaveSlotType::revision, revision));
    };
    // Sent back, each is above what the device knew, and the device keeps that.
    EXPECT_THAT(ServerSave().saveSlots, ElementsAre(at(8, 3), at(30, 3), at(60, 2)));
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile(3)->revision, 2);
    LoadPlayer();
    EXPECT_THAT(TakeLog(Log::Level::Warning), testing::IsEmpty());
}

// A slot file written before slots had revisions has none, which is not revision 0: the slot is the device's until the
// server has one.
TEST_F(PlayerLoad, ASlotFromBeforeRevisionsIsKeptUntilTheServerHasOne)
{
    LoadPlayer();
    Save(57);
    const auto writeWithoutRevision = [this](int32_t command, uint32_t number) {
        std::string json = ToJson(SlotAt(command));
        const size_t field = json.find(R"(,"revision":)");
        // Cuts from the comma before the field up to the closing brace, which works as long as the
        // revision is the last field of the slot.
        json.erase(field, json.find('}', field) - field);
        ASSERT_TRUE(Files::Write(m_DataFolder.path() / fmt::format("Slot{}.json", number), json));
    };
    writeWithoutRevision(12, 1);
    writeWithoutRevision(5, 2);
    LoadPlayer();
    Settle();
    // The server has 57 in slot 1, so the device's 12 gives way. It has nothing in slot 2, so the
    // 5 stays and is sent up.
    EXPECT_THAT(SlotFiles(), ElementsAre(57, 5, 0));
    EXPECT_EQ(ServerSave().saveSlots[1].commandId, 5);
    EXPECT_EQ(SaveUtils::ConfirmedRevision(2), ServerSave().saveSlots[1].revision);
}

// What the device owes the server is sent until the server has answered: a slot sent back whose posts are lost is sent
// again, after a backoff, also over a restart, and reaches the server once.
TEST_F(PlayerLoad, ASlotSentBackIsSentAgainUntilTheServerHasIt)
{
    const Path database = m_ServerFolder.path() / "Services.db";
    const Path older = m_ServerFolder.path() / "Older.db";
    LoadPlayer();
    Save(5);
    m_Services.reset();
    std::filesystem::copy_file(database, older);
    StartServices();
    Save(8);
    m_Services.reset();
    std::filesystem::copy_file(older, database, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(Path(database) += ".last-good");
    StartServices();

    // The first two posts are dropped, so the server is still at 5 after the load and a second
    // later; the third gets through within the next ten seconds.
    m_Web->AddFault("/progression", FaultMode::Drop, 2);
    LoadPlayer();
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 5);
    RunSeconds(1);
    Settle();
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 5);
    RunSeconds(10);
    Settle();
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 8);
    // One above the device's 2. Had the slot been taken twice, it would be higher.
    EXPECT_EQ(ServerSave().saveSlots[0].revision, 3);
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile(1)->revision, 3);
    TakeRequests("/progression");

    // Settled: the next start sends nothing.
    LoadPlayer();
    RunSeconds(10);
    Settle();
    EXPECT_THAT(TakeRequests("/progression"), testing::IsEmpty());
    TakeLog(Log::Level::Warning);
}

// Whatever the clocks of the devices say: the newer slot is the one the server changed last.
TEST_F(PlayerLoad, ChangesMadeOnAnotherDeviceAreTakenWhateverItsClock)
{
    LoadPlayer();
    Save(42);
    m_Player.SwitchSlot(2, nullptr, nullptr);
    Settle();
    Save(7);
    m_Player.SwitchSlot(1, nullptr, nullptr);
    Settle();

    // The other device's clock is six hours behind this one's.
    SaveSlotType later = SlotAt(124);
    later.timestamp -= 6 * 3'600'000;
    // The revision on which the other device built its change: slot 1 was saved once, so the
    // server is at 1.
    later.revision = 1;
    // Sent past the Player, so this device learns of the change and of the deletion only at its
    // next load.
    m_Online.PostProgressionToServer(1, later, false, "", nullptr, nullptr, TimeoutSetting::DEFAULT);
    m_Online.DeleteSaveFromServer(2, 1, nullptr, nullptr);
    Settle();
    TakeRequests("/progression");
    LoadPlayer();
    // A deletion is a change like any other: slot 2 is emptied here and not sent back.
    EXPECT_THAT(SlotFiles(), ElementsAre(124, 0, 0));
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 124);
    EXPECT_THAT(TakeRequests("/progression"), testing::IsEmpty());
}

// The move to the next episode is a promise kept through the start, unless another device changed the slot since.
TEST_F(PlayerLoad, AnUnansweredMoveIsWhereTheSlotStartsUnlessTheServerHasANewerChange)
{
    const auto moveOnUnanswered = [this] {
        // The post does not reach the server, so the move is known to this device alone.
        m_Web->AddFault("/progression", FaultMode::Drop);
        m_Player.SaveEndEpisode(1, 2, "The Tide Ledger");
        Settle();
    };
    LoadPlayer();
    Save(42);
    moveOnUnanswered();
    LoadPlayer();
    // Checked before the move has been sent again: the slot starts in episode 2 on the strength of
    // the promise.
    EXPECT_EQ(m_Player.currentSaveSlot()->episodeNumber, 2u);
    Settle();
    EXPECT_EQ(ServerSave().saveSlots[0].episodeNumber, 2u);
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile(1)->revision, ServerSave().saveSlots[0].revision);

    // Puts the slot back into the first episode, so that the same move can be made once more.
    Save(42);
    moveOnUnanswered();
    // Another device plays on in the slot, past this one's move.
    PostProgressionData other{.saveSlot = SlotAt(124), .slotId = 1};
    other.federatedID = m_Online.federatedID();
    other.signature = m_Online.GetToken();
    ASSERT_EQ(
        Http({.method = "POST", .url = "progression", .contentType = "application/json", .body = ToJson(other)}).status,
        200);
    LoadPlayer();
    // Time enough for a kept move to be tried again, had the load not given it up.
    RunSeconds(130);
    EXPECT_EQ(m_Player.currentSaveSlot()->commandId, 124);
    // Nor is the move sent again later.
    EXPECT_EQ(ServerSave().saveSlots[0].commandId, 124);
}

// A move that the server answered and would not take is not a lost answer: sending it again cannot help, and at the
// next start it would bring the slot back to where the server refuses it.
TEST_F(PlayerLoad, AMoveThatTheServerRefusesIsNotSentAgain)
{
    LoadPlayer();
    Save(42);
    const int64_t revision = ServerSave().saveSlots[0].revision;
    TakeRequests("/progression");
    m_Player.SaveEndEpisode(9, 9, "An Episode The Server Lacks");
    RunSeconds(130);
    // One post in 130 seconds: the refusal ended it.
    EXPECT_EQ(TakeRequests("/progression").size(), 1u);

    LoadPlayer();
    RunSeconds(10);
    EXPECT_TRUE(TakeRequests("/progression").empty());
    // The device lets go of the move as well, and its file is back in the first episode.
    EXPECT_EQ(SaveUtils::LoadSaveSlotFile(1)->episodeNumber, 1u);
    EXPECT_EQ(ServerSave().saveSlots[0].revision, revision);
}

TEST_F(PlayerLoad, ASaveFromBeforeSlotsIsMigrated)
{
    LoadPlayer();
    // Slot0.json is where the game kept its only slot. Its content belongs in slot 1 afterwards,
    // and the "notif" preference in the cloud settings; both old places are cleared.
    ASSERT_TRUE(Files::Write(m_DataFolder.path() / "Slot0.json", ToJson(SlotAt(12))));
    Preferences::SetInt("notif", 1);
    m_Web->TakeRequests();
    // A save without any slots, which is what sets off the migration. The requests were emptied
    // before, so the post that follows is number 1 of this load.
    m_Web->AnswerWith("/save", {.status = 200, .body = R"({"success":true,"save":{"timestamp":5}})"});
    LoadPlayer();

    EXPECT_THAT(TakeRequests("/save").at(1).body, HasSubstr(R"("additionalLog":"beta1_save_migration","saveSlot":{)"));
    EXPECT_TRUE(m_Player.isLoaded());
    EXPECT_THAT(SlotFiles(), ElementsAre(12, 0, 0));
    EXPECT_FALSE(SaveUtils::HasSlotSaveFile(0));
    EXPECT_TRUE(m_Player.cloudSettings()->notifications);
    EXPECT_FALSE(Preferences::HasKey("notif"));
}

TEST_F(PlayerLoad, ALateSignInIsIgnoredButOneFromTheSettingsCounts)
{
    const auto platform = std::make_shared<SlowGameServices>();
    GameServices::Set(platform);
    LoadPlayer();
    // The load waits for the sign-in, but not for ever: it is still waiting after 11 seconds and
    // done without it by 13.
    RunSeconds(11);
    EXPECT_FALSE(m_Player.isLoaded());
    RunSeconds(2);
    EXPECT_TRUE(m_Player.isLoaded());

    platform->user = {"ann", "Ann"};
    // The answer comes when the load has gone on without an account. Taking it now would change
    // the account under a running game, and the next load ignores it too.
    platform->signIns.at(0)(true);
    EXPECT_FALSE(m_Player.IsConnectedToGameCenter());
    LoadPlayer();
    EXPECT_FALSE(m_Player.IsConnectedToGameCenter());

    platform->user.reset();
    // Here the player asks for the sign-in, so its answer counts however late it comes.
    m_Player.SignInToGameAccount();
    platform->user = {"ann", "Ann"};
    platform->signIns.at(1)(true);
    EXPECT_EQ(m_Player.playerGameAccountID(), "ann");
    EXPECT_FALSE(m_Player.hasDisconnectedFromGameAccount());
}

TEST_F(PlayerLoad, AnAchievementReachesTheLocalAccountWhenItIsComplete)
{
    LoadPlayer();
    RunSeconds(2);
    const auto reportedAfter = [&](float percent) {
        AchievementsManager::Instance().IncreaseProgression(AchievementsID::DECISION_MADE_3, percent);
        GameServices::Set(nullptr);
        GameServices::Get().Authenticate(nullptr);
        std::string reported;
        GameServices::Get().LoadAchievements([&](const std::vector<Achievement>& list) { reported = ToJson(list); });
        RunFrames();
        return reported;
    };
    // 99.5 is not complete, so nothing is reported. With 2 more it would be 101.5, and it is
    // reported as 100.
    EXPECT_EQ(reportedAfter(99.5f), "[]");
    EXPECT_EQ(reportedAfter(2), R"([{"id":"achievement_decision_made_3","percentCompleted":100}])");
}

TEST_F(PlayerLoad, TheLastSouvenirAchievementComesWithTheLastSouvenirOfTheCatalogue)
{
    // The usual catalogue yields 4 souvenirs, two episodes with two each; this one has five
    // episodes and so 10.
    const std::string fiveEpisodes = R"({"episodes": [{"season": 1, "episode": 1}, {"season": 1, "episode": 2},
        {"season": 1, "episode": 3}, {"season": 2, "episode": 1}, {"season": 2, "episode": 2}]})";
    struct Case {
        std::string gameDbPatch;
        int souvenirs; // two an episode of the catalogue
    };
    for (const Case& test : {Case{"", 4}, Case{fiveEpisodes, 10}}) {
        SCOPED_TRACE(test.souvenirs);
        // The progress lies in the preferences and outlives the restart of the services; without
        // this the second round would begin with the achievement complete.
        for (const char* id : {AchievementsID::SOUVENIR_UNLOCKED_1, AchievementsID::SOUVENIR_UNLOCKED_2,
                               AchievementsID::SOUVENIR_UNLOCKED_3})
            Preferences::DeleteKey(id);
        StartServices(test.gameDbPatch);
        LoadPlayer();
        RunSeconds(2);
        const auto completeAfterOneMore = [] {
            AchievementsManager::Instance().CountNewSouvenir();
            return Preferences::GetFloat(AchievementsID::SOUVENIR_UNLOCKED_3) >= Achievement::COMPLETE;
        };
        // All but the last: with 4 souvenirs, the first three leave the achievement open and the
        // fourth completes it.
        for (int found = 1; found < test.souvenirs; ++found)
            EXPECT_FALSE(completeAfterOneMore()) << found;
        EXPECT_TRUE(completeAfterOneMore());
    }
    EXPECT_THAT(ReportedAchievements(), testing::Contains(AchievementsID::SOUVENIR_UNLOCKED_3));
}

TEST_F(PlayerLoad, AnEpisodeCountsOnceTowardsTheEpisodeAchievements)
{
    LoadPlayer();
    RunSeconds(2);
    AchievementsManager& achievements = AchievementsManager::Instance();
    // Eight is also the number of different episodes that the third achievement takes, so counting
    // repeats would complete it here.
    for (int seen = 0; seen < 8; ++seen)
        achievements.CountFinishedEpisode("S01E01");
    EXPECT_THAT(ReportedAchievements(), ElementsAre(AchievementsID::EPISODE_COMPLETED_1));

    // Seven different episodes with S01E01, one short of the third achievement. Those without a
    // season number count as well, and LastLantern is the eighth.
    for (const char* episode : {"S01E02", "S01E03", "S02E01", "S02E02", "S02E03", "NineBreakfasts"})
        achievements.CountFinishedEpisode(episode);
    EXPECT_THAT(ReportedAchievements(), testing::Not(testing::Contains(AchievementsID::EPISODE_COMPLETED_3)));
    achievements.CountFinishedEpisode("LastLantern");
    EXPECT_THAT(ReportedAchievements(), testing::Contains(AchievementsID::EPISODE_COMPLETED_3));
}

} // namespace
} // namespace Velmora
