#include "platform/threadroom.h"

#include <QAccessible>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <climits>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// The capabilities that lift the limit (linux/capability.h).
constexpr int capSysAdmin = 21;
constexpr int capSysResource = 24;

// The value after `key` in a /proc status text ("Uid:\t1000\t1000..."
// gives "1000\t1000..."); empty where the key is missing.
QByteArray statusField(const QByteArray &status, const QByteArray &key)
{
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    return {};
}

QByteArray statusOf(const QString &process)
{
    QFile status(QStringLiteral("/proc/") + process + QStringLiteral("/status"));
    return status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
}

bool exemptFromTheLimit()
{
    if (::getuid() == 0)
        return true;
    bool ok = false;
    const qulonglong effective = statusField(statusOf(QStringLiteral("self")), "CapEff:").toULongLong(&ok, 16);
    return ok && (effective & ((1ull << capSysAdmin) | (1ull << capSysResource))) != 0;
}

// The limit on the user's processes and threads; -1 where none is set.
long long threadLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return static_cast<long long>(limit.rlim_cur);
}

// The threads of every process whose real user is this process's: what
// the system counts against the limit.
long long userThreads()
{
    const QByteArray user = QByteArray::number(::getuid());
    long long threads = 0;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &process : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        process.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QByteArray status = statusOf(process);
        // Real, effective, saved and file-system user.
        const QList<QByteArray> uids = statusField(status, "Uid:").split('\t');
        if (uids.value(0) == user)
            threads += statusField(status, "Threads:").toLongLong();
    }
    return threads;
}

// The threads of every user on the system (the total of the
// scheduler's entities in /proc/loadavg, "0.00 0.01 0.05 1/523 4711");
// -1 where it cannot be read.
long long threadsOnTheSystem()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = loadavg.readAll().split(' ');
    const QList<QByteArray> runningAndAll = fields.value(3).split('/');
    bool ok = false;
    const long long all = runningAndAll.value(1).toLongLong(&ok);
    return ok ? all : -1;
}

// Room the program never needs as much of: where the limit leaves this
// much beside every thread of the system, the user's are not counted.
constexpr long long plentyOfRoom = 4096;

}  // namespace

int threadsLeftToStart()
{
    const long long limit = threadLimit();
    if (limit < 0 || exemptFromTheLimit())
        return -1;
    // A desktop's limit is far above its threads: one file read tells it,
    // without a walk of every process at each start.
    if (const long long all = threadsOnTheSystem(); all >= 0 && limit - all >= plentyOfRoom)
        return limit - all >= INT_MAX ? INT_MAX : int(limit - all);
    const long long left = limit - userThreads();
    return left <= 0 ? 0 : left >= INT_MAX ? INT_MAX : int(left);
}

bool startWindowThreads()
{
    const int left = threadsLeftToStart();
    if (left == 0)
        return false;
    // Asked whether it is on, Qt's accessibility sets itself up: it opens
    // its connection to the session bus, whose thread starts.
    QAccessible::isActive();
    return true;
}

QString tooFewThreadsText(const QString &work)
{
    const long long limit = threadLimit();
    return QStringLiteral("Systemet giver ikke programmet tråde nok til ") + work
           + QStringLiteral(": grænsen for brugerens processer og tråde (ulimit -u) er %1, og brugeren har %2 i gang.")
                 .arg(limit)
                 .arg(userThreads());
}

int endWithoutWindows(const QString &programEnds)
{
    const QByteArray text = (tooFewThreadsText(QStringLiteral("at vise sine vinduer")) + programEnds).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    return 1;
}

}  // namespace platform
