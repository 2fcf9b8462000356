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
// jobs) or no thread runs its job some other way. The thread waits idle
// between jobs.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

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

    // Hands the job to the kept thread (taking it from `job`); false, with
    // `job` left as it was, when a job waits already or the thread could
    // not start.
    bool post(std::function<void()> &job);

private:
    ~KeptThread() = default;
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_job;
    bool m_waiting = false;  // m_job holds a job not yet taken
    bool m_broken = false;
};
