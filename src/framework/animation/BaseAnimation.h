#pragma once

#include "engine/core/Component.h"

#include <array>

namespace Velmora {

// Three animations in one component: its show, hide and click stacks. A screen resets a stack, plays it as a root
// call, and learns of its end through the matching event. While a root plays, UI input is off.
class BaseAnimation : public Component {
public:
    enum class AnimationStack : int32_t { Show, Hide, Click, None };
    using AnimationEnd = Event<Ref<BaseAnimation>>;

    AnimationEnd onShow;
    AnimationEnd onHide;
    AnimationEnd onClick;
    bool disableInputDuringAnimation = true;
    bool useUnscaledTime = false;

    // Each activates the object. Only a coordinator passes false, for its entries.
    void Show(bool isRootCall = true) { Play(AnimationStack::Show, isRootCall); }
    void Hide(bool isRootCall = true) { Play(AnimationStack::Hide, isRootCall); }
    void Click(bool isRootCall = true) { Play(AnimationStack::Click, isRootCall); }

    // Each stops what plays, without its end event, and puts things where that stack starts.
    void ResetShow() { Reset(AnimationStack::Show); }
    void ResetHide() { Reset(AnimationStack::Hide); }
    void ResetClick() { Reset(AnimationStack::Click); }

    // In seconds, of the stacks as they were when the component was created.
    float GetShowDuration() const { return GetDuration(AnimationStack::Show); }
    float GetHideDuration() const { return GetDuration(AnimationStack::Hide); }
    float GetClickDuration() const { return GetDuration(AnimationStack::Click); }

    virtual void Play(AnimationStack stack, bool isRootCall) = 0;
    virtual void Stop(bool triggerEndAnimationCallback, bool isRootCall) = 0;
    virtual void Reset(AnimationStack stack) = 0;
    float GetDuration(AnimationStack stack) const;
    AnimationEnd& EndEvent(AnimationStack stack) { return Pick(stack, onShow, onHide, onClick); }

protected:
    // The length of a stack whose steps either run side by side or hold up those after them.
    class Timeline {
    public:
        void Add(float duration, bool wait);
        float length() const { return m_Length; }

    private:
        float m_Waited = 0;
        float m_Length = 0;
    };

    template <class T>
    static T& Pick(AnimationStack stack, T& show, T& hide, T& click)
    {
        return stack == AnimationStack::Show ? show : stack == AnimationStack::Hide ? hide : click;
    }

    virtual float ComputeDuration(AnimationStack stack) const = 0;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override { Unregister(); }

    // Input stays off between these two, if this animation blocks it.
    void Register();
    void Unregister();

    AnimationStack m_CurrentPlayingStack = AnimationStack::None;

private:
    std::array<float, 3> m_Durations{-1, -1, -1};
    bool m_IsRegistered = false;
};

} // namespace Velmora
