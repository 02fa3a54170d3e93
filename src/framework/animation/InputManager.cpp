/*
 * Applies the last requested input state after the update, and only when it differs from the
 * present one, so switching off and on within one frame touches nothing.
 */
#include "framework/animation/InputManager.h"

#include "engine/ui/EventSystem.h"

#include <utility>

namespace Velmora {

bool InputManager::IsInputEnabled()
{
    const Ref<EventSystem> events = EventSystem::current();
    return events && events->inputEnabled();
}

void InputManager::OnAfterUpdate()
{
    if (m_RequestedState == m_InputState)
        return;
    m_InputState = m_RequestedState;
    if (m_InputState)
        return SwitchOn();

    // Remembered so that SwitchOn re-enables this same event system, even if another has become
    // current.
    m_InputModule = EventSystem::current();
    if (m_InputModule)
        m_InputModule->setInputEnabled(false);
}

void InputManager::SwitchOn()
{
    if (m_InputModule)
        std::exchange(m_InputModule, nullptr)->setInputEnabled(true);
}

} // namespace Velmora
