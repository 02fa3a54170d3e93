#include "framework/easing/TweenfExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Velmora::TweenfExtensions {
namespace {

// Ends on the very target, and throws out of the routine if apply finds its object gone.
template <class Value, class Apply>
Routine Ease(Value start, Value target, Tweenf::Progress progress, Apply apply)
{
    for (auto step = progress.begin(); !step.isLast(); ++step) {
        apply(LerpUnclamped(start, target, *step));
        co_await NextFrame();
    }
    apply(target);
}

} // namespace

Routine Move(Ref<SceneObject> object, Vec3 targetPosition, float duration, TweenfType tweenType, bool unclamped,
             bool ignoreTimeScale)
{
    co_await Ease(object->transform().position(), targetPosition,
                  Tweenf::GetEnumerable(duration, tweenType, unclamped, ignoreTimeScale),
                  [object](Vec3 position) { object->transform().setPosition(position); });
}

Routine MoveLocal(Ref<SceneObject> object, Vec3 targetPosition, float duration, TweenfType tweenType, bool unclamped,
                  bool ignoreTimeScale)
{
    co_await Ease(object->transform().localPosition, targetPosition,
                  Tweenf::GetEnumerable(duration, tweenType, unclamped, ignoreTimeScale),
                  [object](Vec3 position) { object->transform().localPosition = position; });
}

Routine MoveAnchoredPosition(Ref<RectTransform> rect, Vec2 targetPosition, float duration, TweenfType tweenType,
                             bool unclamped, bool ignoreTimeScale)
{
    co_await MoveAnchoredPosition3D(rect, {targetPosition, rect->transform().localPosition.z}, duration, tweenType,
                                    unclamped, ignoreTimeScale);
}

Routine MoveAnchoredPosition3D(Ref<RectTransform> rect, Vec3 targetPosition, float duration, TweenfType tweenType,
                               bool unclamped, bool ignoreTimeScale)
{
    const Vec3 start(rect->anchoredPosition, rect->transform().localPosition.z);
    co_await Ease(start, targetPosition, Tweenf::GetEnumerable(duration, tweenType, unclamped, ignoreTimeScale),
                  [rect](Vec3 position) {
                      rect->anchoredPosition = position;
                      rect->transform().localPosition.z = position.z;
                  });
}

void CrossFadeColor(Graphic& graphic, Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                    TweenfType tweenType)
{
    graphic.StartRoutine(CrossFadeColor(graphic, targetColor, duration, ignoreTimeScale, useAlpha,
                                        Tweenf::GetTweenFunction(tweenType, false)));
}

Routine CrossFadeColor(Ref<Graphic> graphic, Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                       Tweenf::TweenFunc tweenFunc)
{
    if (!useAlpha)
        targetColor.a = graphic->color.a;
    co_await Ease(graphic->color, targetColor, {duration, tweenFunc, ignoreTimeScale},
                  [graphic](Color color) { graphic->color = color; });
}

void CrossFadeAlpha(Graphic& graphic, float alpha, float duration, bool ignoreTimeScale, TweenfType tweenType)
{
    graphic.StartRoutine(
        CrossFadeAlpha(graphic, alpha, duration, ignoreTimeScale, Tweenf::GetTweenFunction(tweenType, false)));
}

Routine CrossFadeAlpha(Ref<Graphic> graphic, float alpha, float duration, bool ignoreTimeScale,
                       Tweenf::TweenFunc tweenFunc)
{
    co_await Ease(graphic->renderAlpha, alpha, {duration, tweenFunc, ignoreTimeScale},
                  [graphic](float value) { graphic->renderAlpha = value; });
}

} // namespace Velmora::TweenfExtensions
