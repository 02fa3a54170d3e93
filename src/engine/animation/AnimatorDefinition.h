#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Record.h"

namespace Velmora {

// Values over time for the channels of an AnimationTarget, by name.
struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    bool isLooping = false;
    std::map<std::string, float> pose; // channels that stand still
    std::map<std::string, AnimationCurve> curves;

    RECORD(name, length, isLooping, pose, curves)
};

// An animator as it is authored. AnimatorController checks it and makes it ready to run.
struct AnimatorDefinition {
    struct Motion {
        std::string clip;
        std::string weight; // a float parameter; empty for full weight

        RECORD(clip, weight)
    };

    struct State {
        std::string name;
        std::vector<Motion> motions; // added together
        std::string raises;          // a bool that is up from the start of the way in to the start of the way out
        std::vector<std::string> behaviours;

        RECORD(name, motions, raises, behaviours)
    };

    // By default: a trigger is set, or a bool is true.
    struct Condition {
        std::string parameter;
        float above = 0;
        std::optional<float> below; // replaces `above`

        RECORD(parameter, above, below)
    };

    // The first whose conditions hold is taken, and uses up its triggers. A running transition is never interrupted.
    struct Transition {
        std::vector<std::string> from;
        std::string to;
        std::vector<Condition> when;
        std::optional<float> exitTime; // not before this normalized time
        float duration = 0;            // seconds of cross-fade

        RECORD(from, to, when, exitTime, duration)
    };

    // By its weight, a layer replaces what the layers before it gave for the channels that its own clips name.
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<State> states; // it starts in the first
        std::vector<Transition> transitions;

        RECORD(name, weight, states, transitions)
    };

    struct Behaviour {
        std::string name;
        std::string type; // the name of a StateBehaviourType
        JsonValue settings;

        RECORD(name, type, settings)
    };

    std::vector<std::string> floats;
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::vector<Behaviour> behaviours;
    std::vector<Layer> layers;
    std::vector<AnimationClip> clips;

    RECORD(floats, bools, triggers, behaviours, layers, clips)
};

} // namespace Velmora
