#include "content/AssetManager.h"
#include "content/DownloadManager.h"
#include "content/records/BundleNames.h"
#include "flow/FlowManager.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora {
namespace {

// Of the progress bar.
constexpr float STORY_BUNDLE_SHARE = 0.25f;
constexpr float SHARED_BUNDLES_SHARE = 0.75f;

// The bundles that an episode cannot be played without, after its story.
std::vector<std::string> SharedBundles()
{
    return {BundleNames::CHARACTERS, BundleNames::SOUVENIRS, BundleNames::SOUNDS};
}

} // namespace

// Every retry starts from the story bundle again; what is on the device already is not fetched twice. A bundle that
// the content server answers 404 for is not asked for again in this attempt: a 404 is an answer, not a lost
// connection. The next attempt asks anew, so one that was passing costs the player one more tap.
Routine FlowManager::DownloadEpisode(EpisodeInfo episode)
{
    while (true) {
        co_await TryDownload(episode);
        if (!m_DownloadError)
            co_return;
        if (m_IsStoryUnlisted && !episode.sideEpisode)
            co_return LeaveEpisodeWithoutContent(episode);
        if (IsLacking(m_DownloadFailure))
            co_return StopWithoutContent(episode);

        m_DownloadLocked = true;
        m_IsDownloadLeft = false;
        if (m_DownloadFailure == DownloadFailure::Local) {
            onStorageError(Bind(this, &FlowManager::RetryDownload),
                           Bind(this, [this] { m_IsDownloadLeft = true, m_DownloadLocked = false; }));
        } else {
            onDownloadFailed(m_DownloadFailure, Bind(this, &FlowManager::RetryDownload));
        }
        co_await Until([this] { return !m_DownloadLocked; });
        if (m_IsDownloadLeft)
            co_return LeaveDownload(episode);
        if (Strings::ToLowerAscii(*m_DownloadError).find(DownloadManager::DISK_FULL) != std::string::npos)
            DownloadManager::DeleteAllBundles();
    }
}

// No retry can bring it, so the home screen offers another in its place.
void FlowManager::LeaveEpisodeWithoutContent(const EpisodeInfo& episode)
{
    Log::Warning("The content server has no {}, so the player goes home", episode.ToString());
    m_EpisodesMissingContent.insert(episode.ToString());
    LeaveDownload(episode);
}

// Nor can it bring what the episode needs besides its story; the player goes home once told.
void FlowManager::StopWithoutContent(const EpisodeInfo& episode)
{
    Log::Warning("The content server lacks a bundle that {} needs", episode.ToString());
    m_LoadingError = true;
    onContentMissing(Bind(this, [this, episode] { LeaveDownload(episode); }));
}

void FlowManager::LeaveDownload(const EpisodeInfo& episode)
{
    Log::Info("{} is left without its content", episode.ToString());
    m_LoadingError = true;
    m_State = LoadingState::None;
    GoHome();
}

Routine FlowManager::TryDownload(EpisodeInfo episode)
{
    m_DownloadEpisodeProgress = 0;
    m_TotalDownloadedBytes = 0;
    m_IsStoryUnlisted = false;
    if (Device::reachability() == Reachability::None) {
        m_DownloadError = "No network";
        m_DownloadFailure = DownloadFailure::NoAnswer;
        co_return;
    }

    co_await FollowDownload({BundleNames::OfEpisode(episode.ToString())}, 0, STORY_BUNDLE_SHARE);
    m_IsStoryUnlisted = m_DownloadError && m_DownloadFailure == DownloadFailure::Unlisted;
    if (m_DownloadError)
        co_return;
    co_await LoadStoryInfo(episode, true);
    if (m_LoadingError)
        co_return;

    DownloadManager::DeleteBundle(BundleNames::LEGACY_BACKGROUNDS);
    co_await FollowDownload(SharedBundles(), STORY_BUNDLE_SHARE, SHARED_BUNDLES_SHARE);
    if (m_DownloadError)
        co_return;

    // The story can be told without a place that the content server does not have: it stays on the one before.
    const std::vector<std::string> backgrounds = AssetManager::Instance().activeStoryInfo()->additionalBackgroundNames;
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        const auto share = [&](size_t done) {
            return Lerp(SHARED_BUNDLES_SHARE, 1.0f, static_cast<float>(done) / static_cast<float>(backgrounds.size()));
        };
        co_await FollowDownload({BundleNames::OfBackground(backgrounds[i])}, share(i), share(i + 1));
        if (m_DownloadError && IsLacking(m_DownloadFailure)) {
            Log::Warning("The episode is played without the background \"{}\": {}", backgrounds[i],
                         *std::exchange(m_DownloadError, std::nullopt));
        }
        if (m_DownloadError)
            co_return;
    }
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
    if (!op->isError())
        co_return;
    m_DownloadFailure = op->failure;
    Log::Warning("The download failed: {}", op->error);
    m_DownloadError = op->error;
    op->Abort();
    co_await Until([&] { return op->isDone; });
}

void FlowManager::FetchEpisode(EpisodeInfo episode, Callback<std::optional<DownloadFailure>> onDone)
{
    StartRoutine(FetchThenTell(std::move(episode), std::move(onDone)));
}

Routine FlowManager::FetchThenTell(EpisodeInfo episode, Callback<std::optional<DownloadFailure>> onDone)
{
    if (Device::reachability() == Reachability::None)
        co_return onDone(DownloadFailure::NoAnswer);
    std::vector<std::string> names = SharedBundles();
    names.insert(names.begin(), BundleNames::OfEpisode(episode.ToString()));
    const DownloadManager::Operation op = DownloadManager::Instance().DownloadBundles(false, false, std::move(names));
    co_await *op;
    if (!op->isError())
        co_return onDone(std::nullopt);
    Log::Warning("{} could not be fetched: {}", episode.ToString(), op->error);
    onDone(op->failure);
}

} // namespace Velmora
