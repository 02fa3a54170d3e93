/*
 * Declares the screen that closes an episode. The sequence is split into routines, so that the
 * logo, the souvenirs, the reward and the last view can each spread over several frames, while
 * plain methods answer clicks and fill in the widgets. They share the widget references and two
 * episode records, the one that has ended and the one that may follow.
 */
#pragma once

#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"
#include "player/records/EpisodeInfo.h"

#include <array>

namespace Velmora {

// Declarations are enough for the Ref members below; a source file that reaches through one of
// them needs the full header.
class AnimationCoordinator;
class Button;
class CustomButton;
class Image;
class Text;
class UITextLocalizer;
struct Souvenir;

// Closes an episode: the logo, the souvenirs found, the reward, and the way on.
class EndEpisodeView final : public Component {
public:
    static void Build(SceneObject& root);

    void Show();

    void OnRightButtonClicked();
    void OnLeftButtonClicked();
    void OnCommunityButtonClicked();
    void ShowSouvenirMenu();
    void ShowReplayMenu();

private:
    struct SouvenirSlot {
        Ref<Image> thumbnail;
        Ref<SceneObject> cover; // while the slot is empty
        Ref<Button> button;
        Ref<Image> unlockImage;
        Ref<AnimationCoordinator> unlockAnimation;
        // Starts false, so the unlock has to be asked for slot by slot.
        bool playsUnlock = false;

        void Fill(const Souvenir& souvenir);
    };

    struct EndButton {
        Ref<CustomButton> button;
        Ref<AnimationCoordinator> animation;

        // The const covers the two references alone; the button and the animation behind them can
        // still change.
        void SetTextId(const char* id) const;
        void Reveal() const;
    };

    void OnCreate() override;

    void ShowSouvenirs();
    void FindNextEpisode();
    void UpdateLocales();
    Routine Animate(bool isSideEpisode);
    Routine PlayLogo();
    Routine PlaySouvenirs();
    Routine CoverScrollTurns();

    // The reward chain (EndEpisodeReward.cpp).
    Routine OfferReward();
    void ShowUnlockPopup(const std::vector<std::string>& titles);
    void ShowRewardPopup();
    void ClaimReward();
    void OnClaimed();
    void OnSavePostError();

    void ShowButtons();
    Routine ShowPauseButton(float delay, bool isUnscaled = false);
    void RequestBingePack();
    void GoToNextEpisode();
    Routine ShowTBC();

    Ref<SceneObject> m_EpisodeCompleteView;
    Ref<Image> m_Panel;
    Ref<Image> m_Logo;
    Ref<AnimationCoordinator> m_UpperAnimation;
    Ref<AnimationCoordinator> m_BottomAnimation;
    Ref<UITextLocalizer> m_SeasonTextLocale;
    // Fixed at two slots, with valid indices 0 and 1. A third souvenir would need a larger array
    // and widgets to go with it.
    std::array<SouvenirSlot, 2> m_Souvenirs;
    Ref<UITextLocalizer> m_SouvenirNumberText;
    EndButton m_NextEpisodeButton;
    EndButton m_SurveyButton;
    Ref<AnimationCoordinator> m_SideEpisodeAnimation;
    Ref<UITextLocalizer> m_SideEpisodeTitle;

    Ref<AnimationCoordinator> m_ToBeContinuedView;
    Ref<Image> m_ToBeContinuedPoster;
    Ref<Text> m_ToBeContinuedText;
    Ref<UITextLocalizer> m_ToBeContinuedTitle;
    Ref<UITextLocalizer> m_LeftTBCBtnText;
    LocalizableString m_NewAdvExp;

    float m_ScrollDuration = 65;
    float m_BGFadeDuration = 1;
    float m_RewardPopupDelay = 1;
    // Opacity between 0 and 1: at 0.6, 40 percent of what lies behind still shows.
    float m_BGAlpha = 0.6f;

    EpisodeInfo m_Episode;     // the one that has ended
    EpisodeInfo m_NextEpisode; // season 0: there is none
};

} // namespace Velmora
