#pragma once

#include "content/records/DownloadFailure.h"
#include "flow/records/LoadingState.h"
#include "framework/Singleton.h"
#include "player/records/EpisodeInfo.h"

#include <optional>
#include <set>

namespace Velmora {

class Story;
struct LoadHandler;
struct SaveCallResult;
struct SaveSlotType;

// Takes the game from its first frame to the home menu or the first episode, and loads and unloads episodes.
class FlowManager : public Singleton<FlowManager> {
public:
    // Takes whether the update is mandatory; for one that is not, also the action that goes on without it.
    using UpdateFoundAction = Callback<bool, Action>;
    using CloudSaveAction = Callback<const SaveCallResult&>;
    using SlotFoundAction = Callback<const SaveSlotType*>;

    // Each hands over the action that tries again. Until somebody calls it, nothing more happens.
    Event<Action> onNetworkError;
    Event<Action> onLoadingError; // damaged content
    // A download of the episode failed, and may succeed if tried again: it tells why.
    Event<DownloadFailure, Action> onDownloadFailed;
    // The device could not keep the episode's files: the first action tries again, the second goes home.
    Event<Action, Action> onStorageError;
    // The content server has no content that the episode needs: the action goes home.
    Event<Action> onContentMissing;

    LoadingState state() const { return m_State; }
    void SetState(LoadingState state) { m_State = state; }

    // The start-up (FlowManager.cpp).

    bool isInitialized() const { return m_IsInitialized; }
    bool startedOnce() const { return m_StartedOnce; }

    void StartGame(UpdateFoundAction onUpdateFound, CloudSaveAction onCloudSaveDetected,
                   SlotFoundAction onSlotSaveFound);
    // From the player's load on.
    void RestartGame(CloudSaveAction onCloudSaveDetected, SlotFoundAction onSlotSaveFound);
    // Goes home with the player unloaded, so that the home screen restarts the game.
    void ReloadGame();

    // Episodes (FlowEpisodes.cpp, FlowDownload.cpp).

    // Does nothing while a load or the start-up is under way.
    void LoadEpisode(EpisodeInfo episode);
    void UnloadCurrentEpisode();
    void GoHome();

    // The episode being loaded or played, or null.
    const EpisodeInfo* currentLevel() const { return m_CurrentLevel ? &*m_CurrentLevel : nullptr; }
    bool isPlayingSideEpisode() const { return m_CurrentLevel && m_CurrentLevel->sideEpisode; }
    const std::string& currentStoryBundleId() const { return m_CurrentStoryBundleId; }

    // Fetches what the episode cannot be played without, and tells how that went: nullopt when all is on the device.
    // Its places are not waited for, as the story can be told without them.
    void FetchEpisode(EpisodeInfo episode, Callback<std::optional<DownloadFailure>> onDone);

    float downloadEpisodeProgress() const { return m_DownloadEpisodeProgress; }
    uint32_t totalDownloadedBytes() const { return m_TotalDownloadedBytes; }
    float loadEpisodeProgression() const { return m_LoadEpisodeProgression; }

    void RetryDownload() { m_DownloadLocked = false; }

    // The catalogue (FlowCatalogue.cpp). An episode can be played when the game database lists it and the content
    // server has not turned out to lack it.
    bool IsPlayable(uint32_t season, uint32_t episode) const;
    // For a slot whose episode cannot be played: the first playable one after it, else the last one before it.
    std::optional<EpisodeInfo> PlayableInsteadOf(uint32_t season, uint32_t episode) const;

protected:
    void OnAwake() override;
    void OnStart() override { StartRoutine(Initialize()); }

private:
    using Handlers = std::vector<std::shared_ptr<LoadHandler>>;

    Routine Initialize();
    Action FailureOf(void (FlowManager::*step)());
    void GetGameDB();
    void GetLocalization();
    void CheckForUpdate();
    void LoadPlayer();
    void OnPlayerLoaded();
    Routine ShowPrivacyPolicy();
    Routine ShowAccountNotice();
    void ContinueLoading();
    void LoadFirstEpisode();
    static void OpenHomeScene();

    Routine LoadEpisodeInternal(EpisodeInfo episode, bool isEmbedded);
    Routine LoadShippedContent(EpisodeInfo episode, bool isEmbedded);
    Routine LoadDownloadedContent();
    Routine OpenGameScene(EpisodeInfo episode, bool isEmbedded, SaveSlotType save);
    Routine ShowFirstBackground(SaveSlotType save);
    Routine LoadStoryInfo(EpisodeInfo episode, bool isInDlc);
    Routine AwaitLoadSteps(Handlers handlers, int stepCount);
    void OnLoadingError(const std::vector<std::string>& damagedBundles);

    Routine DownloadEpisode(EpisodeInfo episode);
    Routine TryDownload(EpisodeInfo episode);
    Routine FollowDownload(std::vector<std::string> bundleNames, float progressFrom, float progressTo);
    Routine FetchThenTell(EpisodeInfo episode, Callback<std::optional<DownloadFailure>> onDone);
    void LeaveEpisodeWithoutContent(const EpisodeInfo& episode);
    void StopWithoutContent(const EpisodeInfo& episode);
    void LeaveDownload(const EpisodeInfo& episode);

    LoadingState m_State = LoadingState::None;
    bool m_IsInitialized = false;
    bool m_StartedOnce = false;
    UpdateFoundAction m_OnUpdateFound;
    CloudSaveAction m_OnCloudSaveDetected;
    SlotFoundAction m_OnSlotSaveFound;

    std::optional<EpisodeInfo> m_CurrentLevel;
    Ref<Story> m_CurrentStory;
    std::string m_CurrentStoryBundleId;
    std::vector<std::string> m_LoadedAssets;
    std::vector<std::string> m_LoadedSoundBanks;
    Ref<SceneObject> m_EventSystem; // that of the loading scene
    bool m_LoadingError = false;

    std::optional<std::string> m_DownloadError;
    DownloadFailure m_DownloadFailure{};            // why, while there is an error
    bool m_IsStoryUnlisted = false;                 // the manifest lists no bundle for the episode's story
    bool m_IsDownloadLeft = false;                  // the player went home from its failure
    std::set<std::string> m_EpisodesMissingContent; // found so during this run
    bool m_DownloadLocked = false;                  // a failed download waits for its retry
    float m_DownloadEpisodeProgress = 0;
    uint32_t m_TotalDownloadedBytes = 0;

    float m_LoadEpisodeProgression = 0;
    int m_LoadingStepCount = 1;
    int m_ValidatedLoadingSteps = 0;
};

} // namespace Velmora
