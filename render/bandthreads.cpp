#include "render/bandthreads.h"

#include "engine/parallelpieces.h"
#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace {

std::atomic<std::size_t> startedThreads{0};

}  // namespace

std::size_t BandThreads::threadsStarted() { return startedThreads.load(); }

BandThreads::~BandThreads()
{
    if (m_running) {
        m_finished.wait();
        finish();
    }
}

void BandThreads::runAll() noexcept
{
    try {
        // Each band runs once, by whichever thread takes it first.
        const auto taken = std::make_unique<std::atomic<bool>[]>(m_count);
        const auto once = [&](std::size_t band) {
            if (!taken[band].exchange(true))
                m_band(band);
        };
        // Where no thread could be started, the calling one runs them all;
        // a band that throws ends the work and comes out here.
        const unsigned cpus = platform::usableCpus();
        if (m_count > 1 && cpus > 1)
            startedThreads.fetch_add(std::min<std::size_t>(m_count, cpus) - 1);
        spreadOverThreads(m_count, cpus, once);
        for (std::size_t band = 0; band < m_count; ++band)
            once(band);
    } catch (...) {
        m_failure = std::current_exception();
    }
}

void BandThreads::start(std::size_t count, std::function<void(std::size_t band)> band)
{
    // What can fail for want of memory comes before the job counts as
    // running.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    m_done = std::move(done);
    m_finished = std::move(finished);
    m_band = std::move(band);
    m_count = count;
    m_failure = nullptr;
    m_running = true;
    try {
        m_lead = std::thread([this] {
            runAll();
            m_done.set_value();
        });
        startedThreads.fetch_add(1);
    } catch (...) {
        // No thread to lead it (none left, or no memory for it): run here.
        runAll();
        m_done.set_value();
    }
}

bool BandThreads::waitFor(std::chrono::milliseconds slice)
{
    if (!m_running)
        return true;
    if (m_finished.wait_for(slice) != std::future_status::ready)
        return false;
    finish();
    if (std::exception_ptr failure = std::exchange(m_failure, nullptr))
        std::rethrow_exception(failure);
    return true;
}

void BandThreads::finish()
{
    if (m_lead.joinable())
        m_lead.join();
    m_band = nullptr;
    m_running = false;
}
