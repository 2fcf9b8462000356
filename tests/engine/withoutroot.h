#pragma once
// Runs a piece of a test without root's privileges: root passes permission
// bits by, so a test of what a read-only file or folder does would pass
// for root whatever the code does. The piece runs in a child process, as
// the user nobody when the tests run as root (else as the user they run
// as), and gives back a text: empty when all went as it should, else what
// went wrong. Files and folders the piece works in must be nobody's.

#include <QByteArray>
#include <QString>

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

inline constexpr uid_t nobodyUid = 65534;

inline QString runWithoutRoot(const std::function<QString()> &work)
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
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobodyUid) != 0 || ::setuid(nobodyUid) != 0))
            result = QStringLiteral("cannot become nobody");
        else
            result = work();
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended abnormally");
    return QString::fromUtf8(bytes);
}

}  // namespace qeltest
