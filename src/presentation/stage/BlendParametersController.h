#pragma once

#include "engine/core/Component.h"
#include "presentation/records/ExpressionType.h"

namespace Velmora {

class Animator;

// Cross-fades a model's expression and stance, each of which is one float of its animator.
class BlendParametersController : public Component {
public:
    static constexpr float BLEND_SPEED = 2; // weight per second
    static constexpr int FIRST_STANCE = 1;
    static constexpr int LAST_STANCE = 3;

    explicit BlendParametersController(Animator& animator);

    // These two switch a character of the active stage at once.
    static void SetExpression(std::string_view characterName, ExpressionType expression);
    static void SetStance(std::string_view characterName, int stance);

    // These two fade. A running reaction is cut short first; the callback comes when the fade starts.
    void SetExpression(ExpressionType expression, Action onExpressionStarted);
    void SetStance(int stance, Action onStanceStarted);

    // For a character that has left: no expression has any weight until the next one is set.
    void ResetExpressionParams();

    static int GetStanceHash(int stance);

    // Shown, or fading in.
    ExpressionType currentExpression() const { return m_CurrentExpression; }
    int currentState() const { return m_CurrentStance; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // One parameter on its way to 0 and another on its way to 1.
    class CrossFade {
    public:
        void Start(Animator& animator, int from, int to);
        void Step(Animator& animator, float distance);
        // Takes what is left from the outgoing parameter, and leaves the incoming one where it is.
        void Stop(Animator& animator);
        void Cut(Animator& animator, int from, int to);

    private:
        struct Weight {
            int hash = 0;
            float value = 0;
        };

        Weight m_Old{0, 0};
        Weight m_Target{0, 1};
    };

    static BlendParametersController* FindOnStage(std::string_view characterName);

    void AfterReaction(Action onStarted, Action startFade);
    Routine AbortReaction(Action onAborted);
    void StartExpressionFade(ExpressionType expression);
    void StartStanceFade(int stance);

    bool m_IsExpressionReset = false;
    ExpressionType m_CurrentExpression = ExpressionType::NeutralHead;
    int m_CurrentStance = FIRST_STANCE;
    Ref<Animator> m_Animator;
    CrossFade m_ExpressionFade;
    CrossFade m_StanceFade;
};

} // namespace Velmora
