/*
 * Supplies the easing curves and two ways to run them over time. GetTweenFunction turns a kind
 * into a function; Update feeds its values to a callback from a routine, while Progress lets the
 * caller's own loop pull them and wait between frames. Both add up frame times and finish on the
 * end value.
 */
#include "framework/easing/Tweenf.h"

#include "engine/core/Time.h"

namespace Velmora::Tweenf {
namespace Shape {
namespace {

// Runs from 0 to 1 but dips below 0 first: with 1.70158, t = 0.5 gives about -0.09.
float Overshoot(float t, float amount)
{
    return t * t * ((amount + 1) * t - amount);
}

} // namespace

// clang-format off
    float Linear(float t)    { return t; }
    float Quadratic(float t) { return t * t; }
    float Cubic(float t)     { return t * t * t; }
    float Quartic(float t)   { return t * t * t * t; }
    float Quintic(float t)   { return t * t * t * t * t; }
    float Sine(float t)      { return 1 - std::cos(t * PI * 0.5f); }
    // Starts slightly above 0, at 2^-10 or about 0.001, and ends at exactly 1.
    float Expo(float t)      { return std::exp2(10 * (t - 1)); }
    // Needs t between -1 and 1; beyond that the root of a negative number gives NaN.
    float Circular(float t)  { return 1 - std::sqrt(1 - t * t); }
    float Back(float t)      { return Overshoot(t, 1.70158f); }
    // Dips to about -0.2, which InOut halves to -0.1, the depth of Back.
    float WideBack(float t)  { return Overshoot(t, 2.5949094f); }
// clang-format on

} // namespace Shape

TweenFunc GetTweenFunction(TweenfType tweenType, bool clamped)
{
    // clang-format off
    static constexpr TweenFunc CLAMPED[] = {
        Clamped<Shape::Linear>,
        QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut,
        CubicEaseIn,     CubicEaseOut,     CubicEaseInOut,
        QuarticEaseIn,   QuarticEaseOut,   QuarticEaseInOut,
        QuinticEaseIn,   QuinticEaseOut,   QuinticEaseInOut,
        SineEaseIn,      SineEaseOut,      SineEaseInOut,
        ExpoEaseIn,      ExpoEaseOut,      ExpoEaseInOut,
        CircularEaseIn,  CircularEaseOut,  CircularEaseInOut,
        BackEaseIn,      BackEaseOut,      BackEaseInOut,
    };
    static constexpr TweenFunc UNCLAMPED[] = {
        Unclamped<Shape::Linear>,
        QuadraticEaseInUnclamped, QuadraticEaseOutUnclamped, QuadraticEaseInOutUnclamped,
        CubicEaseInUnclamped,     CubicEaseOutUnclamped,     CubicEaseInOutUnclamped,
        QuarticEaseInUnclamped,   QuarticEaseOutUnclamped,   QuarticEaseInOutUnclamped,
        QuinticEaseInUnclamped,   QuinticEaseOutUnclamped,   QuinticEaseInOutUnclamped,
        SineEaseInUnclamped,      SineEaseOutUnclamped,      SineEaseInOutUnclamped,
        ExpoEaseInUnclamped,      ExpoEaseOutUnclamped,      ExpoEaseInOutUnclamped,
        CircularEaseInUnclamped,  CircularEaseOutUnclamped,  CircularEaseInOutUnclamped,
    };
    // clang-format on

    using Table = std::span<const TweenFunc>;
    // The enum value is the index, so both tables must keep its order. The unclamped one ends
    // before the back curves, whose indices 22 to 24 therefore fall to the linear entry.
    const Table table = clamped ? Table(CLAMPED) : Table(UNCLAMPED);
    const auto index = static_cast<size_t>(tweenType);
    return index < table.size() ? table[index] : table.front();
}

Routine Update(Callback<float> callback, float duration, TweenfType tweenType, bool unclamped, bool ignoreTimeScale)
{
    return Update(std::move(callback), duration, 0, 1, tweenType, unclamped, ignoreTimeScale);
}

Routine Update(Callback<float> callback, float duration, float from, float to, TweenfType tweenType, bool unclamped,
               bool ignoreTimeScale)
{
    return Update(std::move(callback), duration, from, to, GetTweenFunction(tweenType, !unclamped), ignoreTimeScale);
}

Routine Update(Callback<float> callback, float duration, float from, float to, TweenFunc tweenFunc,
               bool ignoreTimeScale)
{
    // A duration of 0.1 s at 0.04 s a frame gives values at 0, 0.4 and 0.8, then the end value.
    // Testing the duration first keeps the division from zero.
    for (float elapsed = 0; duration > 0 && elapsed <= duration; elapsed += Time::deltaTime(ignoreTimeScale)) {
        callback(tweenFunc(from, to, elapsed / duration));
        co_await NextFrame();
    }
    callback(to);
}

void Progress::Iterator::operator++()
{
    // Tested before time moves on, so the final 1 is handed out before the loop ends.
    finished = isLast();
    elapsed += Time::deltaTime(progress->ignoreTimeScale);
}

Progress GetEnumerable(float duration, TweenfType tweenType, bool unclamped, bool ignoreTimeScale)
{
    // Iterators point back into this object, so it must outlive them; a range-for over the
    // returned temporary keeps it alive.
    return {duration, GetTweenFunction(tweenType, !unclamped), ignoreTimeScale};
}

} // namespace Velmora::Tweenf
