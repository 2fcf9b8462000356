#include "params/projectinit.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "params/qelinitpar.h"
#include "params/qelinitparform.h"
#include "params/tyxpar.h"
#include "params/zupo2par.h"
#include "params/zupo3par.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList paramFileNames = {
    QStringLiteral("zupo.par"), QStringLiteral("zupo.adm"), QStringLiteral("tyx.par"),
    QStringLiteral("zupo2.par"), QStringLiteral("zupo3.par"),
};

QString programFolder() { return folderWithoutSlash(QelProgramDir); }

// Reads the parameter files of QelPrjDir into memory. zupo.par comes first:
// it names the folders of the other files.
void readParamFiles()
{
    int err = 0;
    read_zupo_par_file(err);
    read_tyx_par_file(err);
    read_zupo2_par_file(err);
    read_zupo3_par_file(err);
    read_zupo_adm_file(err);
}

// Makes the folder the project folder and its own standard folder.
void becomeProjectFolder(const QString &folder)
{
    QelPrjDir = folderWithoutSlash(folder);
    fileDirs[0] = QelPrjDir + QLatin1Char('/');
    zupoPar[51].value = fileDirs[0];
}

enum class AltFolders { Ignore, Respect };

// Writes the parameter files from memory. With Respect, a file whose
// alternative folder is set is left to that folder.
void writeParamFiles(AltFolders altFolders)
{
    const bool respect = altFolders == AltFolders::Respect;
    write_zupo_adm_file();
    write_zupo_par_file();
    if (!respect || tyxParDir.isEmpty())
        write_tyx_par_file();
    if (!respect || zupo2ParDir.isEmpty())
        write_zupo2_par_file();
    if (!respect || zupo3ParDir.isEmpty())
        write_zupo3_par_file();
}

bool holdsAnyParamFile(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : paramFileNames)
        if (QFileInfo::exists(platform::findFileNoCase(dir.filePath(name))))
            return true;
    return false;
}

// The template's folder after the choice in TqelInitParF; empty when the
// user cancelled or the folder does not exist (after its message).
QString chooseTemplateFolder(const QString &folder)
{
    TqelInitParF form;
    form.setup(folder);
    if (platform::runModal(form) != QDialog::Accepted)
        return QString();
    const QString source = form.sourceFolder();
    if (!dirExists(source)) {
        err_win(QStringLiteral("Mappen \r\n") + source + QStringLiteral("\r\n findes ikke."));
        return QString();
    }
    return source;
}

}  // namespace

QString folderWithoutSlash(const QString &folder)
{
    QString result = folder;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

bool sameFolder(const QString &a, const QString &b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (infoA.exists() && infoB.exists())
        return infoA.canonicalFilePath() == infoB.canonicalFilePath();
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

bool initialiseFolder(const QString &folder)
{
    const QString previous = QelPrjDir;
    QString source = programFolder();
    if (sameFolder(folder, source)) {
        err_win(QStringLiteral("Qel Program-mappen kan ikke initialiseres"));
        return false;
    }
    // The templates are those of the program folder.
    QelPrjDir = source;
    int err = 0;
    read_qelinit_par_file(err);
    if (err == 0) {
        source = chooseTemplateFolder(folder);
        if (source.isEmpty()) {
            QelPrjDir = previous;
            return false;
        }
    }
    if (!TacceptForm::accept_win(QStringLiteral("Kopiér parametre fra: ") + source + QStringLiteral("?"))) {
        QelPrjDir = previous;
        return false;
    }
    QelPrjDir = source;
    readParamFiles();
    becomeProjectFolder(folder);
    writeParamFiles(AltFolders::Ignore);
    return true;
}

bool initialiseProjectFolder()
{
    const QString target = folderWithoutSlash(QelPrjDir);
    if (holdsAnyParamFile(target)
        && !TacceptForm::accept_win(QStringLiteral("Skal eksisterende parameterfiler overskrives ?")))
        return false;
    QelPrjDir = programFolder();
    readParamFiles();
    becomeProjectFolder(target);
    writeParamFiles(AltFolders::Respect);
    return true;
}
