#pragma once

#include "engine/core/Callback.h"
#include "framework/View.h"

namespace Velmora {

class CustomButton;
class DecisionFeedbackText;
class EndEpisodeView;
class Image;
class InputField;
class LocationTitle;
class PhoneView;
class Text;
class TutorialOverlay;
class UITextLocalizer;
struct Sprite;

// What lies over the stage during an episode. The story reaches all of it through here.
class InGameView final : public Component {
public:
    static constexpr const char* TEMPLATE = "InGameView";
    static constexpr size_t LONGEST_NAME = 13; // in characters as a reader counts them

    static void Build(SceneObject& root);
    // Outside an episode this is a hidden copy.
    static Ref<InGameView> GetView() { return FindOrInstantiate(s_ActiveInGameView, TEMPLATE); }

    Ref<InputField> playerFirstName;
    Ref<InputField> playerLastName;
    Ref<InputField> catName;
    Ref<CustomButton> playerOKButton; // of both kinds of name
    Ref<SceneObject> characterNamePanel;
    std::shared_ptr<Sprite> raitingPopupCatImage;

    void ShowPlayerName(bool active);
    void ShowCatName(bool active);
    void PlayernameButtonUpdate();
    void CatnameButtonUpdate();
    bool isShowingInputField() const { return m_IsShowingInputField; }

    void ShowLocation(std::string name, std::string description, uint32_t progression);
    void HideLocation();

    void ShowPhone(const std::string& characterName, Action onAnswered, bool outgoingCall);
    void ShowPhone(const std::string& characterName); // a call that is already under way
    void HidePhone();
    bool IsPhoneCallOccuring() const;
    const std::string& currentPhoneCharacterName() const { return m_CurrentPhoneCharacterName; } // empty for no call

    void ShowHoldDecisionTuto();
    void HideHoldDecisionTuto();
    void ShowScrollTuto();
    void HideScrollTuto();
    void ShowAffinityCheckTuto();
    void HideAffinityCheckTuto();

    // The picture covers the screen, and drifts sideways for that long.
    void ShowSouvenir(std::shared_ptr<Sprite> image, float duration);
    void HideSouvenir();

    // What a shared screenshot shows in place of the hold tutorial.
    void ToggleShareOverlay(bool active);

    Ref<DecisionFeedbackText> decisionFeedbackTextBox() const { return m_DecisionFeedbackTextBox; }

    void ShowEndEpisode();
    bool isEndEpisodeView() const { return m_IsEndEpisodeView; }

private:
    void BuildNamePanel();
    void ShowNamePanel(bool active, bool forCat);
    void UpdateNameConfirm(std::initializer_list<const InputField*> fields);
    void SubmitName();
    Routine DriftSouvenir(float duration);

    static inline Ref<InGameView> s_ActiveInGameView;

    Ref<SceneObject> m_PlayerNameFields;
    Ref<SceneObject> m_CatNameFields;
    Ref<Text> m_NameLimit; // says so when a name is too long
    Ref<EndEpisodeView> m_EndEpisodeView;
    Ref<PhoneView> m_PhoneView;
    Ref<LocationTitle> m_LocationView;
    Ref<Image> m_SouvenirImage;
    Ref<DecisionFeedbackText> m_DecisionFeedbackTextBox;
    Ref<SceneObject> m_ShareOverlay;
    Ref<TutorialOverlay> m_HoldDecisionTuto;
    Ref<TutorialOverlay> m_ScrollTuto;
    Ref<TutorialOverlay> m_AffinityCheckTuto;

    std::string m_CurrentPhoneCharacterName;
    bool m_IsShowingInputField = false;
    bool m_IsEndEpisodeView = false;
    RoutineHandle m_SouvenirDrift;
};

} // namespace Velmora
