/*
 * Evaluates a function given by keys sorted by time, joining neighbouring keys with a cubic whose
 * slopes at both ends are their tangents. The factories build common shapes just by choosing
 * tangents, and the JSON functions convert keys to and from plain number arrays.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/Record.h"

namespace Velmora {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys))
{
    // Keys of equal time keep their given order, which makes a jump: Evaluate takes the last of
    // them from that time on.
    std::ranges::stable_sort(m_Keys, {}, &Keyframe::time);
}

AnimationCurve AnimationCurve::Constant(float value)
{
    return AnimationCurve(std::vector{Keyframe{0, value}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    // Equal times would divide by zero.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
        return 0;
    // With keys from 1 to 3, time 6 becomes 1 + fmod(5, 2) = 2. The end itself is not wrapped and
    // gives the last value.
    if (const float start = m_Keys.front().time, end = m_Keys.back().time; repeats && time > end && end > start)
        time = start + std::fmod(time - start, end - start);
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Keyframe::time);
    if (next == m_Keys.begin())
        return next->value;
    const Keyframe& from = *std::prev(next);
    if (next == m_Keys.end())
        return from.value;

    // A cubic Hermite segment.
    const float span = next->time - from.time;
    // The span is above zero, because next is strictly later than time and from is not.
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // From 0 to 10 over 2 units, t = 0.25 gives 1.5625 with flat tangents; slopes of 5 add 0.9375,
    // which makes the straight line's 2.5.
    return LerpUnclamped(from.value, next->value, t * t * (3 - 2 * t))
           + span * t * rest * (rest * from.outTangent - t * next->inTangent);
}

void ReadJson(const JsonValue& json, AnimationCurve& curve)
{
    std::vector<Keyframe> keys;
    for (const JsonValue& key : json.AsArray()) {
        std::vector<float> numbers;
        ReadJson(key, numbers);
        if (numbers.size() != 2 && numbers.size() != 4)
            key.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        // A short key gets zeros for its tangents, so it is flat.
        numbers.resize(4);
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    curve = AnimationCurve(std::move(keys));
}

void WriteJson(JsonWriter& writer, const AnimationCurve& curve)
{
    writer.BeginArray();
    for (const Keyframe& key : curve.keys())
        WriteJson(writer, Vec4(key.time, key.value, key.inTangent, key.outTangent));
    writer.EndArray();
}

} // namespace Velmora
