#pragma once

#include "engine/core/Color.h"
#include "framework/easing/Tweenf.h"

namespace Velmora {

class Graphic;
class RectTransform;
class SceneObject;

// Eased moves and fades. Each starts from where its target is at the routine's first step.
namespace TweenfExtensions {

Routine Move(Ref<SceneObject> object, Vec3 targetPosition, float duration, TweenfType tweenType = TweenfType::Linear,
             bool unclamped = false, bool ignoreTimeScale = false);
Routine MoveLocal(Ref<SceneObject> object, Vec3 targetPosition, float duration,
                  TweenfType tweenType = TweenfType::Linear, bool unclamped = false, bool ignoreTimeScale = false);
Routine MoveAnchoredPosition(Ref<RectTransform> rect, Vec2 targetPosition, float duration,
                             TweenfType tweenType = TweenfType::Linear, bool unclamped = false,
                             bool ignoreTimeScale = false);
Routine MoveAnchoredPosition3D(Ref<RectTransform> rect, Vec3 targetPosition, float duration,
                               TweenfType tweenType = TweenfType::Linear, bool unclamped = false,
                               bool ignoreTimeScale = false);

// With a kind, these start on the graphic itself. With a function, they return the routine.
void CrossFadeColor(Graphic& graphic, Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                    TweenfType tweenType);
Routine CrossFadeColor(Ref<Graphic> graphic, Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                       Tweenf::TweenFunc tweenFunc);
void CrossFadeAlpha(Graphic& graphic, float alpha, float duration, bool ignoreTimeScale, TweenfType tweenType);
Routine CrossFadeAlpha(Ref<Graphic> graphic, float alpha, float duration, bool ignoreTimeScale,
                       Tweenf::TweenFunc tweenFunc);

} // namespace TweenfExtensions

// The UI animation's own name for the library.
namespace Framework::UI::Animation::Utils {

namespace Tweenf = Velmora::Tweenf;
namespace TweenfExtensions = Velmora::TweenfExtensions;
using Velmora::TweenfType;

} // namespace Framework::UI::Animation::Utils
} // namespace Velmora
