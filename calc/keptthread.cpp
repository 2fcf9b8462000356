/*
 * Runs jobs one after another on a single detached thread; hand fills a one-job slot under m_mutex
 * and serve empties it.
 */
#include "calc/keptthread.h"

#include "platform/heappolicy.h"

#include <new>
#include <system_error>
#include <thread>

KeptThread::KeptThread()
{
    try {
        // serve never returns and keeps using this, so the object must outlive the thread.
        std::thread(&KeptThread::serve, this).detach();
    } catch (const std::system_error &) {
        m_broken = true;  // its jobs start beside (startBeside)
    } catch (const std::bad_alloc &) {
        m_broken = true;
    }
}

bool KeptThread::hand(std::function<void()> &run)
{
    const std::lock_guard lock(m_mutex);
    if (m_broken || m_waiting)
        return false;
    m_job = std::move(run);
    m_waiting = true;
    m_wake.notify_one();
    return true;
}

void KeptThread::serve()
{
    platform::adviseHugePagesForThreadHeap(keptThreadHeapRoom);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_waiting; });
        std::function<void()> job;
        job.swap(m_job);
        // Freed before the job runs, so one more can wait meanwhile.
        m_waiting = false;
        lock.unlock();
        job();
        // Destroys the job's captures while the mutex is not held.
        job = nullptr;
        lock.lock();
    }
}
