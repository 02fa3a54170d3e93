#pragma once

#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"

#include <optional>
#include <string>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class RectTransform;
class StoreView;
class Text;
class ThinScreenScaler;

// The buttons over the story, the pause menu behind them, and the paused state that every panel respects.
class PauseView final : public Component {
public:
    static constexpr const char* TEMPLATE = "PauseCanvas";

    static void Build(SceneObject& root);
    static Ref<PauseView> GetView();

    bool isPaused() const { return m_IsPaused; }
    void Pause();
    void Resume();
    // Pauses with no menu, for a panel that opens by itself.
    void ForcePause();
    // The player is back in the application: pauses if they could have done so themselves.
    void CheckPauseMenuOnResumeApp();

    // The story hides the buttons during its cut scenes. The additional ones are those for sharing and the store.
    void HidePauseButton();
    void ShowPauseButton();
    void HideAdditionalButtons();
    void ShowAdditionalButtons();
    // For a moment only: these do not change what the story asked for.
    void SetPauseButtonActive(bool isActive);
    void SetAdditionalButtonsActive(bool isActive);
    void SetButtonsInteractable(bool interactable);

    void ShowMenu();
    void HideMenu(bool instant = false);
    void BackFromSubMenu(SceneObject& view);
    void SwitchFromSubMenu(SceneObject& from, const Action& to);

    void OnPauseMenuButtonClicked();
    void OnResumeButtonClicked();
    void OnGlobalResumeButtonClicked();
    void OnEnergyIconClicked();
    void OnHomeButtonClicked();

    // Where the menu leads (PausePages.cpp).
    void OnSouvenirsButtonClicked();
    void OnReplayButtonClicked();
    void OnSettingsButtonClicked();
    void OnSupportButtonClicked();
    void OnFacebookButtonClicked();
    void OnInstagramButtonClicked();
    void OnTwitterButtonClicked();
    void OnWeiboButtonClicked();
    void OnMiaopaiButtonClicked();
    // For the end-of-episode screen: these pause and open the page, without the menu.
    void ShowSouvenirMenuDirectly();
    void ShowReplayMenuDirectly();

    // A picture of the story (PauseSharing.cpp).
    void OnShareButtonClicked();
    void ShareScreenshot();
    void RefreshShareNotif();

    // The server decides the amount (PauseFreePack.cpp).
    void ClaimFreePack(uint32_t amount);

    // The energy store (PauseStore.cpp).
    void OnBoutiqueButtonClicked(); // in the menu, to which the store then leads back
    void OnStoreButtonClicked();    // over the story
    // The inbox, and the marks that tell of an unread message (PauseInbox.cpp).
    void OnInboxButtonClicked();
    void RefreshMenuNotif();
    void ForceNotifAnimation();

    // A decision has found too little energy. It stays open meanwhile.
    void ShowOutOfEnergy();
    void DisplayStore();
    void RefreshStoreNotif();

    Ref<AnimationCoordinator> shareNewMark() const { return m_ShareNewMark; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    void RefreshEnergy();
    void PlaceMenuIcons();
    void OpenSubMenu(AnimationCoordinator& page);
    Routine TakeAndShareScreenshot();
    void SetPosing(bool posing);
    void OnFreePackError();
    Routine FadeAndGoHome(float duration);
    void OpenStore(bool outOfEnergyPrompt, Action onHide);

    static inline Ref<PauseView> s_ActivePauseView;

    Ref<CustomButton> m_MenuButton;
    Ref<CustomButton> m_ShareButton;
    Ref<CustomButton> m_StoreButton;
    Ref<AnimationCoordinator> m_ShareNewMark;
    Ref<AnimationCoordinator> m_StoreNewMark;
    Ref<StoreView> m_StoreView;

    Ref<AnimationCoordinator> m_InboxPanel;
    Ref<AnimationCoordinator> m_InboxNewMark;
    Ref<AnimationCoordinator> m_PauseNewMark;

    Ref<AnimationCoordinator> m_MainMenu;
    Ref<ThinScreenScaler> m_Band;
    Ref<RectTransform> m_MenuIcons;
    Ref<SceneObject> m_SocialNetworkBtns;
    Ref<SceneObject> m_ChineseSocialBtns;
    Ref<AnimationCoordinator> m_SouvenirPanel;
    Ref<AnimationCoordinator> m_ReplayPanel;
    Ref<AnimationCoordinator> m_SettingsPanel;
    Ref<Text> m_DailyEnergyText;
    Ref<Text> m_BonusEnergyText;
    Ref<Text> m_RefillEnergyText;
    LocalizableString m_DailyDisplay; // {0} of {1}
    LocalizableString m_BonusDisplay;
    struct ShownEnergy {
        uint32_t daily = 0;
        uint32_t bonus = 0;
        std::string refillLine;

        bool operator==(const ShownEnergy&) const = default;
    };
    std::optional<ShownEnergy> m_ShownEnergy; // what the energy block says
    float m_HomeFadeDuration = 1;

    bool m_IsPaused = false;
    bool m_HidePauseBtn = false;
    bool m_HideAdditionalBtns = false;
};

} // namespace Velmora
