#include "render/bandthreads.h"

#include "engine/parallelpieces.h"
#include "platform/usablecpus.h"

#include <atomic>
#include <system_error>
#include <utility>
#include <vector>

BandThreads::~BandThreads()
{
    if (m_running) {
        m_finished.wait();
        finish();
    }
}

void BandThreads::runAll() const
{
    // Each band runs once, by whichever thread takes it first.
    std::vector<std::atomic<bool>> taken(m_count);
    const auto once = [&](std::size_t band) {
        if (!taken[band].exchange(true))
            m_band(band);
    };
    try {
        spreadOverThreads(m_count, platform::usableCpus(), once);
    } catch (...) {
        // No thread could be started: the bands left run here.
    }
    for (std::size_t band = 0; band < m_count; ++band)
        once(band);
}

void BandThreads::start(std::size_t count, std::function<void(std::size_t band)> band)
{
    m_band = std::move(band);
    m_count = count;
    m_done = std::promise<void>();
    m_finished = m_done.get_future();
    m_running = true;
    try {
        m_lead = std::thread([this] {
            runAll();
            m_done.set_value();
        });
    } catch (const std::system_error &) {
        // No thread to lead it: run here.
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
    return true;
}

void BandThreads::finish()
{
    if (m_lead.joinable())
        m_lead.join();
    m_band = nullptr;
    m_running = false;
}
