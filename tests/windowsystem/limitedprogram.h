#pragma once
// One of our programs run as the user runs it, on the window manager's
// display, with a limit on its address space (RLIMIT_AS): what it holds up
// on the sample's small file is measured first, and the limit leaves it a
// given room beside that. Its windows are read as the window manager lists
// them, every wait has a time limit, and the program is ended with the case.

#include "windowsystem/clientwindows.h"
#include "windowsystem/desktopwatch.h"

#include "apps/programfixture.h"
#include "core/recordlines.h"
#include "platform/textfile.h"
#include "support/memorylimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <memory>
#include <string>

namespace qeltest {

inline bool isErrorWindow(const QString &title) { return title == QStringLiteral("Qel Fejl !"); }

class LimitedProgram : public ProgramTest, protected DesktopWatch {
protected:
    using ProgramTest::ProgramTest;

    void SetUp() override
    {
        if (underSanitizer())
            GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
        expectWindowManager();
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(copySampleProject(project()));
    }

    void TearDown() override
    {
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }

    QString project() const { return m_dir.filePath(QStringLiteral("projekt")); }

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

    // On the window manager's display, with one malloc arena: otherwise
    // each thread that happened to allocate holds a reserve of its own, and
    // what the program holds when up varies by hundreds of megabytes.
    QProcessEnvironment onTheDisplay() const
    {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("DISPLAY")));
        env.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
        return env;
    }

    // Waits, while the program runs, until `until` holds; whether it did.
    bool waitFor(const std::function<bool()> &until, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!until() && m_process->state() == QProcess::Running && waited.elapsed() < ms)
            m_process->waitForFinished(50);
        return until();
    }

    static int indexOf(const QList<ClientWindow> &windows, const std::function<bool(const QString &)> &title)
    {
        for (int i = 0; i < windows.size(); ++i)
            if (title(windows[i].title))
                return i;
        return -1;
    }

    // The program's windows now, bottom to top.
    QList<ClientWindow> windows() const { return clients.of(m_process->processId()); }
    QString titles() const
    {
        QStringList list;
        for (const ClientWindow &w : windows())
            list << w.title;
        return list.join(QStringLiteral(" | "));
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
    // the user's ulimit -v does), its trace emptied first.
    void start(const QStringList &arguments, rlim_t limit)
    {
        QFile(traceFile()).resize(0);
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(onTheDisplay());
        m_process->setChildProcessModifier([limit] {
            rlimit l{};
            ::getrlimit(RLIMIT_AS, &l);
            l.rlim_cur = limit;
            ::setrlimit(RLIMIT_AS, &l);
        });
        m_process->start(m_program, arguments);
        ASSERT_TRUE(m_process->waitForStarted());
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

    // How the program ended, for a message.
    std::string ended() const
    {
        if (m_process->state() == QProcess::Running)
            return "still running";
        if (m_process->exitStatus() == QProcess::CrashExit)
            return "ended by a signal";
        return "ended with code " + std::to_string(m_process->exitCode());
    }

    ClientWindows clients;
    std::unique_ptr<QProcess> m_process;
};

}  // namespace qeltest
