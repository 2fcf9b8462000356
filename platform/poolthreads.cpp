#include "platform/poolthreads.h"

#include "platform/threadroom.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The name Qt gives the threads of its pools.
constexpr char poolThreadName[] = "Thread (pooled)";

// The stack of each thread kept in Qt's pool.
constexpr uint poolStackBytes = 1u << 20;

// The threads left beside the pool's where the user's threads are limited
// (platform/threadroom.h), for those Qt starts later on its own: the
// reader of folders of the file dialogs and the thread of the network.
constexpr int threadsLeftForQt = 2;

// The pieces handed to the pool to start its threads, each holding its
// thread until all have started or the wait has ended.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int wanted = 0;   // the pieces handed to the pool
    int started = 0;  // the pieces that began: their threads started
    bool open = false;
};

// The gates of the threads kept since the pool last ended: a piece that has
// not begun lies with a thread the system did not start.
std::mutex keptMutex;
std::vector<std::shared_ptr<Gate>> keptGates;

}  // namespace

int poolThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == poolThreadName)
            ++count;
    }
    return count;
}

bool waitForPoolThreadsToEnd(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (poolThreadCount() > 0) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

int keepGlobalPoolThreads(int timeoutMs)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return 0;
    // Idle threads wait for work without end instead of ending after a
    // while (30 s by default).
    pool->setExpiryTimeout(-1);
    // Qt's pieces take little stack (a few buffers of some kilobytes): a
    // stack of the system's size (8 MB) for each would take address space
    // that a large document needs, all of it from start-up.
    pool->setStackSize(poolStackBytes);
    // A piece for each thread, each holding its thread until all have
    // started: while every thread is held the pool starts a new one for
    // the next piece. A thread that cannot start takes nobody with it: the
    // wait ends at timeoutMs and lets the others go.
    const auto gate = std::make_shared<Gate>();
    int wanted = pool->maxThreadCount();
    if (const int left = threadsLeftToStart(); left >= 0)
        wanted = std::min(wanted, left - threadsLeftForQt);
    if (wanted < 1)
        return 0;
    // Fewer threads where the user's threads are limited: the pool starts
    // no other, so no piece waits for a thread the system does not give.
    pool->setMaxThreadCount(wanted);
    gate->wanted = wanted;
    {
        const std::lock_guard lock(keptMutex);
        keptGates.push_back(gate);
    }
    for (int i = 0; i < wanted; ++i)
        pool->start([gate] {
            std::unique_lock lock(gate->mutex);
            ++gate->started;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->open; });
        });
    int started = 0;
    {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return gate->started >= wanted; });
        started = gate->started;
        gate->open = true;
    }
    gate->changed.notify_all();
    return started;
}

int poolThreadsNeverStarted()
{
    const std::lock_guard lock(keptMutex);
    int count = 0;
    for (const std::shared_ptr<Gate> &gate : keptGates) {
        const std::lock_guard gateLock(gate->mutex);
        count += gate->wanted - gate->started;
    }
    return count;
}

bool endGlobalThreadPool(int timeoutMs)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return true;
    // The pool counts a thread the system did not start as busy for good:
    // its work is never done, and waiting for it is in vain.
    if (poolThreadsNeverStarted() > 0)
        return false;
    // Once the pool's work is done it lets its idle threads go too.
    if (pool->waitForDone(timeoutMs)) {
        const std::lock_guard lock(keptMutex);
        keptGates.clear();
    }
    waitForPoolThreadsToEnd(timeoutMs);
    return true;
}

}  // namespace platform
