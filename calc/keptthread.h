#pragma once
// A thread kept for the life of the process that runs one job at a time
// beside its caller. Starting a thread for every job costs a tenth of a
// millisecond or more on a busy machine, and a new thread finds its heap
// cold: its first big allocations wait on fresh pages. So the thread keeps
// its heap, and lays out room in it as it starts, backed with huge pages
// (platform/heappolicy.h), so that even its first job waits on few. A job
// handed over while another runs waits for it (so that a caller whose last
// job has just ended, but whose thread has not yet turned back, still
// finds it); a caller that finds a job waiting already (other threads'
// jobs) or no thread runs its job some other way (startBeside). The
// thread waits idle between jobs.

#include "platform/besidejob.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

// The room laid out in each kept thread's heap as it starts: what a buffer
// half of a million vertices takes (address space only until used).
inline constexpr std::size_t keptThreadHeapRoom = std::size_t(128) * 1024 * 1024;

class KeptThread {
public:
    // Starts the thread; never destroyed (its thread may still wait when
    // the process ends), so make it once: new KeptThread.
    KeptThread();
    KeptThread(const KeptThread &) = delete;
    KeptThread &operator=(const KeptThread &) = delete;

    // Hands the job to the kept thread; its result (or what it threw) comes
    // out of the future. Invalid, with the job not run, when a job waits
    // already, the thread could not start or there is no memory to hand it
    // over.
    template <class Job>
    std::future<std::invoke_result_t<Job &>> post(Job job)
    {
        using Result = std::invoke_result_t<Job &>;
        try {
            auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
            std::future<Result> result = task->get_future();
            std::function<void()> run = [task] { (*task)(); };
            if (hand(run))
                return result;
        } catch (const std::bad_alloc &) {
        }
        return {};
    }

private:
    ~KeptThread() = default;
    // Takes run from the caller; false when it cannot.
    bool hand(std::function<void()> &run);
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_job;
    bool m_waiting = false;  // m_job holds a job not yet taken
    bool m_broken = false;
};

// job on the kept thread, or where that cannot take it on a thread of its
// own; invalid where neither can be had (platform::startBeside).
template <class Job>
std::future<std::invoke_result_t<Job &>> startBeside(KeptThread &kept, Job job)
{
    auto onKept = kept.post(job);
    if (onKept.valid())
        return onKept;
    return platform::startBeside(std::move(job));
}
