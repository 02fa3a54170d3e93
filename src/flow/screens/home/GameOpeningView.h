#pragma once

#include "framework/View.h"
#include "framework/records/LocalizableString.h"
#include "player/records/EpisodeInfo.h"

namespace Velmora {

class AnimationCoordinator;
class CanvasGroup;
class CustomButton;
class FeaturingController;
class Graphic;
class HomescreenSlideshow;
class Image;
class SideEpisodeView;
class StoreView;
class Text;
struct SaveCallResult;
struct SaveSlotType;

// The home screen: the logo and the start-up's questions, then the menu that leads into the slot's episode.
class GameOpeningView final : public View<GameOpeningView> {
public:
    static constexpr int INITIAL_LOADING_STEPS = 10;

    static void Build(SceneObject& root);
    // The screen's first frame alone, for the scene before it.
    static void BuildSplash(SceneObject& root);

    void OnPlayButtonClicked();
    void OnSupportButtonClicked();
    void OnStoreButtonClicked() { ShowHardStore(); }
    void ShowHardStore();
    void ShowSoftStore();
    void OnDailyRewardClicked();
    void ShowInbox();
    void RefreshNotifs();

    // What the start-up reports. With no slot, the menu offers the first episode.
    void OnSaveSlotFound(const SaveSlotType* save);
    void OnUpdateFound(bool isMandatory, Action ignoreAction);
    void PromptCloudSave(const SaveCallResult& save);
    void OnNetworkError(Action retryAction);
    // A slot at an episode that the catalogue or the content lacks would lead nowhere: it moves to one that exists,
    // and the player is told why.
    const SaveSlotType* SlotThatCanBePlayed(const SaveSlotType* save);

private:
    void OnStart() override { StartRoutine(Open()); }

    Routine Open();
    Routine PlayLogoIntro();
    Routine ShowStartUpSteps();
    Routine ShowHomeMenu();
    void ShowAvailability();

    // GameOpeningBackground.cpp
    Routine LoadBackground();
    Routine ScrollBackground();

    Ref<Image> m_LoadingPanel; // behind the logo at first, then over the scrolling background
    Ref<Image> m_Logo;
    Ref<Graphic> m_NrvLogo;
    Ref<CanvasGroup> m_Borders;
    Ref<Text> m_LoadingText;
    Ref<SceneObject> m_Spinner;

    Ref<Image> m_LeftImage;
    Ref<Image> m_RightImage;
    float m_ScrollDuration = 25;
    float m_BGFadeDuration = 1;
    float m_BGOverlayAlpha = 0.7f;

    Ref<AnimationCoordinator> m_HomescreenIntroAnim;
    Ref<AnimationCoordinator> m_HomescreenPlayAnim;
    Ref<Text> m_SeasonText;
    Ref<Text> m_ProgressionText;
    Ref<Text> m_EpisodeNameText;
    Ref<CustomButton> m_PlayBtn;
    Ref<Text> m_EpisodeAvailability;
    Ref<Text> m_NextEpisodeInfo;
    Ref<Text> m_NextSideEpInfo;
    Ref<Text> m_NoEpisodesUpdateText;
    LocalizableString m_EpAvailability; // {0} season, {1} episode

    Ref<StoreView> m_StoreHardPanel;
    Ref<StoreView> m_StoreSoftPanel;
    Ref<FeaturingController> m_Featuring;
    Ref<HomescreenSlideshow> m_Slideshow;
    Ref<SideEpisodeView> m_SideEpisodeView;
    Ref<CustomButton> m_DailyRewardButton;
    Ref<AnimationCoordinator> m_InboxPanel;
    Ref<AnimationCoordinator> m_InboxNewMark;

    EpisodeInfo m_EpisodeInfo;
    bool m_IsShowingHomeMenu = false;
};

} // namespace Velmora
