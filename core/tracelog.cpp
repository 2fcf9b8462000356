/*
 * Keeps the open log behind one mutex in traceFile and a separate flag, traceOn, that callers test
 * without taking the lock. Opening raises the flag only once the file is ready, and closing lowers
 * it before the descriptor goes. A line that passes the flag test just as the log closes finds no
 * descriptor in writeLine and is reported as failed.
 */
#include "core/tracelog.h"

#include "core/formatting.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::atomic<bool> traceOn{false};
TraceFile traceFile;

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Why an open file may not serve as the trace log; empty when it may.
QString unsafeReason(int fd)
{
    // fstat asks about the descriptor already open, so the answers hold for the very file that
    // will be written, even if the name is given to another file meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("owned by another user");
    // With a second hard link, emptying the log would also empty the file known by the other name.
    if (info.st_nlink > 1)
        return QStringLiteral("has more than one name");
    return QString();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // write may take only part of the bytes: of 30 with 12 written, data moves on 12 and left
    // becomes 18. An interrupted call is simply repeated.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

TraceFile::~TraceFile() { close(); }

TraceFile::OpenResult TraceFile::open(const QString &path, QString *error)
{
    // Must come before the lock below: close takes the same mutex, which is not recursive.
    close();
    auto fail = [error](OpenResult result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    // O_NONBLOCK: opening a FIFO planted under the name must not hang us.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(OpenResult::Refused, systemError(errno));
    const QString reason = unsafeReason(fd);
    if (!reason.isEmpty()) {
        ::close(fd);
        return fail(OpenResult::Refused, reason);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because ::close may change errno.
        const int code = errno;
        ::close(fd);
        return fail(code == EWOULDBLOCK ? OpenResult::InUse : OpenResult::Refused, systemError(code));
    }
    // The file is emptied only here, not by O_TRUNC at opening, so one that was refused or is
    // locked by another copy keeps its contents. The mode given to open counts only for a new
    // file, hence fchmod.
    if (::ftruncate(fd, 0) != 0 || ::fchmod(fd, 0600) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(OpenResult::Refused, systemError(code));
    }
    std::lock_guard lock(m_mutex);
    m_fd = fd;
    m_path = path;
    return OpenResult::Opened;
}

void TraceFile::close()
{
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0)
        ::close(m_fd);  // also drops the lock
    m_fd = -1;
    m_path.clear();
}

bool TraceFile::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_fd >= 0;
}

QString TraceFile::path() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

bool TraceFile::writeLine(const QString &line)
{
    QByteArray bytes = platform::encodeWindows1252(line);
    bytes.append("\r\n");
    std::lock_guard lock(m_mutex);
    return m_fd >= 0 && writeAll(m_fd, bytes);
}

TraceStart openTraceLog(const QString &fileName, const QString &folder)
{
    closeTraceLog();
    const QString path = platform::withSlash(folder.isEmpty() ? platform::tempDir() : folder) + fileName;
    struct stat info {};
    // Needed because open creates a missing file: without this test tracing would start with no
    // marker present.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return TraceStart::Off;  // no marker (a dangling link counts as a marker)
    switch (traceFile.open(path)) {
    case TraceFile::OpenResult::Opened:
        traceOn = true;
        return TraceStart::On;
    case TraceFile::OpenResult::InUse:
        return TraceStart::InUse;
    case TraceFile::OpenResult::Refused:
        break;
    }
    return TraceStart::Refused;
}

void closeTraceLog()
{
    traceOn = false;
    traceFile.close();
}

QString traceLogBusyText() { return QStringLiteral("Qel kører allerede i debug-mode..."); }

QString traceLine(const QString &text, const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" * ") + text;
}

bool traceLog(const QString &text)
{
    if (!traceOn)
        return true;
    return traceFile.writeLine(traceLine(text, QTime::currentTime()));
}

bool traceXYZ(const QString &text, double x, double y, double z)
{
    // Tested here as well, so that no numbers are formatted while tracing is off.
    if (!traceOn)
        return true;
    return traceLog(text + QStringLiteral(" X=") + fmtXY(x) + QStringLiteral(" Y=") + fmtXY(y) +
                    QStringLiteral(" Z=") + fmtZ(z));
}

void resetTraceLog() { closeTraceLog(); }
