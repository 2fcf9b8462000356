// Our programs started where the system lets their user start few threads
// (ulimit -u, RLIMIT_NPROC; root is exempt from it, so they run as a user
// of their own): each shows its window, or says in Danish that it cannot
// start, within a time limit. Neither waits for ever for a thread the
// system does not give.

#include "windowsystem/watchedprogram.h"

#include "editor/qeleditorstartup.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

namespace {

// What the limit leaves the program.
enum class Outcome {
    Window,       // its window comes up
    WindowOrEnd,  // its window, or its message that it cannot start
};

struct Limit {
    rlim_t threads;
    Outcome outcome;
};

// Beside its main thread a program needs a few threads of Qt's before it
// shows a window (its connection to the X server and the D-Bus
// connection) and the pool its drawing waits for: eleven leave room for
// all and a few of the pool, six for hardly any, three for Qt's alone.
constexpr Limit limits[] = {{11, Outcome::Window}, {6, Outcome::WindowOrEnd}, {3, Outcome::WindowOrEnd}};

// How long the program may take to come up or refuse on a busy machine.
constexpr int upMs = 60000;

// A user of each run of the tests alone: the limit counts the threads of
// every process of the user, and other programs run as a shared user
// (nobody) would take the room.
uid_t threadUser() { return uid_t(3'000'000 + ::getpid() % 1'000'000); }

class ThreadLimit : public qeltest::WatchedProgram {
protected:
    ThreadLimit(QString program, QString traceMarker, std::function<bool(const QString &)> isWindow)
        : WatchedProgram(std::move(program), std::move(traceMarker)), m_isWindow(std::move(isWindow))
    {
    }

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can run the program as a user of its own";
        WatchedProgram::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("home")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The program's folders and files become its user's.
        const uid_t user = threadUser();
        ASSERT_EQ(::chown(QFile::encodeName(m_dir.path()).constData(), user, user), 0);
        QDirIterator files(m_dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            ASSERT_EQ(::chown(QFile::encodeName(files.next()).constData(), user, user), 0);
    }

    // Starts the program on the sample project as the user of its own,
    // whose threads are limited to `threads`.
    void startLimited(rlim_t threads)
    {
        QProcessEnvironment env = onTheDisplay();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
        const uid_t user = threadUser();
        start({project(), QStringLiteral("demo.pkt")}, env, [user, threads] {
            const rlimit limit{threads, threads};
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0
                || ::setuid(user) != 0)
                ::_exit(126);
        });
    }

    // Under each limit the program shows its window or its refusal (in the
    // error window, or on its error output where no window can be shown)
    // within the time, and the refusal names the limit.
    void expectWindowOrRefusal()
    {
        for (const Limit &limit : limits) {
            SCOPED_TRACE("ulimit -u " + std::to_string(limit.threads));
            ASSERT_NO_FATAL_FAILURE(startLimited(limit.threads));
            const QString refusal = QStringLiteral("Systemet giver ikke programmet tråde nok til ");
            const auto up = [&] { return indexOf(windows(), m_isWindow) >= 0; };
            const auto refusedInAWindow = [&] {
                return trace().contains(refusal) && indexOf(windows(), qeltest::isErrorWindow) >= 0;
            };
            const bool came = waitFor([&] { return up() || refusedInAWindow(); }, upMs);
            const bool running = m_process->state() == QProcess::Running;
            const QString errors = QString::fromLocal8Bit(m_process->readAllStandardError());
            const QString named = QStringLiteral("(ulimit -u) er %1,").arg(limit.threads);
            if (limit.outcome == Outcome::Window) {
                EXPECT_TRUE(came && up()) << ended() << "; windows: " << titles().toStdString() << "\n"
                                          << errors.toStdString() << trace().right(2000).toStdString();
            } else if (came) {
                if (!up()) {
                    EXPECT_TRUE(trace().contains(named)) << trace().right(2000).toStdString();
                }
            } else if (running) {
                ADD_FAILURE() << "neither the window nor the refusal came within " << upMs / 1000
                              << " s; windows: " << titles().toStdString() << "\n"
                              << errors.toStdString() << trace().right(2000).toStdString();
            } else {
                // No window could be shown: the refusal is on the error output.
                EXPECT_TRUE(errors.contains(refusal + QStringLiteral("at vise sine vinduer")) && errors.contains(named))
                    << ended() << "\n"
                    << errors.toStdString();
            }
            m_process->kill();
            m_process->waitForFinished();
        }
    }

private:
    std::function<bool(const QString &)> m_isWindow;
};

class TyxmainThreadLimit : public ThreadLimit {
protected:
    TyxmainThreadLimit()
        : ThreadLimit(QStringLiteral("tyxmain"), tyxTraceMarker,
                      [](const QString &title) { return title.startsWith(mainCaptionPrefix); })
    {
    }
};

TEST_F(TyxmainThreadLimit, ShowsItsWindowOrRefusesWithinTheTime) { expectWindowOrRefusal(); }

class QeleditorThreadLimit : public ThreadLimit {
protected:
    QeleditorThreadLimit()
        : ThreadLimit(QStringLiteral("qeleditor"), qeleditorTraceMarker,
                      [](const QString &title) { return title.startsWith(QStringLiteral("Qel Editor - ")); })
    {
    }
};

TEST_F(QeleditorThreadLimit, ShowsItsWindowOrRefusesWithinTheTime) { expectWindowOrRefusal(); }

}  // namespace
