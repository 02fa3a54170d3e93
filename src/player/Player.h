#pragma once

#include "framework/Singleton.h"
#include "online/records/CallResult.h"
#include "online/records/PostData.h"
#include "online/records/TimeoutSetting.h"
#include "player/AccountSave.h"
#include "player/EnergyUtils.h"
#include "player/records/ClaimType.h"
#include "player/records/GrantedPayment.h"
#include "player/records/Promise.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Velmora {

class Command;
class Story;
struct CharacterData;
struct EpisodeInfo;

// The current player: the account save, the story slot in play, and every change to them. The game server owns the
// economy, so energy and gems change only when one of its answers is applied.
class Player : public Singleton<Player> {
public:
    using ClaimType = Velmora::ClaimType;

    // Takes the url, the body that was sent, then the answer or the error message.
    using PostCallback = Callback<const std::string&, const std::string&, const std::string&>;

    // The account save (Player.cpp).

    // Null before the load and after UnloadPlayer. Its contents are replaced by each answer: keep no reference.
    SaveGameDataType* save() { return m_Account.save(); }
    const SaveGameDataType* save() const { return m_Account.save(); }

    // Null until a save has been applied.
    CloudSettings* cloudSettings() { return m_Account.settings(); }

    uint32_t currentDailyEnergy() const { return save() ? save()->currentDailyEnergy : 0; }
    uint32_t currentBonusEnergy() const { return save() ? save()->currentBonusEnergy : 0; }
    uint32_t currentGems() const { return save() ? save()->currentHardCurrency : 0; }

    // Seconds since this object was made.
    int32_t currentSessionPlaytime() const;

    // Applies a save of the server; an empty one changes nothing. Local changes that the server has not acknowledged
    // are kept, and so is the slot in play once the player is loaded.
    void LoadSave(const SaveGameDataType& save, bool forceLoadSlots = false);

    // Posts save, or else the one held; type is one of SaveChange. The answer's save is applied when it shows
    // a refill, and for the first save, the cloud settings and the daily reward.
    void PostSave(PostCallback onSuccess, PostCallback onFail, const std::string& type,
                  SaveGameDataType* save = nullptr, const SaveSlotType* slot = nullptr);
    void PostCloudSettings();

    // onUnlocked is told whether it is new. With retryPost, one that is unlocked already is posted again.
    void UnlockSouvenir(const std::string& name, Callback<bool> onUnlocked, Action onError, bool retryPost);

    int32_t GetPackConsumeCount(const std::string& productId) const;

    // -1 for an offer that was never shown.
    int64_t GetPackDisplayedDate(const std::string& productId) const;
    void SetPackDisplayedDate(const std::string& productId, int64_t timestamp);
    void RemovePackDisplayedDate(const std::string& productId);
    bool IsXDayBoostAvailable() const;

    // Whether the calendar has a reward that the player has not seen.
    bool isDailyRewardDue() const;
    void ClaimDailyReward();

    // Asks the calendar to open when a reward is due (PlayerDailyReward.cpp).
    void CheckDailyReward();

    // The same during an episode, when nothing else is on screen; with checkNode, only on a line or a decision.
    void CheckDailyRewardOnRefill(bool checkNode);

    // The names, the cloud settings and the game-services identity stay.
    void UnloadPlayer();

    // Loading (PlayerLoad.cpp).

    bool isLoaded() const { return m_IsLoaded; }

    // onLoaded gets the slot in play, or null. onError gets an action that repeats the step that failed. After
    // onCloudSaveDetected the load waits for GetCloudSave or KeepLocalSave.
    void Load(Callback<const SaveSlotType*> onLoaded, Callback<Action> onError,
              Callback<const SaveCallResult&> onCloudSaveDetected);
    void GetSaveAction(const std::string& url, const std::string& answer);
    void GetCloudSave(const SaveCallResult& answer);
    void KeepLocalSave();

    bool firstSaveInstall() const;
    void setFirstSaveInstall(bool value);

    // Identity (PlayerIdentity.cpp).

    std::string GetDeviceUDID();

    bool IsConnectedToGameCenter() const { return m_IsConnectedToGameCenter; }
    bool isConnectingToGameServices() const { return m_IsConnectingToGameServices; }
    bool isGameServicesTimeout() const { return m_IsGameServicesTimeout; }
    const std::string& playerGameAccountID() const { return m_PlayerGameAccountID; }
    const std::string& playerGameAccountName() const { return m_PlayerGameAccountName; }

    // While it is set, the game does not sign in by itself at the start.
    bool hasDisconnectedFromGameAccount() const;
    void setHasDisconnectedFromGameAccount(bool value);

    void SignInToGameAccount();

    // Signs out and reloads the game.
    void DisconnectFromGameAccount();
    void OnPlayerDisconnectedToGameServices() { m_IsConnectedToGameCenter = false; }

    // Notifications (PlayerNotifications.cpp).

    void PromptNotificationsSettingsPage();
    void PromptNotificationsPopup();
    void CheckNotificationsRegistration();

    // The story slots (PlayerSlots.cpp).

    uint32_t currentSlotNumber() const { return m_SlotNumber; }

    // Null for a slot without a save.
    SaveSlotType* currentSaveSlot() { return m_CurrentSaveSlot ? &*m_CurrentSaveSlot : nullptr; }

    const std::string& firstName() const { return m_FirstName; }
    const std::string& lastName() const { return m_LastName; }
    const std::string& catName() const { return m_CatName; }
    void SetName(std::string firstName, std::string lastName);
    void SetCatName(std::string catName);

    // Reads the slot in play from its file, and with it the affinities and the facts.
    void LoadSaveSlot();
    void SwitchSlot(uint32_t slotNumber, Action onSwitched, Action onError);
    // onKept follows when another device played the slot on meanwhile, which the device then takes, as it does any
    // slot that another device changed (below).
    void DeleteSaveSlot(uint32_t slotNumber, Action onDeleted, Action onError, Action onKept,
                        std::function<bool()> isOwed = nullptr);

    // A character starts from the relation level of its data.
    int32_t GetAffinity(const CharacterData& character);
    void UpdateAffinity(const CharacterData& character, int32_t scoreToAdd);

    void SaveFact(const std::string& fact);

    // How many of these are recorded.
    int32_t CheckFacts(const std::vector<std::string>& facts) const;

    // Progression (PlayerProgression.cpp).

    // Takes a snapshot of the story at command and saves it. onSuccess is told whether energy was lacking, in
    // which case nothing was saved.
    void SaveProgression(const Story& story, const Command& command, bool consumeEnergy, Callback<bool> onSuccess = {},
                         Action onError = {}, TimeoutSetting timeout = TimeoutSetting::DEFAULT);

    // The player's share of a snapshot: the slot in play with the time, the names, the affinities and the facts of now.
    SaveSlotType BeginSnapshot() const;

    // Saves a finished snapshot of the main story on the server and then on the device.
    void PostProgression(const SaveSlotType& snapshot, bool consumeEnergy, const std::string& commandType,
                         Callback<bool> onSuccess, Action onError, TimeoutSetting timeout = TimeoutSetting::DEFAULT,
                         Action onRefused = {});

    // Saves a finished snapshot of a side episode, which stays on the device and costs nothing.
    void WriteSideEpisodeProgression(const SaveSlotType& snapshot, const std::string& sideEpisodeId,
                                     Callback<bool> onSuccess, Action onError);

    // Moves the slot to the start of the next episode; with an id, makes that side episode start over instead.
    void SaveEndEpisode(uint32_t nextSeason, uint32_t nextEpisode, const std::string& nextTitle,
                        const std::string& sideEpisodeId = {});

    // For a slot at an episode that cannot be played: it is moved to the start of that one, with its names, facts and
    // affinities.
    void MoveSlotTo(const EpisodeInfo& episode);

    // Energy (PlayerEnergy.cpp).

    bool hasEnoughEnergy() const;
    const EnergyUtils& energyUtils() const { return m_EnergyUtils; }

    // Asks for the server time, 10 s later if it did so less than 10 s ago, and then starts the countdown.
    Routine StartRefillTimer();
    void OnServerTimeSuccess(const std::string& url, const std::string& answer);
    void OnServerTimeError();
    void OnRefillTime();
    void OnRefilledSuccess(const std::string& url, const std::string& body, const std::string& answer, bool = false);
    void OnRefilledError();

    // Claims (PlayerClaims.cpp).

    static constexpr int32_t CLAIM_NO_ANSWER = -1;
    static constexpr int32_t CLAIM_UNUSABLE_ANSWER = -2;

    // Takes the transaction id (else the claim id), the energy and the gems that a promotion added, and the code.
    using ClaimSuccess = Callback<const std::string&, int32_t, int32_t, int32_t>;

    // Takes the claim id, the error, its code, and whether a promotion applied.
    using ClaimError = Callback<const std::string&, const std::string&, int32_t, bool>;

    // Takes the id or the error, and the code.
    using ClaimOutcome = Callback<const std::string&, int32_t>;

    // On success the answer's save is already applied. Without onTimeout, a time-out is an error.
    void Claim(ClaimType type, std::string id, std::optional<PostClaimEnergyExtraData> extraData,
               ClaimSuccess onSuccess, ClaimError onError, Action onTimeout);
    void Claim(ClaimType type, std::string id, std::optional<PostClaimEnergyExtraData> extraData,
               ClaimOutcome onSuccess, ClaimOutcome onError, Action onTimeout);

    // Also takes handlers without arguments.
    void Claim(ClaimType type, std::string id, ClaimSuccess onSuccess, ClaimError onError);

    // Whether the reward for the end of this episode was claimed in the slot in use.
    bool IsEpisodeClaimed(const std::string& episodeId);

    // What the device owes the server (PlayerOwed.cpp).

    // Turns down an offer for good. The refusal is kept on the device, and the offer counts as taken, until the
    // server answers; it is sent again until then, also after a restart. onReported follows any answer of the
    // server's. Without one, onUnanswered follows: the server may have counted the refusal or not, and a refusal sent
    // again is answered as the first one was.
    void DeclineOffer(ClaimType type, const std::string& offerId, Action onReported, Action onUnanswered);

    // Sends what the device's record holds for this account and is not on its way, and goes on, with one backoff,
    // until each has an answer of the server's.
    void SendOwed();

    // Payments that the server lost are being claimed again, and have not all been answered.
    bool isGivingBack() const { return !m_PaymentsToReclaim.empty(); }

protected:
    void OnAwake() override;

private:
    using Ticket = AccountSave::Ticket;

    struct ProgressionPost {
        uint64_t serial = 0;
        uint32_t slotNumber = 0;
        Ticket ticket;
        Callback<bool> onSuccess;
        Action onError;
        // When the server answered and would not take the slot; when empty, that is an error like any other.
        Action onRefused;
        // For a write of what is owed: whether it still is when its turn comes; when not, it ends as onSuccess.
        std::function<bool()> isOwed;
    };

    void ApplyAnswer(const SaveGameDataType& answer, const Ticket& ticket);
    // Claims again, once a run, each payment granted to this device that the answer no longer lists.
    void FindForgottenPayments(const SaveGameDataType& answer);

    Routine LoadRoutine();
    Action FailureOf(void (Player::*step)());
    void CheckDeviceId();
    void RequestToken();
    void RequestSave();
    void OnSaveGet();
    void CheckSlotsOnDevice();
    void PostFirstSave();
    void PostMigratedSave();
    void ClaimStartGems();
    void SwitchToMostAdvancedSlot();
    void LoadSlotAndGoOn();
    void OnPlayerLoaded();

    Routine SignInAtStart();
    void OnSignedIn();
    Routine LoadAchievementsSoon();

    void SendProgression(const ProgressionPost& post, const SaveSlotType& snapshot, bool consumeEnergy,
                         const std::string& commandType, TimeoutSetting timeout);
    void OnProgressionPosted(const ProgressionPost& post, const std::string& url, const std::string& body,
                             const std::string& answer);
    void StoreAnsweredSlot(const ProgressionPost& post, const SaveSlotType& slot);
    void EndProgressionPost(const ProgressionPost& post);
    void PostEndOfEpisode(const SaveSlotType& slot);
    void TakeServerSlotsInOrder(const std::vector<SaveSlotType>& serverSlots);

    // The writes of a slot go to the server one after another, each sent at the revision that the one before left in
    // the slot's file, so that none of the device's own changes is taken for another device's. send is given that
    // revision, and each write, known by its serial, ends with EndSlotWrite. A write of what is owed may be settled by
    // one before it: it then goes no more, and ends with onSettled.
    struct SlotWrite {
        uint64_t serial = 0;
        Callback<int64_t> send;
        std::function<bool()> isOwed;
        Action onSettled;
    };
    void QueueSlotWrite(uint32_t slotNumber, uint64_t serial, Callback<int64_t> send,
                        std::function<bool()> isOwed = nullptr, Action onSettled = nullptr);
    void SendSlotWrite(uint32_t slotNumber);
    void EndSlotWrite(uint32_t slotNumber, uint64_t serial);
    // The server holds a later change of the slot than the device had: another device played it on or deleted it.
    // The device takes it, drops what it still meant to write there, and tells the player. False when it is the
    // change of a post of this device's own, whose answer was lost.
    bool TakeSlotChangedElsewhere(uint32_t slotNumber, const SaveSlotType& slot);
    void ShowStoryWentOn(Action onClosed);
    void PlayOnFromSlot();

    Routine SendOwedRoutine();
    void SendOwedOnce();
    // False when it is on its way already; it leaves at its answer, or at a failure, which calls for the backoff.
    bool SetOnItsWay(const std::string& key);
    void OnOwedAnswered(const std::string& key);
    void OnOwedUnanswered(const std::string& key);
    void SendDecline(const PromisedDecline& decline, Action onReported, Action onUnanswered);
    void SendMove(const PromisedMove& move);
    void SendReturn(const ReturnedSlot& slot);
    void SettleOwedOfSlot(const std::string& account, uint32_t slotNumber);
    void SendReclaim(const GrantedPayment& payment);
    // A change of the slot that the server confirmed, at that revision: it settles a move made before it was posted,
    // and a slot on its way back.
    void OnSlotConfirmed(uint32_t slotNumber, uint64_t serial, int64_t revision);
    void ApplyOwed(const std::vector<SaveSlotType>& serverSlots);

    void ApplyRefill(const SaveGameDataType& refilled, const Ticket& ticket);
    void RestartRefillTimer();
    void RetryRefillTimerLater();

    AccountSave m_Account;
    double m_CreationTime = 0;
    std::vector<std::string> m_ReclaimedPayments;

    bool m_IsLoaded = false;
    Callback<const SaveSlotType*> m_OnPlayerLoaded;
    Callback<Action> m_OnPlayerLoadError;
    Callback<const SaveCallResult&> m_OnCloudSaveDetected;

    bool m_IsConnectedToGameCenter = false;
    bool m_IsConnectingToGameServices = false;
    bool m_IsGameServicesTimeout = false;
    bool m_HasDisconnectedFromSocial = false;
    uint32_t m_LatestSignIn = 0;
    std::string m_PlayerGameAccountID;
    std::string m_PlayerGameAccountName;

    uint32_t m_SlotNumber = 1;
    std::optional<SaveSlotType> m_CurrentSaveSlot;
    std::string m_FirstName;
    std::string m_LastName;
    std::string m_CatName;
    std::vector<CharacterAffinity> m_CharacterAffinities;
    std::vector<std::string> m_Facts;

    // Requests that change a slot are numbered, so that a late answer never undoes a later one.
    uint64_t m_LatestSlotChange = 0;
    std::map<uint32_t, uint64_t> m_ChangeInSlotFile;
    uint64_t m_LatestSnapshot = 0;
    std::optional<uint64_t> m_AwaitedProgression;
    std::map<uint32_t, std::deque<SlotWrite>> m_SlotWrites;
    // For each slot, the places of the posts whose answer was lost since one was last answered.
    std::map<uint32_t, std::vector<SaveSlotType>> m_UnansweredPosts;

    // For each slot with a promised move, the serial of its first post in this run: a later change of the slot that
    // the server confirms carries the move too.
    std::map<uint32_t, uint64_t> m_MoveSince;
    std::map<uint32_t, uint64_t> m_LastMovePost;

    RoutineHandle m_OwedSender;
    std::set<std::string> m_OwedOnTheirWay;
    bool m_HasOwedUnanswered = false;
    // Found missing from this run's answers, and not yet answered.
    std::vector<GrantedPayment> m_PaymentsToReclaim;

    EnergyUtils m_EnergyUtils;
    std::optional<double> m_LastRefillRequest;
    bool m_IsAskingRefillTime = false;
    int64_t m_currentNextRefill = 0; // What the latest post carried; a later time in an answer is a refill.
};

} // namespace Velmora
