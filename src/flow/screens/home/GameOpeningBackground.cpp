/*
 * Fetches the background of the player's save and scrolls it behind the home screen.
 * LoadBackground works out which episode the picture belongs to, checks that a downloaded
 * episode's bundles are on the device, and puts the two halves into m_LeftImage and m_RightImage.
 * ScrollBackground must run after it, because a missing left sprite is its sign that there is
 * nothing to scroll. A failed check just ends the load and leaves the sprites as they were.
 */
#include "content/AssetManager.h"
#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/assets/AssetBundle.h"
#include "engine/device/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "flow/screens/home/GameOpeningView.h"
#include "framework/easing/Tweenf.h"
#include "framework/settings/LeToolSettings.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "presentation/stage/BackgroundData.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora {
namespace {

// A slot that points at the start of an episode still holds the background of the one before.
std::string EpisodeOfBackground(const SaveSlotType& slot)
{
    if (!slot.startNextEpisode)
        return EpisodeInfo::FormatId(slot.seasonNumber, slot.episodeNumber);
    if (slot.episodeNumber > 1 || slot.seasonNumber <= 1)
        return EpisodeInfo::FormatId(slot.seasonNumber, slot.episodeNumber - 1);
    // The count stands in for the last episode's number, which holds while a season is numbered
    // from 1 without gaps. With 8 episodes listed for season 1, a slot waiting at season 2,
    // episode 1 gives season 1, episode 8.
    const auto lastEpisode =
        std::ranges::count(GameDBUtils::GetGameDB()->episodes, slot.seasonNumber - 1, &EpisodeInfo::season);
    return EpisodeInfo::FormatId(slot.seasonNumber - 1, static_cast<uint32_t>(lastEpisode));
}

bool IsOnDevice(const std::string& bundleName)
{
    // The name is tested before it is joined to the folder, and a name that fails never reaches
    // the disk check.
    return Files::IsPlainName(bundleName) && Files::Exists(LoadManager::dlcBundlesPath() + bundleName);
}

bool ListsAsDownloaded(const BundleRequest& episodeBundle, const std::string& episodeId, const std::string& background)
{
    const std::string infoName = episodeId + StoryAssetsInfo::NAME_SUFFIX;
    // A bundle that did not open takes the same path as a missing record: an error in the log and
    // false.
    if (const auto info = episodeBundle.bundle ? episodeBundle.bundle->LoadAsset<StoryAssetsInfo>(infoName) : nullptr)
        return std::ranges::count(info->additionalBackgroundNames, background) > 0;
    Log::Error(
        "The StoryAssetsInfo \"{}\" could not be loaded. No asset bundle for the build version might not be available.",
        infoName);
    return false;
}

} // namespace

Routine GameOpeningView::LoadBackground()
{
    const SaveSlotType* slot = Player::Instance().currentSaveSlot();
    if (!slot || slot->backgroundName.empty())
        co_return;
    // Copied before the first wait, since the slot may change while the routine is suspended.
    const std::string background = slot->backgroundName;
    const std::string episodeId = EpisodeOfBackground(*slot);

    bool isInDlc = false;
    if (!LeToolSettings::IsEmbeddedStory(episodeId)) {
        if (!IsOnDevice(BundleNames::OfEpisode(episodeId)))
            co_return;
        const auto request =
            AssetBundle::OpenFileAsync(LoadManager::dlcBundlesPath() + BundleNames::OfEpisode(episodeId));
        co_await Until([&] { return request->isDone; });
        isInDlc = ListsAsDownloaded(*request, episodeId, background);
        if (!IsOnDevice(BundleNames::OfBackground(background)))
            co_return;
    }

    AssetManager::Instance().LoadBackground(background, isInDlc);
    co_await Until([] { return !AssetManager::Instance().isLoadingBackground(); });
    if (const auto data = AssetManager::Instance().activeBgData()) {
        m_LeftImage->sprite = data->leftSprite;
        m_RightImage->sprite = data->rightSprite;
    }
}

// The strip jumps back to its start while the panel over it is opaque. With no background, the panel simply stays.
Routine GameOpeningView::ScrollBackground()
{
    constexpr float COVERED_TIME = 0.5f;
    if (!m_LeftImage->sprite)
        co_return;

    const Ref<RectTransform> strip = m_LeftImage->rectTransform().parent();
    strip->object().SetActive(true);
    while (true) {
        for (const float t : Tweenf::GetEnumerable(m_ScrollDuration, TweenfType::Linear, false, true)) {
            // The strip is wider than the canvas, so x runs from 0 down to a negative value. With
            // a canvas of 1000 and a strip of 3000, it ends at -2000, where the right edges meet.
            strip->anchoredPosition.x = t * (Canvas::area().width() - strip->size().x);
            // Seconds to the nearer end, with the last half second counted as covered. For a
            // scroll of 25 and a fade of 1, the panel clears during the first second, starts to
            // return at 23.5 and is opaque from 24.5 on. This relies on Lerp holding its weight
            // between 0 and 1.
            const float fromEnds = std::min(t * m_ScrollDuration, (1 - t) * m_ScrollDuration - COVERED_TIME);
            m_LoadingPanel->color.a = Lerp(1, m_BGOverlayAlpha, fromEnds / m_BGFadeDuration);
            co_await NextFrame();
        }
    }
}

} // namespace Velmora
