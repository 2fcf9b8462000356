// The threads of Qt's thread pools have ended, not only finished their
// work, when the program waits for them: none is left to be read as it
// goes by what runs at exit.

#include "platform/poolthreads.h"

#include "support/childprogram.h"
#include "support/memorylimit.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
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

// Ends the test program, saying why, unless done() comes within the
// time: for a wait that may never end.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char *what)
        : m_thread([this, limit, what] {
              std::unique_lock lock(m_mutex);
              if (!m_changed.wait_for(lock, limit, [this] { return m_done; })) {
                  std::fprintf(stderr, "%s: still waiting after %lld s\n", what, static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog() { done(); }
    void done()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

// Qt's raster painter hands the fill of a large translucent shape to the
// program's pool in pieces and waits for them. Once the pool's threads are
// kept, the fill takes no new thread: where no thread could be started
// (no room left for its stack) it still ends, where a piece handed to a
// thread that never started would wait for ever.
TEST(PoolThreads, KeptThreadsServeQtsDrawingWhereNoThreadCanStart)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
    QThreadPool *pool = QThreadPool::globalInstance();
    platform::endGlobalThreadPool(5000);
    ASSERT_EQ(pooledThreadsNow(), 0);
    const int threads = pool->maxThreadCount();
    EXPECT_EQ(platform::keepGlobalPoolThreads(5000), threads);
    EXPECT_EQ(pooledThreadsNow(), threads);
    // A thread started from now on takes a stack far larger than the room
    // below: no stack the C library kept of a thread that ended fits it
    // either.
    constexpr int stackBytes = 256 << 20;
    constexpr qint64 roomBytes = qint64(32) << 20;
    pool->setStackSize(stackBytes);
    QImage image(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bool limited = false;
    {
        Watchdog watchdog(std::chrono::seconds(30), "PoolThreads: the fill");
        qeltest::AddressSpaceLimit limit(roomBytes);
        limited = limit.ok();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0, 128));
        painter.drawEllipse(image.rect().adjusted(10, 10, -10, -10));
        painter.end();
    }
    EXPECT_TRUE(limited);
    // Filled, the middle half red over white.
    const QRgb middle = image.pixel(600, 600);
    EXPECT_NEAR(qRed(middle), 255, 2);
    EXPECT_NEAR(qGreen(middle), 127, 2);
    EXPECT_EQ(pooledThreadsNow(), threads);
    pool->setStackSize(0);
    pool->setExpiryTimeout(30000);
    platform::endGlobalThreadPool(5000);
    EXPECT_EQ(pooledThreadsNow(), 0);
}

// Where the system gives the pool fewer threads than it asks for (no room
// left for the stacks of the others: memory short, or the user's last
// threads taken by another process meanwhile), the program goes on with
// those that run and still ends: Qt's own end of the pool waits without a
// time limit for every thread it counts.
TEST(PoolThreads, TheProgramEndsWhereSomePoolThreadsNeverStarted)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
    if (QThreadPool::globalInstance()->maxThreadCount() < 3)
        GTEST_SKIP() << "fewer than three threads in Qt's pool";
    static const char variable[] = "QEL_POOL_SHORT_CASE";
    const char testCase[] = "PoolThreads.TheProgramEndsWhereSomePoolThreadsNeverStarted";
    if (qEnvironmentVariableIsEmpty(variable)) {
        // A program of its own, whose pool has started no thread yet; it
        // passes only once it has ended.
        const qeltest::ChildProgramRun run =
            qeltest::runCaseInChildProgram(testCase, variable, QStringLiteral("1"), qeltest::generousMs);
        EXPECT_TRUE(run.finished) << "the program had not ended: " << run.output;
        EXPECT_TRUE(run.passed(testCase)) << run.output;
        return;
    }
    platform::endGlobalThreadPool(5000);
    ASSERT_EQ(pooledThreadsNow(), 0);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    int started = 0;
    {
        // Room for the stacks (1 MB each) of two threads, not of three.
        qeltest::AddressSpaceLimit limit(qint64(5) << 19);
        ASSERT_TRUE(limit.ok());
        started = platform::keepGlobalPoolThreads(2000);
    }
    EXPECT_GE(started, 1);
    EXPECT_LT(started, threads);
    EXPECT_EQ(pooledThreadsNow(), started);
    // Those that run serve the pool's work.
    std::atomic<int> ran = 0;
    for (int i = 0; i < 4 * threads; ++i)
        pool->start([&ran] { ++ran; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ran.load() < 4 * threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ran.load(), 4 * threads);
}

}  // namespace
