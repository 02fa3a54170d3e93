#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Velmora {

class Animator;
class JsonValue;

struct AnimatorStateInfo {
    std::string_view name;
    float length = 0;         // seconds: that of the state's longest clip
    float normalizedTime = 0; // 1 after one length, and counting on
};

// Code that goes with a state. Each state of each animator has an instance of its own.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // From the start of the transition into the state to the end of the transition out of it.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, float /*deltaTime*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

// Lets authored animators name a behaviour. Define one beside its class.
class StateBehaviourType {
public:
    // Throws JsonError to refuse the settings.
    using Factory = std::function<std::unique_ptr<StateBehaviour>(const JsonValue& settings)>;

    StateBehaviourType(std::string name, Factory factory);

    // Null for a name that nothing registered.
    static const Factory* FindFactory(std::string_view name);
};

} // namespace Velmora
