// The threads of Qt's thread pools have ended, not only finished their
// work, when the program waits for them: none is left to be read as it
// goes by what runs at exit.

#include "platform/poolthreads.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The threads of this process named as Qt names its pool threads, read
// from the system's list of them.
int pooledThreadsNow()
{
    int count = 0;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "Thread (pooled)")
            ++count;
    }
    return count;
}

// Work that holds `threads` pool threads at once, so that each starts;
// returns once it is done, the threads left idle in the pool.
void occupy(QThreadPool &pool, int threads)
{
    std::atomic<int> started = 0;
    std::atomic<int> done = 0;
    for (int i = 0; i < threads; ++i)
        pool.start([&started, &done, threads] {
            ++started;
            while (started.load() < threads)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++done;
        });
    while (done.load() < threads)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(PoolThreads, AClosedPoolsThreadsHaveEndedOnceWaitedFor)
{
    // Only this pool's threads are counted: the program's own pool keeps
    // the idle threads of the cases before this one for a while.
    platform::endGlobalThreadPool(5000);
    ASSERT_EQ(pooledThreadsNow(), 0);
    {
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        occupy(pool, 4);
    }
    EXPECT_TRUE(platform::waitForPoolThreadsToEnd(5000));
    EXPECT_EQ(pooledThreadsNow(), 0);
    EXPECT_EQ(platform::poolThreadCount(), 0);
}

TEST(PoolThreads, TheProgramsPoolIsEndedWithItsThreads)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = std::min(3, pool->maxThreadCount());
    occupy(*pool, threads);
    // Idle, they wait for more work.
    EXPECT_EQ(platform::poolThreadCount(), pooledThreadsNow());
    EXPECT_GE(pooledThreadsNow(), threads);
    platform::endGlobalThreadPool(5000);
    EXPECT_EQ(pooledThreadsNow(), 0);
    // The pool takes work again after.
    std::atomic<bool> ran = false;
    pool->start([&ran] { ran = true; });
    pool->waitForDone();
    EXPECT_TRUE(ran);
    platform::endGlobalThreadPool(5000);
}

}  // namespace
