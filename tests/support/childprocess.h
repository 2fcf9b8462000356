#pragma once
// Runs a piece of a test in a child process of its own and gives back the
// text the piece returns: empty when all went as it should, else what went
// wrong. A child that ends by a signal (a crash), by an uncaught
// std::bad_alloc or abnormally says so. Whatever the piece does to its
// process (a memory limit, another user) ends with the child.

#include <QByteArray>
#include <QString>

#include <functional>
#include <new>

#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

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

}  // namespace qeltest
