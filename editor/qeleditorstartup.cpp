/*
 * Takes the editor from process start to its main window in three steps that run in order:
 * beginQeleditorStartup, chooseQeleditorProject and runQeleditorWindow. The first two give a
 * StartupOutcome, made by endWith when the program is to stop and left empty when it may go on.
 * The steps hand over through globals: the second settles QelPrjDir and loadFileName, and the
 * third opens that file.
 */
#include "editor/qeleditorstartup.h"

#include "core/confirmwindows.h"
#include "core/dialogcaptions.h"
#include "core/errorwindow.h"
#include "core/buttonkeys.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "editor/texteditform.h"
#include "params/openprojform.h"
#include "params/reloadparams.h"
#include "params/wintheme.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

const QString newFileName = QStringLiteral("uden_navn.pkt");

StartupOutcome endWith(const QString &message) { return {true, message, {}}; }

}  // namespace

StartupOutcome beginQeleditorStartup(const QString &traceFolder)
{
    // Comes first, so that an error raised in a later step waits for the window; showHeldErrors in
    // runQeleditorWindow lets them out.
    holdErrorsUntilShown();
    QApplication::setApplicationName(QStringLiteral("Qel Editor"));
    installDanishCaptions();
    platform::QelApplication::setExceptionReporter([](const QString &text) { err_win(text); });
    switch (openTraceLog(qeleditorTraceMarker, traceFolder)) {
    case TraceStart::Off:
    case TraceStart::On:
        break;
    case TraceStart::InUse:
    case TraceStart::Refused:
        return endWith(traceLogBusyText());
    }
    traceLog(QStringLiteral("QELEDITOR START"));
    QelProgramDir = platform::programDir();
    opgave.clear();
    return {};
}

bool askQeleditorProject()
{
    installProjectDialogEditor(TEditForm::Build::Qeleditor);
    Topenproj dialog;
    dialog.setWindowTitle(QStringLiteral("Qel Editor - Åbn Projektmappe"));
    dialog.setDirectory(QelPrjDir);
    dialog.InitBtn->setVisible(true);
    dialog.PointFileBox->setCurrentText(loadFileName);
    if (dialog.run() != QDialog::Accepted)
        return false;
    // Assigned only after OK, so cancelling changes neither global here.
    QelPrjDir = dialog.Directory();
    loadFileName = dialog.PointFileBox->currentText().trimmed();
    return true;
}

QString qeleditorUsageText()
{
    return QStringList{QStringLiteral("Qel Editor startes med: "), QStringLiteral("QelEditor <QELDIR> <Punktkatalog> eller"),
                       QStringLiteral("QelEditor <Punktkatalog>"), QString(), QStringLiteral("Qel Editor afsluttes ...")}
        .join(QStringLiteral("\r\n"));
}

QString qeleditorParamFilesMissingText(const QString &folder)
{
    return QStringLiteral("Parameterfiler findes ikke i ") + trimBlanks(folder) +
           QStringLiteral("\n\r\n\rQEL EDITOR afsluttes ...");
}

StartupOutcome chooseQeleditorProject(const QStringList &arguments)
{
    const CommandLineChoice choice = projectFromCommandLine(arguments);
    if (choice.choice == ProjectChoice::End)
        return endWith(choice.message);
    // A file named on the command line is already taken from the project
    // folder; the dialog's and the default name are relative to it.
    bool named = !loadFileName.isEmpty();
    // The default goes in before the dialog is asked, which shows it as its proposal.
    if (!named)
        loadFileName = newFileName;
    if (choice.choice == ProjectChoice::AskUser) {
        if (!askQeleditorProject()) {
            TinfoFrm::info_win(qeleditorUsageText(), false);
            return endWith(QString());
        }
        // The dialog's answer replaces whatever was named, so it is to be taken from QelPrjDir
        // again.
        named = false;
    }
    // The dialog may hand back a blank name or a dash; both mean the default.
    if (loadFileName.isEmpty() || loadFileName == QLatin1String("-"))
        loadFileName = newFileName;
    // With the project folder C:/sag, a.pkt becomes C:/sag/a.pkt; an absolute name passes
    // unchanged.
    if (!named && !QDir::isAbsolutePath(loadFileName))
        loadFileName = QDir(QelPrjDir).filePath(loadFileName);
    loadFileName = QFileInfo(loadFileName).absoluteFilePath();
    if (!paramFilesExist())
        return endWith(qeleditorParamFilesMissingText(QelPrjDir));
    traceLog(QStringLiteral("QelPrjDir: ") + QelPrjDir);
    return {};
}

int runQeleditorWindow()
{
    applyWinTheme(readWinTheme());
    installNumberFieldWatch();
    installButtonKeys();
    // Needed here as well: a start whose project did not come from the dialog has not been through
    // askQeleditorProject, which installs it too.
    installProjectDialogEditor(TEditForm::Build::Qeleditor);
    QApplication::setApplicationName(QStringLiteral("Qel Editor"));
    TEditForm form(nullptr, TEditForm::Build::Qeleditor);
    read_param_files();
    // The window never comes: what the parameter files said is shown alone.
    if (!paramsRead)
        return endStartup(QString());
    traceLog(loadFileName);
    form.Open(loadFileName);
    // Whole on the screen, as every window of the program: a window larger
    // than the screen is made smaller (platform/windowplace.h).
    platform::keepWholeOnScreen(form);
    form.show();
    // After show(), so that the messages have a visible window as their parent.
    showHeldErrors(&form);
    // The form is a local, so the event loop has to run here; returning earlier would destroy the
    // window.
    return QApplication::exec();
}
