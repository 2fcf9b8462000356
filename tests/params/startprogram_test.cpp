/*
 * Checks how a command text is split into a program and its arguments, and how startProgram() runs
 * it in the project folder with or without waiting. Two kinds of children serve this: a recorder
 * that leaves its folder and arguments for recorded(), and shell commands whose end the test
 * controls or bounds. While a waiting start blocks the caller, the test acts from timers queued
 * beforehand, which works because the wait keeps handling events. The results show in the return
 * value, in moduleOpen, in the list of shown messages and in files that the children leave in the
 * project folder.
 */
#include "params/startprogram.h"

#include "outsideprogram.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <signal.h>

namespace {

// A child that runs until the test creates "go" in the project folder (or a
// minute has passed), then leaves "done" there.
const QString gatedChild = QStringLiteral(
    "/bin/sh -c \"i=0; while [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; touch done\"");

// Creates the file empty; the destructor of QFile closes it. The content does not matter, as the
// waiting child only tests whether the name exists.
void touch(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Stands in for the main window: its close asks whether to save, and only a
// close that the user lets through ends the waits.
class MainWindowStandIn : public QWidget {
public:
    // Counts refused closes too, so a test can tell one request from a repeated one.
    int closeRequests = 0;

protected:
    // On Cancel the event is ignored and the method returns before abortProgramWaits(), so the
    // window stays and a running wait goes on. Yes and No both accept the event and end the wait.
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        const auto answer = platform::messageBox(QMessageBox::Question, QStringLiteral("Qel Grafisk Editor"),
                                                 QStringLiteral("Gem ændringer?"),
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        event->accept();
        abortProgramWaits();
    }
};

// Runs f inside the application's event loop, as a menu command would run.
void runAsCommand(const std::function<void()> &f)
{
    // The call runs inside exec() because quit() has no effect without a running application loop.
    // Capturing f by reference holds, since exec() returns only after the timer has used it.
    QTimer::singleShot(0, [&f] {
        f();
        // Ends the loop also when f leaves a window open, as after a refused close; otherwise
        // exec() would keep running.
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

class StartProgram : public qeltest::OutsideProgramTest {};

TEST_F(StartProgram, ProgramCall)
{
    // The expected paths are plain joins such as programs + "viewer", so this text must carry its
    // own trailing separator. The same text is the extra last argument.
    const QString programs = QelProgramDir;
    // A slash anywhere, even in an argument, switches off the program folder: "xdg-open" with a
    // full file path stays bare, while "viewer" with "a.pkt" gets the folder in front and as last
    // argument. Quotes group words only in the command text; in the separate arguments they are
    // ordinary characters.
    const struct {
        QString cmd;
        QStringList arguments;
        QString program;
        QStringList expected;
    } cases[] = {
        // a bare program of ours: from the program folder, which it also gets
        {"viewer", {}, programs + "viewer", {programs}},
        {"  viewer -x  ", {}, programs + "viewer", {"-x", programs}},
        {"viewer", {"a.pkt"}, programs + "viewer", {"a.pkt", programs}},
        // any folder part: as it is
        {" /usr/bin/edit  -n ", {}, "/usr/bin/edit", {"-n"}},
        {"xdg-open", {"/data/mit projekt/a b.pkt"}, "xdg-open", {"/data/mit projekt/a b.pkt"}},
        {"edit ../a.pkt", {}, "edit", {"../a.pkt"}},
        {"\"/opt/my editor/edit\" -n", {"/p/\"x\" $y.pkt"}, "/opt/my editor/edit", {"-n", "/p/\"x\" $y.pkt"}},
        // nothing to start
        {"   ", {}, QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cmd.toStdString());
        const ProgramCall call = programCall(c.cmd, c.arguments);
        EXPECT_EQ(call.program, c.program);
        EXPECT_EQ(call.arguments, c.expected);
    }
}

TEST_F(StartProgram, ChildRunsInTheProjectFolderAndGetsTheFileWholeWhileOurFolderStays)
{
    // Spaces, quotes, a semicolon and "$(x)" would be split or expanded by a shell or by a second
    // parsing, so the name must reach the child as one argument.
    const QString file = QStringLiteral("/data/mit \"projekt\"/a b; $(x).pkt");
    EXPECT_TRUE(startProgram(recorder(), true, {file}));
    // The project folder is the working folder of the child alone; our own must not move, not even
    // after the wait.
    EXPECT_EQ(QDir::currentPath(), qeltest::startFolder);
    const QStringList lines = recorded();
    // The recorder leaves its folder, the number of arguments and then the arguments, so one
    // argument makes three lines. The check stops the test here because the indexes below rely on
    // it.
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(canonical(lines[0]), canonical(QelPrjDir));
    EXPECT_EQ(lines.mid(1), (QStringList{"1", file}));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(StartProgram, BareProgramRunsFromTheProgramFolder)
{
    EXPECT_TRUE(startProgram(QStringLiteral(" recordargs -x "), true));
    // The count is 2 because the program folder is added after "-x".
    EXPECT_EQ(recorded().mid(1), (QStringList{"2", "-x", QelProgramDir}));
}

TEST_F(StartProgram, WaitKeepsEventsGoingAndRefusesASecondStart)
{
    // Both start with the value that fails the test, so a timer that never fires is noticed.
    bool openDuringWait = false;
    bool secondStart = true;
    QTimer::singleShot(0, [&] {
        openDuringWait = moduleOpen;
        // Refused because the first program still holds moduleOpen; asking for no wait makes no
        // difference.
        secondStart = startProgram(recorder(), false);
        touch(inProject(QStringLiteral("go")));
    });

    // If the wait did not handle events, "go" would not appear and the child would leave only
    // after its 600 turns of 0.1 s.
    EXPECT_TRUE(startProgram(gatedChild, true));

    EXPECT_TRUE(openDuringWait);
    EXPECT_FALSE(secondStart);
    EXPECT_TRUE(QFile::exists(inProject(QStringLiteral("done"))));  // waited until the end
    EXPECT_FALSE(moduleOpen);
    EXPECT_EQ(errWinShownMessages(), QStringList{"Luk åbent Qel-modul først ..."});
    EXPECT_EQ(recorded(), QStringList{"<recordargs did not run>"});
}

TEST_F(StartProgram, WithoutWaitReturnsWhileTheProgramRuns)
{
    EXPECT_TRUE(startProgram(gatedChild, false));
    // A start without waiting does not hold moduleOpen, so it does not block a later start even
    // while its program runs.
    EXPECT_FALSE(moduleOpen);
    // The child cannot have finished before "go" is there, so this shows that the call came back
    // early.
    EXPECT_FALSE(QFile::exists(inProject(QStringLiteral("done"))));
    touch(inProject(QStringLiteral("go")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(inProject(QStringLiteral("done"))); }, 30000));
}

TEST_F(StartProgram, ProgramThatCannotStartIsReported)
{
    // The message shows the command as typed, quotes included, except for a bare name: there it
    // shows the full path and the added program folder. An empty command leaves nothing after the
    // colon.
    const struct {
        QString cmd;
        QString shown;
    } cases[] = {
        {"/no/such/program -a", "/no/such/program -a"},
        {"\"/no/such dir/prog\"", "\"/no/such dir/prog\""},
        {"noprogram", QelProgramDir + "noprogram " + QelProgramDir},
        {"", ""},
    };
    for (const bool wait : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.cmd.toStdString() + (wait ? " (wait)" : ""));
            resetErrorWindow();
            // Ten minutes, so that the message window does not close by itself within a case; the
            // reset before it makes the list hold this case's message only.
            errWinCloseDelayMs = 600000;
            EXPECT_FALSE(startProgram(c.cmd, wait));
            EXPECT_EQ(errWinShownMessages(), QStringList{"Kan ikke starte program: " + c.shown});
            EXPECT_FALSE(moduleOpen);
        }
    }
}

TEST_F(StartProgram, ProjectFolderThatCannotBeTheWorkingFolderIsReported)
{
    const QString missing = inProject(QStringLiteral("missing"));
    // An empty project folder is refused like a missing one, not taken as the current folder, and
    // the recorder must not run in either case.
    for (const QString &folder : {missing, QString()}) {
        SCOPED_TRACE(folder.toStdString());
        resetErrorWindow();
        errWinCloseDelayMs = 600000;
        QelPrjDir = folder;
        EXPECT_FALSE(startProgram(recorder(), true));
        EXPECT_EQ(errWinShownMessages(), QStringList{"Kan ikke skifte til projektmappen: " + folder});
        EXPECT_EQ(recorded(), QStringList{"<recordargs did not run>"});
    }
}

TEST_F(StartProgram, TopMostWindowsAreOrdinaryWhileTheProgramRuns)
{
    QWidget toolWindow;
    // Set before show(), because Qt hides a visible widget when its window flags change.
    toolWindow.setWindowFlag(Qt::WindowStaysOnTopHint);
    toolWindow.show();
    QWidget closedMeanwhile;
    closedMeanwhile.setWindowFlag(Qt::WindowStaysOnTopHint);
    closedMeanwhile.show();

    bool onTopDuringWait = true;
    bool shownDuringWait = false;
    QTimer::singleShot(0, [&] {
        onTopDuringWait = toolWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // For the same reason the window has to be shown again once the flag is taken away, and
        // again when it is given back.
        shownDuringWait = toolWindow.isVisible();
        closedMeanwhile.close();
        touch(inProject(QStringLiteral("go")));
    });
    EXPECT_TRUE(startProgram(gatedChild, true));

    EXPECT_FALSE(onTopDuringWait);
    EXPECT_TRUE(shownDuringWait);
    EXPECT_TRUE(toolWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(toolWindow.isVisible());
    // A window that the user closed during the wait gets its flag back but must not reappear.
    EXPECT_TRUE(closedMeanwhile.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(closedMeanwhile.isVisible());

    // A start that fails has to restore the windows as well.
    EXPECT_FALSE(startProgram(QStringLiteral("/no/such/program"), true));
    EXPECT_TRUE(toolWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(toolWindow.isVisible());
}

TEST_F(StartProgram, QuitDuringTheWaitGoesThroughTheNormalCloseAndCanBeRefused)
{
    MainWindowStandIn mainWindow;
    mainWindow.show();
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Cancel);

    bool started = false;
    runAsCommand([&] {
        // Queued from inside the command, so it fires while startProgram() waits. The quit asks
        // the window to close and is cancelled by the refusal; only then is the child released.
        QTimer::singleShot(0, [this] {
            QCoreApplication::quit();
            touch(inProject(QStringLiteral("go")));
        });
        started = startProgram(gatedChild, true);
    });

    EXPECT_TRUE(started);
    EXPECT_EQ(mainWindow.closeRequests, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Gem ændringer?"));
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(QFile::exists(inProject(QStringLiteral("done"))));  // the wait went on to the end
}

TEST_F(StartProgram, AcceptedCloseEndsTheWaitAndLeavesTheProgramRunning)
{
    MainWindowStandIn mainWindow;
    mainWindow.show();
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::No);
    const QString pidFile = inProject(QStringLiteral("pid.txt"));

    bool started = false;
    runAsCommand([&] {
        QTimer::singleShot(0, [&] {
            // The quit has to come after the shell has written its number, or the wait could end
            // before there is a process number to check.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pidFile).size() > 0; }, 30000));
            QCoreApplication::quit();
        });
        // "exec" replaces the shell by sleep under the same process number, so the number in the
        // file is that of the program itself.
        started = startProgram(QStringLiteral("/bin/sh -c \"echo $$ > pid.txt; exec /bin/sleep 60\""), true);
    });

    // The result tells whether the program started, not whether it was waited for to the end.
    EXPECT_TRUE(started);
    EXPECT_EQ(mainWindow.closeRequests, 1);
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_FALSE(moduleOpen);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    // toInt() gives 0 for text that is no number, and kill() with 0 would address the test's own
    // process group and succeed. Signal 0 below only asks whether the process exists.
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0);  // still running; resetProgramWaits ends it
}

}  // namespace
