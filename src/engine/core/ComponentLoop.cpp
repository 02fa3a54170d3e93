/*
 * Keeps a list of components for each phase and calls their hooks from it. Enlist adds a component
 * when it starts running, with m_Listed to keep it from being listed twice, and RunList drops
 * those that have stopped. Run first gives each OnStart that is due; until then m_Phases[START]
 * stays set and holds back the other phases. Destroyed objects wait in s_Destroyed until
 * FreeDestroyed.
 */
#include "engine/core/ComponentLoop.h"

#include "engine/core/SceneManager.h"

#include <array>

namespace Velmora {
namespace {

constexpr size_t PHASE_COUNT = static_cast<size_t>(Phase::Count);
constexpr size_t START = static_cast<size_t>(Phase::Start);

// Each in the order in which its components were enabled.
std::array<std::vector<Ref<Component>>, PHASE_COUNT> s_Lists;
std::vector<std::unique_ptr<Object>> s_Destroyed;

} // namespace

void ComponentLoop::Enlist(Component& component)
{
    for (size_t phase = 0; phase < PHASE_COUNT; ++phase) {
        if (component.m_Phases[phase] && !component.m_Listed[phase])
            s_Lists[phase].emplace_back(component);
    }
    component.m_Listed |= component.m_Phases;
}

void ComponentLoop::Run(Phase phase)
{
    RunStarts();
    switch (phase) {
    case Phase::Update: return RunList(phase, &Component::OnUpdate);
    case Phase::Animate: return RunList(phase, &Component::OnAnimate);
    case Phase::AfterUpdate: return RunList(phase, &Component::OnAfterUpdate);
    default: return;
    }
}

// The list may grow meanwhile: what an OnStart enables starts in the same pass.
void ComponentLoop::RunStarts()
{
    auto& list = s_Lists[START];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i].get();
        if (!component)
            continue;
        // Unlisted even if it is not running: m_Phases[START] then stays set, so the next enabling
        // lists it for OnStart again.
        component->m_Listed[START] = false;
        if (!component->m_Running)
            continue;
        component->m_Phases[START] = false;
        component->Call(&Component::OnStart);
    }
    list.clear();
}

void ComponentLoop::RunList(Phase phase, Component::Hook hook)
{
    const auto index = static_cast<size_t>(phase);
    auto& list = s_Lists[index];
    // Goes by index and a fixed count, because hooks may enable components and so grow the list. A
    // component with an OnStart that is first enabled during Update lies beyond count, starts at
    // the next Run, and gets its first OnUpdate in the next Update pass.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i].get();
        if (component && component->m_Running && !component->m_Phases[START])
            component->Call(hook);
    }
    std::erase_if(list, [index](const Ref<Component>& component) {
        // With the flag cleared, Enlist can add it again, at the end, when it is next enabled.
        if (component && !component->m_Running)
            component->m_Listed[index] = false;
        return !component || !component->m_Running;
    });
}

template <class Notify>
void ComponentLoop::Broadcast(Notify notify)
{
    // The pointers hold, since nothing is freed before the end of a frame.
    for (Component* component : SceneManager::FindAll<Component>()) {
        // Disabled components are told too. The flags are read just before the call, as an earlier
        // handler may have destroyed this component.
        if (component->m_Created && !component->m_Destroyed)
            Log::Guard([&] { notify(*component); });
    }
}

void ComponentLoop::NotifyPause(bool paused)
{
    Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
}

void ComponentLoop::NotifyFocus(bool focused)
{
    Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void ComponentLoop::NotifyQuit()
{
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

void ComponentLoop::FreeLater(std::unique_ptr<Object> object)
{
    s_Destroyed.push_back(std::move(object));
}

void ComponentLoop::FreeDestroyed()
{
    RoutineScheduler::FreeEnded(); // first, as their locals may still point into their owners
    s_Destroyed.clear();
}

} // namespace Velmora
