/*
 * Builds show, hide and click stacks from small steps and hangs them on an element as an animation
 * component. Popping and Sliding begin with Fading and append a scale or a move to the same
 * stacks, so the element fades while it moves. Together adds no steps of its own; it refers to the
 * show and hide stacks of animations that were made before. The functions return the new
 * component, so a caller can still change it.
 */
#include "framework/theme/Motion.h"

#include "engine/ui/Graphic.h"

namespace Velmora::theme {
namespace {

constexpr float FADE_TIME = 0.16f;
constexpr float ENTER_TIME = 0.28f;
constexpr float PRESS_TIME = 0.05f;
constexpr float POPPED_FROM = 0.82f;
constexpr float PRESSED_SCALE = 0.94f;

AnimationStep Step(AnimationStep::AnimationType type, float duration, TweenfType tween)
{
    AnimationStep step;
    step.type = type;
    step.duration = duration;
    step.tween = tween;
    // Steps overlap by default, which lets a fade and a movement run at once; Pressing is the
    // exception.
    step.wait = false;
    return step;
}

AnimationStep Alpha(float from, float to)
{
    AnimationStep step = Step(AnimationStep::AnimationType::Alpha, FADE_TIME, TweenfType::Linear);
    // The alpha goes to the CanvasGroup, so the children fade with the element. Fading sees to it
    // that there is one.
    step.alphaApplyToCanvasGroup = true;
    step.alphaFrom = from;
    step.alphaTo = to;
    return step;
}

AnimationStep Scale(float from, float to, float duration, TweenfType tween)
{
    AnimationStep step = Step(AnimationStep::AnimationType::Scale, duration, tween);
    step.scaleFrom = Vec3(from);
    step.scaleTo = Vec3(to);
    return step;
}

AnimationStep Move(Vec2 from, Vec2 to, float duration, TweenfType tween)
{
    AnimationStep step = Step(AnimationStep::AnimationType::AnchorPosition, duration, tween);
    step.anchorPositionFrom = from;
    step.anchorPositionTo = to;
    return step;
}

AnimationGraphic& Animated(SceneObject& element)
{
    auto& animation = element.AddComponent<AnimationGraphic>();
    animation.useUnscaledTime = true;
    animation.disableObjectOnHide = false;
    return animation;
}

} // namespace

AnimationGraphic& Fading(SceneObject& element)
{
    if (!element.GetComponent<CanvasGroup>())
        element.AddComponent<CanvasGroup>();
    AnimationGraphic& animation = Animated(element);
    animation.showStack = {Alpha(0, 1)};
    animation.hideStack = {Alpha(1, 0)};
    return animation;
}

AnimationGraphic& Popping(SceneObject& element)
{
    AnimationGraphic& animation = Fading(element);
    // The fade takes 0.16 s and the growth 0.28 s, so the element is opaque before it settles. On
    // hiding, both end together.
    animation.showStack.push_back(Scale(POPPED_FROM, 1, ENTER_TIME, TweenfType::BackEaseOut));
    animation.hideStack.push_back(Scale(1, POPPED_FROM, FADE_TIME, TweenfType::QuadraticEaseIn));
    return animation;
}

AnimationGraphic& Sliding(SceneObject& element, Vec2 from)
{
    // The place of rest is read once, here, so the element must be placed before this call. With
    // rest (50, 0) and from (360, 0) it travels from x = 410 to 50.
    const Vec2 rest = RectTransform::Of(element).anchoredPosition;
    AnimationGraphic& animation = Fading(element);
    animation.showStack.push_back(Move(rest + from, rest, ENTER_TIME, TweenfType::CubicEaseOut));
    animation.hideStack.push_back(Move(rest, rest + from, FADE_TIME, TweenfType::QuadraticEaseIn));
    return animation;
}

AnimationCoordinator& Together(SceneObject& object, std::initializer_list<Ref<BaseAnimation>> parts)
{
    auto& coordinator = object.AddComponent<AnimationCoordinator>();
    coordinator.useUnscaledTime = true;
    for (const Ref<BaseAnimation>& part : parts) {
        coordinator.showStack.push_back({part, BaseAnimation::AnimationStack::Show});
        coordinator.hideStack.push_back({part, BaseAnimation::AnimationStack::Hide});
    }
    return coordinator;
}

AnimationGraphic& Pressing(SceneObject& element)
{
    AnimationGraphic& animation = Animated(element);
    animation.clickStack = {Scale(1, PRESSED_SCALE, PRESS_TIME, TweenfType::QuadraticEaseOut),
                            Scale(PRESSED_SCALE, 1, PRESS_TIME, TweenfType::QuadraticEaseOut)};
    // The spring back starts only when the press to 0.94 is over. Without this wait, both scales
    // would run at the same time.
    animation.clickStack.front().wait = true;
    return animation;
}

} // namespace Velmora::theme
