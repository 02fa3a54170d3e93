#pragma once

#include "content/records/DownloadFailure.h"
#include "engine/core/Component.h"
#include "flow/records/Popup.h"

namespace Velmora {

class AnimationCoordinator;
class Button;
class CustomButton;
class Fade;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;

struct PopupButtonInfo {
    std::string text;
    Action callback;
    // A click locks every button and shows a spinner, until HidePopup, RefreshButtons or a new pop-up.
    bool waitForResponse = false;
    Action lateCallback;           // runs once the pop-up has closed
    bool bindToBackButton = false; // otherwise the back key clicks the first button
    std::string name;              // of the button's object, where its place is not telling enough
    bool isMain = false;           // drawn as the one main action; with none marked, the last button is
};

// What a pop-up has besides its title, text, icon and buttons.
struct PopupOptions {
    bool autoClose = true; // a click closes it, unless that button waits
    std::shared_ptr<Sprite> image;
    uint32_t rewardAmount = 0;
    bool isHardCurrencyReward = false;
    // The gems are already the player's, as after a claim; otherwise the balance shown is the one they will make.
    bool isRewardCredited = false;
};

struct PopupStyle {
    bool centered = false;
    bool outlined = false;
    bool underFaces = false; // for a question in the middle of a conversation, which leaves the speaker in sight
};

struct PopupLink {
    static constexpr const char* IMAGE = "{{Image}}"; // as the description: the picture is the link

    std::string hyperLinkUrl;
    std::string hyperLinkDescription;
};

// The one modal pop-up. A new one replaces the open one, and game time stands still while one is open.
// It also has the last word on the back key: a panel that acts on the key calls Input::ConsumeBack in its OnUpdate.
class PopupView final : public Component {
public:
    using Buttons = std::vector<PopupButtonInfo>;

    static constexpr const char* TEMPLATE = "PopUpCanvas";

    static void Build(SceneObject& root);
    static Ref<PopupView> GetView();

    Event<> onPopupHide; // after the closing animation and the late callback

    bool isShowingPopup() const { return static_cast<bool>(m_CurrentPopup); }
    Ref<SceneObject> GetPopup() const { return m_CurrentPopup; }

    // The last button is shown as the main action.
    void CreatePopup(const std::string& title, const std::string& description, PopupIcons icon, const Buttons& buttons);
    void CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                     const PopupOptions& options, const Buttons& buttons);
    void CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                     const PopupOptions& options, PopupStyle style, const Buttons& buttons);
    void CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                     const PopupOptions& options, const PopupLink& link, const Buttons& buttons);
    void CreatePopup(const Popup& popup, const Buttons& buttons);
    void HidePopup();
    // Takes two elements of the caller's into the open pop-up, one above its reward and one below. They stay there,
    // and are deactivated when it closes or is replaced.
    void Embed(SceneObject& upper, SceneObject& lower);

    // Ends a wait and keeps the pop-up, with these labels on its first buttons.
    void RefreshButtons(const std::vector<std::string>& texts);
    void DisableButton(size_t index);
    // For a question that the back key must not answer.
    void UnbindBackKey() { m_ButtonBoundToBack = nullptr; }

    // The ready-made pop-ups (PopupPresets.cpp).
    void ShowNetworkErrorPopup(Action retryAction = {});
    void ShowNetworkErrorPopup(Action retryAction, Action cancelAction);
    void ShowDecisionTutoPopup();
    void ShowDecisionReminderPopup();
    void ShowRatingPopup(Action denyCallback, Action surveyCallback, Action rateCallback);
    void ShowPrivacyPopup(Action policyAction, Action continueAction);
    void ShowLanguagePopup();
    void ShowAccountLostPopup(Action onClose);
    void ShowPaymentsLostPopup(Action onClose);
    // No connection, or no answer from the server.
    void ShowConnectionPopup(const Buttons& buttons);
    // Says why a story could not be fetched: no answer, the content server's answer, or the device.
    void ShowDownloadFailurePopup(DownloadFailure failure, const Buttons& buttons);

private:
    struct ButtonSlot {
        Ref<CustomButton> button;
        Ref<Text> text;
        Ref<SceneObject> spinner;
    };

    struct AmountBox {
        Ref<SceneObject> box;
        Ref<Text> text;

        void Show(bool shown, uint32_t amount) const;
    };

    void OnCreate() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

    void SetTitle(const std::string& title);
    void SetButtons(const Buttons& buttons, bool autoClose);
    void SetReward(const PopupOptions& options);
    void SetStyle(PopupStyle style);
    void SetWaiting(size_t index, bool waiting);
    void WaitForResponse(size_t index);
    void HideEmbedded();
    void OnClosed();

    bool mayAskToQuit() const;
    void ShowExitPopup();

    static inline Ref<PopupView> s_ActivePopUpView;

    Ref<AnimationCoordinator> m_Popup;
    std::vector<ButtonSlot> m_Buttons;
    Ref<HorizontalLayoutGroup> m_HeaderGroup;
    float m_HeaderMaxWidth = 285;
    Ref<Image> m_IconImage;
    Ref<Text> m_TitleText;
    Ref<Text> m_DescriptionText;
    Ref<Image> m_ContentImage;
    Ref<Button> m_HyperLink;
    Ref<Button> m_HyperLinkImage;
    Ref<SceneObject> m_HyperLinkImageBadge;
    Ref<SceneObject> m_RewardLine;
    AmountBox m_EnergyReward;
    AmountBox m_HardCurrencyReward;
    AmountBox m_CurrentHardAmount;
    Ref<SceneObject> m_RewardOutline;
    Ref<SceneObject> m_Outline;
    Ref<Image> m_Scrim;
    Ref<RectTransform> m_Card;
    Ref<SceneObject> m_AnimOutline;
    Ref<AnimationCoordinator> m_LanguagePopup;
    LocalizableString m_ExitTitle;
    LocalizableString m_ExitContent;

    Ref<SceneObject> m_CurrentPopup;
    std::vector<Ref<SceneObject>> m_Embedded;
    Action m_LateCallbackToCall;
    Ref<CustomButton> m_ButtonBoundToBack;
    bool m_IsWaitingForResponse = false;
    Ref<Fade> m_Fade;
};

} // namespace Velmora
