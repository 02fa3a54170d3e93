/*
 * Runs coroutines in steps, each going on until the coroutine waits or ends. The scheduler owns
 * the running entries, and handles refer to them weakly: Add stores one, Begin takes its first
 * step, and RunFrame and RunEndOfFrame take the later ones. Stopping only sets a flag, and the
 * coroutine stays in memory until FreeEnded drops its entry. What a coroutine throws is rethrown
 * by await_resume, and the scheduler logs it and stops that routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <utility>
#include <vector>

namespace Velmora {

Routine::Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // The old coroutine passes to other, whose destructor destroys it.
    std::swap(m_Handle, other.m_Handle);
    return *this;
}

Routine::~Routine()
{
    if (m_Handle)
        m_Handle.destroy();
}

bool Routine::Step()
{
    Advance(false);
    await_resume();
    return !isDone();
}

void Routine::await_resume() const
{
    // Cleared as it is taken, so the exception is thrown only once.
    if (m_Handle && m_Handle.promise().exception)
        std::rethrow_exception(std::exchange(m_Handle.promise().exception, nullptr));
}

// stopped is a reference because the coroutine may stop itself while it runs, and the loop must
// see that.
void Routine::Advance(const bool& stopped)
{
    if (isDone())
        return;
    promise_type& promise = m_Handle.promise();
    if (promise.wait && promise.wait->keepWaiting())
        return;
    promise.wait = nullptr;

    // A nested routine goes first. While it is unfinished the outer one stays suspended, and once
    // it is done the outer one resumes in the same call, without losing a frame.
    while (!promise.wait && !isDone()) {
        if (promise.nested) {
            promise.nested->Advance(stopped);
            if (!promise.nested->isDone())
                return;
            promise.nested = nullptr;
        }
        if (stopped)
            return;
        m_Handle.resume();
    }
}

const Wait* Routine::currentWait() const
{
    if (isDone())
        return nullptr;
    const promise_type& promise = m_Handle.promise();
    // The innermost routine holds the wait that counts, so this descends to it.
    return promise.nested ? promise.nested->currentWait() : promise.wait;
}

struct RunningRoutine {
    Routine routine;
    // Keeps RunFrame from stepping a routine again in the frame in which it began.
    uint64_t lastFrame = 0;
    bool stopped = false;

    bool isOver() const { return stopped || routine.isDone(); }
};

namespace {

std::vector<std::shared_ptr<RunningRoutine>> s_Routines;

} // namespace

bool RoutineHandle::isRunning() const
{
    const auto running = m_Routine.lock();
    return running && !running->isOver();
}

void RoutineHandle::Stop()
{
    if (const auto running = m_Routine.lock())
        running->stopped = true;
}

RoutineHandle RoutineScheduler::Add(Routine routine)
{
    s_Routines.push_back(std::make_shared<RunningRoutine>(std::move(routine)));
    return RoutineHandle(s_Routines.back());
}

void RoutineScheduler::Begin(const RoutineHandle& handle)
{
    // The entry must still exist, so this has to come before FreeEnded can remove it.
    Step(*handle.m_Routine.lock());
}

void RoutineScheduler::Step(RunningRoutine& running)
{
    running.lastFrame = Time::frameCount();
    try {
        running.routine.Advance(running.stopped);
        running.routine.await_resume();
    } catch (const std::exception& exception) {
        running.stopped = true;
        Log::Write(Log::Level::Error, exception.what());
    }
}

void RoutineScheduler::RunFrame()
{
    // A step may add routines. Indexing survives the vector's growth, and the count taken
    // beforehand leaves newcomers for a later pass. FreeEnded must not run inside this loop, as it
    // would shift the entries.
    for (size_t i = 0, count = s_Routines.size(); i < count; ++i) {
        RunningRoutine& running = *s_Routines[i];
        if (!running.isOver() && running.lastFrame != Time::frameCount() && !WaitsForEndOfFrame(running))
            Step(running);
    }
}

void RoutineScheduler::RunEndOfFrame()
{
    for (size_t i = 0, count = s_Routines.size(); i < count; ++i) {
        RunningRoutine& running = *s_Routines[i];
        // lastFrame is not checked, so a routine that reached its end-of-frame wait in RunFrame
        // can go on in the same frame.
        if (!running.isOver() && WaitsForEndOfFrame(running))
            Step(running);
    }
}

bool RoutineScheduler::WaitsForEndOfFrame(const RunningRoutine& running)
{
    const Wait* wait = running.routine.currentWait();
    return wait && wait->isEndOfFrame();
}

void RoutineScheduler::FreeEnded()
{
    std::erase_if(s_Routines, [](const auto& running) { return running->isOver(); });
}

// The end is fixed on construction, and keepWaiting must read the same clock, scaled or not.
Seconds::Seconds(float duration, bool unscaled) : m_End(Time::time(unscaled) + duration), m_Unscaled(unscaled) {}

bool Seconds::keepWaiting()
{
    // Thirty frames of 1/60 s are half a second, however they were rounded.
    constexpr double TOLERANCE = 1e-5;
    return Time::time(m_Unscaled) + TOLERANCE < m_End;
}

} // namespace Velmora
