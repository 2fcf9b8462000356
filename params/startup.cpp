/*
 * Takes start-up from the first settings to a chosen project, or to a message that ends the
 * program. beginTyxStartup must come before chooseTyxProject, because the one-argument command
 * line takes its project folder from the QelProgramDir set there. chooseTyxProject gets the
 * project from the command line, the registry or the dialog, leaving it in the globals QelPrjDir
 * and loadFileName. When an outcome has end set, its message is meant for endStartup.
 */
#include "params/startup.h"

#include "core/dialogcaptions.h"
#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/openprojform.h"
#include "params/projectinit.h"
#include "params/wintheme.h"
#include "params/zupopar.h"
#include "platform/application.h"
#include "platform/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

QString loadFileName;

namespace {

StartupOutcome endWith(const QString &message) { return {true, message, {}}; }

CommandLineChoice endChoice(const QString &message) { return {ProjectChoice::End, message}; }

// The file as named on the command line, a relative name taken from the
// project folder.
QString fileInFolder(const QString &folder, const QString &file)
{
    // An empty name stays empty, which means that no point file was named; joining it would give
    // the folder itself.
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return file;
    return QDir(folder).filePath(file);
}

// The folder part of a file name names a folder that does not exist.
bool folderPartMissing(const QString &folder, const QString &file)
{
    // For "kort/a.pkt" the part is "kort/". For "a.pkt" the index is -1, the part is empty and
    // nothing counts as missing. Whether the file itself exists is not checked.
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const QString part = trimBlanks(file.left(slash + 1));
    return !part.isEmpty() && !dirExists(fileInFolder(folder, part));
}

QString folderMissingText(const QString &argument)
{
    return QStringLiteral("Mappe for ") + argument + QStringLiteral(" findes ikke !") + tyxProgramEnds;
}

CommandLineChoice pointFileOnly(const QString &pointFile)
{
    traceLog(QStringLiteral("paramCount = 1"));
    traceLog(QStringLiteral("QelProgramDir: ") + QelProgramDir);
    QelPrjDir = folderWithoutSlash(QelProgramDir);
    traceLog(QStringLiteral("QelPrjDir: ") + QelPrjDir);
    loadFileName = fileInFolder(QelPrjDir, pointFile);
    if (folderPartMissing(QelPrjDir, pointFile))
        return endChoice(folderMissingText(pointFile));
    return {};
}

CommandLineChoice projectAndPointFile(const QString &folder, const QString &pointFile)
{
    traceLog(QStringLiteral("paramCount = 2"));
    // Tested before QelPrjDir is set, so a folder that cannot be entered leaves the old value.
    if (!dirCanBeEntered(folder))
        return endChoice(QStringLiteral("Mappe ") + folder + QStringLiteral(" findes ikke !") + tyxProgramEnds);
    QelPrjDir = folder;
    traceLog(QStringLiteral("QelPrjDir: ") + QelPrjDir);
    loadFileName = fileInFolder(folder, pointFile);
    if (folderPartMissing(folder, pointFile))
        return endChoice(folderMissingText(pointFile));
    return {};
}

CommandLineChoice projectFromRegistry()
{
    traceLog(QStringLiteral("paramCount = 0"));
    if (readDefProj())
        return {};
    // Only prepares the folder the dialog opens at; the user is asked either way.
    readLastProj();
    return {ProjectChoice::AskUser, QString()};
}

QPoint screenMiddle()
{
    // A primary screen of 1920 by 1080 gives (960, 540); with no screen the result is (0, 0).
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return {area.width() / 2, area.height() / 2};
}

// Returns once the error window that is open now has closed (it closes by
// itself, so events are handled until then).
void waitForErrorWindow()
{
    // The window may be deleted while events are handled; the guarded pointer then turns null and
    // ends the loop.
    const QPointer<TerrFrm> window = TerrFrm::current();
    while (window && window->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

StartupOutcome beginTyxStartup(const QString &traceFolder)
{
    // Comes first so that errors from the steps below are held too.
    holdErrorsUntilShown();
    QApplication::setApplicationName(QStringLiteral("Qel Grafisk Editor"));
    installDanishCaptions();
    platform::QelApplication::setExceptionReporter([](const QString &text) { err_win(text); });
    applyWinTheme(readWinTheme());
    // Tracing switched off is as good as tracing that works; only a log in use or refused ends
    // start-up, and then QelProgramDir is not set here.
    switch (openTraceLog(tyxTraceMarker, traceFolder)) {
    case TraceStart::Off:
    case TraceStart::On:
        break;
    case TraceStart::InUse:
    case TraceStart::Refused:
        return endWith(traceLogBusyText());
    }
    QelProgramDir = platform::programDir();
    return {};
}

CommandLineChoice projectFromCommandLine(const QStringList &arguments)
{
    // The registry route sets no point file, so a name from an earlier call must not remain.
    loadFileName.clear();
    switch (arguments.size()) {
    case 1:
        return pointFileOnly(arguments[0]);
    case 2:
        return projectAndPointFile(arguments[0], arguments[1]);
    default:
        return projectFromRegistry();
    }
}

bool askProjectFolder(QPoint &splashPos)
{
    Topenproj dialog;
    dialog.setWindowTitle(QStringLiteral("Qel - Åbn Projektmappe"));
    dialog.setDirectory(QelPrjDir);
    dialog.InitBtn->setVisible(true);
    const int result = dialog.run();
    // Read before the answer is looked at, so a cancelled dialog gives its position too.
    // Cancelling leaves QelPrjDir and loadFileName unchanged.
    splashPos = dialog.pos();
    if (result != QDialog::Accepted)
        return false;
    QelPrjDir = dialog.Directory();
    loadFileName = dialog.PointFileBox->currentText();
    return true;
}

QString paramFilesMissingText(const QString &folder)
{
    return QStringLiteral("Parameterfiler findes ikke i mappen ") + trimBlanks(folder) + tyxProgramEnds;
}

StartupOutcome chooseTyxProject(const QStringList &arguments)
{
    if (traceOn) {
        traceLog(QStringLiteral("Paramstr"));
        for (const QString &argument : arguments)
            traceLog(argument);
    }
    StartupOutcome outcome;
    // The default position; askProjectFolder overwrites it when the dialog is shown.
    outcome.splashPos = screenMiddle();
    const CommandLineChoice choice = projectFromCommandLine(arguments);
    if (choice.choice == ProjectChoice::End)
        return endWith(choice.message);
    // The dialog opens only for AskUser; a Ready choice goes straight on to the file check.
    if (choice.choice == ProjectChoice::AskUser && !askProjectFolder(outcome.splashPos))
        return endWith(QStringLiteral("Qel Grafisk Editor afsluttes ..."));
    // Checked last, when QelPrjDir is settled, so it covers the command line, the registry and the
    // dialog alike.
    if (!paramFilesExist())
        return endWith(paramFilesMissingText(QelPrjDir));
    traceLog(QStringLiteral("Qel Projektdir ") + QelPrjDir);
    return outcome;
}

int endStartup(const QString &message)
{
    // Ends the holding begun in beginTyxStartup before the final message is reported. With an
    // empty message, the wait below still lets the user read an error window that is open.
    showHeldErrors();
    if (!message.isEmpty()) {
        traceLog(message);
        err_win(message);
    }
    waitForErrorWindow();
    return 0;
}

void resetStartup() { loadFileName.clear(); }
