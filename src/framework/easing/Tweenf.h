#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/records/TweenfType.h"

// Easing. Every curve goes from a to b as t goes from 0 to 1; the plain ones clamp t, the Unclamped ones do not.
namespace Velmora::Tweenf {

using TweenFunc = float (*)(float a, float b, float t);

// A family is its ease-in from 0 to 1. The ease-out is that turned around, and the ease-in-out is half of each.
namespace Shape {

using Function = float (*)(float t);

float Linear(float t);
float Quadratic(float t);
float Cubic(float t);
float Quartic(float t);
float Quintic(float t);
float Sine(float t);
float Expo(float t);
float Circular(float t);
float Back(float t);
float WideBack(float t); // overshoots as far in half the time

template <Function IN>
float Out(float t)
{
    return 1 - IN(1 - t);
}

template <Function IN>
float InOut(float t)
{
    return t < 0.5f ? IN(2 * t) / 2 : 1 - IN(2 - 2 * t) / 2;
}

} // namespace Shape

template <Shape::Function SHAPE>
float Unclamped(float a, float b, float t)
{
    return a + (b - a) * SHAPE(t);
}

template <Shape::Function SHAPE>
float Clamped(float a, float b, float t)
{
    return Unclamped<SHAPE>(a, b, Clamp01(t));
}

// Defines, for instance, CubicEaseIn, CubicEaseOut and CubicEaseInOut, and the same three ending in Unclamped.
#define EASING_FAMILY(Name)                                                                                            \
    inline constexpr TweenFunc Name##EaseIn = Clamped<Shape::Name>;                                                    \
    inline constexpr TweenFunc Name##EaseOut = Clamped<Shape::Out<Shape::Name>>;                                       \
    inline constexpr TweenFunc Name##EaseInOut = Clamped<Shape::InOut<Shape::Name>>;                                   \
    inline constexpr TweenFunc Name##EaseInUnclamped = Unclamped<Shape::Name>;                                         \
    inline constexpr TweenFunc Name##EaseOutUnclamped = Unclamped<Shape::Out<Shape::Name>>;                            \
    inline constexpr TweenFunc Name##EaseInOutUnclamped = Unclamped<Shape::InOut<Shape::Name>>

EASING_FAMILY(Quadratic);
EASING_FAMILY(Cubic);
EASING_FAMILY(Quartic);
EASING_FAMILY(Quintic);
EASING_FAMILY(Sine);
EASING_FAMILY(Expo);
EASING_FAMILY(Circular);
#undef EASING_FAMILY

inline constexpr TweenFunc BackEaseIn = Clamped<Shape::Back>;
inline constexpr TweenFunc BackEaseOut = Clamped<Shape::Out<Shape::Back>>;
inline constexpr TweenFunc BackEaseInOut = Clamped<Shape::InOut<Shape::WideBack>>;

// Linear for a kind that does not exist, and for the unclamped back curves.
TweenFunc GetTweenFunction(TweenfType tweenType, bool clamped);

// Each hands on the eased value once a frame, the first time at once, and the exact end value last.
// With no duration there is only the end value.
Routine Update(Callback<float> callback, float duration, TweenfType tweenType = TweenfType::Linear,
               bool unclamped = false, bool ignoreTimeScale = false);
Routine Update(Callback<float> callback, float duration, float from, float to,
               TweenfType tweenType = TweenfType::Linear, bool unclamped = false, bool ignoreTimeScale = false);
Routine Update(Callback<float> callback, float duration, float from, float to, TweenFunc tweenFunc,
               bool ignoreTimeScale);

// The same values from 0 to 1 as a sequence. Each step of it takes the time of the present frame:
//     for (const float t : Tweenf::GetEnumerable(0.4f)) { group.alpha = t; co_await NextFrame(); }
struct Progress {
    float duration;
    TweenFunc function;
    bool ignoreTimeScale;

    struct Iterator {
        const Progress* progress;
        float elapsed = 0;
        bool finished = false;

        bool isLast() const { return progress->duration <= 0 || elapsed > progress->duration; }
        float operator*() const { return isLast() ? 1 : progress->function(0, 1, elapsed / progress->duration); }
        void operator++();
        bool operator==(std::default_sentinel_t) const { return finished; }
    };

    Iterator begin() const { return {this}; }
    std::default_sentinel_t end() const { return {}; }
};

Progress GetEnumerable(float duration, TweenfType tweenType = TweenfType::Linear, bool unclamped = false,
                       bool ignoreTimeScale = false);

} // namespace Velmora::Tweenf
