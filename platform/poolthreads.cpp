#include "platform/poolthreads.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>

namespace platform {

namespace {

// The name Qt gives the threads of its pools.
constexpr char poolThreadName[] = "Thread (pooled)";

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

void endGlobalThreadPool(int timeoutMs)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // Once the pool's work is done it lets its idle threads go too.
    pool->waitForDone(timeoutMs);
    waitForPoolThreadsToEnd(timeoutMs);
}

}  // namespace platform
