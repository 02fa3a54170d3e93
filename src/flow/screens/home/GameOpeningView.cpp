/*
 * Runs the home screen from the first frame to the start of an episode. Open plays the logo intro,
 * waits for FlowManager and gives it the handlers for the start-up; the slot it reports arrives in
 * OnSaveSlotFound, which fills in the episode card and starts ShowHomeMenu. That routine loads the
 * background and then chains the menu's animations. m_IsShowingHomeMenu links the two phases,
 * since setting it ends the loop that shows the loading steps, and m_EpisodeInfo carries the
 * chosen episode to the play button.
 */
#include "flow/screens/home/GameOpeningView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CSUtils.h"
#include "flow/EpisodeTexts.h"
#include "flow/FlowManager.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "flow/screens/home/HomescreenSlideshow.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/localization/UITextUtils.h"
#include "framework/utils/ColorPalette.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "presentation/sound/SoundManager.h"
#include "store/FeaturingController.h"
#include "store/StoreView.h"

namespace Velmora {
namespace {

constexpr float LOGO_PAUSE = 1;
constexpr float INTRO_BEAT = 0.5f;

std::string StepText(int step)
{
    return Localize("UI.Gameloading.Tip", step, GameOpeningView::INITIAL_LOADING_STEPS);
}

std::string ServerText(const std::vector<ZEMLiveLocalizedText>& texts)
{
    ZEMLiveLocaliziedTextConverter converter;
    converter.PopulateEntries(texts);
    return converter.GetSelectedTextLocalization();
}

// A line with nothing to say takes no room.
void ShowLine(Text& line, const std::string& text)
{
    line.object().SetActive(!text.empty());
    line.setText(text);
}

} // namespace

// The loading steps run beside the intro rather than after it, and only while no save is loaded.
// Everything from StartGame on waits until the intro has ended and FlowManager is initialized.
Routine GameOpeningView::Open()
{
    m_PlayBtn->onClick += Bind(this, &GameOpeningView::OnPlayButtonClicked);
    if (!Player::Instance().isLoaded())
        StartRoutine(ShowStartUpSteps());
    co_await PlayLogoIntro();

    FlowManager& flow = FlowManager::Instance();
    co_await Until([&] { return flow.isInitialized(); });
    // Bound before the start below, so that an error raised during it finds its handler.
    flow.onNetworkError += Bind(this, &GameOpeningView::OnNetworkError);

    const FlowManager::CloudSaveAction promptCloudSave = Bind(this, &GameOpeningView::PromptCloudSave);
    const FlowManager::SlotFoundAction showMenu = Bind(this, &GameOpeningView::OnSaveSlotFound);
    // Three ways in: the first start, which also checks for updates; a restart when the save has
    // to be loaded again; and a plain return with the save at hand, which goes straight to the
    // menu.
    if (!flow.startedOnce())
        flow.StartGame(Bind(this, &GameOpeningView::OnUpdateFound), promptCloudSave, showMenu);
    else if (!Player::Instance().isLoaded())
        flow.RestartGame(promptCloudSave, showMenu);
    else
        showMenu(Player::Instance().currentSaveSlot());
}

// Takes about 2.5 seconds: a pause of 1, then half a second each for the fade to the framed
// picture, a rest, and the loading text.
Routine GameOpeningView::PlayLogoIntro()
{
    co_await RealSeconds(LOGO_PAUSE);
    m_NrvLogo->CrossFadeAlpha(0, INTRO_BEAT, true);
    TweenfExtensions::CrossFadeColor(*m_Logo, ColorPalette::BLUE, INTRO_BEAT, true, false, TweenfType::Linear);

    // Kept from before the loop, so that each frame blends from the poster's night tint and not
    // from the previous frame's result.
    const Color base = m_LoadingPanel->color;
    m_Borders->object().SetActive(true);
    for (const float t : Tweenf::GetEnumerable(INTRO_BEAT, TweenfType::Linear, false, true)) {
        m_LoadingPanel->color = Lerp(base, Color::WHITE, t);
        m_Borders->alpha = t;
        co_await NextFrame();
    }
    co_await RealSeconds(INTRO_BEAT);

    m_NrvLogo->object().SetActive(false);
    // Set while the label is still inactive; otherwise it would show at full strength before its
    // fade begins.
    m_LoadingText->renderAlpha = 0;
    m_LoadingText->object().SetActive(true);
    m_LoadingText->CrossFadeAlpha(1, INTRO_BEAT, true);
    co_await RealSeconds(INTRO_BEAT);
    m_Spinner->SetActive(true);
}

Routine GameOpeningView::ShowStartUpSteps()
{
    m_LoadingText->setText(StepText(0));
    LoadingState shown = FlowManager::Instance().state();
    while (!m_IsShowingHomeMenu) {
        const LoadingState state = FlowManager::Instance().state();
        // States before Tracking keep step 0. Tracking itself gives 1 and the state after it 2, so
        // the order of LoadingState decides the numbers shown, and a state inserted after Tracking
        // shifts the later ones.
        if (state != shown && state >= LoadingState::Tracking)
            m_LoadingText->setText(StepText(static_cast<int>(state) - static_cast<int>(LoadingState::Tracking) + 1));
        shown = state;
        co_await NextFrame();
    }
}

void GameOpeningView::OnSaveSlotFound(const SaveSlotType* save)
{
    m_IsShowingHomeMenu = true;
    SoundManager::Instance().PlayMainTheme();
    // May return another slot than the one reported, so it has to come before the texts and
    // m_EpisodeInfo are taken from it.
    save = SlotThatCanBePlayed(save);

    m_EpisodeInfo = save ? EpisodeInfo(save->episodeTitle, save->seasonNumber, save->episodeNumber)
                         : GameDBUtils::GetGameDB()->episodes.at(0);
    m_SeasonText->setText(EpisodeTexts::Number(m_EpisodeInfo.season, m_EpisodeInfo.episode));
    m_ProgressionText->setText(EpisodeTexts::Progression(save ? save->progression : 0));
    m_EpisodeNameText->setText(EpisodeTexts::UpperCaseTitle(m_EpisodeInfo.title));
    StartRoutine(ShowHomeMenu());
}

Routine GameOpeningView::ShowHomeMenu()
{
    m_SideEpisodeView->Init();
    m_Slideshow->Init();
    m_Featuring->Fetch();
    // Awaited, so the spinner and the loading text stay until the background is ready or given up.
    co_await LoadBackground();
    // Started without waiting, because the scroll loops for ever once there is a sprite and would
    // hold the menu back.
    StartRoutine(ScrollBackground());
    ShowAvailability();
    m_Spinner->SetActive(false);
    m_LoadingText->object().SetActive(false);

    // Both are reset before either plays, and the handlers are attached before Show, so that no
    // step is missed. The order is: cards and discs slide in, the play button and slideshow
    // follow, then the inbox mark and the featuring appear.
    m_HomescreenIntroAnim->ResetShow();
    m_HomescreenPlayAnim->ResetShow();
    m_HomescreenIntroAnim->onShow += Bind(this, [this] { m_HomescreenPlayAnim->Show(); });
    m_HomescreenPlayAnim->onShow += Bind(this, &GameOpeningView::RefreshNotifs);
    m_HomescreenPlayAnim->onShow += Bind(this, [this] { m_Featuring->Display(true); });
    m_HomescreenIntroAnim->Show();
}

void GameOpeningView::ShowAvailability()
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    // An empty catalogue counts as ended, which keeps back() below from being called on an empty
    // list.
    const bool ended = gameDB->contentUpdateEnded || gameDB->episodes.empty();
    if (!ended)
        m_EpAvailability.SetArguments({gameDB->episodes.back().season, gameDB->episodes.back().episode});

    ShowLine(*m_NoEpisodesUpdateText, ended ? ServerText(gameDB->mainEpisodesMsg) : "");
    ShowLine(*m_EpisodeAvailability, ended ? "" : m_EpAvailability.localized());
    ShowLine(*m_NextEpisodeInfo, ended ? "" : UITextUtils::GetEpisodeAvailability());
    // Decided by its own flag: side episodes can go on after the main story has ended, and the
    // other way round.
    ShowLine(*m_NextSideEpInfo,
             gameDB->noMoreSideEps ? ServerText(gameDB->sideEpisodesMsg) : UITextUtils::GetSideEpisodeAvailability());
}

void GameOpeningView::ShowHardStore()
{
    // The panel is reused, so without the clearing each opening would add another refresh to run
    // on hiding.
    m_StoreHardPanel->onHide.Clear();
    m_StoreHardPanel->onHide += Bind(m_SideEpisodeView.get(), &SideEpisodeView::RefreshHCAmount);
    m_StoreHardPanel->Show();
}

void GameOpeningView::ShowSoftStore()
{
    m_StoreSoftPanel->Show();
}

void GameOpeningView::OnDailyRewardClicked()
{
    const Ref<DailyRewardView> calendar = DailyRewardView::GetView();
    // With no calendar to show, the button is validated here and the input stays on.
    if (!calendar)
        return m_DailyRewardButton->Validate();
    InputManager::DisableInput(); // first, since the calendar may switch it on again within the call
    calendar->Show(*Player::Instance().save(), m_DailyRewardButton);
}

void GameOpeningView::ShowInbox()
{
    m_InboxNewMark->object().SetActive(false);
    m_InboxPanel->ResetShow();
    m_InboxPanel->Show();
}

void GameOpeningView::RefreshNotifs()
{
    // Hidden first, so that a mark left from an earlier call goes away once nothing is unread.
    m_InboxNewMark->object().SetActive(false);
    if (!OnlineManager::Instance().hasUnreadMessage())
        return;
    m_InboxNewMark->ResetShow();
    m_InboxNewMark->Show();
}

// The button has played its sound.
void GameOpeningView::OnSupportButtonClicked()
{
    CSUtils::OpenSupportPage();
}

void GameOpeningView::OnPlayButtonClicked()
{
    SoundManager::Instance().StopAllMusics();
    // Uses the episode that OnSaveSlotFound stored, after any move to a playable one.
    FlowManager::Instance().LoadEpisode(m_EpisodeInfo);
}

} // namespace Velmora
