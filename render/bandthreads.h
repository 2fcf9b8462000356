#pragma once
// Work cut into bands (of an image's rows, say) run on threads beside the
// caller: start hands the bands out and returns at once, so that the
// caller can go on (keeping the next piece of work, say) while they run;
// waitFor waits for them. Each band runs once, on whichever thread takes
// it first.
//
// The threads are started with the first job, one per usable processor,
// and kept until the BandThreads ends: a job only wakes them, so that a
// drawing that hands over thousands of jobs starts no thread for any but
// the first. Where no thread can be started the bands run on the caller's
// thread, inside start. A band that throws (std::bad_alloc where memory
// runs out) ends the job: no band begins after it, and the exception comes
// out on the caller's thread, never out of a thread of the job. One job at
// a time; called from one thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BandThreads {
public:
    BandThreads() = default;
    // Waits for the job still running, then ends the threads.
    ~BandThreads();
    BandThreads(const BandThreads &) = delete;
    BandThreads &operator=(const BandThreads &) = delete;

    // Runs band(0) .. band(count - 1) on the kept threads (started here
    // the first time); returns at once. The job before must be finished.
    void start(std::size_t count, std::function<void(std::size_t band)> band);
    // Whether a job was started and not finished.
    bool running() const { return m_running; }
    // Gives the job up: no band begins after it, and the job is finished
    // once the bands begun have run (waitFor then returns true). Nothing
    // without a job.
    void stop();
    // Waits up to `slice` for the job; true when every band has run (the
    // job is then finished, and running() false). When a band threw, the job
    // is finished and its exception comes out here.
    bool waitFor(std::chrono::milliseconds slice);

    // Threads started by every BandThreads of the process so far.
    static std::size_t threadsStarted();

private:
    void startThreads();
    void serve();
    // Takes bands of the current job until none is left (or one failed).
    void runBands() noexcept;

    std::vector<std::thread> m_threads;
    bool m_threadsTried = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Under m_mutex: the job's number (a new job wakes the threads), its
    // bands, how many threads are taking its bands, whether it is over,
    // its first failure, and whether the threads are to end.
    std::uint64_t m_job = 0;
    std::size_t m_count = 0;
    unsigned m_active = 0;
    bool m_finished = true;
    std::exception_ptr m_failure;
    bool m_stop = false;
    // The next band to take (bands are taken without the lock).
    std::atomic<std::size_t> m_next{0};
    std::function<void(std::size_t)> m_band;
    bool m_running = false;
};
