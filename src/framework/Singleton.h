#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"

namespace Velmora {

// Base of the managers, of which one lives for the whole run: class Player : public Singleton<Player>.
// A class that overrides OnCreate without calling this one is not kept across scenes, and gets no OnAwake.
template <class T>
class Singleton : public Component {
public:
    // The one that was placed in a scene, or else a new one.
    static T& Instance()
    {
        if (!s_Instance)
            s_Instance = SceneManager::Find<T>();
        if (!s_Instance)
            s_Instance = SceneObject::Create(TypeName<T>()).template AddComponent<T>();
        return *s_Instance;
    }

    static T& GenerateInstance() { return Instance(); }

protected:
    // Runs once, on the instance that is kept. Instance() already gives it.
    virtual void OnAwake() {}

    void OnCreate() override
    {
        if (s_Instance) {
            if (s_Instance.id() != id())
                object().Destroy();
            return;
        }
        s_Instance = static_cast<T*>(this);
        SceneManager::Persist(object());
        OnAwake();
    }

    void OnApplicationQuit() override { s_Instance = nullptr; }

private:
    static inline Ref<T> s_Instance;
};

} // namespace Velmora
