#include "content/AssetManager.h"
#include "content/DownloadManager.h"
#include "content/records/BundleNames.h"
#include "flow/FlowManager.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora {
namespace {

constexpr float STORY_BUNDLE_SHARE = 0.25f;

} // namespace

// Every retry starts from the story bundle again; what is on the device already is not fetched twice.
Routine FlowManager::DownloadEpisode(EpisodeInfo episode)
{
    while (true) {
        co_await TryDownload(episode);
        if (!m_DownloadError)
            co_return;
        if (m_IsStoryMissing && !episode.sideEpisode)
            co_return LeaveEpisodeWithoutContent(episode);

        m_DownloadLocked = true;
        onNetworkError(Bind(this, &FlowManager::RetryDownload));
        co_await Until([this] { return !m_DownloadLocked; });
        if (Strings::ToLowerAscii(*m_DownloadError).find(DownloadManager::DISK_FULL) != std::string::npos)
            DownloadManager::DeleteAllBundles();
    }
}

// No retry can bring it, so the home screen offers another in its place.
void FlowManager::LeaveEpisodeWithoutContent(const EpisodeInfo& episode)
{
    Log::Warning("The content server has no {}, so the player goes home", episode.ToString());
    m_EpisodesMissingContent.insert(episode.ToString());
    m_LoadingError = true;
    m_State = LoadingState::None;
    GoHome();
}

Routine FlowManager::TryDownload(EpisodeInfo episode)
{
    m_DownloadEpisodeProgress = 0;
    m_TotalDownloadedBytes = 0;
    m_IsStoryMissing = false;
    if (Device::reachability() == Reachability::None) {
        m_DownloadError = "No network";
        co_return;
    }

    co_await FollowDownload({BundleNames::OfEpisode(episode.ToString())}, 0, STORY_BUNDLE_SHARE);
    m_IsStoryMissing = m_IsBundleMissing;
    if (m_DownloadError)
        co_return;
    co_await LoadStoryInfo(episode, true);
    if (m_LoadingError)
        co_return;

    std::vector<std::string> shared{BundleNames::CHARACTERS, BundleNames::SOUVENIRS, BundleNames::SOUNDS};
    for (const std::string& background : AssetManager::Instance().activeStoryInfo()->additionalBackgroundNames)
        shared.push_back(BundleNames::OfBackground(background));
    DownloadManager::DeleteBundle(BundleNames::LEGACY_BACKGROUNDS);
    co_await FollowDownload(shared, STORY_BUNDLE_SHARE, 1);
}

Routine FlowManager::FollowDownload(std::vector<std::string> bundleNames, float progressFrom, float progressTo)
{
    const uint32_t bytesBefore = m_TotalDownloadedBytes;
    const DownloadManager::Operation op =
        DownloadManager::Instance().DownloadBundles(false, true, std::move(bundleNames));
    co_await Until([&] {
        m_DownloadEpisodeProgress = Lerp(progressFrom, progressTo, op->progress);
        m_TotalDownloadedBytes = bytesBefore + op->downloadedBytes;
        return op->isDone || op->isError();
    });

    m_DownloadError.reset();
    m_IsBundleMissing = op->isMissing;
    if (!op->isError())
        co_return;
    Log::Warning("The download failed: {}", op->error);
    m_DownloadError = op->error;
    op->Abort();
    co_await Until([&] { return op->isDone; });
}

} // namespace Velmora
