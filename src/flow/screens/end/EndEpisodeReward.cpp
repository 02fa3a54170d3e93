#include "flow/PopupView.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "framework/localization/LocaleCommons.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"

namespace Velmora {
namespace {

bool UnlocksSideEpisode(const EpisodeInfo& episode)
{
    const SaveGameDataType& save = *Player::Instance().save();
    const std::pair<int64_t, int64_t> completed(save.maxCompletedSeason, save.maxCompletedEpisode);
    const auto requiresIt = [&](const EpisodeInfo& side) {
        return side.requiredSeason == episode.season && side.requiredEpisode == episode.episode;
    };
    return completed < std::pair<int64_t, int64_t>(episode.season, episode.episode)
           && std::ranges::any_of(GameDBUtils::GetGameDB()->sideEpisodes, requiresIt);
}

} // namespace

Routine EndEpisodeView::OfferReward()
{
    const bool unlocks = UnlocksSideEpisode(m_Episode);
    if (unlocks || !Player::Instance().IsEpisodeClaimed(m_Episode.ToString()))
        co_await Seconds(m_RewardPopupDelay);
    if (unlocks)
        ShowUnlockPopup();
    else
        ShowRewardPopup();
}

void EndEpisodeView::ShowUnlockPopup()
{
    PopupView::GetView()->CreatePopup(
        Localize("EEV.SideEp.Title"), Localize("EEV.SideEp.Text"), PopupIcons::NewAdventure,
        {{.text = Localize("SIC.Success.PopupConfirm"), .lateCallback = Bind(this, &EndEpisodeView::ShowRewardPopup)}});
}

void EndEpisodeView::ShowRewardPopup()
{
    if (Player::Instance().IsEpisodeClaimed(m_Episode.ToString()))
        return ShowButtons();
    const PopupOptions reward{
        .autoClose = false, .rewardAmount = GameDBUtils::GetGameDB()->endEpisodeReward, .isHardCurrencyReward = true};
    PopupView::GetView()->CreatePopup(
        Localize("EEV.Reward.Title"), Localize("EEV.Reward.Text", m_Episode.episode), PopupIcons::HardCurrency, reward,
        {{Localize("EEV.Reward.Button"), Bind(this, &EndEpisodeView::ClaimReward), true}});
}

void EndEpisodeView::ClaimReward()
{
    Player::Instance().Claim(ClaimType::EndEpisode, m_Episode.ToString(), Bind(this, &EndEpisodeView::OnClaimed),
                             Bind(this, &EndEpisodeView::OnSavePostError));
}

void EndEpisodeView::OnClaimed()
{
    PopupView::GetView()->HidePopup();
    ShowButtons();
}

// Close goes on without the reward, which is offered again when the episode is next finished.
void EndEpisodeView::OnSavePostError()
{
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, LocaleCommons::ERROR_SERVER, PopupIcons::Settings,
                                      {.autoClose = false},
                                      {{LocaleCommons::CLOSE, Bind(this, &EndEpisodeView::OnClaimed)},
                                       {LocaleCommons::RETRY, Bind(this, &EndEpisodeView::ClaimReward), true}});
}

} // namespace Velmora
