#pragma once

#include "content/records/DownloadFailure.h"
#include "engine/core/Component.h"
#include "player/records/EpisodeInfo.h"
#include "store/records/DynamicOffer.h"

#include <optional>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class GameOpeningView;
class Image;
class Text;
struct Sprite;

// The page of one side episode, on the home screen: it buys the episode for gems, and starts it.
class SideEpisodeView final : public Component {
public:
    // A new, closed page on the home screen.
    static SideEpisodeView& Build(GameOpeningView& home);
    static Ref<SideEpisodeView> GetView();
    // Whether there is such a page, and it is shown.
    static bool isAnyShown() { return s_ActiveSideEpisodeView && s_ActiveSideEpisodeView->isShown(); }
    // Says which main episode unlocks this one.
    static std::string ConditionText(const EpisodeInfo& episode);

    void Init() { s_ActiveSideEpisodeView = this; }
    void Show(OfferPtr offer, const EpisodeInfo& episode, bool purchased, uint32_t price, bool isLocked,
              std::shared_ptr<Sprite> thumb);
    void Hide();
    bool isShown() const { return m_IsShown; }
    void RefreshHCAmount();

    void OnStoreButtonClicked();
    void OnValidationButtonClicked();
    void OnItemPurchaseSuccess(const std::string& transactionID, int32_t code);
    void OnItemPurchaseFail(const std::string& error, int32_t errorCode);
    void OnItemPurchaseTimeout();
    void DisableSpinner();

private:
    void OnUpdate() override;

    std::string LaunchLabel() const;
    void Purchase();
    void OnFetchedBeforePurchase(std::optional<DownloadFailure> failure);
    void Claim();
    void Launch();
    void AskForGems(uint32_t gems);

    static inline Ref<SideEpisodeView> s_ActiveSideEpisodeView;

    Ref<GameOpeningView> m_GameOpeningView;
    Ref<AnimationCoordinator> m_Coordinator;
    Ref<Image> m_Thumb;
    Ref<Text> m_Title;
    Ref<Text> m_Description;
    Ref<Text> m_Condition;
    Ref<SceneObject> m_HCCurrentStatusObject;
    Ref<Text> m_HCCurrentStatusText;
    Ref<SceneObject> m_HCStoreButton;
    Ref<CustomButton> m_EpisodeLaunchButton;
    Ref<SceneObject> m_HCButtonIcon;
    Ref<Text> m_ValidateButton;
    Ref<SceneObject> m_BackButton; // under a locked episode
    Ref<CustomButton> m_UpperBackBtn;

    OfferPtr m_CurrentOffer;
    EpisodeInfo m_CurrentEpisode;
    bool m_IsPurchased = false;
    uint32_t m_Price = 0;
    bool m_IsShown = false;
};

} // namespace Velmora
