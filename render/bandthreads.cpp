#include "render/bandthreads.h"

#include "platform/usablecpus.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace {

std::atomic<std::size_t> startedThreads{0};

}  // namespace

std::size_t BandThreads::threadsStarted() { return startedThreads.load(); }

BandThreads::~BandThreads()
{
    if (m_running) {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_finished; });
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void BandThreads::startThreads()
{
    m_threadsTried = true;
    const unsigned wanted = std::max(1u, platform::usableCpus());
    try {
        m_threads.reserve(wanted);
    } catch (const std::bad_alloc &) {
        return;  // no room to keep them: the caller runs the bands
    }
    for (unsigned t = 0; t < wanted; ++t) {
        try {
            m_threads.emplace_back([this] { serve(); });
        } catch (const std::system_error &) {
            break;  // those started share the work
        } catch (const std::bad_alloc &) {
            break;
        }
        startedThreads.fetch_add(1);
    }
}

void BandThreads::serve()
{
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || m_job != seen; });
        if (m_stop)
            return;
        seen = m_job;
        // A thread that wakes after every band of the job was taken leaves
        // it to those that took them.
        if (m_finished || m_next.load() >= m_count)
            continue;
        ++m_active;
        lock.unlock();
        runBands();
        lock.lock();
        if (--m_active == 0 && m_next.load() >= m_count) {
            m_finished = true;
            m_done.notify_all();
        }
    }
}

void BandThreads::runBands() noexcept
{
    try {
        for (std::size_t band = m_next.fetch_add(1); band < m_count; band = m_next.fetch_add(1))
            m_band(band);
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        if (!m_failure)
            m_failure = std::current_exception();
        m_next.store(m_count);  // no band begins after it
    }
}

void BandThreads::start(std::size_t count, std::function<void(std::size_t band)> band)
{
    if (!m_threadsTried)
        startThreads();
    m_running = true;
    if (m_threads.empty() || count == 0) {
        // No thread to run them (none could be started): they run here.
        m_band = std::move(band);
        m_count = count;
        m_next.store(0);
        m_failure = nullptr;
        runBands();
        m_finished = true;
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_band = std::move(band);
        m_count = count;
        m_next.store(0);
        m_failure = nullptr;
        m_finished = false;
        ++m_job;
    }
    m_wake.notify_all();
}

void BandThreads::stop()
{
    if (!m_running)
        return;
    const std::lock_guard lock(m_mutex);
    m_next.store(m_count);
    // No thread took a band of it yet: none will, and none is left to
    // finish it.
    if (m_active == 0 && !m_finished) {
        m_finished = true;
        m_done.notify_all();
    }
}

bool BandThreads::waitFor(std::chrono::milliseconds slice)
{
    if (!m_running)
        return true;
    std::exception_ptr failure;
    {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, slice, [this] { return m_finished; }))
            return false;
        failure = std::exchange(m_failure, nullptr);
        m_band = nullptr;
    }
    m_running = false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}
