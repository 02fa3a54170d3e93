#pragma once

#include "engine/ui/Image.h"

namespace Velmora {

class EventTrigger;
class MenuDialog;
class Node;
class Slider;
class Text;

// One answer of the choice menu. It is held until its fill is complete, and then confirms the decision.
class MenuDialogEntry final : public Component {
public:
    static constexpr float DRAIN_SPEED = 1; // whole fills a second

    static inline Event<> onProgressCompleted;
    // A scene change sets this once its decision is saved; it is called when the answer has faded.
    static inline Action onEntryFaded;

    Event<> onValidated;
    int16_t optionIndex = 0; // which answer of its decision it shows

    // Makes an entry under the menu. The ripple lies behind the entries, and its first child is the second wave.
    static MenuDialogEntry& Build(SceneObject& menu, std::string name, Ref<Image> ripple);

    // The energy that the running decision takes: none in a side episode, or for a free scene change.
    static int DecisionCost();

    RectTransform& rectTransform() const { return RectTransform::Of(object()); }
    const Text& label() const;
    // Whether a press would start the hold.
    bool isReady() const;

    void Initialize();
    void Show(std::string_view text, Ref<Node> target, float selectDuration);
    void SetOverrideText(std::string_view text);
    void SetAlpha(float alpha);
    void SetVisibility(bool isVisible);

    // The press and the release.
    void Select();
    void Cancel();

private:
    void OnCreate() override;
    void OnDisable() override { m_IsTextOverriden = false; }

    void SetText(std::string_view text);
    void SetTextAlpha(float alpha);
    Routine ShowAnimation();
    Routine UpdateProgress();
    Routine Drain();
    static bool IsMainLine();
    static bool CheckNetworkAndEnergy();

    // MenuDialogEntryConfirmation.cpp
    Routine ConfirmationFeedback();
    Routine RippleFeedback(float duration);
    Routine Flash();
    Routine Decide();
    Routine AwaitBubble(Ref<Node> decisionBlock);
    Routine ShowCost(int cost);
    Routine BecomeBubble(bool isThinking);
    Routine HandOverToSceneChange();
    void Close(Color fillColor);

    Ref<MenuDialog> m_MenuDialog;
    Ref<EventTrigger> m_EventTrigger;
    Ref<Slider> m_Slider;
    Ref<Image> m_Background;
    Ref<Image> m_Fill;
    Ref<Text> m_Text;
    Ref<CanvasGroup> m_Cost;
    Ref<Text> m_CostAmount;
    Ref<Image> m_FeedbackPanel;
    Ref<Image> m_FeedbackPanel2;

    Ref<Node> m_TargetNode;
    float m_Duration = 1;
    RoutineHandle m_Hold;
    std::optional<float> m_InitialBackgroundAlpha;
    bool m_IsSelectable = false;
    bool m_IsProgressing = false;
    bool m_IsTextOverriden = false;
    bool m_HasLineEnded = false; // the line that the confirmation waits for
};

} // namespace Velmora
