/*
 * Each step first advances the layers' state machines, then blends their clips into one value per
 * channel and hands these to the target. A layer plays one state, or two while a transition runs,
 * and the parameters connect it all: they open transitions, weigh motions and are raised by
 * states. Layers run in the controller's order, so a trigger used up by one is gone for those
 * after it. Parameters, states, clips and channels are indices into the shared controller, which
 * is only read; playback and behaviours belong to the Animator.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Velmora {

using ParameterKind = AnimatorController::ParameterKind;

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : m_Controller(std::move(controller)),
      m_Parameters(m_Controller->parameters.size()),
      m_Values(m_Controller->channels.size()),
      m_LayerValues(m_Values.size())
{
    for (const AnimatorController::Layer& data : m_Controller->layers) {
        Layer layer{&data, data.weight};
        for (const AnimatorController::State& state : data.states) {
            // A list is added even for a state without behaviours, so that the state's index finds
            // its own list.
            auto& behaviours = layer.behaviours.emplace_back();
            for (const auto& make : state.behaviours)
                behaviours.push_back(make());
        }
        m_Layers.push_back(std::move(layer));
    }
}

std::optional<size_t> Animator::FindParameter(Key parameter) const
{
    for (size_t index = 0; index < m_Parameters.size(); ++index) {
        if (m_Controller->parameters[index].id == parameter.id)
            return index;
    }
    return std::nullopt;
}

float Animator::GetFloat(Key parameter) const
{
    const std::optional<size_t> index = FindParameter(parameter);
    return index ? m_Parameters[*index] : 0;
}

void Animator::SetFloat(Key parameter, float value)
{
    if (const std::optional<size_t> index = FindParameter(parameter))
        m_Parameters[*index] = value;
    else
        Log::Warning("The animator of {} has no parameter with the id {}", name(), parameter.id);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(size_t layer) const
{
    return InfoOf(m_Layers.at(layer), m_Layers.at(layer).current);
}

AnimatorStateInfo Animator::InfoOf(const Layer& layer, const Playback& playback)
{
    const AnimatorController::State& state = layer.data->states[playback.state];
    // A state without length counts as finished. The result is not capped: 3 seconds into a state
    // of 2 seconds gives 1.5.
    return {state.name, state.length, state.length > 0 ? static_cast<float>(playback.time / state.length) : 1};
}

void Animator::OnAnimate()
{
    Update(Time::deltaTime());
}

void Animator::OnDisable()
{
    // Behaviours get an exit only if they were entered; the next Update enters the first states
    // again.
    if (std::exchange(m_HasEntered, false)) {
        for (Layer& layer : m_Layers) {
            // During a transition the flag of the state being left is already down, so the
            // arriving state's is the one to lower.
            SetRaised(layer, layer.next.value_or(layer.current), false);
            // The layer is back at state 0 before the behaviours are called; they are told of the
            // old playback through the argument.
            Exit(layer, std::exchange(layer.current, {}));
            if (layer.next)
                Exit(layer, *std::exchange(layer.next, std::nullopt));
        }
    }
    for (size_t index = 0; index < m_Parameters.size(); ++index) {
        if (m_Controller->parameters[index].kind == ParameterKind::Trigger)
            m_Parameters[index] = 0;
    }
}

void Animator::Update(float deltaTime)
{
    if (!std::exchange(m_HasEntered, true)) {
        for (Layer& layer : m_Layers)
            Enter(layer, layer.current);
    }
    // All layers advance before any is blended, so motion weights see the parameters as the whole
    // step leaves them.
    for (Layer& layer : m_Layers)
        Advance(layer, deltaTime);

    std::ranges::fill(m_Values, 0.0f);
    for (const Layer& layer : m_Layers)
        Blend(layer);
    WriteToTarget();
}

void Animator::Advance(Layer& layer, float deltaTime)
{
    // A running transition is not interrupted: no other is considered until it has ended.
    if (!layer.next)
        TakeOpenTransition(layer);

    layer.current.time += deltaTime;
    if (layer.next) {
        layer.next->time += deltaTime;
        // The inner exchange empties next, the outer one makes it current, and Exit receives the
        // state that was left. A transition without duration thus ends in the step that takes it.
        if (layer.next->time >= layer.transitionDuration)
            Exit(layer, std::exchange(layer.current, *std::exchange(layer.next, std::nullopt)));
    }

    Stay(layer, layer.current, deltaTime);
    if (layer.next)
        Stay(layer, *layer.next, deltaTime);
}

void Animator::TakeOpenTransition(Layer& layer)
{
    // The first open transition in the list wins, and a layer takes at most one per step.
    for (const AnimatorController::Transition& transition : layer.data->states[layer.current.state].transitions) {
        if (!IsOpen(transition, layer))
            continue;
        // Triggers are cleared only for the transition taken, and before Enter, so one that a
        // behaviour sets on entering is kept.
        for (const AnimatorController::Condition& condition : transition.conditions) {
            if (m_Controller->parameters[condition.parameter].kind == ParameterKind::Trigger)
                m_Parameters[condition.parameter] = 0;
        }
        // Lowered before Enter raises the new state's flag: if both states raise the same
        // parameter, it must end up as 1.
        SetRaised(layer, layer.current, false);
        layer.transitionDuration = transition.duration;
        layer.next = Playback{transition.to};
        Enter(layer, *layer.next);
        return;
    }
}

bool Animator::IsOpen(const AnimatorController::Transition& transition, const Layer& layer) const
{
    // The exit time is in lengths of the state: 0.9 of a 2 second state is 1.8 seconds. With
    // neither exit time nor conditions a transition is open at once.
    if (transition.exitTime && InfoOf(layer, layer.current).normalizedTime < *transition.exitTime)
        return false;
    return std::ranges::all_of(transition.conditions, [this](const AnimatorController::Condition& condition) {
        const float value = m_Parameters[condition.parameter];
        // Both comparisons are strict, so a value equal to the threshold does not open it.
        return condition.wantsBelow ? value < condition.threshold : value > condition.threshold;
    });
}

void Animator::SetRaised(const Layer& layer, const Playback& playback, bool isRaised)
{
    if (const std::optional<size_t> flag = layer.data->states[playback.state].raises)
        m_Parameters[*flag] = isRaised ? 1 : 0;
}

void Animator::Enter(Layer& layer, const Playback& playback)
{
    SetRaised(layer, playback, true);
    for (const auto& behaviour : layer.behaviours[playback.state])
        behaviour->OnStateEnter(*this, InfoOf(layer, playback));
}

void Animator::Stay(Layer& layer, const Playback& playback, float deltaTime)
{
    for (const auto& behaviour : layer.behaviours[playback.state])
        behaviour->OnStateUpdate(*this, InfoOf(layer, playback), deltaTime);
}

void Animator::Exit(Layer& layer, const Playback& playback)
{
    for (const auto& behaviour : layer.behaviours[playback.state])
        behaviour->OnStateExit(*this, InfoOf(layer, playback));
}

void Animator::Blend(const Layer& layer)
{
    std::ranges::fill(m_LayerValues, 0.0f);
    float arrival = 0;
    if (layer.next) {
        // The share is eased: 0.1 seconds into a transition of 0.4 it is 0.15625, and the state
        // being left keeps 0.84375.
        arrival = glm::smoothstep(0.0f, layer.transitionDuration, static_cast<float>(layer.next->time));
        Sample(layer, *layer.next, arrival);
    }
    Sample(layer, layer.current, 1 - arrival);
    // Channels that no clip of this layer drives keep the value from the layers before. Otherwise
    // 10 from before and 20 here, at weight 0.25, give 12.5. A channel that only the layer's other
    // states drive counts as 0 here.
    for (const size_t channel : layer.data->channels)
        m_Values[channel] = Lerp(m_Values[channel], m_LayerValues[channel], layer.weight);
}

void Animator::Sample(const Layer& layer, const Playback& playback, float share)
{
    for (const AnimatorController::Motion& motion : layer.data->states[playback.state].motions) {
        // Weights are not normalised: the motions of a state add up, so parameters meant to share
        // a pose should sum to 1.
        const float weight = motion.weight ? share * m_Parameters[*motion.weight] : share;
        if (weight == 0)
            continue;
        const AnimatorController::Clip& clip = m_Controller->clips[motion.clip];
        // Wraps by the clip's own length, not the state's: at 2.5 seconds a looping clip of 1
        // second is read at 0.5. The remainder is taken in double, before narrowing, so long
        // playback stays precise.
        const auto time = static_cast<float>(clip.isLooping ? std::fmod(playback.time, clip.length) : playback.time);
        for (const AnimatorController::Track& track : clip.tracks)
            m_LayerValues[track.channel] += weight * track.curve.Evaluate(time);
    }
}

void Animator::WriteToTarget()
{
    AnimationTarget* target = FindTarget();
    if (!target)
        return;
    for (size_t channel = 0; channel < m_Values.size(); ++channel) {
        if (const std::optional<size_t> targetChannel = m_TargetChannels[channel])
            target->SetChannel(*targetChannel, m_Values[channel]);
    }
}

AnimationTarget* Animator::FindTarget()
{
    // The target is kept as a Component, so the interface is reached by a cross cast. Whenever
    // m_Target is empty, the search runs again and the channel table is rebuilt for what it finds.
    if (m_Target)
        return dynamic_cast<AnimationTarget*>(m_Target.get());
    auto* target = object().GetComponentInChildren<AnimationTarget>(Search::IncludeInactive);
    if (!target)
        return nullptr;
    m_Target = dynamic_cast<Component*>(target);
    m_TargetChannels.clear();
    for (const AnimatorController::Channel& channel : m_Controller->channels)
        m_TargetChannels.push_back(target->FindChannel(channel.name));
    return target;
}

} // namespace Velmora
