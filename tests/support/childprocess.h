#pragma once
// Runs a piece of a test in a child process of its own and gives back the
// text the piece returns: empty when all went as it should, else what went
// wrong. A child that ends by a signal (a crash), by an uncaught
// std::bad_alloc or abnormally says so; one that has not ended within its
// time is killed, and the text names the case it ran for. Whatever the
// piece does to its process (a memory limit, another user) ends with the
// child.

#include "support/waits.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

// How long a child process may run unless its case says otherwise: far
// more than any piece takes on a busy machine, far less than ctest's limit
// for the whole program.
inline constexpr int childProcessLimitMs = 4 * generousMs;

namespace childprocess {

// The case now running, for the text of a child that did not end.
inline QString currentCase()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        return QStringLiteral("(no case)");
    return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
}

// The milliseconds left until deadline, at least 0.
inline int msLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// What the child wrote until it closed its end, or until deadline (false).
inline bool readUntil(int fd, std::chrono::steady_clock::time_point deadline, QByteArray &bytes)
{
    char buffer[4096];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, msLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        bytes.append(buffer, n);
    }
}

// Waits for the child's end until deadline (false), keeping its status.
inline bool waitUntil(pid_t child, std::chrono::steady_clock::time_point deadline, int &status)
{
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR)
            return true;  // no such child: nothing to wait for
        if (msLeft(deadline) == 0)
            return false;
        ::usleep(2000);
    }
}

}  // namespace childprocess

inline QString runInChildProcess(const std::function<QString()> &work, int limitMs = childProcessLimitMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return QStringLiteral("no child process");
    }
    if (child == 0) {
        ::close(fds[0]);
        QString result;
        try {
            result = work();
        } catch (const std::bad_alloc &) {
            result = QStringLiteral("an uncaught std::bad_alloc");
        }
        const QByteArray bytes = result.toUtf8();
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fds[1], bytes.constData() + written, size_t(bytes.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::_exit(0);  // no destructors, no gtest result of the child
    }
    ::close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    QByteArray bytes;
    const bool read = childprocess::readUntil(fds[0], deadline, bytes);
    ::close(fds[0]);
    int status = 0;
    if (!read || !childprocess::waitUntil(child, deadline, status)) {
        ::kill(child, SIGKILL);
        // A killed child ends at once; one that does not is left behind.
        childprocess::waitUntil(child, std::chrono::steady_clock::now() + std::chrono::milliseconds(generousMs),
                                status);
        return QStringLiteral("the child process of %1 had not ended after %2 s and was killed")
            .arg(childprocess::currentCase())
            .arg(limitMs / 1000.0);
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("the child process ended by signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended abnormally");
    return QString::fromUtf8(bytes);
}

}  // namespace qeltest
