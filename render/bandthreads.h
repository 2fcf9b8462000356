#pragma once
// Work cut into bands (of an image's rows, say) run on several threads
// beside the caller: start hands the bands out and returns at once, so
// that the caller can go on (keeping the next piece of work, say) while
// they run; finish waits for them. Each band runs once, on whichever
// thread takes it first; where no thread can be started the bands run on
// the caller's thread. A band that throws (std::bad_alloc where memory
// runs out) ends the job: no band begins after it, and the exception comes
// out on the caller's thread, never out of a thread of the job. One job at
// a time; called from one thread.

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <thread>

class BandThreads {
public:
    BandThreads() = default;
    // Waits for the job still running.
    ~BandThreads();
    BandThreads(const BandThreads &) = delete;
    BandThreads &operator=(const BandThreads &) = delete;

    // Runs band(0) .. band(count - 1) on the usable processors, led by a
    // thread of its own; returns at once. The job before must be finished.
    // Where the memory to start the job cannot be had, std::bad_alloc comes
    // out and no job runs.
    void start(std::size_t count, std::function<void(std::size_t band)> band);
    // Whether a job was started and not finished.
    bool running() const { return m_running; }
    // Waits up to `slice` for the job; true when every band has run (the
    // job is then finished, and running() false). When a band threw, the job
    // is finished and its exception comes out here.
    bool waitFor(std::chrono::milliseconds slice);

    // Threads started by every BandThreads of the process so far.
    static std::size_t threadsStarted();

private:
    std::function<void(std::size_t)> m_band;
    std::size_t m_count = 0;
    std::thread m_lead;
    std::promise<void> m_done;
    std::future<void> m_finished;
    std::exception_ptr m_failure;
    bool m_running = false;

    void runAll() noexcept;
    void finish();
};
