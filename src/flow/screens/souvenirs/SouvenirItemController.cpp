/*
 * Fills one gallery row from an episode's two souvenirs and lets the player claim a reward once
 * both are there. Fill wires the taps anew on each call: an unlocked tile opens its picture
 * through the gallery, a locked one hides the gallery and goes to the replay panel. Claim sends
 * the episode's id through Player, and the later answer brings a pop-up, then repaints the button
 * if the row still exists. The button's look rests on m_EpisodeSouvenirsUnlocked, so that flag has
 * to be set before ShowClaimButton runs.
 */
#include "flow/screens/souvenirs/SouvenirItemController.h"

#include "engine/device/Preferences.h"
#include "engine/ui/Button.h"
#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "flow/screens/souvenirs/SouvenirView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/theme/Theme.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Souvenir.h"

namespace Velmora {

void SouvenirItemController::Fill(const SouvenirPtr& first, const SouvenirPtr& second, SouvenirView& view)
{
    // Stored before the tiles are filled, since FillThumbnail binds the tap of an unlocked tile to
    // this view.
    m_SouvenirView = view;
    FillThumbnail(m_Thumbnails[0], first);
    FillThumbnail(m_Thumbnails[1], second);

    m_EpisodeSouvenirsUnlocked = first && second;
    // Fill can run again on the same row; without the clearing, one tap would then send several
    // claims.
    m_ClaimButton->onClick.Clear();
    // Past this return both pointers are set, which the reads of first below rely on.
    if (!m_EpisodeSouvenirsUnlocked)
        return ShowClaimButton(false);

    const auto season = static_cast<uint32_t>(first->season);
    const auto episode = static_cast<uint32_t>(first->episode);
    m_ClaimButton->onClick += Bind(this, &SouvenirItemController::Claim, season, episode);
    const std::vector<std::string>& claimed = Player::Instance().save()->claimedSouvenirs;
    ShowClaimButton(std::ranges::count(claimed, EpisodeInfo::FormatId(season, episode)) > 0);
}

void SouvenirItemController::FillThumbnail(const Thumbnail& thumbnail, const SouvenirPtr& souvenir)
{
    thumbnail.image->sprite = souvenir ? souvenir->thumbnail : nullptr;
    thumbnail.image->color = souvenir ? Color::WHITE : ColorPalette::DISABLED_GREY;
    thumbnail.lock->SetActive(!souvenir);
    thumbnail.spinner->SetActive(false);

    Event<>& onClick = thumbnail.image->GetComponent<Button>()->onClick;
    onClick.Clear();
    if (souvenir)
        onClick += Bind(m_SouvenirView.get(), &SouvenirView::ShowSouvenir, souvenir);
    else
        onClick += Bind(this, &SouvenirItemController::OpenReplayPanel);
}

// The button can be pressed in one case only: both souvenirs are unlocked and the reward is not
// yet claimed. A row with one souvenir keeps the "Claim" text in the quiet look; a claimed one is
// quiet too, but says "Claimed".
void SouvenirItemController::ShowClaimButton(bool isClaimed)
{
    const bool canClaim = m_EpisodeSouvenirsUnlocked && !isClaimed;
    m_ClaimButton->setInteractable(canClaim);
    theme::SetLook(*m_ClaimButton, canClaim ? theme::MAIN_BUTTON : theme::QUIET_BUTTON);
    theme::LabelOf(*m_ClaimButton)->setText(Localize(isClaimed ? "SIC.Btn.Claimed" : "SIC.Btn.Claim"));
}

void SouvenirItemController::OpenReplayPanel()
{
    // The gallery's OnDisable destroys its rows, this one included, so nothing of the row may be
    // used after this line.
    m_SouvenirView->object().SetActive(false);
    PauseView::GetView()->OnReplayButtonClicked();
}

void SouvenirItemController::Claim(uint32_t season, uint32_t episode)
{
    if (!OnlineManager::Instance().isConnected())
        return PopupView::GetView()->CreatePopup(LocaleCommons::DISCONNECTED_TITLE, Localize("SIC.Success.ErrorMsg"),
                                                 PopupIcons::Settings, {{LocaleCommons::OK}});
    // Off until the answer comes, so that a second tap cannot send a second claim.
    m_ClaimButton->setInteractable(false);
    // The answer is told even when the gallery has closed since; the row shows it only while it is there.
    const Ref<SouvenirItemController> row = this;
    Player::Instance().Claim(
        ClaimType::Souvenir, EpisodeInfo::FormatId(season, episode),
        [row](const std::string&, int32_t, int32_t, int32_t) {
            TellClaimed();
            if (row)
                row->ShowClaimButton(true);
        },
        [row](const std::string&, const std::string&, int32_t, bool) {
            TellClaimFailed();
            // Both souvenirs are still unlocked, so false makes the button pressable again for
            // another try.
            if (row)
                row->ShowClaimButton(false);
        });
}

void SouvenirItemController::TellClaimed()
{
    const PopupOptions reward{
        .rewardAmount = GameDBUtils::GetGameDB()->claimAmount, .isHardCurrencyReward = true, .isRewardCredited = true};
    PopupView::GetView()->CreatePopup(Localize("SIC.Success.PopupTitle"), Localize("SIC.Success.PopupContent"),
                                      PopupIcons::Souvenirs, reward, {{Localize("SIC.Success.PopupConfirm")}});
    Preferences::SetInt("PopupCountLastRefill", 0);
    Preferences::Save();
}

void SouvenirItemController::TellClaimFailed()
{
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, LocaleCommons::ERROR_SERVER, PopupIcons::Souvenirs,
                                      {{LocaleCommons::OK}});
}

} // namespace Velmora
