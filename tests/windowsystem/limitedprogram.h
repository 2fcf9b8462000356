#pragma once
// One of our programs run as the user runs it, on the window manager's
// display, with a limit on its address space (RLIMIT_AS): what it holds up
// on the sample's small file is measured first, and the limit leaves it a
// given room beside that.

#include "windowsystem/watchedprogram.h"

#include "core/recordlines.h"
#include "platform/textfile.h"
#include "support/memorylimit.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

namespace qeltest {

class LimitedProgram : public WatchedProgram {
protected:
    using WatchedProgram::WatchedProgram;

    void SetUp() override
    {
        if (underSanitizer())
            GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
        WatchedProgram::SetUp();
    }

    // A point file of `points` points in the project, all of one code at
    // one place, each number its own.
    void writePointFile(const QString &name, int points) const
    {
        // One point line, its number changed for each point: formatting
        // each line whole would take most of the case's time.
        const QString number = QStringLiteral("P0000000");
        QString line = putPunktLine(number, QStringLiteral("K1.1"), 100.0, 200.0, 10.0, QString(), undefReal,
                                    undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
        const qsizetype at = line.indexOf(number) + 1;
        ASSERT_GT(at, 0);
        platform::TextFileWriter writer(project() + QLatin1Char('/') + name);
        ASSERT_TRUE(writer.open());
        line += QStringLiteral("\r\n");
        QString lines;
        for (int i = 0; i < points; ++i) {
            line.replace(at, number.size() - 1, QString::number(i).rightJustified(number.size() - 1, u'0'));
            lines += line;
            if (lines.size() > (1 << 20)) {
                writer.write(lines);
                lines.clear();
            }
        }
        writer.write(lines);
        ASSERT_TRUE(writer.commit());
    }

    // What the program holds once its window (whose title `isWindow`
    // knows) is up on the sample's small file, without a limit; 0 when it
    // did not come within 30 s.
    qint64 heldOnTheSmallFile(const QStringList &arguments, const std::function<bool(const QString &)> &isWindow)
    {
        start(arguments, RLIM_INFINITY);
        const bool up = waitFor([&] { return indexOf(windows(), isWindow) >= 0; }, 30000);
        const qint64 held = up ? addressSpaceOf(m_process->processId()) : 0;
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
        EXPECT_TRUE(up) << trace().right(2000).toStdString();
        return held;
    }

    // The file "stor.pkt" of `points` points in the project, and the
    // program started on it with `room` bytes beside what it holds up on
    // the small file.
    void startOnALargeFile(int points, qint64 room, const std::function<bool(const QString &)> &isWindow)
    {
        ASSERT_NO_FATAL_FAILURE(writePointFile(largeFile, points));
        const qint64 held = heldOnTheSmallFile({project(), QStringLiteral("demo.pkt")}, isWindow);
        ASSERT_GT(held, 0);
        ASSERT_NO_FATAL_FAILURE(start({project(), largeFile}, rlim_t(held + room)));
    }
    const QString largeFile = QStringLiteral("stor.pkt");

    // Starts the program, its address space limited to `limit` bytes (as
    // the user's ulimit -v does), with one malloc arena: otherwise each
    // thread that happened to allocate holds a reserve of its own, and what
    // the program holds when up varies by hundreds of megabytes.
    void start(const QStringList &arguments, rlim_t limit)
    {
        QProcessEnvironment env = onTheDisplay();
        env.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
        WatchedProgram::start(arguments, env, [limit] {
            rlimit l{};
            ::getrlimit(RLIMIT_AS, &l);
            l.rlim_cur = limit;
            ::setrlimit(RLIMIT_AS, &l);
        });
    }

    // The error window stands above the program's window, still after
    // longer than a message that closes by itself stays, and has the
    // keyboard: Enter is its OK, and the program's window stays.
    void expectWaitingErrorAbove(const std::function<bool(const QString &)> &isWindow)
    {
        const auto errorAbove = [&] {
            const QList<ClientWindow> now = windows();
            const int main = indexOf(now, isWindow);
            return main >= 0 && indexOf(now, isErrorWindow) > main;
        };
        ASSERT_TRUE(waitFor(errorAbove, waitMs)) << "bottom to top: " << titles().toStdString() << "\n"
                                                 << trace().right(2000).toStdString();
        m_process->waitForFinished(3000);
        ASSERT_TRUE(errorAbove()) << "bottom to top: " << titles().toStdString();
        const QList<ClientWindow> now = windows();
        const uint32_t error = now[indexOf(now, isErrorWindow)].id;
        ASSERT_TRUE(waitFor([&] { return clients.active() == error; }, waitMs));
        desktop.key(returnKey);
        EXPECT_TRUE(waitFor([&] { return indexOf(windows(), isErrorWindow) < 0; }, waitMs)) << titles().toStdString();
        EXPECT_GE(indexOf(windows(), isWindow), 0) << titles().toStdString();
        EXPECT_EQ(m_process->state(), QProcess::Running) << ended();
    }
};

}  // namespace qeltest
