/*
 * Runs one card of the carousel, from its offer to the page that a tap opens. Init looks up the
 * episode, fills in the labels and the lock, starts the thumbnail download and works out the new
 * mark. The download ends in a callback: success shows the picture, failure sets a time at which
 * OnUpdate tries again. What a slot sold is kept in Preferences, to be compared when the cards are
 * next made. A coming-soon card does not pass through Init and only answers to
 * OnComingSoonClicked.
 */
#include "flow/screens/home/HomescreenSlideshowItem.h"

#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/AnimationGraphic.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/utils/ColorPalette.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "store/DynamicStore2.h"

namespace Velmora {
namespace {

constexpr const char* PRODUCT_KEY = "PreviousSlideshowProduct_";
constexpr const char* DISCOUNT_KEY = "PreviousSlideshowDiscount_";
constexpr const char* LOCK_KEY = "PreviousSlideshowLock_";
constexpr float LONGEST_RETRY_DELAY = 60;

std::optional<EpisodeInfo> FindSideEpisode(const std::string& id)
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    const auto found = std::ranges::find(gameDB->sideEpisodes, id, &EpisodeInfo::id);
    // Copied out, so the result does not depend on gameDB, which is let go on return.
    return found == gameDB->sideEpisodes.end() ? std::nullopt : std::optional(*found);
}

} // namespace

void HomescreenSlideshowItem::Init(OfferPtr offer, bool isPurchased, uint32_t price)
{
    m_Offer = std::move(offer);
    m_IsPurchased = isPurchased;
    m_Price = price;
    m_PriceTag->SetActive(!isPurchased);
    m_PriceText->setText(std::to_string(price));
    m_Episode = m_Offer ? FindSideEpisode(m_Offer->rewardID) : std::nullopt;
    // Without an offer or a known episode the card stops here, and OnClicked ignores it. Past this
    // point m_Offer is set, which KeyOf needs for the slot number.
    if (!m_Episode)
        return;

    object().setName("Card_" + m_Episode->id);
    const std::string title = Localize(m_Episode->title);
    m_Title->setText(title.empty() ? "Special Episode" : title);

    const SaveGameDataType& save = *Player::Instance().save();
    // A bought episode is never locked. This is settled before the download and the new mark, as
    // both read m_IsLocked.
    m_IsLocked = !isPurchased && m_Episode->IsLocked(save.maxCompletedSeason, save.maxCompletedEpisode);
    m_LockedUI->SetActive(m_IsLocked);
    m_RequiredCondition->setText(SideEpisodeView::ConditionText(*m_Episode));

    m_LogoAnimation->ResetShow();
    if (m_Episode->thumbnailPath.empty())
        m_Logo->color = ColorPalette::DISABLED_GREY;
    else
        DownloadThumbnail();

    // Compare first and store afterwards, or RefreshNewMark would compare the offer with itself.
    RefreshNewMark();
    if (m_HasNewMark) {
        m_NewMarkCoordinator->object().SetActive(true);
        m_AnimationComponent->showStack.push_back({m_NewMarkCoordinator});
    }
    SlotRegisterNewMark();
}

void HomescreenSlideshowItem::OnUpdate()
{
    if (m_RetryTime && Time::unscaledTime() >= *m_RetryTime)
        DownloadThumbnail();
}

void HomescreenSlideshowItem::DownloadThumbnail()
{
    // Cleared first, or OnUpdate would start another download on every frame until this one ended.
    m_RetryTime.reset();
    m_ThumbnailSpinner->SetActive(true);
    OnlineManager::Instance().DownloadTexture(m_Episode->thumbnailPath,
                                              Bind(this, &HomescreenSlideshowItem::OnThumbnailDownloaded),
                                              Bind(this, &HomescreenSlideshowItem::OnThumbnailError));
}

void HomescreenSlideshowItem::OnThumbnailError()
{
    m_RetryTime = Time::unscaledTime() + m_RetryDelay;
    // The wait doubles up to the cap: 1, 2, 4, 8, 16, 32, then 60 each time.
    m_RetryDelay = std::min(2 * m_RetryDelay, LONGEST_RETRY_DELAY);
}

void HomescreenSlideshowItem::OnThumbnailDownloaded(std::shared_ptr<Texture> texture)
{
    m_ThumbnailSpinner->SetActive(false);
    m_Logo->sprite = Sprite::Create(std::move(texture));
    m_Logo->color = m_IsLocked ? m_LockedOverlayColor : Color::WHITE;
    // A card out of sight skips the fade and goes straight to its end state. Otherwise the blank
    // stays behind the picture until onShow.
    if (!m_Logo->object().activeInHierarchy())
        return OnThumbnailDisplayed();
    m_LogoAnimation->onShow += Bind(this, &HomescreenSlideshowItem::OnThumbnailDisplayed);
    m_LogoAnimation->Show();
}

void HomescreenSlideshowItem::OnThumbnailDisplayed()
{
    m_Logo->GetComponent<CanvasGroup>()->alpha = 1;
    m_DefaultLogo->object().SetActive(false);
}

void HomescreenSlideshowItem::RefreshNewMark()
{
    const auto wasOnSale = [this](const char* prefix) {
        const std::string stored = Preferences::GetString(KeyOf(prefix));
        return !stored.empty() && stored == m_Offer->bundleId;
    };
    const bool wasUnlocked = Preferences::GetInt(KeyOf(LOCK_KEY)) > 0 && !m_IsLocked;
    // The discounted bundle counts as known too: if slot 4 sold A with A2 as its discount, selling
    // A2 next brings no mark, while selling B does. A slot stored as locked is marked once it is
    // open, whatever it sells.
    m_HasNewMark = wasUnlocked || (!wasOnSale(PRODUCT_KEY) && !wasOnSale(DISCOUNT_KEY));
}

void HomescreenSlideshowItem::SlotRegisterNewMark() const
{
    Preferences::SetString(KeyOf(PRODUCT_KEY), m_Offer->bundleId);
    Preferences::SetString(KeyOf(DISCOUNT_KEY), m_Offer->discountedBundleId);
    Preferences::SetInt(KeyOf(LOCK_KEY), m_IsLocked ? 1 : 0);
    Preferences::Save();
}

void HomescreenSlideshowItem::OnClicked()
{
    if (!m_Episode || DailyRewardView::isShown())
        return;
    // The sprite is whatever the logo holds now, as the thumbnail may still be loading.
    SideEpisodeView::GetView()->Show(m_Offer, *m_Episode, m_IsPurchased, m_Price, m_IsLocked, m_Logo->sprite);
    m_HasNewMark = false;
    m_NewMarkCoordinator->object().SetActive(false);
}

void HomescreenSlideshowItem::OnComingSoonClicked()
{
    const CommunityPages& pages = OutsidePages::community();
    const PopupLink link = DynamicStore2::Instance().IsInChineseStore()
                               ? PopupLink{pages.chineseNews.webPage, Localize("Hom.SideEp.WeiboPage")}
                               : PopupLink{pages.forum.webPage, Localize("Hom.SideEp.FBPage")};
    PopupView::GetView()->CreatePopup(Localize("Hom.SideEp.ComingSoonTitle"), Localize("Hom.SideEp.ComingSoonDesc"),
                                      PopupIcons::Community, {}, link, {{LocaleCommons::BACK}});
}

} // namespace Velmora
