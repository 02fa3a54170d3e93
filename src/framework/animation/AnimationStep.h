#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/records/TweenfType.h"

namespace Velmora {

class AnimationGraphic;
class CanvasGroup;
class Graphic;
class RectTransform;

enum class AlphaTarget : int32_t { Color, CanvasRenderer, CanvasGroup };

// One tween of a UI element's alpha, scale or position.
struct AnimationStep {
    enum class AnimationType : int32_t { Alpha, Scale, AnchorPosition };

    AnimationType type = AnimationType::Alpha;
    float duration = 0.3f;
    bool wait = true; // the next step starts only when this one is done
    float delay = 0;
    TweenfType tween = TweenfType::Linear;

    AlphaTarget alphaTarget = AlphaTarget::Color;
    float alphaFrom = 0;
    float alphaTo = 1;
    bool alphaApplyToCanvasGroup = false;

    Vec3 scaleFrom{0};
    Vec3 scaleTo{1};

    Vec2 anchorPositionFrom{0};
    Vec2 anchorPositionTo{1};
    // The step then ends where the element stood at the first reset, and starts that far from there.
    bool anchorPositionIsDelta = false;
    Vec2 anchorPositionDelta{0};

    // A new step with the duration, wait, delay and tween of another.
    static AnimationStep WithTimingOf(const AnimationStep& other);

    bool Done() const { return m_Done; }

    // Binds the step to the element and puts that into the step's start state.
    void Reset(RectTransform& target, AnimationGraphic& parent);
    // The step must stay where it is for as long as the routine runs.
    Routine Process(float timeScale);

    double GetTimestamp() const;
    float GetElapsedTime(double timestamp) const { return static_cast<float>(GetTimestamp() - timestamp); }

private:
    void Apply(float eased) const;
    void SetAlpha(float alpha) const;

    Ref<RectTransform> m_Target;
    Ref<Graphic> m_TargetGraphic;
    Ref<CanvasGroup> m_TargetCanvasGroup;
    Ref<AnimationGraphic> m_Parent;
    bool m_Done = false;
    bool m_IsAnchorPositionSet = false;
};

} // namespace Velmora
