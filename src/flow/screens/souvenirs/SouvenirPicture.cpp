/*
 * Shows one souvenir over the whole screen as a chain of routines: the background fades in while
 * the picture loads, the picture pans to and fro until it is closed, and then both fade out.
 * Closing only clears m_IsShowingSouvenir, which the presenting and panning routines watch.
 * PutPictureAway is the shared ending for a finished showing, a failed load and the back key, and
 * it hands back what was loaded for the picture alone.
 */
#include "content/DownloadManager.h"
#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "flow/screens/souvenirs/SouvenirView.h"
#include "framework/animation/CustomButton.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/utils/ColorPalette.h"
#include "online/OnlineManager.h"
#include "player/Souvenir.h"

namespace Velmora {
namespace {

constexpr float FADE = 0.5f;
constexpr float PAN_TIME = 7;
constexpr float PAN_REACH = 0.03f; // of the picture's width, to either side

} // namespace

void SouvenirView::ShowSouvenir(SouvenirPtr souvenir)
{
    if (OnlineManager::Instance().isConnected()) {
        StartRoutine(ShowSouvenirInternal(std::move(souvenir)));
        return;
    }
    PopupView::GetView()->CreatePopup(
        "Connection unavailable",
        "Internet connection unavailable. You must be online to view a Souvenir. Please, check your connection.",
        PopupIcons::Settings, {{"Ok"}});
}

// The souvenir is taken by value, so that the routine keeps it alive across its waits.
Routine SouvenirView::ShowSouvenirInternal(SouvenirPtr souvenir)
{
    m_BackButton->object().SetActive(false);
    // The last showing turned the background blue as it closed, so the colour is set anew.
    m_SouvenirBG->color = Color::WHITE;
    m_PictureSpinner->SetActive(true);
    // The fade runs beside the load and is joined further down, so a quick load still waits for
    // the full fade.
    RoutineHandle fadeIn = StartRoutine(ShowSouvenirBG(FADE));
    co_await LoadPicture(souvenir);
    m_PictureSpinner->SetActive(false);

    // A missing sprite is the one sign of a failed download or load. It can be trusted as such
    // because PutPictureAway empties the sprite after each showing.
    if (!m_SouvenirImage->sprite) {
        fadeIn.Stop();
        PutPictureAway();
        co_return PopupView::GetView()->ShowNetworkErrorPopup(Bind(this, &SouvenirView::ShowSouvenir, souvenir), {});
    }
    co_await fadeIn;
    co_await PresentPicture();
    co_await HideSouvenir(FADE);
    PutPictureAway();
}

// Gives the picture its sprite, if that can be had.
Routine SouvenirView::LoadPicture(SouvenirPtr souvenir)
{
    const std::string episodeId =
        EpisodeInfo::FormatId(static_cast<uint32_t>(souvenir->season), static_cast<uint32_t>(souvenir->episode));
    const std::string bundleName = BundleNames::OfEpisode(episodeId);
    const bool isRunning = bundleName == FlowManager::Instance().currentStoryBundleId();
    const bool isShipped = LeToolSettings::IsEmbeddedStory(episodeId);
    // The running story's bundle and the embedded ones need no download. If a download fails, the
    // routine ends without a sprite, and the caller offers a retry.
    if (!isRunning && !isShipped) {
        const auto download = DownloadManager::Instance().DownloadBundles(false, false, {bundleName});
        co_await *download;
        if (download->isError())
            co_return;
    }

    LoadManager& loader = LoadManager::Instance();
    // Only what this picture brings in is noted; an empty name marks something that was in use
    // already and must stay. Both are noted before the load starts, because the gallery can close
    // halfway through it, and because the asset check would find the picture itself afterwards.
    m_BorrowedBundle = isRunning ? "" : bundleName;
    m_BorrowedAsset = loader.GetAsset(souvenir->imageName) ? "" : souvenir->imageName;
    const auto handler = m_PictureLoad = std::make_shared<LoadHandler>();
    loader.LoadAsset(isShipped ? LoadManager::embeddedBundlesPath() : LoadManager::dlcBundlesPath(), bundleName,
                     souvenir->imageName, handler);
    co_await Until([&] { return handler->isDone; });
    m_SouvenirImage->sprite = loader.GetAsset<Sprite>(souvenir->imageName);
}

// From its fade-in until the player has closed it and it has faded out.
Routine SouvenirView::PresentPicture()
{
    RectTransform& picture = m_SouvenirImage->rectTransform();
    const Rect& area = m_SouvenirImage->sprite->rect;
    picture.GetComponent<AspectRatioFitter>()->aspectRatio = area.width() / area.height();
    // The new ratio has to reach the layout first, since the pan distance is taken from the
    // picture's width. A picture 2000 wide starts at x = 60 and is first sent to -60.
    Layout::Rebuild(picture);
    picture.anchoredPosition = {picture.size().x * PAN_REACH, 0};
    m_SouvenirImage->renderAlpha = 0;
    picture.object().SetActive(true);

    // Raised before the pan starts, or its loop would end at once.
    m_IsShowingSouvenir = true;
    m_SouvenirAnimation = StartRoutine(AnimateSouvenir(picture, -picture.anchoredPosition));
    m_SouvenirImage->CrossFadeAlpha(1, FADE, true);
    co_await RealSeconds(FADE);
    // A tap during the fade-in takes effect only here, after the fade has run its full time.
    co_await Until([this] { return !m_IsShowingSouvenir; });

    m_SouvenirBG->color = ColorPalette::BLUE;
    m_SouvenirImage->CrossFadeAlpha(0, FADE, true);
    co_await RealSeconds(FADE);
    // The pan goes on under the fade-out. Its loop looks at the flag only between moves, so a move
    // of up to seven seconds has to be cut off here.
    m_SouvenirAnimation.Stop();
}

Routine SouvenirView::AnimateSouvenir(Ref<RectTransform> picture, Vec2 offset)
{
    for (; m_IsShowingSouvenir; offset = -offset)
        co_await TweenfExtensions::MoveAnchoredPosition(picture, offset, PAN_TIME, TweenfType::QuadraticEaseInOut,
                                                        false, true);
}

Routine SouvenirView::ShowSouvenirBG(float fadeDuration)
{
    m_SouvenirBG->object().SetActive(true);
    co_await FadeBackground(0, 1, fadeDuration);
}

Routine SouvenirView::HideSouvenir(float fadeDuration)
{
    co_await FadeBackground(1, 0, fadeDuration);
    m_SouvenirBG->object().SetActive(false);
}

Routine SouvenirView::FadeBackground(float from, float to, float duration)
{
    for (const float t : Tweenf::GetEnumerable(duration, TweenfType::Linear, false, true)) {
        // The group's alpha also covers the backdrop's children, so the spinner and the close sign
        // fade with it.
        m_SouvenirBG->GetComponent<CanvasGroup>()->alpha = Lerp(from, to, t);
        co_await NextFrame();
    }
}

void SouvenirView::PutPictureAway()
{
    m_IsShowingSouvenir = false;
    m_SouvenirBG->object().SetActive(false);
    m_SouvenirImage->object().SetActive(false);
    // The image lets go of the sprite before GiveBackBorrowed unloads the asset behind it.
    m_SouvenirImage->sprite.reset();
    m_BackButton->object().SetActive(true);
    GiveBackBorrowed();
}

void SouvenirView::GiveBackBorrowed()
{
    if (m_BorrowedBundle.empty() && m_BorrowedAsset.empty() && !m_PictureLoad)
        return;
    // A load that is put away halfway still opens its bundle, and that must go too.
    LoadManager& loader = LoadManager::Instance();
    // The fields are emptied as they are read, so a second call, such as OnDisable after
    // PutPictureAway, unloads nothing twice.
    std::string bundleName = std::exchange(m_BorrowedBundle, {});
    std::string assetKey = std::exchange(m_BorrowedAsset, {});
    if (const auto load = std::exchange(m_PictureLoad, nullptr); load && !load->isDone)
        return loader.UnloadWhenDone(load, std::move(bundleName), std::move(assetKey));
    loader.UnloadBundle(bundleName);
    loader.UnloadAsset(assetKey);
}

} // namespace Velmora
