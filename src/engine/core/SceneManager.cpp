/*
 * Queues scene loads, builds the scenes under one world object and keeps the list of their roots.
 * Load only appends to the queue and hands back a ticket; RunPendingLoads later takes the queue,
 * runs the registered builders in order and counts each load, and a waiting Loading compares that
 * count with its ticket. A builder therefore has to be registered by the time the load runs, not
 * when it is asked for.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/ComponentLoop.h"

#include <map>
#include <utility>

namespace Velmora {
namespace {

struct PendingLoad {
    std::string name;
    SceneManager::Mode mode;
};

std::map<std::string, SceneManager::Builder, std::less<>> s_Builders;
std::vector<PendingLoad> s_PendingLoads;
uint64_t s_LoadsAsked = 0;
uint64_t s_LoadsDone = 0;

Ref<SceneObject> s_Persistent;
std::vector<Ref<SceneObject>> s_Scenes; // in the order of loading
Ref<SceneObject> s_ActiveScene;

void UnloadAll()
{
    // An OnDestroy that creates an object opens a scene for it, which has to go as well.
    while (!s_Scenes.empty()) {
        const Ref<SceneObject> scene = s_Scenes.back();
        s_Scenes.pop_back();
        if (scene)
            scene->Destroy();
    }
}

void RunLoad(const PendingLoad& load)
{
    const auto builder = s_Builders.find(load.name);
    // Tested before anything is unloaded, so a load with an unknown name leaves the present scenes
    // standing. RunPendingLoads still counts it, and whoever awaits it goes on.
    if (builder == s_Builders.end()) {
        Log::Error("There is no scene \"{}\"", load.name);
        return;
    }
    if (load.mode == SceneManager::Mode::Alone)
        UnloadAll();

    SceneObject& root = SceneManager::world().CreateChild(load.name, false);
    s_Scenes.emplace_back(root);
    // Set before the builder runs, so that SceneObject::Create inside it lands under this root.
    // With OnTop, such objects go to the scene that is active already.
    if (load.mode == SceneManager::Mode::Alone)
        s_ActiveScene = root;
    Log::Guard([&] { builder->second(root); });
    root.SetActive(true);
}

} // namespace

bool SceneManager::Loading::isDone() const
{
    // Loads run in the order of their tickets, so one counter is enough: at s_LoadsDone 2, tickets
    // 1 and 2 are done and 3 still waits.
    return s_LoadsDone >= m_Ticket;
}

void SceneManager::Register(std::string name, Builder builder)
{
    s_Builders[std::move(name)] = std::move(builder);
}

SceneManager::Loading SceneManager::Load(std::string name, Mode mode)
{
    s_PendingLoads.push_back({std::move(name), mode});
    Loading loading;
    loading.m_Ticket = ++s_LoadsAsked;
    return loading;
}

void SceneManager::Unload(std::string_view name)
{
    const auto found = std::ranges::find_if(s_Scenes, [&](const auto& scene) { return scene->name() == name; });
    if (found == s_Scenes.end())
        return;
    SceneObject& scene = **found;
    // Off the list, and no longer active, before Destroy runs the hooks: an object that a hook
    // creates then goes to another scene.
    s_Scenes.erase(found);
    if (s_ActiveScene == scene)
        s_ActiveScene = nullptr;
    scene.Destroy();
}

SceneObject& SceneManager::activeScene()
{
    if (s_ActiveScene)
        return *s_ActiveScene;
    if (s_Scenes.empty())
        s_Scenes.emplace_back(world().CreateChild(""));
    s_ActiveScene = s_Scenes.back();
    return *s_ActiveScene;
}

void SceneManager::Persist(SceneObject& object)
{
    if (!s_Persistent) {
        s_Persistent = world().CreateChild("Persistent");
        s_Persistent->SetSiblingIndex(0);
    }
    object.SetParent(*s_Persistent);
}

SceneObject& SceneManager::world()
{
    // Never freed: what is left at exit must not be taken apart after the services that it uses.
    static auto* world = new SceneObject("World", nullptr, true);
    return *world;
}

void SceneManager::RunPendingLoads()
{
    // The queue is emptied first, because a builder or hook may call Load. Its entry goes into the
    // new queue and runs at the next call.
    for (const PendingLoad& load : std::exchange(s_PendingLoads, {})) {
        RunLoad(load);
        ++s_LoadsDone;
    }
}

void SceneManager::DestroyEverything()
{
    // Hooks may open a scene or persist an object while all is being destroyed, so this repeats
    // until the world has no child.
    while (world().childCount() > 0) {
        UnloadAll();
        if (s_Persistent)
            s_Persistent->Destroy();
    }
    ComponentLoop::FreeDestroyed();
}

} // namespace Velmora
