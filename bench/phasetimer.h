#pragma once
// Time and memory of one phase of a timing program: on destruction it prints
// the phase's milliseconds, its peak resident size and the resident size
// before and after (read from /proc/self/status), and the note the phase
// left, if any.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <string>

namespace bench {

// A value of /proc/<pid>/status (this process's without one) in MiB; -1
// when it cannot be read.
inline double statusMiB(const char *field, qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1.0;
}

// Sets the peak resident size back to the present one.
inline void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

class Phase {
public:
    explicit Phase(const char *name) : m_name(name)
    {
        resetPeak();
        m_before = statusMiB("VmRSS");
        m_timer.start();
    }
    ~Phase()
    {
        const double ms = double(m_timer.nsecsElapsed()) / 1e6;
        std::printf("%-38s %10.1f ms   peak %8.1f MiB   resident %8.1f MiB (was %8.1f)%s\n", m_name, ms,
                    statusMiB("VmHWM"), statusMiB("VmRSS"), m_before, m_note.c_str());
    }
    // A figure of the phase's own (a size, a count), printed at the end of its line.
    void note(const std::string &text) { m_note = "   " + text; }
    Phase(const Phase &) = delete;
    Phase &operator=(const Phase &) = delete;

private:
    const char *m_name;
    double m_before = 0.0;
    std::string m_note;
    QElapsedTimer m_timer;
};

}  // namespace bench
