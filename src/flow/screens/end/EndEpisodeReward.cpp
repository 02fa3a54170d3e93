/*
 * Takes the player from the souvenirs to the buttons through up to two popups. OfferReward first
 * names the side episodes that have opened, and the button of that popup leads on to the reward;
 * with none opened the reward comes at once. Each way ends in ShowButtons: when the reward was
 * claimed before, when the claim succeeds, or when the player closes the error.
 */
#include "flow/PopupView.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "framework/localization/LocaleCommons.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"

namespace Velmora {
namespace {

// The titles of the side episodes that this episode opens the first time it is finished.
std::vector<std::string> SideEpisodesOpenedBy(const EpisodeInfo& episode)
{
    const SaveGameDataType& save = *Player::Instance().save();
    const std::pair<int64_t, int64_t> completed(save.maxCompletedSeason, save.maxCompletedEpisode);
    std::vector<std::string> titles;
    // Pairs compare by season first and episode second. With (2, 3) completed, episode (2, 4) is
    // new and goes on to the search; with (3, 1) completed, (2, 9) is not and opens nothing.
    if (completed >= std::pair<int64_t, int64_t>(episode.season, episode.episode))
        return titles;
    for (const EpisodeInfo& side : GameDBUtils::GetGameDB()->sideEpisodes) {
        if (side.requiredSeason == episode.season && side.requiredEpisode == episode.episode)
            titles.push_back(Localize("EEV.SideEp.Name", Localize(side.title)));
    }
    return titles;
}

} // namespace

Routine EndEpisodeView::OfferReward()
{
    const std::vector<std::string> opened = SideEpisodesOpenedBy(m_Episode);
    // The delay comes before a popup. If there is nothing to announce and nothing to claim, the
    // buttons follow without it.
    if (!opened.empty() || !Player::Instance().IsEpisodeClaimed(m_Episode.ToString()))
        co_await Seconds(m_RewardPopupDelay);
    if (!opened.empty())
        ShowUnlockPopup(opened);
    else
        ShowRewardPopup();
}

// Names what opened: one side story, or each of several on a line of its own.
void EndEpisodeView::ShowUnlockPopup(const std::vector<std::string>& titles)
{
    const bool one = titles.size() == 1;
    std::string names;
    for (const std::string& title : titles)
        names += (names.empty() ? "" : "\n") + title;
    PopupView::GetView()->CreatePopup(
        Localize(one ? "EEV.SideEp.Title" : "EEV.SideEp.TitleMany"),
        Localize(one ? "EEV.SideEp.Text" : "EEV.SideEp.TextMany", names), PopupIcons::NewAdventure,
        {{.text = Localize("SIC.Success.PopupConfirm"), .lateCallback = Bind(this, &EndEpisodeView::ShowRewardPopup)}});
}

void EndEpisodeView::ShowRewardPopup()
{
    // An episode finished again after its reward was claimed goes straight to the buttons.
    if (Player::Instance().IsEpisodeClaimed(m_Episode.ToString()))
        return ShowButtons();
    // The popup must not close on the press, since the claim is still under way then; OnClaimed
    // hides it when the answer comes.
    const PopupOptions reward{
        .autoClose = false, .rewardAmount = GameDBUtils::GetGameDB()->endEpisodeReward, .isHardCurrencyReward = true};
    PopupView::GetView()->CreatePopup(
        Localize("EEV.Reward.Title"), Localize("EEV.Reward.Text", m_Episode.episode), PopupIcons::HardCurrency, reward,
        {{Localize("EEV.Reward.Button"), Bind(this, &EndEpisodeView::ClaimReward), true}});
}

// Retry in the error popup calls this again, so a claim can be repeated until it succeeds or the
// player gives up.
void EndEpisodeView::ClaimReward()
{
    Player::Instance().Claim(ClaimType::EndEpisode, m_Episode.ToString(), Bind(this, &EndEpisodeView::OnClaimed),
                             Bind(this, &EndEpisodeView::OnSavePostError));
}

void EndEpisodeView::OnClaimed()
{
    // Both popups that lead here were opened with autoClose off, so they have to be hidden by
    // hand.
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
