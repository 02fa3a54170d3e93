/*
 * Turns an authored definition, which refers to things by name, into a controller that refers to
 * them by index, so that an Animator need not look names up while it runs. Parameters and clips
 * come first, because layers point into them; within a layer, states come before transitions for
 * the same reason. A fault found on the way is thrown as an exception, and Compile turns it into a
 * Failure carrying its message.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorDefinition.h"
#include "engine/core/IndexOf.h"

#include <set>

namespace Velmora {

namespace {

using Controller = AnimatorController;
using Definition = AnimatorDefinition;

// Good for one Run, which moves the result out. It holds the definition by reference, so the
// definition must outlive it.
class Compiler {
public:
    explicit Compiler(const Definition& definition) : m_Definition(definition) {}

    Controller Run()
    {
        AddParameters(m_Definition.floats, Controller::ParameterKind::Float);
        AddParameters(m_Definition.bools, Controller::ParameterKind::Bool);
        AddParameters(m_Definition.triggers, Controller::ParameterKind::Trigger);
        for (const AnimationClip& clip : m_Definition.clips)
            AddClip(clip);
        if (m_Definition.layers.empty())
            throw std::runtime_error("there is no layer");
        for (const Definition::Layer& layer : m_Definition.layers)
            AddLayer(layer);
        return std::move(m_Result);
    }

private:
    void AddParameters(const std::vector<std::string>& names, Controller::ParameterKind kind)
    {
        for (const std::string& name : names) {
            // The three kinds share one list, so a float and a trigger cannot have the same name
            // either.
            if (FindIndexOf(m_Result.parameters, name))
                throw std::runtime_error(fmt::format("the parameter \"{}\" is declared twice", name));
            m_Result.parameters.push_back({name, Animator::StringToHash(name), kind});
        }
    }

    // Adds the channel on first use. Channels are only ever appended, so indices already given out
    // stay valid and clips naming the same channel share one.
    size_t ChannelNamed(const std::string& name)
    {
        if (const std::optional<size_t> known = FindIndexOf(m_Result.channels, name))
            return *known;
        m_Result.channels.push_back({name});
        return m_Result.channels.size() - 1;
    }

    std::optional<size_t> ParameterIfNamed(const std::string& name) const
    {
        // An empty name means that no parameter is wanted.
        return name.empty() ? std::nullopt : std::optional(IndexOf(m_Result.parameters, name, "parameter"));
    }

    void AddClip(const AnimationClip& authored)
    {
        // The Animator divides by this length when it wraps a looping clip.
        if (authored.length <= 0)
            throw std::runtime_error(fmt::format("the clip \"{}\" has no length", authored.name));
        Controller::Clip clip{authored.name, authored.length, authored.isLooping};
        // A pose is stored as constant curves, so playback treats it like any other track. A
        // channel named in both pose and curves gets two tracks, whose values are added.
        for (const auto& [channel, value] : authored.pose)
            clip.tracks.push_back({ChannelNamed(channel), AnimationCurve::Constant(value)});
        for (const auto& [channel, curve] : authored.curves)
            clip.tracks.push_back({ChannelNamed(channel), curve});
        m_Result.clips.push_back(std::move(clip));
    }

    void AddLayer(const Definition::Layer& authored)
    {
        // An Animator starts each layer in state 0, so that one must exist.
        if (authored.states.empty())
            throw std::runtime_error(fmt::format("the layer \"{}\" has no state", authored.name));
        Controller::Layer layer{Clamp01(authored.weight)};
        for (const Definition::State& state : authored.states)
            layer.states.push_back(CompileState(state));
        // Done once all states are in place, since a transition may lead to a state listed later.
        for (const Definition::Transition& transition : authored.transitions)
            AddTransition(transition, layer);
        layer.channels = ChannelsOf(layer);
        m_Result.layers.push_back(std::move(layer));
    }

    Controller::State CompileState(const Definition::State& authored) const
    {
        Controller::State state{.name = authored.name, .raises = ParameterIfNamed(authored.raises)};
        for (const Definition::Motion& motion : authored.motions) {
            const size_t clip = IndexOf(m_Result.clips, motion.clip, "clip");
            state.motions.push_back({clip, ParameterIfNamed(motion.weight)});
            // The longest clip sets the length: clips of 0.8 and 1.2 seconds make a state of at
            // least 1.2, and exit times are measured against that.
            state.length = std::max(state.length, m_Result.clips[clip].length);
        }
        for (const std::string& name : authored.behaviours) {
            const auto& behaviour = m_Definition.behaviours[IndexOf(m_Definition.behaviours, name, "behaviour")];
            const StateBehaviourType::Factory* factory = StateBehaviourType::FindFactory(behaviour.type);
            if (!factory)
                throw std::runtime_error(fmt::format("there is no type of behaviour \"{}\"", behaviour.type));
            // The factory and the settings are copied into the callable, so the controller does
            // not depend on the definition afterwards.
            state.behaviours.emplace_back(std::bind_front(*factory, behaviour.settings));
            state.behaviours.back()(); // bad settings are refused now, not when a character is made
        }
        return state;
    }

    void AddTransition(const Definition::Transition& authored, Controller::Layer& layer) const
    {
        Controller::Transition transition{IndexOf(layer.states, authored.to, "state"), authored.exitTime,
                                          authored.duration};
        for (const Definition::Condition& condition : authored.when) {
            transition.conditions.push_back({IndexOf(m_Result.parameters, condition.parameter, "parameter"),
                                             condition.below.value_or(condition.above), condition.below.has_value()});
        }
        // Each source state gets its own copy. The authored order is kept, and it matters, as the
        // first open transition is the one taken.
        for (const std::string& from : authored.from) {
            if (from == authored.to)
                throw std::runtime_error(fmt::format("the state \"{}\" leads to itself", from));
            layer.states[IndexOf(layer.states, from, "state")].transitions.push_back(transition);
        }
    }

    std::vector<size_t> ChannelsOf(const Controller::Layer& layer) const
    {
        // The set lists a channel once, however many tracks drive it. Blend mixes once per entry,
        // so a duplicate at weight 0.5 would count as 0.75.
        std::set<size_t> channels;
        for (const Controller::State& state : layer.states) {
            for (const Controller::Motion& motion : state.motions) {
                for (const Controller::Track& track : m_Result.clips[motion.clip].tracks)
                    channels.insert(track.channel);
            }
        }
        return {channels.begin(), channels.end()};
    }

    const Definition& m_Definition;
    Controller m_Result;
};

} // namespace

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Compile(const AnimatorDefinition& definition)
{
    try {
        return std::make_shared<const AnimatorController>(Compiler(definition).Run());
    } catch (const std::exception& fault) {
        return Failure{fault.what()};
    }
}

} // namespace Velmora
