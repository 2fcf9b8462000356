// Work that comes in order, led by the calling thread beside helpers
// (leadWithHelpers): the lead runs once, on the calling thread; every
// helper on a thread of its own, each call with an index of its own; the
// lead takes the helpers' results in order; and what either throws comes
// out of the call once every thread has returned, a helper's failure told
// to the lead and the lead's end to the helpers. The throwing cases run in
// a child process, so that an exception that escaped a thread
// (std::terminate) or a hang fails the case instead of ending or holding
// the test program.

#include "engine/parallelpieces.h"

#include "support/childprocess.h"
#include "support/withoutthreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// The lead hands out numbers 0 .. count-1; whoever takes one (a helper,
// or the lead while it would wait) squares it; the lead adds the squares
// up in order; the helpers return once it has ended.
struct SquaresInOrder {
    explicit SquaresInOrder(std::uint64_t count) : squares(count), done(count, false) {}

    void square(std::uint64_t k)
    {
        squares[k] = k * k;
        const std::lock_guard lock(mutex);
        done[k] = true;
        finished.notify_all();
    }

    // Takes the next number handed out, until the lead has ended.
    bool take(std::uint64_t &k, const std::stop_token &leadEnded)
    {
        std::unique_lock lock(mutex);
        if (!work.wait(lock, leadEnded, [&] { return !queue.empty(); }))
            return false;
        k = queue.front();
        queue.pop_front();
        return true;
    }

    std::vector<std::uint64_t> squares;
    std::vector<bool> done;
    std::deque<std::uint64_t> queue;
    std::mutex mutex;
    std::condition_variable_any work, finished;
};

// This process on two of the processors it may run on (where it may run on
// more), as on a busy machine.
void onTwoProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    ::sched_setaffinity(0, sizeof two, &two);
}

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
            [&](std::size_t i, const std::stop_token &) {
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
                            // A helper that took a number and never squared
                            // it fails the case instead of holding it.
                            if (work.finished.wait_for(lock, std::chrono::seconds(60)) == std::cv_status::timeout) {
                                ADD_FAILURE() << "the square of " << k << " was not done within 60 s";
                                return;
                            }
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
                // The helpers return once this has returned.
            },
            [&](std::size_t i, const std::stop_token &leadEnded) {
                {
                    const std::lock_guard lock(calls);
                    indices.push_back(i);
                    helperOnCaller = helperOnCaller || std::this_thread::get_id() == caller;
                }
                std::uint64_t k = 0;
                while (work.take(k, leadEnded))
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

// The cases that hung or left the lead out when the lead was one of the
// pieces handed out: a helper that throws before the calling thread has
// begun, helpers that wait to be told to return, a lead that throws. Each
// is run many times on two processors (where the threads start late and in
// any order), in a child process with a time limit, so that a hang fails
// the case within a minute.
TEST(LeadWithHelpers, TheLeadRunsOnceWhateverTheHelpersDoAndAFailureComesOutWithoutAHang)
{
    enum class Throw { HelperAtOnce, EveryHelperAtOnce, HelperWhileLeadWaits, LeadAtOnce, Nothing };
    const struct {
        const char *what;
        unsigned threads;
        Throw thrower;
    } cases[] = {
        {"a helper throws at once", 2, Throw::HelperAtOnce},
        {"every helper throws at once", 4, Throw::EveryHelperAtOnce},
        {"a helper throws while the lead waits for its result", 2, Throw::HelperWhileLeadWaits},
        {"the lead throws at once while the helpers wait", 4, Throw::LeadAtOnce},
        {"the lead returns at once while the helpers wait", 4, Throw::Nothing},
    };
    constexpr int repeats = 300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runInChildProcess(
            [&]() -> QString {
                onTwoProcessors();
                for (int r = 0; r < repeats; ++r) {
                    std::mutex mutex;
                    std::condition_variable_any changed;
                    bool handedOut = false;
                    int leads = 0, helpersBegun = 0, helpersReturned = 0;
                    bool leadOnCaller = false, leadSawFailure = false;
                    const std::thread::id caller = std::this_thread::get_id();
                    bool thrown = false;
                    try {
                        leadWithHelpers(
                            c.threads,
                            [&](std::size_t, const std::stop_token &helperFailed) {
                                std::unique_lock lock(mutex);
                                ++leads;
                                leadOnCaller = std::this_thread::get_id() == caller;
                                if (c.thrower == Throw::LeadAtOnce)
                                    throw std::bad_alloc();
                                if (c.thrower == Throw::Nothing)
                                    return;
                                // Work for a helper, whose result never
                                // comes: the lead waits until one failed.
                                handedOut = true;
                                changed.notify_all();
                                changed.wait(lock, helperFailed, [] { return false; });
                                leadSawFailure = helperFailed.stop_requested();
                            },
                            [&](std::size_t, const std::stop_token &leadEnded) {
                                std::unique_lock lock(mutex);
                                ++helpersBegun;
                                const bool first = helpersBegun == 1;
                                if ((c.thrower == Throw::HelperAtOnce && first)
                                    || c.thrower == Throw::EveryHelperAtOnce) {
                                    ++helpersReturned;
                                    throw std::bad_alloc();
                                }
                                if (c.thrower == Throw::HelperWhileLeadWaits && first) {
                                    changed.wait(lock, leadEnded, [&] { return handedOut; });
                                    ++helpersReturned;
                                    if (handedOut)
                                        throw std::bad_alloc();
                                    return;
                                }
                                // Waits for work that never comes, until
                                // the lead has ended.
                                changed.wait(lock, leadEnded, [] { return false; });
                                ++helpersReturned;
                            });
                    } catch (const std::bad_alloc &) {
                        thrown = true;
                    }
                    const QString round = QStringLiteral(" (round %1)").arg(r + 1);
                    if (leads != 1)
                        return QStringLiteral("the lead ran %1 times").arg(leads) + round;
                    if (!leadOnCaller)
                        return QStringLiteral("the lead ran on another thread") + round;
                    if (helpersReturned != helpersBegun)
                        return QStringLiteral("a helper had not returned") + round;
                    const bool helperThrew = c.thrower != Throw::LeadAtOnce && c.thrower != Throw::Nothing;
                    // A helper that throws may not have begun before the lead
                    // returned: then the lead saw no failure and nothing is
                    // thrown; otherwise what it threw comes out.
                    if (c.thrower == Throw::LeadAtOnce && !thrown)
                        return QStringLiteral("what the lead threw did not come out") + round;
                    if (helperThrew && !thrown)
                        return QStringLiteral("what the helper threw did not come out") + round;
                    if (helperThrew && !leadSawFailure)
                        return QStringLiteral("the lead was not told that a helper failed") + round;
                    if (c.thrower == Throw::Nothing && thrown)
                        return QStringLiteral("a failure came out of work that did not fail") + round;
                }
                return QString();
            },
            60000);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

// Where the system can start no thread, the lead still runs and does the
// work alone, and spread work is done on the calling thread.
TEST(LeadWithHelpers, WhereNoThreadCanStartTheCallingThreadDoesTheWork)
{
    if (!qeltest::whereNoThreadCanStart())
        return;
    const std::thread::id caller = std::this_thread::get_id();
    int leads = 0, helps = 0;
    leadWithHelpers(
        4,
        [&](std::size_t i, const std::stop_token &) {
            ++leads;
            EXPECT_EQ(i, 0u);
            EXPECT_EQ(std::this_thread::get_id(), caller);
        },
        [&](std::size_t, const std::stop_token &) { ++helps; });
    EXPECT_EQ(leads, 1);
    EXPECT_EQ(helps, 0) << "a helper started under the limit";
    std::vector<int> done(64, 0);
    spreadOverThreads(done.size(), 4, [&](std::size_t i) {
        done[i] += std::this_thread::get_id() == caller ? 1 : 100;
    });
    EXPECT_EQ(std::vector<int>(64, 1), done);
}

}  // namespace
