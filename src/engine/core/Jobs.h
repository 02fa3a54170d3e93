#pragma once

#include "engine/core/Callback.h"

#include <functional>
#include <optional>

// Reading and decoding away from the main thread. Work must not touch scene objects, components or Refs.
namespace Velmora::Jobs {

// Runs work on a worker, then onDone on the main thread at the start of a frame. Jobs are handed over in the order
// in which they were started. What work throws is logged, and onDone is called all the same.
void Run(std::function<void()> work, Action onDone);

// The same for work with a result; if the work throws, onDone gets none.
template <class Value>
void Run(std::function<Value()> work, Callback<std::optional<Value>> onDone)
{
    auto value = std::make_shared<std::optional<Value>>();
    Run([value, work = std::move(work)] { value->emplace(work()); }, [value, onDone] { onDone(std::move(*value)); });
}

// Calls onDone at the start of a later frame, in its turn among the jobs.
inline void Later(Action onDone)
{
    Run([] {}, std::move(onDone));
}

// Blocks until the workers have nothing left to do. A virtual clock stands still in this way.
void WaitForWorkers();
void DeliverResults();

// Drops what has not been delivered, and ends the workers.
void Shutdown();

} // namespace Velmora::Jobs
