/*
 * Presents one side episode and takes the player from there into it, buying it first if needed.
 * Show stores the offer, episode and price that the later steps rely on. A click on the main
 * button launches an owned episode; otherwise it goes through Purchase, the fetch, Claim and its
 * answer, and only then Launch. With too few gems it offers the store instead. The attempts that
 * fail after the click release the button and the back button through DisableSpinner.
 */
#include "flow/screens/side_episodes/SideEpisodeView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/home/GameOpeningView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocaleCommons.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "presentation/sound/SoundManager.h"
#include "store/StoreView.h"

namespace Velmora {
namespace {

// A side episode is played under the names of the story in play, so it waits until that story has the player's and
// the cat's.
bool HasNames()
{
    // An empty slot counts as having no names, and one name without the other is not enough.
    const std::optional<SaveSlotType> inPlay = SaveUtils::LoadSaveSlotFile(Player::Instance().currentSlotNumber());
    return inPlay && !inPlay->firstName.empty() && !inPlay->catName.empty();
}

} // namespace

Ref<SideEpisodeView> SideEpisodeView::GetView()
{
    return s_ActiveSideEpisodeView ? s_ActiveSideEpisodeView : Ref(SceneManager::Find<SideEpisodeView>());
}

std::string SideEpisodeView::ConditionText(const EpisodeInfo& episode)
{
    return Localize("Hom.SideEp.Condition", episode.requiredSeason, episode.requiredEpisode);
}

void SideEpisodeView::OnUpdate()
{
    // While the store is shown, the back key is left to it and this page stays open.
    const Ref<StoreView> store = StoreView::GetView();
    if (!(store && store->isShown()) && TakeBackKey())
        m_UpperBackBtn->SimulateClick();
}

void SideEpisodeView::Show(OfferPtr offer, const EpisodeInfo& episode, bool purchased, uint32_t price, bool isLocked,
                           std::shared_ptr<Sprite> thumb)
{
    // The state is stored before the widgets are filled, because LaunchLabel reads the episode,
    // the price and the ownership from these fields.
    m_IsShown = true;
    m_CurrentOffer = std::move(offer);
    m_CurrentEpisode = episode;
    m_IsPurchased = purchased;
    m_Price = price;

    m_Title->setText(Localize(episode.title));
    m_Description->setText(Localize(episode.description));
    m_Thumb->object().SetActive(thumb != nullptr);
    m_Thumb->sprite = std::move(thumb);
    // Must be worked out before isLocked is widened below. An open episode with no cat's name
    // becomes locked and asks for the names; one that was locked already keeps its season and
    // episode condition, even if names are missing too.
    const bool waitsForName = !isLocked && !HasNames();
    isLocked = isLocked || waitsForName;
    m_Condition->object().SetActive(isLocked);
    m_Condition->setText(waitsForName ? Localize("Hom.SideEp.NameFirst") : ConditionText(episode));

    // The balance matters only to someone who still has to buy, and without a save there is no
    // amount to show.
    m_HCCurrentStatusObject->SetActive(!purchased && Player::Instance().save());
    RefreshHCAmount();
    m_HCStoreButton->SetActive(!isLocked && !purchased);
    m_ValidateButton->setText(LaunchLabel());
    m_HCButtonIcon->SetActive(!purchased);
    m_EpisodeLaunchButton->setInteractable(!isLocked);
    m_BackButton->SetActive(isLocked);

    // The page is made active and laid out with its new texts before the animation is reset and
    // played, so that it opens at its final size.
    object().SetActive(true);
    Layout::Rebuild(RectTransform::Of(object()));
    m_Coordinator->ResetShow();
    m_Coordinator->Show();
}

// An episode not yet owned shows its bare price, so 30 gives "30" beside the gem icon. For an
// owned one the save is looked up by episode id: a save without startNextEpisode gives the resume
// text, while a save with it, or no save, gives the replay text.
std::string SideEpisodeView::LaunchLabel() const
{
    if (!m_IsPurchased)
        return std::to_string(m_Price);
    const std::optional<SaveSlotType> slot = SaveUtils::LoadSaveSlotFile(m_CurrentEpisode.id);
    return Localize(slot && !slot->startNextEpisode ? "Rep.RV.ResumeBtn" : "UI.EpComplete.Replay");
}

void SideEpisodeView::Hide()
{
    m_IsShown = false;
    object().SetActive(false);
}

void SideEpisodeView::RefreshHCAmount()
{
    if (const SaveGameDataType* save = Player::Instance().save())
        m_HCCurrentStatusText->setText(Localize("UI.HardCurrency.Remaining", save->currentHardCurrency));
}

void SideEpisodeView::OnStoreButtonClicked()
{
    m_GameOpeningView->OnStoreButtonClicked();
}

// Ownership is checked first, so an owned episode starts whatever the balance. Otherwise a balance
// equal to the price is enough: at a price of 30, 30 gems lead to Purchase and 29 to the pop-up.
void SideEpisodeView::OnValidationButtonClicked()
{
    if (!m_CurrentOffer)
        return Log::Error("Failed to trigger SideEpisode button logic");
    if (m_IsPurchased)
        return Launch();

    const SaveGameDataType* save = Player::Instance().save();
    if (save && save->currentHardCurrency >= m_Price)
        return Purchase();
    DisableSpinner();
    if (save)
        AskForGems(save->currentHardCurrency);
    else
        Log::Error("Failed to fetch player save in SideEpisode view");
}

// The gem store opens when the player asks for it, having read why.
void SideEpisodeView::AskForGems(uint32_t gems)
{
    PopupView::GetView()->CreatePopup(
        Localize("Hom.SideEp.FewGemsTitle"), Localize("Hom.SideEp.FewGems", m_Price, gems), PopupIcons::HardCurrency,
        {{.text = LocaleCommons::CANCEL},
         {.text = Localize("Hom.SideEp.GetGems"), .lateCallback = Bind(this, &SideEpisodeView::OnStoreButtonClicked)}});
}

// The gems are taken only once the story is on the device, so that none are spent on one that cannot be fetched.
void SideEpisodeView::Purchase()
{
    m_UpperBackBtn->locked = true; // the answer starts the episode on show, which must stay the one that was paid for
    // Hidden during the wait and shown again if the fetch fails.
    m_HCButtonIcon->SetActive(false);
    FlowManager::Instance().FetchEpisode(m_CurrentEpisode, Bind(this, &SideEpisodeView::OnFetchedBeforePurchase));
}

// The page is released before the pop-up appears, and a retry goes through Purchase, which locks
// it again. If IsLacking holds for the failure, no retry is offered and the only button closes the
// page.
void SideEpisodeView::OnFetchedBeforePurchase(std::optional<DownloadFailure> failure)
{
    if (!failure)
        return Claim();
    DisableSpinner();
    m_HCButtonIcon->SetActive(true);
    if (IsLacking(*failure)) {
        PopupView::GetView()->ShowDownloadFailurePopup(*failure, {{.text = LocaleCommons::OK,
                                                                   .lateCallback = Bind(this, &SideEpisodeView::Hide),
                                                                   .bindToBackButton = true}});
    } else {
        PopupView::GetView()->ShowDownloadFailurePopup(
            *failure, {{.text = LocaleCommons::CANCEL, .bindToBackButton = true},
                       {.text = LocaleCommons::RETRY, .lateCallback = Bind(this, &SideEpisodeView::Purchase)}});
    }
}

void SideEpisodeView::Claim()
{
    // The claim ends in one of three ways: success launches the episode, while a refusal or a
    // timeout shows a pop-up and releases the buttons.
    const Player::ClaimOutcome onSuccess = Bind(this, &SideEpisodeView::OnItemPurchaseSuccess);
    const Player::ClaimOutcome onFail = Bind(this, &SideEpisodeView::OnItemPurchaseFail);
    Player::Instance().Claim(ClaimType::ItemPurchase, m_CurrentOffer->bundleId, std::nullopt, onSuccess, onFail,
                             Bind(this, &SideEpisodeView::OnItemPurchaseTimeout));
}

void SideEpisodeView::Launch()
{
    // The music of the menu is stopped before the episode is loaded.
    SoundManager::Instance().StopAllMusics();
    FlowManager::Instance().LoadEpisode(m_CurrentEpisode);
}

void SideEpisodeView::OnItemPurchaseSuccess(const std::string&, int32_t)
{
    Launch();
}

void SideEpisodeView::OnItemPurchaseFail(const std::string& error, int32_t errorCode)
{
    // The code and message go to the log alone; the player reads a general text.
    Log::Warning("{} was not bought (code {}): {}", m_CurrentEpisode.id, errorCode, error);
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Purchase"), PopupIcons::Settings,
                                      {{LocaleCommons::CLOSE}});
    DisableSpinner();
}

void SideEpisodeView::OnItemPurchaseTimeout()
{
    PopupView::GetView()->ShowNetworkErrorPopup();
    DisableSpinner();
}

// Undoes the lock set by Purchase as well as the spinner, so an attempt that ends without a launch
// must come through here, or the player could not leave by the upper back button. It also serves
// the case of too few gems, where Purchase never ran.
void SideEpisodeView::DisableSpinner()
{
    m_UpperBackBtn->locked = false;
    m_EpisodeLaunchButton->Validate();
}

} // namespace Velmora
