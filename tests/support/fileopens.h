#pragma once
// Counts the opens of one file as the kernel reports them (inotify), by
// whatever opens it (GDAL, SQLite inside it, another program): what a test
// checks a reader's opens of a file by, without any word of the reader's
// own. Opens that follow each other with nothing between them may come as
// one report; every open of a data source is closed before the next, so a
// whole open of a source counts the same each time.

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>

namespace qeltest {

class FileOpens {
public:
    explicit FileOpens(const QString &path)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    ~FileOpens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpens(const FileOpens &) = delete;
    FileOpens &operator=(const FileOpens &) = delete;

    bool watching() const { return m_watch >= 0; }

    // The opens since the last call (or since the object was made); -1 when
    // the kernel dropped reports.
    int take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return opens;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    return -1;
                if (event->mask & IN_OPEN)
                    ++opens;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

}  // namespace qeltest
