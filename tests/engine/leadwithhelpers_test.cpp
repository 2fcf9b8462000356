// Work that comes in order, led by the calling thread beside helpers
// (leadWithHelpers): the lead runs once, on the calling thread; every
// helper on a thread of its own, each call with an index of its own; the
// lead takes the helpers' results in order; and what either throws comes
// out of the call once every thread has returned. The throwing cases run
// in a child process, so that an exception that escaped a thread
// (std::terminate) fails the case instead of ending the test program.

#include "engine/parallelpieces.h"

#include "support/childprocess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

// The lead hands out numbers 0 .. count-1; whoever takes one (a helper,
// or the lead while it would wait) squares it; the lead adds the squares
// up in order and stops the helpers.
struct SquaresInOrder {
    explicit SquaresInOrder(std::uint64_t count) : squares(count), done(count, false) {}

    void square(std::uint64_t k)
    {
        squares[k] = k * k;
        const std::lock_guard lock(mutex);
        done[k] = true;
        finished.notify_all();
    }

    // Takes the next number handed out, unless told to stop.
    bool take(std::uint64_t &k)
    {
        std::unique_lock lock(mutex);
        work.wait(lock, [&] { return stop || !queue.empty(); });
        if (stop)
            return false;
        k = queue.front();
        queue.pop_front();
        return true;
    }

    std::vector<std::uint64_t> squares;
    std::vector<bool> done;
    std::deque<std::uint64_t> queue;
    bool stop = false;
    std::mutex mutex;
    std::condition_variable work, finished;
};

TEST(LeadWithHelpers, TheLeadTakesTheHelpersResultsInOrderOnTheCallingThread)
{
    constexpr std::uint64_t count = 5000;
    // The sum of k * k for k below count, written out.
    constexpr std::uint64_t expected = (count - 1) * count * (2 * count - 1) / 6;
    for (const unsigned threads : {1u, 2u, 4u, 8u}) {
        SCOPED_TRACE(threads);
        SquaresInOrder work(count);
        const std::thread::id caller = std::this_thread::get_id();
        std::mutex calls;
        std::vector<std::size_t> indices;
        int leads = 0;
        bool helperOnCaller = false;
        std::uint64_t sum = 0;
        leadWithHelpers(
            threads,
            [&](std::size_t i) {
                {
                    const std::lock_guard lock(calls);
                    indices.push_back(i);
                }
                ++leads;
                EXPECT_EQ(std::this_thread::get_id(), caller);
                {
                    const std::lock_guard lock(work.mutex);
                    for (std::uint64_t k = 0; k < count; ++k)
                        work.queue.push_back(k);
                }
                work.work.notify_all();
                for (std::uint64_t k = 0; k < count; ++k) {
                    std::unique_lock lock(work.mutex);
                    while (!work.done[k]) {
                        if (work.queue.empty()) {
                            work.finished.wait(lock);
                            continue;
                        }
                        // Nothing to wait for but work: the lead does it.
                        const std::uint64_t mine = work.queue.front();
                        work.queue.pop_front();
                        lock.unlock();
                        work.square(mine);
                        lock.lock();
                    }
                    lock.unlock();
                    sum += work.squares[k];
                }
                {
                    const std::lock_guard lock(work.mutex);
                    work.stop = true;
                }
                work.work.notify_all();
            },
            [&](std::size_t i) {
                {
                    const std::lock_guard lock(calls);
                    indices.push_back(i);
                    helperOnCaller = helperOnCaller || std::this_thread::get_id() == caller;
                }
                std::uint64_t k = 0;
                while (work.take(k))
                    work.square(k);
            });
        EXPECT_EQ(leads, 1);
        EXPECT_FALSE(helperOnCaller);
        EXPECT_EQ(sum, expected);
        const std::set<std::size_t> distinct(indices.begin(), indices.end());
        EXPECT_EQ(distinct.size(), indices.size()) << "an index given twice";
        EXPECT_LE(indices.size(), threads);
        for (const std::size_t i : indices)
            EXPECT_LT(i, threads);
    }
}

TEST(LeadWithHelpers, WhatTheLeadOrAHelperThrowsComesOutOnceEveryThreadHasReturned)
{
    const struct {
        const char *what;
        bool throwOnHelper;  // else on the lead
    } cases[] = {{"thrown on a helper", true}, {"thrown on the lead", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runInChildProcess([&]() -> QString {
            std::mutex mutex;
            std::condition_variable changed;
            bool stop = false, failed = false;
            int helpersRunning = 0;
            try {
                leadWithHelpers(
                    4,
                    [&](std::size_t) {
                        std::unique_lock lock(mutex);
                        // Until a helper has begun, or a while.
                        changed.wait_for(lock, std::chrono::seconds(2), [&] { return helpersRunning > 0; });
                        // The helpers return once told to, whichever threw.
                        if (c.throwOnHelper)
                            changed.wait(lock, [&] { return failed; });
                        stop = true;
                        changed.notify_all();
                        if (!c.throwOnHelper)
                            throw std::bad_alloc();
                    },
                    [&](std::size_t) {
                        std::unique_lock lock(mutex);
                        ++helpersRunning;
                        changed.notify_all();
                        if (c.throwOnHelper && !failed && !stop) {
                            failed = true;
                            changed.notify_all();
                            throw std::bad_alloc();
                        }
                        changed.wait(lock, [&] { return stop; });
                        --helpersRunning;
                    });
            } catch (const std::bad_alloc &) {
                return helpersRunning > (c.throwOnHelper ? 1 : 0) ? QStringLiteral("a helper still ran") : QString();
            }
            return QStringLiteral("nothing came out of the call");
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

}  // namespace
