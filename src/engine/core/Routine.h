#pragma once

#include <coroutine>
#include <exception>
#include <memory>

namespace Velmora {

class Routine;

// Something that a routine can co_await. It lives in the routine's own frame while the routine waits on it.
class Wait {
public:
    // Asked once at each step of the waiting routine.
    virtual bool keepWaiting() = 0;
    virtual bool isEndOfFrame() const { return false; }

    bool await_ready() { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine)
    {
        routine.promise().wait = this;
    }
    void await_resume() {}

protected:
    ~Wait() = default;
};

// Work that is spread over frames. Nothing runs until it is started (Component::StartRoutine), awaited by another
// routine, or stepped by hand. Take parameters by value, and never make a capturing lambda a routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // While it is suspended, a routine waits either on a Wait or on a nested routine.
        Wait* wait = nullptr;
        Routine* nested = nullptr;
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // If the present wait is over, runs on to the next. False once the routine has ended.
    bool Step();
    bool isDone() const { return !m_Handle || m_Handle.done(); }

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<promise_type> outer) { outer.promise().nested = this; }
    void await_resume() const;

private:
    friend class RoutineScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : m_Handle(handle) {}

    void Advance(const bool& stopped);
    const Wait* currentWait() const;

    Handle m_Handle;
};

struct RunningRoutine;

// A routine that was started on a component. It can be stopped, or awaited from another routine.
class RoutineHandle final : public Wait {
public:
    RoutineHandle() = default;

    bool isRunning() const;
    // From inside the routine itself, it takes effect at the next co_await.
    void Stop();

    bool await_ready() { return !isRunning(); }
    bool keepWaiting() override { return isRunning(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : m_Routine(std::move(routine)) {}

    std::weak_ptr<RunningRoutine> m_Routine;
};

// Steps every started routine once a frame, in the order in which they were started.
class RoutineScheduler {
public:
    // Starting takes two calls, so that the owner holds the handle before the routine can ask it to stop.
    static RoutineHandle Add(Routine routine);
    static void Begin(const RoutineHandle& handle);

    static void RunFrame();
    static void RunEndOfFrame();
    static void FreeEnded();

private:
    static void Step(RunningRoutine& running);
    static bool WaitsForEndOfFrame(const RunningRoutine& running);
};

struct NextFrame final : Wait {
    bool keepWaiting() override { return false; }
};

// Resumes in this frame, after it has been drawn.
struct EndOfFrame final : Wait {
    bool keepWaiting() override { return false; }
    bool isEndOfFrame() const override { return true; }
};

// Game time, unless unscaled is set. Always waits at least one frame.
class Seconds : public Wait {
public:
    explicit Seconds(float duration, bool unscaled = false);
    bool keepWaiting() override;

private:
    double m_End;
    bool m_Unscaled;
};

struct RealSeconds final : Seconds {
    explicit RealSeconds(float duration) : Seconds(duration, true) {}
};

// Tests the condition at once, then once a frame: co_await Until([this] { return m_Loaded; });
template <class Condition>
class Until final : public Wait {
public:
    explicit Until(Condition condition) : m_Condition(std::move(condition)) {}

    bool await_ready() { return !keepWaiting(); }
    bool keepWaiting() override { return !m_Condition(); }

private:
    Condition m_Condition;
};

} // namespace Velmora
