/*
 * Runs work on two threads and hands it back on the thread that calls DeliverResults. Run queues
 * the work with Workers and keeps its future, with the handler, in s_Jobs. That queue has no lock,
 * so the functions of the interface must be called from one thread.
 */
#include "engine/core/Jobs.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace Velmora::Jobs {
namespace {

constexpr size_t WORKER_COUNT = 2;

class Workers {
public:
    Workers()
    {
        for (std::jthread& thread : m_Threads)
            thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
    }

    std::future<void> Submit(std::function<void()> work)
    {
        const std::lock_guard lock(m_Mutex);
        // The woken worker cannot look at the queue before the lock is released, so it finds the
        // task that is pushed next.
        m_Wake.notify_one();
        return m_Queue.emplace_back(std::move(work)).get_future();
    }

private:
    void Serve(const std::stop_token& stop)
    {
        std::unique_lock lock(m_Mutex);
        // On a stop, wait still returns true while work is queued; the second test leaves that
        // work undone.
        while (m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); }) && !stop.stop_requested()) {
            std::packaged_task<void()> task = std::move(m_Queue.front());
            m_Queue.pop_front();
            lock.unlock();
            // What the work throws is kept in its future, and so does not end the thread.
            task();
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<std::packaged_task<void()>> m_Queue;
    std::array<std::jthread, WORKER_COUNT> m_Threads; // last, so that they are joined first
};

struct Job {
    std::future<void> work;
    Action onDone;

    bool isFinished() const { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

std::deque<Job> s_Jobs;
std::optional<Workers> s_Workers;

} // namespace

void Run(std::function<void()> work, Action onDone)
{
    if (!s_Workers)
        s_Workers.emplace();
    s_Jobs.push_back({s_Workers->Submit(std::move(work)), std::move(onDone)});
}

void WaitForWorkers()
{
    for (const Job& job : s_Jobs)
        job.work.wait();
}

void DeliverResults()
{
    // Jobs that a handler starts wait for the next frame, however quick they are, so that runs repeat exactly.
    for (size_t left = s_Jobs.size(); left > 0 && !s_Jobs.empty() && s_Jobs.front().isFinished(); --left) {
        // Taken out before its handler runs, as that may call Run or Shutdown and change s_Jobs. A
        // finished job behind an unfinished one stays queued, which keeps the order.
        Job job = std::move(s_Jobs.front());
        s_Jobs.pop_front();
        Log::Guard([&] { job.work.get(); });
        job.onDone();
    }
}

void Shutdown()
{
    // Blocks until the work under way is done, since the threads are joined.
    s_Workers.reset();
    s_Jobs.clear();
}

} // namespace Velmora::Jobs
