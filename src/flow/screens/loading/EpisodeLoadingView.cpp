/*
 * Follows FlowManager through the loading of an episode. OnCreate subscribes to its errors and
 * fills in the episode's texts, then a routine polls its state and progress once a frame for the
 * text and the bar. When something fails, FlowManager hands over the actions that retry or go
 * home, and the handlers here choose the pop-up and pass those actions on to it.
 */
#include "flow/screens/loading/EpisodeLoadingView.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/EpisodeTexts.h"
#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"
#include "player/Player.h"

namespace Velmora {

void EpisodeLoadingView::OnCreate()
{
    FlowManager& flow = FlowManager::Instance();
    flow.onNetworkError += Bind(this, &EpisodeLoadingView::OnNetworkError);
    flow.onDownloadFailed += Bind(this, &EpisodeLoadingView::OnDownloadFailed);
    flow.onLoadingError += Bind(this, &EpisodeLoadingView::OnLoadingError);
    flow.onStorageError += Bind(this, &EpisodeLoadingView::OnStorageError);
    flow.onContentMissing += Bind(this, &EpisodeLoadingView::OnContentMissing);

    // The slot has to be loaded before it is read. Without one the episode shows a progression of
    // 0.
    Player::Instance().LoadSaveSlot();
    const SaveSlotType* slot = Player::Instance().currentSaveSlot();
    SetInfo(*flow.currentLevel(), slot ? slot->progression : 0);
}

void EpisodeLoadingView::SetInfo(const EpisodeInfo& episode, uint32_t progression)
{
    m_EpisodeTitle->setText(EpisodeTexts::UpperCaseTitle(episode.title));
    // A side episode shows no number.
    m_EpisodeNumber->object().SetActive(!episode.sideEpisode);
    m_EpisodeNumber->setText(EpisodeTexts::Number(episode.season, episode.episode));
    m_ProgressionText->setText(EpisodeTexts::Progression(progression));
    StartRoutine(ShowProgress());
}

Routine EpisodeLoadingView::ShowProgress()
{
    // Decimal megabytes: 12,000,000 bytes read as 12.
    constexpr uint32_t MEGABYTE = 1'000'000;
    // Rounds down, so 0.999 reads 99, and 100 appears only when the progress is full.
    const auto percent = [](float progress) { return static_cast<int>(progress * 100); };

    const FlowManager& flow = FlowManager::Instance();
    // If the state is already LoadingEpisode, this loop is passed over and the second one starts
    // at once.
    while (flow.state() == LoadingState::DownloadingEpisode) {
        m_LoadingText->setText(Localize(m_DownloadingStr.stringID, percent(flow.downloadEpisodeProgress()),
                                        flow.totalDownloadedBytes() / MEGABYTE));
        m_ProgressBar->setValue(flow.downloadEpisodeProgress());
        // Gives the frame back; without it the loop would spin on and the game would stand still.
        co_await NextFrame();
    }
    while (flow.state() == LoadingState::LoadingEpisode) {
        m_LoadingText->setText(Localize(m_LoadingStr.stringID, percent(flow.loadEpisodeProgression())));
        m_ProgressBar->setValue(flow.loadEpisodeProgression());
        co_await NextFrame();
    }
}

void EpisodeLoadingView::OnNetworkError(Action retryAction)
{
    PopupView::GetView()->ShowNetworkErrorPopup(std::move(retryAction));
}

void EpisodeLoadingView::OnLoadingError(Action retryAction)
{
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.File"), PopupIcons::Settings,
                                      {{LocaleCommons::RETRY, std::move(retryAction)}});
}

void EpisodeLoadingView::OnDownloadFailed(DownloadFailure failure, Action retryAction)
{
    PopupView::GetView()->ShowDownloadFailurePopup(failure,
                                                   {{.text = LocaleCommons::RETRY, .lateCallback = retryAction}});
}

// Said to be the device's, as no server can mend it; the player may go home instead of trying again.
void EpisodeLoadingView::OnStorageError(Action retryAction, Action homeAction)
{
    PopupView::GetView()->ShowDownloadFailurePopup(DownloadFailure::Local,
                                                   {{.text = Localize("UI.Pause.Home"), .lateCallback = homeAction},
                                                    {.text = LocaleCommons::RETRY, .lateCallback = retryAction}});
}

void EpisodeLoadingView::OnContentMissing(Action homeAction)
{
    // There is no retry here, unlike the other failures: the one button goes home, and the back
    // button is bound to it.
    PopupView::GetView()->ShowDownloadFailurePopup(
        DownloadFailure::Absent, {{.text = LocaleCommons::OK, .lateCallback = homeAction, .bindToBackButton = true}});
}

} // namespace Velmora
