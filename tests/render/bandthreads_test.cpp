// The band threads: every band of a job runs once, whatever the number of
// bands; the caller goes on while they run and finds the job finished only
// when every band has run; a job may follow another.

#include "render/bandthreads.h"
#include "support/guilayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace {

class BandThreadsTest : public qeltest::GuiLayerTest {};

// Waits for the job, as long as it takes.
void waitForBands(BandThreads &threads)
{
    while (!threads.waitFor(std::chrono::milliseconds(5))) {
    }
}

TEST_F(BandThreadsTest, EveryBandRunsOnce)
{
    for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000)}) {
        SCOPED_TRACE(count);
        BandThreads threads;
        auto runs = std::make_unique<std::atomic<int>[]>(count + 1);
        threads.start(count, [&runs](std::size_t band) { runs[band].fetch_add(1); });
        waitForBands(threads);
        EXPECT_FALSE(threads.running());
        for (std::size_t band = 0; band < count; ++band)
            EXPECT_EQ(runs[band].load(), 1) << "band " << band;
    }
}

TEST_F(BandThreadsTest, TheCallerGoesOnWhileTheBandsRun)
{
    BandThreads threads;
    std::atomic<bool> release{false};
    std::atomic<int> done{0};
    // The first band waits until the caller lets it go: the job cannot end
    // before that, and start must have returned for the caller to do it.
    threads.start(4, [&](std::size_t band) {
        if (band == 0)
            while (!release.load())
                std::this_thread::yield();
        done.fetch_add(1);
    });
    EXPECT_TRUE(threads.running());
    EXPECT_FALSE(threads.waitFor(std::chrono::milliseconds(0)));
    release = true;
    waitForBands(threads);
    EXPECT_EQ(done.load(), 4);

    // A second job on the same threads.
    std::vector<int> second(8, 0);
    threads.start(second.size(), [&second](std::size_t band) { second[band] = int(band) + 1; });
    waitForBands(threads);
    for (std::size_t band = 0; band < second.size(); ++band)
        EXPECT_EQ(second[band], int(band) + 1);
}

}  // namespace
