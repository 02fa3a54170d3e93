#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Result.h"

#include <optional>
#include <vector>

namespace Velmora {

struct AnimatorDefinition;

// An AnimatorDefinition with every name turned into an index. Any number of animators share one.
struct AnimatorController {
    enum class ParameterKind { Float, Bool, Trigger };

    struct Parameter {
        std::string name;
        int id = 0;
        ParameterKind kind = ParameterKind::Float;
    };

    struct Channel {
        std::string name;
    };

    struct Track {
        size_t channel = 0;
        AnimationCurve curve;
    };

    struct Clip {
        std::string name;
        float length = 0;
        bool isLooping = false;
        std::vector<Track> tracks{};
    };

    struct Motion {
        size_t clip = 0;
        std::optional<size_t> weight;
    };

    struct Condition {
        size_t parameter = 0;
        float threshold = 0;
        bool wantsBelow = false;
    };

    struct Transition {
        size_t to = 0;
        std::optional<float> exitTime;
        float duration = 0;
        std::vector<Condition> conditions{};
    };

    struct State {
        std::string name;
        float length = 0;
        std::optional<size_t> raises{};
        std::vector<Motion> motions{};
        std::vector<Transition> transitions{};
        std::vector<std::function<std::unique_ptr<StateBehaviour>()>> behaviours{};
    };

    struct Layer {
        float weight = 1;
        std::vector<State> states{};
        std::vector<size_t> channels{}; // those that its clips name
    };

    // Fails with the first name that leads nowhere or number that makes no sense.
    static Result<std::shared_ptr<const AnimatorController>> Compile(const AnimatorDefinition& definition);

    std::vector<Parameter> parameters;
    std::vector<Channel> channels;
    std::vector<Clip> clips;
    std::vector<Layer> layers;
};

} // namespace Velmora
