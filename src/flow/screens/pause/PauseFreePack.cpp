/*
 * Claims the free pack for the player: success hides the pop-up, and failure shows one whose Retry
 * button claims again.
 */
#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocaleCommons.h"
#include "player/Player.h"

namespace Velmora {

void PauseView::ClaimFreePack(uint32_t)
{
    const auto onClaimed = [] { PopupView::GetView()->HidePopup(); };
    Player::Instance().Claim(ClaimType::FreePack, "static.freepack", onClaimed,
                             Bind(this, &PauseView::OnFreePackError));
}

// It takes the place of whichever pop-up was waiting for the claim.
void PauseView::OnFreePackError()
{
    // The 0 bound to Retry only fills ClaimFreePack's parameter, which that method ignores.
    PopupView::GetView()->CreatePopup(
        LocaleCommons::DISCONNECTED_TITLE, LocaleCommons::DISCONNECTED_CONTENT, PopupIcons::Settings,
        {{.text = LocaleCommons::RETRY, .lateCallback = Bind(this, &PauseView::ClaimFreePack, 0u)}});
}

} // namespace Velmora
