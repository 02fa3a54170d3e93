#pragma once

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

namespace Velmora {

class HorizontalLayoutGroup;
class Text;

// The box that tells the outcome of a decision: good news rises into place, bad news drops.
class DecisionFeedbackText final : public Component {
public:
    // Makes the hidden box in the top left of a parent that covers the screen.
    static DecisionFeedbackText& Build(SceneObject& parent);

    static Ref<DecisionFeedbackText> active() { return s_Active; }
    Ref<CanvasGroup> canvasGroup() const { return m_CanvasGroup; }

    // onBoxDisappear is called once: when the box starts to go, or when another text takes its place.
    void ShowPositive(std::string text, bool isAffinityCheck, Action onBoxDisappear = {});
    void ShowNegative(std::string text, Action onBoxDisappear = {});

    void Fade(float alpha);

private:
    void OnAttach() override;
    void OnDestroy() override;

    void Begin(std::string text, Color color, Action onBoxDisappear);
    void Release();
    void Finish();
    void ReleaseEffect();
    void SlideText(float direction, float amount);

    // The direction is 1 for upwards and -1 for downwards.
    Routine Appear(float direction);
    Routine Disappear(float direction);
    Routine Burst();
    Routine PlayPositive(bool isAffinityCheck);
    Routine PlayNegative();

    static inline Ref<DecisionFeedbackText> s_Active;

    Ref<Text> m_Text;
    Ref<Image> m_Background;
    Ref<HorizontalLayoutGroup> m_HLG;
    Ref<CanvasGroup> m_CanvasGroup;
    Color m_PositiveColor;
    Color m_NegativeColor;
    float m_BGAlpha = 1;
    Vec2 m_RestPosition{0};
    float m_MaxWidth = 0;
    float m_AppearanceDuration = 0.4f;
    float m_DisplayDuration = 1.8f;
    float m_AffinityCheckDisplayDuration = 1.2f;
    float m_MoveOffset = 10;
    float m_TextOffsetY = 40;
    float m_StayWhiteDuration = 0.1f;
    float m_FadeToWhiteDuration = 0.8f;
    float m_ShrinkDuration = 0.5f;
    Resources::Template m_AffinityCheckFXTemplate;

    Ref<SceneObject> m_AffinityCheckFX;
    double m_EffectClock = 0;
    Action m_OnBoxDisappear;
};

} // namespace Velmora
