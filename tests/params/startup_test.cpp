/*
 * Follows start-up through its steps: beginTyxStartup() sets the name, look, program folder and
 * trace log, chooseTyxProject() finds the project folder and point file, and endStartup() shows
 * why a start ends. The outcome that the first two return says whether to stop and with which
 * message. The chosen folder and file go into the globals QelPrjDir and loadFileName, and the
 * registry is read along the way, so the table of cases clears what an earlier case left. The
 * project dialog and the error window block their caller; scripted answers and timers set up
 * beforehand operate them.
 */
#include "params/startup.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "params/openprojform.h"
#include "params/wintheme.h"
#include "platform/application.h"
#include "startupfolders.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <optional>
#include <sys/file.h>

namespace {

using qeltest::ScriptedDialogs;
using qeltest::writeBytes;

// No window and a hidden window both count as closed.
bool errorWindowOpen() { return TerrFrm::current() && TerrFrm::current()->isVisible(); }

// The tail of the messages for a start that cannot go on; the message for a cancelled dialog has
// none.
const QString ends = QStringLiteral("\r\n\r\nTyx afsluttes.");

// How a case answers the project dialog: OK in a folder with a point file,
// or cancel. No answer: the dialog must not open.
struct DialogAnswer {
    bool ok;
    QString folder;     // a name of the temporary folder ("" keeps the dialog's)
    QString pointFile;
    // Empty leaves the starting folder unchecked.
    QString expectedStart;  // the folder the dialog opens at
};

struct CommandLineCase {
    const char *name;
    QStringList arguments;  // "$" is replaced by the temporary folder
    // Without a value nothing is written to the registry, which is not the same as an empty text
    // there.
    std::optional<QString> defProj;
    std::optional<QString> lastProj;
    std::optional<DialogAnswer> dialog;
    // Whether the program folder gets zupo.par and zupo.adm, and so can be a project itself.
    bool programHasParams;
    // Expected: an empty message means start-up goes on.
    QString message;
    // This and the point file are compared only when no message is expected.
    QString prjDir;
    QString loadFile;
};

// Prepares two usable projects, a folder without parameter files and a folder for point files
// only.
class StartupCommandLine : public qeltest::StartupFolderTest {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        project(QStringLiteral("projA"), QStringLiteral("A"));
        project(QStringLiteral("projB"), QStringLiteral("B"));
        folder(QStringLiteral("bare"));
        folder(QStringLiteral("data"));
    }
    QString expand(const QString &text) const
    {
        QString result = text;
        // "$PROG" has to go first: if the single "$" were replaced before it, "$PROG" would become
        // the temporary folder followed by "PROG".
        result.replace(QStringLiteral("$PROG"), programFolder());
        result.replace(QLatin1Char('$'), QDir::cleanPath(m_dir.path()));
        return result;
    }
};

TEST_F(StartupCommandLine, DecisionTable)
{
    // One argument is a point file with the program folder as project, two are project and point
    // file, and any other count is treated as none. Then Defproj decides if its folder exists,
    // even when that ends the start for lack of parameter files; otherwise the dialog opens, and
    // Lastproj only sets where. A plain name from the command line is joined to the project,
    // "x.pkt" with "$/projA" giving "$/projA/x.pkt", while a name from the dialog stays "p.pkt".
    const std::vector<CommandLineCase> cases = {
        {"one bare point file: the program folder is the project", {"data.pkt"}, {}, {}, {}, true,
         "", "$PROG", "$PROG/data.pkt"},
        {"one point file elsewhere: still the program folder", {"$/data/x.pkt"}, {}, {}, {}, true,
         "", "$PROG", "$/data/x.pkt"},
        {"one point file in a missing folder", {"$/nope/x.pkt"}, {}, {}, {}, true,
         "Mappe for $/nope/x.pkt findes ikke !" + ends, "", ""},
        {"one point file, program folder without parameter files", {"x.pkt"}, {}, {}, {}, false,
         "Parameterfiler findes ikke i mappen $PROG" + ends, "", ""},
        {"two arguments", {"$/projA", "x.pkt"}, "$/projB", {}, {}, false, "", "$/projA", "$/projA/x.pkt"},
        {"two arguments, folder with trailing separator", {"$/projA/", "$/data/x.pkt"}, {}, {}, {}, false,
         "", "$/projA/", "$/data/x.pkt"},
        {"two arguments, empty point file", {"$/projA", ""}, {}, {}, {}, false, "", "$/projA", ""},
        {"two arguments, missing project folder", {"$/nope", "x.pkt"}, {}, {}, {}, false,
         "Mappe $/nope findes ikke !" + ends, "", ""},
        {"two arguments, a file for the project folder", {"$/projA/zupo.par", "x.pkt"}, {}, {}, {}, false,
         "Mappe $/projA/zupo.par findes ikke !" + ends, "", ""},
        {"two arguments, point file in a missing folder", {"$/projA", "nope/x.pkt"}, {}, {}, {}, false,
         "Mappe for nope/x.pkt findes ikke !" + ends, "", ""},
        {"two arguments, folder without parameter files", {"$/bare", "x.pkt"}, {}, {}, {}, false,
         "Parameterfiler findes ikke i mappen $/bare" + ends, "", ""},
        {"none, a usable Defproj wins over Lastproj", {}, "$/projA", "$/projB", {}, false, "", "$/projA", ""},
        {"none, Defproj without parameter files", {}, "$/bare", {}, {}, false,
         "Parameterfiler findes ikke i mappen $/bare" + ends, "", ""},
        {"three arguments behave like none", {"$/projB", "x.pkt", "y"}, "$/projA", {}, {}, false,
         "", "$/projA", ""},
        {"none, the dialog opens at Lastproj", {}, {}, "$/projB", DialogAnswer{true, "", "p.pkt", "$/projB"}, false,
         "", "$/projB", "p.pkt"},
        {"none, Defproj deleted: the dialog chooses", {}, "$/gone", {}, DialogAnswer{true, "projA", "", ""}, false,
         "", "$/projA", ""},
        {"none, dialog cancelled though Lastproj is usable", {}, {}, "$/projB",
         DialogAnswer{false, "", "", "$/projB"}, false, "Qel Grafisk Editor afsluttes ...", "", ""},
        {"none, dialog confirms a folder without zupo.adm", {}, {}, {}, DialogAnswer{true, "noadm", "", ""}, false,
         "Parameterfiler findes ikke i mappen $/noadm" + ends, "", ""},
    };
    for (const CommandLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The registry and the globals outlast a case; a Defproj from the row before, for example,
        // would keep the dialog from opening.
        qeltest::clearRegistry();
        QelPrjDir.clear();
        resetZupoPar();
        if (c.defProj)
            setRegistryValue(QStringLiteral("Defproj"), expand(*c.defProj));
        if (c.lastProj)
            setRegistryValue(QStringLiteral("Lastproj"), expand(*c.lastProj));
        // An earlier row may have made the program folder a project, and project() only adds
        // files.
        QFile::remove(programFolder() + QStringLiteral("/zupo.par"));
        QFile::remove(programFolder() + QStringLiteral("/zupo.adm"));
        if (c.programHasParams)
            project(QStringLiteral("program"), QStringLiteral("P"));
        // Leaves a folder with zupo.par alone, which must not pass as a project.
        const QString noAdm = project(QStringLiteral("noadm"), QStringLiteral("N"));
        QFile::remove(noAdm + QStringLiteral("/zupo.adm"));

        ScriptedDialogs dialogs;
        if (c.dialog) {
            const DialogAnswer answer = *c.dialog;
            dialogs.onModal([&, answer](QDialog &dialog) {
                // The cast to a reference throws if some other dialog opens, so a wrong window
                // cannot be answered by mistake.
                auto &form = dynamic_cast<Topenproj &>(dialog);
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Qel - Åbn Projektmappe"));
                // isHidden() asks for the button's own state and does not depend on the dialog
                // being on the screen.
                EXPECT_FALSE(form.InitBtn->isHidden());
                if (!answer.expectedStart.isEmpty()) {
                    // Compared before setDirectory() below changes the folder.
                    EXPECT_EQ(form.Directory(), expand(answer.expectedStart));
                }
                if (!answer.folder.isEmpty())
                    form.setDirectory(path(answer.folder));
                form.PointFileBox->setEditText(answer.pointFile);
                if (answer.ok) {
                    // click() does nothing on a disabled button. The button is enabled for "noadm"
                    // too: the missing zupo.adm is found only after the dialog has closed.
                    EXPECT_TRUE(form.OKBtn->isEnabled());
                }
                (answer.ok ? form.OKBtn : form.CancelBtn)->click();
                return form.result();
            });
        }
        QStringList arguments;
        for (const QString &argument : c.arguments)
            arguments << expand(argument);
        const StartupOutcome outcome = chooseTyxProject(arguments);
        // Fails when a row has an answer for the dialog but the dialog never opened.
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(outcome.end, !c.message.isEmpty());
        EXPECT_EQ(outcome.message, expand(c.message));
        if (c.message.isEmpty()) {
            // The folder is kept as it was given, so "$/projA/" still has its trailing separator.
            EXPECT_EQ(QelPrjDir, expand(c.prjDir));
            EXPECT_EQ(loadFileName, expand(c.loadFile));
            continue;
        }
        // A fatal path: the message is shown until the user closes it, exit
        // code 0.
        QTimer::singleShot(0, [] {
            // Queued before endStartup(), which does not return until the window is closed.
            // Without a window there is nothing to click, and the list of messages below shows the
            // failure.
            if (TerrFrm *window = TerrFrm::current())
                window->OKButton->click();
        });
        EXPECT_EQ(endStartup(outcome.message), 0);
        EXPECT_EQ(errWinShownMessages(), QStringList{outcome.message});
        EXPECT_FALSE(errorWindowOpen());
        // Empties the list of shown messages for the next row; the delay is then set to the value
        // that the fixture starts with.
        resetErrorWindow();
        errWinCloseDelayMs = 10;
    }
}

TEST_F(StartupCommandLine, SplashGoesWhereTheDialogWas)
{
    ScriptedDialogs dialogs;
    dialogs.onModal([this](QDialog &dialog) {
        auto &form = dynamic_cast<Topenproj &>(dialog);
        // Moved before OK, so the outcome must take the position that the dialog had when it
        // closed.
        form.move(40, 30);
        form.setDirectory(path(QStringLiteral("projA")));
        form.OKBtn->click();
        return form.result();
    });
    const StartupOutcome outcome = chooseTyxProject({});
    ASSERT_FALSE(outcome.end);
    EXPECT_EQ(outcome.splashPos, QPoint(40, 30));

    // Without the dialog, the splash window's corner is in the middle of the screen.
    setRegistryValue(QStringLiteral("Defproj"), path(QStringLiteral("projA")));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A usable Defproj keeps the dialog away this time. On a screen of 800 x 600 the corner would
    // be at (400, 300).
    EXPECT_EQ(chooseTyxProject({}).splashPos, QPoint(screen.width() / 2, screen.height() / 2));
}

TEST_F(StartupCommandLine, EndingWaitsForTheErrorWindowAndGivesExitCodeZero)
{
    // The window is closed by "&OK" as soon as it is up; a start that
    // cannot go on says why in a window that waits for the user, a
    // cancelled start says so in one that would close by itself.
    const struct {
        QString message;
        // Whether the window stays until the user closes it.
        bool waits;
    } cases[] = {
        {QStringLiteral("Qel Grafisk Editor afsluttes ..."), false},
        {paramFilesMissingText(QStringLiteral("/usr/lib/qel")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        resetErrorWindow();
        // A minute, so that the window which closes by itself is still there when the timer
        // clicks.
        errWinCloseDelayMs = 60000;
        // Stays empty if the timer finds no window, which is a different failure from a window
        // that does not wait.
        std::optional<bool> waited;
        QTimer::singleShot(0, [&waited] {
            if (TerrFrm *window = TerrFrm::current()) {
                waited = window->waitsForUser();
                window->OKButton->click();
            }
        });
        EXPECT_EQ(endStartup(c.message), 0);
        EXPECT_FALSE(errorWindowOpen());
        EXPECT_EQ(errWinShownMessages(), QStringList{c.message});
        ASSERT_TRUE(waited.has_value());
        EXPECT_EQ(*waited, c.waits);
    }
    // Nothing to show: no window, at once.
    EXPECT_EQ(endStartup(QString()), 0);
    // Still the one message of the last case: an empty text adds none.
    EXPECT_EQ(errWinShownMessages().size(), 1);
}

class StartupBegin : public qeltest::StartupFolderTest {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        // Read before the test changes anything, so that TearDown() can restore it.
        m_styleName = QApplication::style()->name();
        m_palette = QApplication::palette();
        m_applicationName = QApplication::applicationName();
    }
    // The look and the name that start-up gives the application are Qt's
    // own state: put back as they were.
    void TearDown() override
    {
        QApplication::setStyle(m_styleName);
        QApplication::setPalette(m_palette);
        QApplication::setApplicationName(m_applicationName);
    }
    // The marker file is also the trace log: its presence turns tracing on, and the lines are
    // written into it.
    QString traceText() const { return QString::fromLatin1(qeltest::fileBytes(path(tyxTraceMarker))); }

    QString m_styleName;
    QPalette m_palette;
    QString m_applicationName;
};

TEST_F(StartupBegin, TitleProgramFolderAndNoTraceWithoutTheMarker)
{
    const StartupOutcome outcome = beginTyxStartup(m_dir.path());
    EXPECT_FALSE(outcome.end);
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Qel Grafisk Editor"));
    // Start-up takes the folder of the running executable and replaces the temporary one set by
    // the fixture.
    EXPECT_EQ(QelProgramDir, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_FALSE(traceOn);
    // Start-up must not create the marker, or the next start would be traced.
    EXPECT_FALSE(QFile::exists(path(tyxTraceMarker)));
}

TEST_F(StartupBegin, MarkerHeldByAnotherCopyEndsStartUp)
{
    writeBytes(path(tyxTraceMarker), "old");
    // A flock() lock belongs to the open file, not to the process, so a second open in this same
    // process conflicts just as another running copy would.
    const int other = ::open(QFile::encodeName(path(tyxTraceMarker)).constData(), O_WRONLY);
    ASSERT_GE(other, 0);
    // LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const StartupOutcome outcome = beginTyxStartup(m_dir.path());
    ::close(other);
    // A marker that is in use ends the start; it does not go on without a trace.
    EXPECT_TRUE(outcome.end);
    EXPECT_EQ(outcome.message, QStringLiteral("Qel kører allerede i debug-mode..."));
    EXPECT_FALSE(traceOn);
}

TEST_F(StartupBegin, TracingEmptiesTheMarkerAndFollowsTheSteps)
{
    writeBytes(path(tyxTraceMarker), "from the last run\r\n");
    ASSERT_FALSE(beginTyxStartup(m_dir.path()).end);
    ASSERT_TRUE(traceOn);
    // beginTyxStartup() has just pointed this at the executable's folder, so the temporary program
    // folder is put back before a project is chosen.
    QelProgramDir = programFolder() + QLatin1Char('/');
    const QString projA = project(QStringLiteral("projA"), QStringLiteral("A"));
    ASSERT_FALSE(chooseTyxProject({projA, QStringLiteral("x.pkt")}).end);
    const QString text = traceText();
    EXPECT_FALSE(text.contains(QStringLiteral("from the last run")));
    // The arguments one by one, their count, and then the chosen folder, in the order in which the
    // steps run.
    const QStringList expected = {"Paramstr", projA, "x.pkt", "paramCount = 2", "QelPrjDir: " + projA,
                            "Qel Projektdir " + projA};
    // Each search begins at the last hit, so the lines must come in this order. A missing line
    // leaves the position alone and does not make the later ones fail with it.
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = text.indexOf(QStringLiteral(" * ") + line + QStringLiteral("\r\n"), from);
        EXPECT_GE(at, from) << line.toStdString();
        from = at < 0 ? from : at;
    }
}

TEST_F(StartupBegin, WindowThemes)
{
    // Missing, empty and stored names.
    EXPECT_EQ(readWinTheme(), QStringLiteral("Windows"));
    // An empty name counts as no name.
    setRegistryValue(QStringLiteral("WinTheme"), QString());
    EXPECT_EQ(readWinTheme(), QStringLiteral("Windows"));
    setRegistryValue(QStringLiteral("WinTheme"), QStringLiteral("Luna"));
    EXPECT_EQ(readWinTheme(), QStringLiteral("Luna"));

    // "Windows" and an unknown name keep the look; start-up goes on.
    EXPECT_TRUE(applyWinTheme(QStringLiteral("Windows")));
    EXPECT_EQ(QApplication::style()->name(), m_styleName);
    setRegistryValue(QStringLiteral("WinTheme"), QStringLiteral("Carbon Fiber"));
    // An unknown theme in the registry is no reason to end the start.
    EXPECT_FALSE(beginTyxStartup(m_dir.path()).end);
    EXPECT_EQ(QApplication::style()->name(), m_styleName);

    const QStringList names = winThemeNames();
    EXPECT_EQ(names.value(0), QStringLiteral("Windows"));
    EXPECT_EQ(names.size(), 9);
    // The first name, "Windows", is left out because it keeps the current style; the other eight
    // use the fusion style.
    for (const QString &name : names.mid(1)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(applyWinTheme(name));
        EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    }
    // Dark themes get light text.
    ASSERT_TRUE(applyWinTheme(QStringLiteral("Sapphire Kamri")));
    // Lightness runs from 0 to 255, so the text must be lighter than the middle.
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 128);
}

}  // namespace
