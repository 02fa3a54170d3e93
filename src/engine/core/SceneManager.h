#pragma once

#include "engine/core/SceneObject.h"

#include <functional>

namespace Velmora {

// The loaded scenes. A scene is a root object, named after it, under which its builder has made its objects.
class SceneManager {
public:
    // Called with the root still inactive, so that the scene is wired whole before any OnCreate.
    using Builder = std::function<void(SceneObject& root)>;

    enum class Mode {
        Alone, // the other scenes are unloaded, and the new one becomes the active scene
        OnTop,
    };

    // A load can be awaited: co_await SceneManager::Load("Game", SceneManager::Mode::OnTop);
    class Loading final : public Wait {
    public:
        bool isDone() const;
        bool keepWaiting() override { return !isDone(); }

    private:
        friend class SceneManager;
        uint64_t m_Ticket = 0;
    };

    static void Register(std::string name, Builder builder);

    // The scene comes at the start of the next frame, so the caller finishes its own frame undisturbed.
    static Loading Load(std::string name, Mode mode = Mode::Alone);
    // At once. If it was the active scene, the one loaded last takes over.
    static void Unload(std::string_view name);

    // Where SceneObject::Create puts new objects.
    static SceneObject& activeScene();
    static const std::string& activeSceneName() { return activeScene().name(); }

    // Moves the object out of its scene, so that it survives scene changes.
    static void Persist(SceneObject& object);

    // Searches among the active objects of all scenes, the persistent ones first.
    template <class T>
    static T* Find()
    {
        return world().GetComponentInChildren<T>();
    }

    template <class T>
    static std::vector<T*> FindAll()
    {
        return world().GetComponentsInChildren<T>();
    }

    // The parent of all scene roots.
    static SceneObject& world();

    static void RunPendingLoads();
    static void DestroyEverything();
};

} // namespace Velmora
