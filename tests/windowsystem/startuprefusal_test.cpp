// Tyxmain started on a point file larger than the memory it may take, run
// as the user runs it under the window manager: the refusal comes in the
// error window above the main window once that is shown, and stays there
// until the user closes it.

#include "windowsystem/clientwindows.h"
#include "windowsystem/desktopwatch.h"

#include "apps/programfixture.h"
#include "core/recordlines.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"
#include "platform/textfile.h"
#include "support/memorylimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

namespace {

class StartupRefusal : public qeltest::ProgramTest, protected qeltest::DesktopWatch {
protected:
    StartupRefusal() : ProgramTest(QStringLiteral("tyxmain"), tyxTraceMarker) {}

    void SetUp() override
    {
        expectWindowManager();
        ProgramTest::SetUp();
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
    static bool waitFor(QProcess &process, const std::function<bool()> &until, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!until() && process.state() == QProcess::Running && waited.elapsed() < ms)
            process.waitForFinished(50);
        return until();
    }

    static int indexOf(const QList<qeltest::ClientWindow> &windows, const std::function<bool(const QString &)> &title)
    {
        for (int i = 0; i < windows.size(); ++i)
            if (title(windows[i].title))
                return i;
        return -1;
    }

    qeltest::ClientWindows clients;
};

// The address space a running process holds (VmSize), in bytes; 0 when it
// cannot be told.
qint64 addressSpaceOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

bool isMainWindow(const QString &title) { return title.startsWith(mainCaptionPrefix); }
bool isErrorWindow(const QString &title) { return title == QStringLiteral("Qel Fejl !"); }

TEST_F(StartupRefusal, TheRefusalComesAboveTheMainWindowAndWaitsForTheUser)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
    // The records of these points take far more than the room left beside
    // what the program holds up on a small file, whatever that held of
    // reserve it let go again (600000 points fitted at times).
    constexpr int points = 2'000'000;
    // Beside that, a stack for each thread Qt's drawing and its global pool
    // may start (8 MB of address space each): a drawing task whose thread
    // cannot be started is lost in Qt's pool, and the drawing waits for it
    // for ever, with no event read again.
    const qint64 room = (qint64(40) << 20) + qint64(2) * QThread::idealThreadCount() * (qint64(8) << 20);
    const QString project = m_dir.filePath(QStringLiteral("projekt"));
    ASSERT_TRUE(qeltest::copySampleProject(project));
    {
        // One point line, its number changed for each point: formatting
        // each line whole would take most of the case's time.
        const QString number = QStringLiteral("P0000000");
        QString line = putPunktLine(number, QStringLiteral("K1.1"), 100.0, 200.0, 10.0, QString(), undefReal,
                                    undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
        const qsizetype at = line.indexOf(number) + 1;
        ASSERT_GT(at, 0);
        platform::TextFileWriter writer(project + QStringLiteral("/stor.pkt"));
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
    // What the program holds once its window is up on the sample's small file.
    qint64 held = 0;
    {
        QProcess process;
        process.setProcessEnvironment(onTheDisplay());
        process.start(m_program, {project, QStringLiteral("demo.pkt")});
        ASSERT_TRUE(process.waitForStarted());
        const qint64 pid = process.processId();
        const bool up = waitFor(process, [&] { return indexOf(clients.of(pid), isMainWindow) >= 0; }, 30000);
        held = addressSpaceOf(pid);
        process.kill();
        process.waitForFinished();
        ASSERT_TRUE(up) << trace().right(2000).toStdString();
    }
    ASSERT_GT(held, 0);

    QFile(traceFile()).resize(0);
    QProcess process;
    process.setProcessEnvironment(onTheDisplay());
    const rlim_t limit = rlim_t(held + room);
    process.setChildProcessModifier([limit] {
        rlimit l{};
        ::getrlimit(RLIMIT_AS, &l);
        l.rlim_cur = limit;
        ::setrlimit(RLIMIT_AS, &l);
    });
    process.start(m_program, {project, QStringLiteral("stor.pkt")});
    ASSERT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    const auto ended = [&process] {
        process.kill();
        process.waitForFinished();
    };
    const QString refusal = QStringLiteral(" * err_win: Der er ikke hukommelse nok til at indlæse filen ");
    const bool refused = waitFor(process, [&] { return trace().contains(refusal); }, 30000);
    EXPECT_TRUE(refused) << trace().right(2000).toStdString();
    // The error window comes, above the main window.
    QList<qeltest::ClientWindow> windows;
    const bool errorAbove = waitFor(
        process,
        [&] {
            windows = clients.of(pid);
            const int main = indexOf(windows, isMainWindow);
            return main >= 0 && indexOf(windows, isErrorWindow) > main;
        },
        waitMs);
    const auto titles = [&windows] {
        QStringList list;
        for (const qeltest::ClientWindow &w : windows)
            list << w.title;
        return list.join(QStringLiteral(" | ")).toStdString();
    };
    if (!errorAbove)
        ended();
    ASSERT_TRUE(errorAbove) << "bottom to top: " << titles();
    const uint32_t error = windows[indexOf(windows, isErrorWindow)].id;
    // Still there after longer than a message that closes by itself stays.
    process.waitForFinished(3000);
    windows = clients.of(pid);
    EXPECT_GT(indexOf(windows, isErrorWindow), indexOf(windows, isMainWindow)) << titles();
    // It has the keyboard: Enter is its OK, and the main window stays.
    const bool keyboard = waitFor(process, [&] { return clients.active() == error; }, waitMs);
    EXPECT_TRUE(keyboard);
    if (keyboard) {
        desktop.key(returnKey);
        EXPECT_TRUE(waitFor(process, [&] { return indexOf(clients.of(pid), isErrorWindow) < 0; }, waitMs)) << titles();
        EXPECT_GE(indexOf(clients.of(pid), isMainWindow), 0);
    }
    EXPECT_EQ(process.state(), QProcess::Running);
    ended();
}

}  // namespace
