#pragma once

#include <vector>

namespace Velmora {

class JsonValue;
class JsonWriter;

// Tangents are slopes, in value per unit of time. Flat ones ease into the key and out of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A smooth function through keys. Before the first key and after the last it keeps their values; without keys it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    bool repeats = false; // after the last key it starts again at the first

    float Evaluate(float time) const;

    // In order of time.
    const std::vector<Keyframe>& keys() const { return m_Keys; }

private:
    std::vector<Keyframe> m_Keys;
};

// A curve is written as its keys, each [time, value] or [time, value, inTangent, outTangent].
void ReadJson(const JsonValue& json, AnimationCurve& curve);
void WriteJson(JsonWriter& writer, const AnimationCurve& curve);

} // namespace Velmora
