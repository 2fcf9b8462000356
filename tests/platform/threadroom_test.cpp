// The room for threads under the limit on a user's processes and threads
// (ulimit -u) is what the system really lets the process start: counted
// against threads started until one does not start. Root is exempt from
// the limit, so the piece runs as a user of its own.

#include "platform/threadroom.h"

#include "support/childprocess.h"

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

}  // namespace
