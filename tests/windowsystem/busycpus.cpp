/*
 * Narrows the threads of the test and of the listed processes to at most two processors and loads
 * those with spinning children. The constructor notes each thread's old mask and pins it, and
 * forks only afterwards, so that the children inherit the narrow mask. The destructor ends the
 * children first and then puts the noted masks back.
 */
#include "windowsystem/busycpus.h"

#include <QDir>
#include <QStringList>
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

namespace {

// The threads of a process: an affinity is a thread's own, and the X
// connection's reader thread runs already.
QStringList threadsOf(const QString &process)
{
    return QDir(QStringLiteral("/proc/%1/task").arg(process)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// A child that spins until its alarm or its CPU time limit ends it.
[[noreturn]] void spinUntilEnded(unsigned limitSeconds)
{
    // This limit counts CPU time, the alarm real time: eight children on two processors get about
    // 15 CPU seconds each in 60, so the alarm normally comes first.
    const rlimit cpuTime{limitSeconds, limitSeconds};
    ::setrlimit(RLIMIT_CPU, &cpuTime);
    ::alarm(limitSeconds);
    volatile unsigned long turns = 0;
    for (;;)
        turns = turns + 1;
}

}  // namespace

BusyCpus::BusyCpus(int spinners, unsigned limitSeconds)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    CPU_ZERO(&m_two);
    ::sched_getaffinity(0, sizeof allowed, &allowed);
    // Takes the first two processors this thread may use, not simply 0 and 1: from 0, 2 and 3 it
    // takes 0 and 2.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &m_two);
            ++taken;
        }
    QStringList processes{QStringLiteral("self")};
    processes << QString::fromLocal8Bit(qgetenv("QEL_WM_PIDS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &process : processes)
        for (const QString &thread : threadsOf(process))
            pin(pid_t(thread.toInt()));
    for (int i = 0; i < spinners; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            spinUntilEnded(limitSeconds);
        // A failed fork gives -1 and is skipped, so fewer children may spin than were asked for.
        if (child > 0)
            m_children.push_back(child);
    }
}

BusyCpus::~BusyCpus()
{
    for (const pid_t child : m_children)
        ::kill(child, SIGKILL);
    for (const pid_t child : m_children)
        ::waitpid(child, nullptr, 0);
    for (const Pinned &pinned : m_pinned)
        ::sched_setaffinity(pinned.task, sizeof pinned.before, &pinned.before);
}

void BusyCpus::pin(pid_t task)
{
    Pinned pinned{task, {}};
    CPU_ZERO(&pinned.before);
    if (::sched_getaffinity(task, sizeof pinned.before, &pinned.before) != 0)
        return;
    // Only a mask that was really changed is noted for the destructor.
    if (::sched_setaffinity(task, sizeof m_two, &m_two) == 0)
        m_pinned.push_back(pinned);
}

int BusyCpus::cpus() const
{
    cpu_set_t now;
    CPU_ZERO(&now);
    ::sched_getaffinity(0, sizeof now, &now);
    return CPU_COUNT(&now);
}

}  // namespace qeltest
