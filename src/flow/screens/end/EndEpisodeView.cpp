/*
 * Runs the end of an episode, from the logo to the choice of what comes next. Show settles
 * m_Episode and m_NextEpisode, resets the blocks and starts Animate, which plays the logo,
 * uncovers the background, shows the souvenirs and offers the reward. ShowButtons then saves the
 * progress and lets the player press on. A side episode skips souvenirs and reward and leads home.
 * A season of 0 in m_NextEpisode means that no episode follows, and the right button then opens
 * the to-be-continued page.
 */
#include "flow/screens/end/EndEpisodeView.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CSUtils.h"
#include "flow/FlowManager.h"
#include "flow/OutsidePages.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/localization/UITextUtils.h"
#include "framework/theme/Style.h"
#include "framework/utils/ColorPalette.h"
#include "online/LifecycleManager.h"
#include "player/AchievementsManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Souvenir.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CharacterManager.h"
#include "store/OfferPopupView.h"
#include "story/Story.h"
#include "story/commands/ShowSouvenir.h"

namespace Velmora {
namespace {

constexpr float OPENING_PAUSE = 1.5f;
constexpr float FADE = 1;
constexpr float LOGO_TIME = 2;
constexpr float TURN_TIME = 0.5f;
constexpr float THEME_DELAY = 3.2f;

// An id carries its arguments with it, so callers that change the numbers alone pass the present
// stringID back in. The new text appears through UpdateText.
void SetText(UITextLocalizer& text, LocalizableString id)
{
    text.localizationID = std::move(id);
    text.UpdateText();
}

// The catalogue's entry has the survey address, which the home screen's own description of an episode lacks.
EpisodeInfo EpisodeInPlay()
{
    const EpisodeInfo& level = *FlowManager::Instance().currentLevel();
    for (const EpisodeInfo& listed : GameDBUtils::GetGameDB()->episodes) {
        if (listed.Equals(level))
            return listed;
    }
    // Side episodes have a list of their own in the game data, so one that is not found above
    // keeps the flow manager's description.
    return level;
}

void GoHome()
{
    SoundManager::Instance().StopAllMusics();
    FlowManager::Instance().GoHome();
}

} // namespace

void EndEpisodeView::OnCreate()
{
    m_NextEpisodeButton.button->onClick += Bind(this, &EndEpisodeView::OnRightButtonClicked);
    m_SurveyButton.button->onClick += Bind(this, &EndEpisodeView::OnLeftButtonClicked);
    for (const SouvenirSlot& slot : m_Souvenirs)
        slot.button->onClick += Bind(this, &EndEpisodeView::ShowSouvenirMenu);
    // The to-be-continued text is put together in code and has no localizer to renew it when the
    // language changes.
    LocalizationManager::onLanguageChanged += Bind(this, &EndEpisodeView::UpdateLocales);
}

void EndEpisodeView::Show()
{
    m_Episode = EpisodeInPlay();
    // Every block is reset, even those that this kind of episode will not show, so each starts
    // from its hidden state.
    for (const auto& block : {m_UpperAnimation, m_BottomAnimation, m_SideEpisodeAnimation,
                              m_NextEpisodeButton.animation, m_SurveyButton.animation})
        block->ResetShow();
    // Both buttons stay dead until Reveal, so no press can leave the page before the progress is
    // saved.
    m_NextEpisodeButton.button->setInteractable(false);
    m_SurveyButton.button->setInteractable(false);
    m_Panel->color = ColorPalette::BLUE;
    object().SetActive(true);

    if (m_Episode.sideEpisode) {
        // A side episode stands in as its own next one. Its season and title are what ShowButtons
        // saves, and its right button goes home.
        m_NextEpisode = m_Episode;
    } else {
        SetText(*m_SeasonTextLocale,
                {m_SeasonTextLocale->localizationID.stringID, {m_Episode.season, m_Episode.episode}});
        ShowSouvenirs();
        FindNextEpisode();
    }
    StartRoutine(Animate(m_Episode.sideEpisode));
}

void EndEpisodeView::ShowSouvenirs()
{
    const std::vector<std::string>& unlocked = Player::Instance().save()->unlockedSouvenirs;
    std::array<std::shared_ptr<const Souvenir>, 2> found;
    for (const ShowSouvenir* command : Story::activeStory()->object().GetComponentsInChildren<ShowSouvenir>()) {
        const std::shared_ptr<const Souvenir> souvenir = command->souvenir();
        // Slots count from 1, so slot 2 goes to index 1, and at() throws for a slot beyond the
        // two. If two commands share a slot the later one stays, and the count below includes it
        // once.
        if (souvenir && std::ranges::count(unlocked, souvenir->name) > 0)
            found.at(souvenir->slot - 1u) = souvenir;
    }

    int count = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        // This covers empty frames too. ShowButtons enables both at the end.
        m_Souvenirs[i].button->setInteractable(false);
        if (!found[i])
            continue;
        m_Souvenirs[i].Fill(*found[i]);
        ++count;
    }
    SetText(*m_SouvenirNumberText, {m_SouvenirNumberText->localizationID.stringID, {count}});
}

// A souvenir whose unlock was not yet celebrated goes to the hidden unlock picture, which
// PlaySouvenirs pops up over the cover. One seen before goes straight into the frame, and its
// cover is taken away.
void EndEpisodeView::SouvenirSlot::Fill(const Souvenir& souvenir)
{
    const std::string key = Souvenir::UnlockFXKey(souvenir.name);
    playsUnlock = Preferences::GetInt(key) > 0;
    if (playsUnlock) {
        unlockImage->sprite = souvenir.thumbnail;
        unlockAnimation->ResetShow();
        // Clearing the mark makes the unlock play once; the next time the souvenir is simply
        // there.
        Preferences::SetInt(key, 0);
        return;
    }
    thumbnail->sprite = souvenir.thumbnail;
    thumbnail->color = Color::WHITE;
    cover->SetActive(false);
}

void EndEpisodeView::FindNextEpisode()
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    const auto listed =
        std::ranges::find_if(gameDB->episodes, [this](const EpisodeInfo& entry) { return entry.Equals(m_Episode); });
    // One test covers two cases. An episode that is not listed is 0 from the end and the last one
    // is 1, and neither has a successor. In a list of five, index 3 is 2 from the end, so index 4
    // follows.
    if (std::distance(listed, gameDB->episodes.end()) > 1) {
        m_NextEpisode = *std::next(listed);
        return;
    }
    UpdateLocales();
    // The title and buttons built in the layout suit a story that goes on, so they change only if
    // no more content is to come.
    if (!gameDB->contentUpdateEnded)
        return;
    SetText(*m_ToBeContinuedTitle, {"UI.TBC.TitleEnd"});
    SetText(*m_LeftTBCBtnText, {"UI.Pause.Home"});
    m_NextEpisodeButton.SetTextId("End.BTN.End");
}

void EndEpisodeView::UpdateLocales()
{
    const std::string date = UITextUtils::GetEpisodeAvailability();
    // A known date stands above the announcement with an empty line between; without one there is
    // no gap at the top.
    const std::string announcement = (date.empty() ? "" : date + "\n\n") + m_NewAdvExp.localized();
    m_ToBeContinuedText->setText(GameDBUtils::GetGameDB()->contentUpdateEnded ? Localize("End.EEV.End") : announcement);
}

Routine EndEpisodeView::Animate(bool isSideEpisode)
{
    co_await Seconds(OPENING_PAUSE);
    co_await PlayLogo();

    if (const Ref<CharacterManager> stage = CharacterManager::active())
        stage->object().SetActive(false);
    Background::instance()->SetEndEpisodeMode(m_ScrollDuration);
    // This must start together with the background's scroll, since it finds the turns by counting
    // the same duration and does not ask the background.
    m_Panel->StartRoutine(CoverScrollTurns()); // it ends when the backdrop goes
    TweenfExtensions::CrossFadeColor(*m_Panel, Color::WHITE.WithAlpha(m_BGAlpha), FADE, false, true,
                                     TweenfType::Linear);
    // The cross-fade runs by itself, so its length has to be waited out here.
    co_await Seconds(FADE);

    if (isSideEpisode)
        co_return ShowButtons();
    co_await PlaySouvenirs();
    co_await OfferReward();
}

Routine EndEpisodeView::PlayLogo()
{
    SoundManager::Instance().PlayMusicMystery();
    // The logo is made transparent before it is activated, or it could flash at full strength
    // ahead of the fade.
    m_Logo->renderAlpha = 0;
    m_Logo->object().SetActive(true);
    m_Logo->CrossFadeAlpha(1, FADE);
    // The fade in counts towards this time: 1 second to appear and 1 second in full, then 1 more
    // to vanish, 3 in all.
    co_await Seconds(LOGO_TIME);
    m_Logo->CrossFadeAlpha(0, FADE);
    co_await Seconds(FADE);
    m_Logo->object().SetActive(false);
}

Routine EndEpisodeView::PlaySouvenirs()
{
    m_UpperAnimation->Show();
    co_await Seconds(m_UpperAnimation->GetShowDuration());

    float longest = 0;
    for (const SouvenirSlot& slot : m_Souvenirs) {
        if (!slot.playsUnlock)
            continue;
        slot.unlockAnimation->Show();
        // The unlocks play side by side, so the wait is for the longer: 0.8 and 1.2 seconds give
        // 1.2. With none to play it is 0.
        longest = std::max(longest, slot.unlockAnimation->GetShowDuration());
    }
    co_await Seconds(longest);

    m_BottomAnimation->Show();
    co_await Seconds(m_BottomAnimation->GetShowDuration());
}

// The backdrop is opaque whenever the background turns at an end of its scroll.
Routine EndEpisodeView::CoverScrollTurns()
{
    while (true) {
        // The two waits add up to one scroll, which keeps the loop in step with the background.
        // With a scroll of 20 and a fade of 2, the fade starts at 17.5, the backdrop is opaque
        // from 19.5, and it clears from the turn at 20. The scroll must be longer than the fade
        // and TURN_TIME together.
        co_await Seconds(m_ScrollDuration - m_BGFadeDuration - TURN_TIME);
        TweenfExtensions::CrossFadeColor(*m_Panel, Color::WHITE, m_BGFadeDuration, false, true, TweenfType::Linear);
        co_await Seconds(m_BGFadeDuration + TURN_TIME);
        TweenfExtensions::CrossFadeColor(*m_Panel, Color::WHITE.WithAlpha(m_BGAlpha), m_BGFadeDuration, false, true,
                                         TweenfType::Linear);
    }
}

void EndEpisodeView::ShowButtons()
{
    // With no next episode nothing is saved here. The last argument names the finished side
    // episode and is empty for a main one.
    if (m_NextEpisode.season != 0)
        Player::Instance().SaveEndEpisode(m_NextEpisode.season, m_NextEpisode.episode, m_NextEpisode.title,
                                          m_Episode.sideEpisode ? m_Episode.id : "");

    if (m_Episode.sideEpisode) {
        m_NextEpisodeButton.SetTextId("UI.EpComplete.Home");
        m_SurveyButton.SetTextId("End.EEV.Survey");
        SetText(*m_SideEpisodeTitle, {m_Episode.title});
        m_SideEpisodeAnimation->Show();
        // The pause button waits until the side episode's card has finished popping in.
        StartRoutine(ShowPauseButton(m_SideEpisodeAnimation->GetShowDuration()));
    } else {
        PauseView::GetView()->ShowPauseButton();
        for (const SouvenirSlot& slot : m_Souvenirs)
            slot.button->setInteractable(true);
    }
    m_NextEpisodeButton.Reveal();
    // An episode without a survey address leaves the button hidden and dead.
    if (!m_Episode.surveyURL.empty())
        m_SurveyButton.Reveal();
    AchievementsManager::Instance().CountFinishedEpisode(m_Episode.ToString());
}

void EndEpisodeView::EndButton::SetTextId(const char* id) const
{
    // The search includes inactive objects because the button is still hidden when its text is
    // chosen.
    SetText(*button->object().GetComponentInChildren<UITextLocalizer>(Search::IncludeInactive), {id});
}

void EndEpisodeView::EndButton::Reveal() const
{
    animation->Show();
    button->setInteractable(true);
}

Routine EndEpisodeView::ShowPauseButton(float delay, bool isUnscaled)
{
    co_await Seconds(delay, isUnscaled);
    PauseView::GetView()->ShowPauseButton();
}

void EndEpisodeView::OnRightButtonClicked()
{
    if (m_Episode.sideEpisode)
        GoHome();
    else if (m_NextEpisode.season != 0)
        RequestBingePack();
    else
        StartRoutine(ShowTBC());
}

void EndEpisodeView::RequestBingePack()
{
    BingePackPopupView& bingePack = *BingePackPopupView::GetView();
    // Old handlers go first, or a second press would load the episode twice. The new one is bound
    // before the request, so it is in place whenever the popup closes.
    bingePack.onClose.Clear();
    bingePack.onClose += Bind(this, &EndEpisodeView::GoToNextEpisode);
    if (bingePack.RequestShow())
        return;
    // No popup appeared, so the handler is removed again; left there, it would load an episode
    // when the popup is closed on some later occasion.
    bingePack.onClose.Clear();
    GoToNextEpisode();
}

void EndEpisodeView::GoToNextEpisode()
{
    // The next episode must not start with the clock stopped.
    Time::setTimeScale(1);
    SoundManager::Instance().StopAllMusics();
    FlowManager::Instance().LoadEpisode(m_NextEpisode);
}

Routine EndEpisodeView::ShowTBC()
{
    PauseView::GetView()->HidePauseButton();
    m_ToBeContinuedPoster->sprite = AppResources::Sprite(theme::BACKDROP);
    m_ToBeContinuedView->ResetShow();
    m_ToBeContinuedView->Show();
    SoundManager::Instance().StopAllMusics();
    // The music stops as the page appears, and the silence lasts 3.2 seconds before the theme.
    co_await Seconds(THEME_DELAY);
    SoundManager::Instance().PlayMainTheme();
    // The first page stays on until the poster covers it. This wait begins 3.2 seconds after Show,
    // so the animation is over by its end.
    co_await Seconds(m_ToBeContinuedView->GetShowDuration());
    m_EpisodeCompleteView->SetActive(false);
    PauseView::GetView()->ShowPauseButton();
}

void EndEpisodeView::OnLeftButtonClicked()
{
    if (!m_Episode.surveyURL.empty())
        CSUtils::OpenEpisodeSurveyPage(m_Episode.surveyURL);
}

void EndEpisodeView::OnCommunityButtonClicked()
{
    // This follows the same flag by which FindNextEpisode renames the button, so that its text and
    // its action agree.
    if (GameDBUtils::GetGameDB()->contentUpdateEnded)
        return GoHome();
    const CommunityPage& page = OutsidePages::community().forum;
    LifecycleManager::Instance().OpenURLWithApp(page.applicationLink, page.webPage);
}

// Either frame opens the same menu, whichever was pressed and whether or not it holds a souvenir.
void EndEpisodeView::ShowSouvenirMenu()
{
    PauseView::GetView()->ShowSouvenirMenuDirectly();
}

void EndEpisodeView::ShowReplayMenu()
{
    PauseView::GetView()->ShowReplayMenuDirectly();
}

} // namespace Velmora
