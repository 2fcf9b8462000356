// The room for threads under the limit on a user's processes and threads
// (ulimit -u) is what the system really lets the process start: counted
// against threads started until one does not start; and the threads kept
// for Qt's pool leave room for those Qt starts later. Root is exempt from
// the limit, so the pieces run as a user of their own.

#include "platform/threadroom.h"

#include "platform/poolthreads.h"
#include "support/childprocess.h"
#include "support/childprogram.h"

#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <list>
#include <system_error>
#include <thread>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A user of each run of the tests alone: the limit counts the threads of
// all of the user's processes.
uid_t roomUser() { return uid_t(4'000'000 + ::getpid() % 1'000'000); }

// The threads that start, held until all that can have started.
int threadsThatStart()
{
    std::atomic<bool> release = false;
    std::list<std::thread> threads;
    for (;;) {
        try {
            threads.emplace_back([&release] {
                while (!release.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        } catch (const std::system_error &) {
            break;
        }
    }
    release = true;
    const int started = int(threads.size());
    for (std::thread &thread : threads)
        thread.join();
    return started;
}

TEST(ThreadRoom, TheRoomIsWhatTheSystemLetsStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the piece as a user of its own";
    EXPECT_EQ(platform::threadsLeftToStart(), -1) << "root is exempt";
    for (const rlim_t limit : {rlim_t(1), rlim_t(2), rlim_t(7)}) {
        SCOPED_TRACE("ulimit -u " + std::to_string(limit));
        const uid_t user = roomUser();
        const QString failure = qeltest::runInChildProcess([limit, user] {
            const rlimit threads{limit, limit};
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setrlimit(RLIMIT_NPROC, &threads) != 0
                || ::setuid(user) != 0)
                return QStringLiteral("cannot become user %1").arg(user);
            // The child alone runs as the user, on one thread.
            const int room = platform::threadsLeftToStart();
            const QString message = platform::tooFewThreadsText(QStringLiteral("at tegne"));
            const int started = threadsThatStart();
            if (room != started || started != int(limit) - 1)
                return QStringLiteral("room %1, started %2 of a limit of %3").arg(room).arg(started).arg(limit);
            if (!message.contains(QStringLiteral("(ulimit -u) er %1, og brugeren har 1 i gang.").arg(limit)))
                return message;
            return QString();
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

// The threads of this process, as the system counts them.
int threadsNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

// Qt's pool, kept where the user may start five more threads, takes three
// of them and no more: two still start after it, for the threads Qt starts
// on its own later.
TEST(ThreadRoom, ThePoolLeavesRoomForQtsLaterThreads)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the piece as a user of its own";
    if (QThreadPool::globalInstance()->maxThreadCount() < 3)
        GTEST_SKIP() << "fewer than three threads in Qt's pool";
    static const char variable[] = "QEL_POOL_ROOM_CASE";
    const char testCase[] = "ThreadRoom.ThePoolLeavesRoomForQtsLaterThreads";
    if (qEnvironmentVariableIsEmpty(variable)) {
        // A program of its own: its pool has started no thread yet. It
        // takes a moment; one whose pool lost pieces to threads that did
        // not start waits for them for ever as it ends.
        const qeltest::ChildProgramRun run =
            qeltest::runCaseInChildProgram(testCase, variable, QStringLiteral("1"), 2 * qeltest::generousMs);
        EXPECT_TRUE(run.passed(testCase)) << run.output;
        return;
    }
    platform::endGlobalThreadPool(5000);
    const uid_t user = roomUser();
    const rlim_t limit = rlim_t(threadsNow() + 5);
    const rlimit threads{limit, limit};
    ASSERT_TRUE(::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setrlimit(RLIMIT_NPROC, &threads) == 0
                && ::setuid(user) == 0);
    EXPECT_EQ(platform::keepGlobalPoolThreads(5000), 3);
    EXPECT_EQ(platform::poolThreadCount(), 3);
    EXPECT_EQ(threadsThatStart(), 2);
}

}  // namespace
