#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <bitset>
#include <string>
#include <vector>

namespace Velmora {

class SceneObject;

// The calls that the engine makes on enabled components in a frame, in this order.
enum class Phase { Start, Update, Animate, AfterUpdate, Count };

// A piece of behaviour on a scene object. Add one with SceneObject::AddComponent.
class Component : public Object {
public:
    // Not yet usable in the constructor.
    SceneObject& object() const { return *m_Object; }
    Transform& transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const; // defined in SceneObject.h

    bool enabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine to its first wait. It dies when the object is deactivated or destroyed, but not when the
    // component is merely disabled. On an inactive object nothing is started.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Removes this component alone, at once; its memory lasts until the end of the frame.
    void Destroy();

protected:
    Component() = default;

    // As soon as the component has its object, active or not. For the engine's own plumbing; game code uses OnCreate.
    virtual void OnAttach() {}
    // Once, when the object is first active, even if the component is disabled. Every OnCreate of a tree that
    // becomes active comes before its first OnEnable, parents first.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {} // once, before the first OnUpdate
    virtual void OnUpdate() {}
    virtual void OnAnimate() {} // after the routines
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {} // only after an OnCreate

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class ComponentLoop;

    using PhaseSet = std::bitset<static_cast<size_t>(Phase::Count)>;
    using Hook = void (Component::*)();

    // A class is visited only in the phases whose hooks it overrides: an episode is thousands of idle components.
    template <class T>
    static PhaseSet PhasesOf()
    {
        PhaseSet phases;
        phases[size_t(Phase::Start)] = !requires {
            {
                &T::OnStart
            } -> std::same_as<Hook>;
        };
        phases[size_t(Phase::Update)] = !requires {
            {
                &T::OnUpdate
            } -> std::same_as<Hook>;
        };
        phases[size_t(Phase::Animate)] = !requires {
            {
                &T::OnAnimate
            } -> std::same_as<Hook>;
        };
        phases[size_t(Phase::AfterUpdate)] = !requires {
            {
                &T::OnAfterUpdate
            } -> std::same_as<Hook>;
        };
        return phases;
    }

    void Call(Hook hook);
    void RunCreate();
    void RunDestroy();
    void RefreshRunning();

    SceneObject* m_Object = nullptr;
    std::vector<RoutineHandle> m_Routines;
    PhaseSet m_Phases; // what it still wants to be called for
    PhaseSet m_Listed; // where the loop knows it
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Running = false; // between OnEnable and OnDisable
    bool m_Destroyed = false;
};

} // namespace Velmora
