#pragma once
// Runs a piece of a test in a child process whose address space may grow
// by no more than a given number of bytes beyond what it holds when the
// limit is set (RLIMIT_AS), so that an allocation of the piece fails as it
// would on a machine without the memory, while the test program itself
// keeps its own. The piece gives back a text: empty when all went as it
// should, else what went wrong; a child that ends by a signal (a crash) or
// an uncaught exception says so.
//
// The sanitizers reserve address space of their own and end the process
// where an allocation fails instead of failing it: under them the piece
// cannot run (underSanitizer tells a test to skip).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <new>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

constexpr bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The bytes of address space this process holds now.
inline qint64 addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * qint64(::sysconf(_SC_PAGESIZE));
}

// Limits the address space of this process to what it holds now and
// moreBytes beyond (the soft limit alone). For a piece that runs in a child
// (runInChildProcess) and sets its limit where its work begins.
inline bool limitAddressSpace(qint64 moreBytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(addressSpaceInUse() + moreBytes);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs the piece in a child process and gives back its text.
inline QString runInChildProcess(const std::function<QString()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child process");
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
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return QStringLiteral("the child process ended by signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended abnormally");
    return QString::fromUtf8(bytes);
}

// The piece in a child process whose address space may grow by moreBytes.
inline QString runWithMemoryLimit(qint64 moreBytes, const std::function<QString()> &work)
{
    return runInChildProcess([&] {
        if (!limitAddressSpace(moreBytes))
            return QStringLiteral("cannot set the memory limit");
        return work();
    });
}

}  // namespace qeltest
