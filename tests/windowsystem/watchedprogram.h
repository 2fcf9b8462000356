#pragma once
// One of our programs run as the user runs it, on the window manager's
// display, on a copy of the sample project, under what a case sets on its
// process before it starts (a limit, another user). Its windows are read
// as the window manager lists them, every wait has a time limit, and the
// program is ended with the case.

#include "windowsystem/clientwindows.h"
#include "windowsystem/desktopwatch.h"

#include "apps/programfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qeltest {

inline bool isErrorWindow(const QString &title) { return title == QStringLiteral("Qel Fejl !"); }

class WatchedProgram : public ProgramTest, protected DesktopWatch {
protected:
    using ProgramTest::ProgramTest;

    void SetUp() override
    {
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

    // The program's environment, on the window manager's display.
    QProcessEnvironment onTheDisplay() const
    {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("DISPLAY")));
        return env;
    }

    // Starts the program in `env`, its trace emptied first; `beforeStart`
    // runs in its process before the program does.
    void start(const QStringList &arguments, const QProcessEnvironment &env, const std::function<void()> &beforeStart)
    {
        QFile(traceFile()).resize(0);
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setChildProcessModifier(beforeStart);
        m_process->start(m_program, arguments);
        ASSERT_TRUE(m_process->waitForStarted());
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
