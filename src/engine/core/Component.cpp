/*
 * Moves a component through its life: created once, switched between running and not, destroyed
 * once. setEnabled and RunDestroy change a flag and leave it to RefreshRunning to compare the
 * flags with m_Running and call OnEnable or OnDisable on a change. Hooks go through Call, which
 * logs a std::exception instead of passing it on.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace Velmora {

Transform& Component::transform() const
{
    return m_Object->transform();
}

const std::string& Component::name() const
{
    return m_Object->name();
}

void Component::setEnabled(bool enabled)
{
    m_Enabled = enabled;
    RefreshRunning();
}

bool Component::isActiveAndEnabled() const
{
    return m_Enabled && !m_Destroyed && m_Object->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (m_Destroyed || !m_Object->activeInHierarchy()) {
        Log::Warning("{} cannot start a routine: \"{}\" is not active", TypeName(typeid(*this)), name());
        return {};
    }
    std::erase_if(m_Routines, [](const RoutineHandle& handle) { return !handle.isRunning(); });
    // Stored before it begins, so that a StopAllRoutines from its first step reaches it too. The
    // handle is copied, as that step may change m_Routines.
    const RoutineHandle handle = m_Routines.emplace_back(RoutineScheduler::Add(std::move(routine)));
    RoutineScheduler::Begin(handle);
    return handle;
}

void Component::StopAllRoutines()
{
    for (RoutineHandle& handle : m_Routines)
        handle.Stop();
    m_Routines.clear();
}

void Component::Destroy()
{
    if (m_Destroyed)
        return;
    RunDestroy();
    Retire();

    auto& siblings = m_Object->m_Components;
    // Looked up only after the hooks, which may have added or removed siblings.
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    ComponentLoop::FreeLater(std::move(*place));
    siblings.erase(place);
}

void Component::Call(Hook hook)
{
    try {
        (this->*hook)();
    } catch (const std::exception& exception) {
        Log::Error("{} on \"{}\": {}", TypeName(typeid(*this)), name(), exception.what());
    }
}

void Component::RunCreate()
{
    if (m_Created || m_Destroyed || !m_Object->activeInHierarchy())
        return;
    // Set before the hook, so that OnCreate is not repeated if it throws or leads back here.
    m_Created = true;
    Call(&Component::OnCreate);
}

void Component::RunDestroy()
{
    if (m_Destroyed)
        return;
    // Set first: isActiveAndEnabled is now false, so RefreshRunning calls OnDisable on a running
    // component before its OnDestroy.
    m_Destroyed = true;
    StopAllRoutines();
    RefreshRunning();
    if (m_Created)
        Call(&Component::OnDestroy);
}

void Component::RefreshRunning()
{
    const bool running = m_Created && isActiveAndEnabled();
    if (running == m_Running)
        return;
    // Set before the hook, which may call setEnabled itself: disabling within OnEnable comes back
    // here, finds a change, and calls OnDisable.
    m_Running = running;
    if (running)
        ComponentLoop::Enlist(*this);
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

} // namespace Velmora
