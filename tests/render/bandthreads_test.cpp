// The band threads: every band of a job runs once, whatever the number of
// bands; the caller goes on while they run and finds the job finished only
// when every band has run; a job may follow another, on the threads of the
// first; a band that fails ends the job, and its exception comes out on
// the caller; a job given up begins no band after the stop.

#include "platform/usablecpus.h"
#include "render/bandthreads.h"
#include "support/guilayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <new>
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

// A thousand jobs start the threads of the first and no more.
TEST_F(BandThreadsTest, JobsAfterTheFirstStartNoThread)
{
    BandThreads threads;
    const std::size_t before = BandThreads::threadsStarted();
    std::atomic<long> sum{0};
    constexpr int jobs = 1000;
    std::size_t afterFirst = 0;
    for (int job = 0; job < jobs; ++job) {
        threads.start(8, [&sum](std::size_t band) { sum.fetch_add(long(band)); });
        waitForBands(threads);
        if (job == 0)
            afterFirst = BandThreads::threadsStarted();
    }
    EXPECT_EQ(sum.load(), long(jobs) * 28);
    EXPECT_LE(afterFirst - before, std::size_t(platform::usableCpus()));
    EXPECT_EQ(BandThreads::threadsStarted(), afterFirst) << "threads started after the first job";
}

TEST_F(BandThreadsTest, ABandThatFailsEndsTheJobAndItsExceptionComesOutOnTheCaller)
{
    const struct {
        std::size_t count, failing;
    } cases[] = {{1, 0}, {3, 2}, {1000, 0}, {1000, 517}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.failing << " of " << c.count);
        BandThreads threads;
        std::atomic<int> done{0};
        threads.start(c.count, [&](std::size_t band) {
            if (band == c.failing)
                throw std::bad_alloc();
            done.fetch_add(1);
        });
        bool failed = false;
        try {
            waitForBands(threads);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        EXPECT_TRUE(failed);
        EXPECT_FALSE(threads.running());

        // The next job runs whole.
        std::atomic<int> next{0};
        threads.start(c.count, [&next](std::size_t) { next.fetch_add(1); });
        waitForBands(threads);
        EXPECT_EQ(next.load(), int(c.count));
    }
}

// A job given up while its first bands run: no band begins after the stop,
// the job is finished once those begun have run, and the threads take the
// next job whole. A stop before any thread took a band finishes the job
// at once.
TEST_F(BandThreadsTest, AStoppedJobBeginsNoBandAfterTheStop)
{
    BandThreads threads;
    constexpr std::size_t count = 1000;
    std::atomic<bool> release{false};
    std::atomic<int> begun{0};
    threads.start(count, [&](std::size_t) {
        begun.fetch_add(1);
        // Each band waits until the caller has stopped the job (five
        // seconds at most, so that a fault cannot hang the test).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (begun.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_GT(begun.load(), 0);
    threads.stop();
    const int begunAtStop = begun.load();
    release = true;
    const auto waitLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool finished = false;
    while (!finished && std::chrono::steady_clock::now() < waitLimit)
        finished = threads.waitFor(std::chrono::milliseconds(5));
    ASSERT_TRUE(finished);
    EXPECT_FALSE(threads.running());
    EXPECT_EQ(begun.load(), begunAtStop) << "a band began after the stop";
    EXPECT_LE(begunAtStop, int(std::max(1u, platform::usableCpus()))) << "one band a thread at most was begun";

    std::atomic<int> next{0};
    threads.start(count, [&next](std::size_t) { next.fetch_add(1); });
    waitForBands(threads);
    EXPECT_EQ(next.load(), int(count));

    // Stopped at once: the job is over, and after the stop no thread takes
    // another band (one it took just before may still begin). The threads
    // may have taken bands before the stop came: on a loaded machine the
    // caller can lose its processor between start and stop.
    std::atomic<int> late{0};
    threads.start(count, [&late](std::size_t) {
        late.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    threads.stop();
    const int lateAtStop = late.load();
    const auto lateLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    finished = false;
    while (!finished && std::chrono::steady_clock::now() < lateLimit)
        finished = threads.waitFor(std::chrono::milliseconds(5));
    EXPECT_TRUE(finished);
    EXPECT_LE(late.load(), lateAtStop + int(std::max(1u, platform::usableCpus())));
    EXPECT_LT(late.load(), int(count)) << "the stop ended the job before its bands";
}

}  // namespace
