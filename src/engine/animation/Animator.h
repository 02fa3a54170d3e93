#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace Velmora {

class AnimationTarget;

// Runs a controller's state machines and writes the blend of their clips to the first AnimationTarget on its object
// or below it. It steps by itself in game time; disable it to step it only by hand.
// Disabling puts it back in its first states and drops the triggers; floats keep their values.
class Animator : public Component {
public:
    // A parameter, by its name or by the id that StringToHash gives.
    struct Key {
        constexpr Key(int hash) : id(hash) {}
        constexpr Key(const char* name) : id(StringToHash(name)) {}
        Key(const std::string& name) : id(StringToHash(name)) {}

        int id;
    };

    static constexpr int StringToHash(std::string_view name)
    {
        constexpr uint32_t FNV_BASIS = 2166136261;
        constexpr uint32_t FNV_PRIME = 16777619;
        uint32_t hash = FNV_BASIS;
        for (const char letter : name)
            hash = (hash ^ static_cast<uint8_t>(letter)) * FNV_PRIME;
        return static_cast<int>(hash);
    }

    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // A parameter that the controller lacks reads as zero, and setting it gives a warning.
    float GetFloat(Key parameter) const;
    void SetFloat(Key parameter, float value);
    bool GetBool(Key parameter) const { return GetFloat(parameter) != 0; }
    void SetBool(Key parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    // A trigger stays set until a transition uses it up.
    void SetTrigger(Key parameter) { SetBool(parameter, true); }
    void ResetTrigger(Key parameter) { SetBool(parameter, false); }

    size_t layerCount() const { return m_Layers.size(); }
    float GetLayerWeight(size_t layer) const { return m_Layers.at(layer).weight; }
    void SetLayerWeight(size_t layer, float weight) { m_Layers.at(layer).weight = Clamp01(weight); }
    bool IsInTransition(size_t layer) const { return m_Layers.at(layer).next.has_value(); }
    // During a transition, the state that is being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(size_t layer) const;

    // One step. With no time it only brings the target up to date with the parameters.
    void Update(float deltaTime);

protected:
    void OnAnimate() override;
    void OnDisable() override;

private:
    struct Playback {
        size_t state = 0;
        double time = 0;
    };

    struct Layer {
        const AnimatorController::Layer* data = nullptr;
        float weight = 1;
        Playback current{};
        std::optional<Playback> next{};
        float transitionDuration = 0;
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours{}; // by state
    };

    std::optional<size_t> FindParameter(Key parameter) const;
    static AnimatorStateInfo InfoOf(const Layer& layer, const Playback& playback);

    void Advance(Layer& layer, float deltaTime);
    void TakeOpenTransition(Layer& layer);
    bool IsOpen(const AnimatorController::Transition& transition, const Layer& layer) const;
    void SetRaised(const Layer& layer, const Playback& playback, bool isRaised);
    void Enter(Layer& layer, const Playback& playback);
    void Stay(Layer& layer, const Playback& playback, float deltaTime);
    void Exit(Layer& layer, const Playback& playback);

    void Blend(const Layer& layer);
    void Sample(const Layer& layer, const Playback& playback, float share);
    void WriteToTarget();
    AnimationTarget* FindTarget();

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<float> m_Parameters;
    std::vector<Layer> m_Layers;
    bool m_HasEntered = false;

    // By the controller's channels.
    std::vector<float> m_Values;
    std::vector<float> m_LayerValues;
    std::vector<std::optional<size_t>> m_TargetChannels;
    Ref<Component> m_Target;
};

} // namespace Velmora
