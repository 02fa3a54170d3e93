#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Velmora {

// Calls the components' per-frame and application hooks. Only the engine's frame uses it.
class ComponentLoop {
public:
    // Whatever has not had its OnStart gets it first.
    static void Run(Phase phase);

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    static void Enlist(Component& component);
    static void FreeLater(std::unique_ptr<Object> object);
    static void FreeDestroyed();

private:
    static void RunStarts();
    static void RunList(Phase phase, Component::Hook hook);

    template <class Notify>
    static void Broadcast(Notify notify);
};

} // namespace Velmora
