/*
 * Opens the energy store from the menu, from the button over the story, or for a decision that
 * lacks energy. Each way ends in OpenStore, which pauses and sets what follows when the store
 * hides: the menu again, or the story. When energy has run out, a one-time offer comes before the
 * store.
 */
#include "engine/device/Preferences.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/InputManager.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "presentation/sound/SoundManager.h"
#include "store/OneTimeOfferView.h"
#include "store/StoreView.h"

namespace Velmora {

void PauseView::OnBoutiqueButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    // Without a pause there is no menu to come back to, so the store then leads back to the story.
    if (!m_IsPaused)
        return OnStoreButtonClicked();
    HideMenu();
    OpenStore(false, Bind(this, &PauseView::ShowMenu));
}

void PauseView::OnStoreButtonClicked()
{
    HidePauseButton();
    HideAdditionalButtons();
    OpenStore(false, Bind(this, &PauseView::OnResumeButtonClicked));
}

void PauseView::ShowOutOfEnergy()
{
    // Counted once between two refills.
    constexpr const char* COUNTED_KEY = "AlreadyOutOfEnergyAtThisSession";
    if (!Preferences::HasKey(COUNTED_KEY)) {
        Preferences::SetInt(COUNTED_KEY, 1);
        Preferences::Save();
        Stats::setOutOfEnergyCount(Stats::outOfEnergyCount() + 1);
        Player::Instance().PostCloudSettings();
    }
    if (Stats::outOfEnergyCount() == 1)
        RefreshMenuNotif();

    // An offer that has been neither taken nor let go is still the one on offer.
    const Ref<OneTimeOfferView> offer = OneTimeOfferView::GetView();
    if (offer && offer->hasActiveOffer())
        return offer->ShowActiveOffer();
    // Off first: a free offer switches input on again within the request.
    InputManager::DisableInput();
    if (offer && offer->RequestShow())
        return;
    // No offer has taken over, and the store would otherwise open with input still off.
    InputManager::EnableInput();
    DisplayStore();
}

void PauseView::DisplayStore()
{
    OpenStore(true, Bind(this, &PauseView::OnResumeButtonClicked));
}

void PauseView::OpenStore(bool outOfEnergyPrompt, Action onHide)
{
    ForcePause();
    // One store view serves each opening. Without the clearing, handlers of an earlier one would
    // run too, such as ShowMenu after a visit from the story.
    m_StoreView->onHide.Clear();
    m_StoreView->onHide += Bind(this, &PauseView::RefreshStoreNotif);
    m_StoreView->onHide += std::move(onHide);
    m_StoreView->Show(outOfEnergyPrompt);
}

void PauseView::RefreshStoreNotif()
{
    m_StoreNewMark->object().SetActive(false);
    if (!m_StoreView->HasNewMark())
        return;
    m_StoreNewMark->ResetShow();
    m_StoreNewMark->Show();
}

} // namespace Velmora
