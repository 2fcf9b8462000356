// The qeleditor program: start-up from the command line, the registry or
// the project dialog, and the paths that end it with a message.

#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "editor/qeleditorstartup.h"
#include "params/openprojform.h"
#include "platform/registry.h"
#include "programfixture.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"
#include "support/testdata.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qeltest::copySampleProject;

// Runs the real program as a separate process on a copy of the sample project in "prj", and judges
// it by its trace file.
class QeleditorProgram : public qeltest::ProgramTest {
protected:
    QeleditorProgram() : ProgramTest(QStringLiteral("qeleditor"), qeleditorTraceMarker) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        copySampleProject(m_dir.filePath(QStringLiteral("prj")));
    }

    // Starts the program and waits until its editor window shows the
    // caption; then ends it. Whether the caption came.
    bool opensEditor(const QStringList &arguments, const QString &caption)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        // Lets a test pass names relative to the temporary folder, such as "prj".
        process.setWorkingDirectory(m_dir.path());
        process.start(m_program, arguments);
        bool seen = false;
        // At most 300 rounds of 100 ms, about 30 s; it ends sooner when the caption is seen or the
        // program has stopped.
        for (int i = 0; i < 300 && !seen && process.state() != QProcess::NotRunning; ++i) {
            process.waitForFinished(100);
            // Matches from the " * " mark to the line end, so a caption that merely begins with
            // the expected text does not count.
            seen = trace().contains(QStringLiteral(" * ") + caption + QStringLiteral("\r\n"));
        }
        process.kill();
        process.waitForFinished();
        return seen;
    }

    // Writes the default project into the registry file that environment() names for the program.
    // It must be called before the program is started.
    void setDefProj(const QString &folder)
    {
        // The storage file is a setting of the whole test process, so it is put back once the
        // value is written.
        const QString previous = platform::Registry::storageFile();
        platform::Registry::setStorageFile(m_dir.filePath(QStringLiteral("registry.ini")));
        writeDefProj(folder);
        platform::Registry::setStorageFile(previous);
    }
};

TEST_F(QeleditorProgram, FatalStartUpShowsItsMessageUntilTheUserClosesIt)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    // Never created, so every path built on it points to a missing folder.
    const QString missing = m_dir.filePath(QStringLiteral("findes-ikke"));
    const QString bare = m_dir.filePath(QStringLiteral("bare"));
    const QString prj = m_dir.filePath(QStringLiteral("prj"));
    const QString ends = QStringLiteral(" findes ikke !\r\n\r\nTyx afsluttes.");
    const std::vector<Case> cases = {
        {{missing, QStringLiteral("data.pkt")}, QStringLiteral("Mappe ") + missing + ends},
        {{prj, missing + QStringLiteral("/data.pkt")}, QStringLiteral("Mappe for ") + missing + QStringLiteral("/data.pkt") + ends},
        {{missing + QStringLiteral("/data.pkt")}, QStringLiteral("Mappe for ") + missing + QStringLiteral("/data.pkt") + ends},
        {{bare, QStringLiteral("data.pkt")},
         QStringLiteral("Parameterfiler findes ikke i ") + bare + QStringLiteral("\n\r\n\rQEL EDITOR afsluttes ...")},
        // One argument: the program's folder is the project folder, and it
        // holds no parameter files.
        {{prj + QStringLiteral("/demo.pkt")},
         QStringLiteral("Parameterfiler findes ikke i ") + QCoreApplication::applicationDirPath()},
    };
    // Each message waits in its error window for the user: the cases run
    // side by side, each with a temporary folder (and trace file) of its
    // own, and are ended once their message is up.
    std::vector<std::unique_ptr<QProcess>> processes;
    // Starts all the cases before any is checked, so their start-up times overlap instead of
    // adding up.
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString tmp = m_dir.filePath(QStringLiteral("tmp%1").arg(i));
        QDir().mkpath(tmp);
        // The marker must exist before the start, as its presence turns the tracing on. The
        // program then traces into the same file.
        QFile marker(tmp + QLatin1Char('/') + qeleditorTraceMarker);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        QProcessEnvironment env = environment();
        // Replaces the shared folder from environment(): case 2 gets "tmp2", so no case can find
        // another's message.
        env.insert(QStringLiteral("TMPDIR"), tmp);
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(env);
        processes.back()->start(m_program, cases[i].arguments);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].arguments.join(' ').toStdString());
        QProcess &process = *processes[i];
        const QString traceFile = m_dir.filePath(QStringLiteral("tmp%1/").arg(i)) + qeleditorTraceMarker;
        // Opens the file anew at each call, since the program is still writing to it.
        auto traced = [&traceFile] {
            QFile file(traceFile);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        };
        // Up to 600 waits of 100 ms, about 60 s, for the message to be traced. The wait also
        // serves as the pause between two readings.
        for (int tries = 0; tries < 600 && !traced().contains(cases[i].message); ++tries)
            process.waitForFinished(100);
        const QString trace = traced();
        EXPECT_TRUE(trace.contains(QStringLiteral("QELEDITOR START")));
        EXPECT_TRUE(trace.contains(QStringLiteral(" * ") + cases[i].message)) << trace.toStdString();
        // The window that says why does not close by itself (it used to
        // after 2 s, ending the program before the message could be read).
        EXPECT_FALSE(process.waitForFinished(3000)) << "the program ended before the user closed its message";
        // The program is waiting for a user who will not come, so it has to be ended from here.
        process.kill();
        process.waitForFinished();
    }
}

TEST_F(QeleditorProgram, OpensTheFileFromTheCommandLineOrTheDefaultProject)
{
    const QString prj = m_dir.filePath(QStringLiteral("prj"));
    // Two arguments are the project folder and the file; the caption shows the two joined as a
    // full path.
    EXPECT_TRUE(opensEditor({prj, QStringLiteral("demo.pkt")}, QStringLiteral("Qel Editor - ") + prj + "/demo.pkt"));
    EXPECT_TRUE(trace().contains(QStringLiteral(" * QELEDITOR\r\n")));
    // Names relative to the current folder.
    EXPECT_TRUE(opensEditor({"prj", "demo.pkt"}, QStringLiteral("Qel Editor - ") + prj + "/demo.pkt"));
    // Set only after the runs with a folder and file of their own, which therefore pass without a
    // default project.
    setDefProj(prj);
    // With no arguments the folder comes from the registry and the file is "uden_navn.pkt".
    EXPECT_TRUE(opensEditor({}, QStringLiteral("Qel Editor - ") + prj + "/uden_navn.pkt"));
    // Three arguments fit no accepted form and lead to the same default project.
    EXPECT_TRUE(opensEditor({"a", "b", "c"}, QStringLiteral("Qel Editor - ") + prj + "/uden_navn.pkt"));
}

TEST_F(QeleditorProgram, SecondCopyWithTracingOnStops)
{
    const QString prj = m_dir.filePath(QStringLiteral("prj"));
    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(m_program, {prj, QStringLiteral("demo.pkt")});
    // The second copy may start only when the first has its editor window up; otherwise there
    // might be no running copy for it to find.
    for (int i = 0; i < 300 && !trace().contains(QStringLiteral("Qel Editor - ")); ++i)
        first.waitForFinished(100);
    // Both copies share the temporary folder and so the trace file. run() gives 0 only if the
    // second ends by itself; one that stayed open would be killed after 60 s and give -1.
    EXPECT_EQ(run({prj, QStringLiteral("demo.pkt")}), 0);
    first.kill();
    first.waitForFinished();
}

// Calls the start-up code inside the test process, with prepared answers in place of a user at the
// modal dialogs.
class QeleditorStartup : public qeltest::GuiLayerTest {
protected:
    qeltest::ScriptedDialogs dialogs;
};

TEST_F(QeleditorStartup, CancelledProjectDialogShowsTheUsage)
{
    // The answers are given before the call, which does not return until its dialogs are closed.
    // They are used in order: first the project dialog, then the usage text.
    dialogs.onModal([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Qel Editor - Åbn Projektmappe");
        EXPECT_EQ(static_cast<Topenproj &>(d).PointFileBox->currentText(), "uden_navn.pkt");
        return int(QDialog::Rejected);
    });
    dialogs.onModal([](QDialog &d) {
        EXPECT_EQ(d.findChild<QPlainTextEdit *>()->toPlainText().split('\n').first().trimmed(),
                  "Qel Editor startes med:");
        return int(QDialog::Accepted);
    });
    const StartupOutcome outcome = chooseQeleditorProject({});
    // The program is to end, but with no message left to show, because the usage window has
    // already told the user.
    EXPECT_TRUE(outcome.end);
    EXPECT_TRUE(outcome.message.isEmpty());
    // Fails if a dialog that was expected did not appear.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(qeleditorUsageText().startsWith("Qel Editor startes med: \r\nQelEditor <QELDIR> <Punktkatalog> eller\r\n"));
}

TEST_F(QeleditorStartup, ProjectDialogChoosesFolderAndFile)
{
    QTemporaryDir dir;
    const QString prj = dir.filePath(QStringLiteral("prj"));
    copySampleProject(prj);
    // Acts as the user would: chooses the folder, then the file, then OK. The folder comes first
    // because the file belongs to it.
    dialogs.onModal([&prj](QDialog &d) {
        auto &dialog = static_cast<Topenproj &>(d);
        dialog.setDirectory(prj);
        dialog.PointFileBox->setCurrentText(QStringLiteral("demo.pkt"));
        dialog.OKBtnClick();
        // Returns the result that OKBtnClick() left in the dialog, so a refused OK is not passed
        // off as accepted.
        return d.result();
    });
    const StartupOutcome outcome = chooseQeleditorProject({});
    EXPECT_FALSE(outcome.end) << outcome.message.toStdString();
    // The choice comes back through these two globals, not in the outcome; loadFileName holds the
    // full path, folder included.
    EXPECT_EQ(QelPrjDir, prj);
    EXPECT_EQ(loadFileName, prj + "/demo.pkt");
}

}  // namespace
