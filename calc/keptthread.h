#pragma once
// A thread kept for the life of the process that runs one job at a time
// beside its caller. Starting a thread for every job costs a tenth of a
// millisecond or more on a busy machine, and a new thread finds its heap
// cold: its first big allocations wait on fresh pages. A caller that finds
// the kept thread busy (another thread's job) or missing runs the job some
// other way. The thread waits idle between jobs.

#include <condition_variable>
#include <functional>
#include <mutex>

class KeptThread {
public:
    // Starts the thread; never destroyed (its thread may still wait when
    // the process ends), so make it once: new KeptThread.
    KeptThread();
    KeptThread(const KeptThread &) = delete;
    KeptThread &operator=(const KeptThread &) = delete;

    // Hands the job to the kept thread (taking it from `job`); false, with
    // `job` left as it was, when the thread is busy or could not start.
    bool post(std::function<void()> &job);

private:
    ~KeptThread() = default;
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_job;
    bool m_busy = false;
    bool m_broken = false;
};
