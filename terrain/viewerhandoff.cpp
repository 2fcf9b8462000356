/*
 * Prepares and performs the start of the 3D viewer. One part finds the program and a temporary
 * folder, another turns names and numbers into argument lists, and startViewer() checks the
 * program and launches it. The lists are positional: a file that is not given holds its place with
 * "-", so the later entries do not shift.
 */
#include "terrain/viewerhandoff.h"

#include "core/formatting.h"
#include "params/startprogram.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString viewerProgram()
{
    // Trimmed before the test, so a setting of blanks alone counts as not given.
    const QString configured =
        platform::Registry(QLatin1String(viewerSettingsKey)).readString(QLatin1String(viewerSettingsValue)).trimmed();
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return qelProgramFolder() + QStringLiteral("qel3d_64.exe");
#else
    return qelProgramFolder() + QStringLiteral("qel3d_64");
#endif
}

QString safeFileComponent(const QString &name)
{
    QString safe;
    // Letters and digits of other alphabets are kept, so "å" stays. For example " vej 12.a "
    // becomes "vej_12_a".
    for (const QChar c : name.trimmed())
        safe += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    // Reached only by an empty or blank name; "..." gives "___", not "qel".
    return safe.isEmpty() ? QStringLiteral("qel") : safe;
}

QString viewerTempFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // USERNAME is used only where USER is not set. With neither, the folder name ends in
    // "qel3d-qel".
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QString folder = QDir(base).filePath(QStringLiteral("qel3d-") + safeFileComponent(user));
    if (!QDir().mkpath(folder))
        return QString();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QStringList selectedDataArguments(const QString &projectFolder, const QString &pointFile, double centreY,
                                  double centreX, double height)
{
    return {projectFolder, QStringLiteral("-"), QStringLiteral("-"), pointFile, fmtXY(centreY), fmtXY(centreX),
            fmtZ(height)};
}

QStringList terrainPictureArguments(const QString &projectFolder, const QString &gridFile,
                                    const QString &pictureFile, double height)
{
    // Here only a truly empty name becomes "-"; unlike dashWhenEmpty(), blanks are passed on.
    const auto orDash = [](const QString &file) { return file.isEmpty() ? QStringLiteral("-") : file; };
    return {projectFolder, orDash(gridFile), orDash(pictureFile), QStringLiteral("-"), QStringLiteral("0.0"),
            QStringLiteral("0.0"), fmtZ(height)};
}

namespace {

// Blanks count as empty, but a real name is returned as it is, untrimmed.
QString dashWhenEmpty(const QString &file) { return file.trimmed().isEmpty() ? QStringLiteral("-") : file; }

}  // namespace

QStringList terrainModelArguments(const TerrainViewArguments &a)
{
    const QStringList setup = terrainViewSetup(a);
    // The first seven entries, project folder to height, are shared with the saved set-up. Two for
    // the extent and one for the code table follow, so there are ten in both cases.
    QStringList arguments = setup.mid(0, 7);
    if (a.withExtent)
        arguments << setup[7] << setup[8];
    else
        arguments << QStringLiteral("-") << QStringLiteral("-");
    arguments << dashWhenEmpty(a.codeTable);
    return arguments;
}

// The order matters beyond the saved set-up: terrainModelArguments() takes entries 0 to 6 as a
// block and the view's height and width as 7 and 8.
QStringList terrainViewSetup(const TerrainViewArguments &a)
{
    return {a.projectFolder,
            dashWhenEmpty(a.gridFile),
            dashWhenEmpty(a.pictureFile),
            dashWhenEmpty(a.pointFile),
            fmtXY(a.centreY),
            fmtXY(a.centreX),
            fmtZ(a.height),
            fmtXY(a.viewHeight),
            fmtXY(a.viewWidth)};
}

bool startViewer(const QString &program, const QStringList &arguments, const QString &workingFolder,
                 QString &reason)
{
    // Checked before the launch so that a missing program gets its own message. reason is written
    // only on failure.
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        reason = QStringLiteral("3D-viewer findes ikke: ") + program;
        return false;
    }
    // The absolute path keeps a relative program name tied to the current folder, even when the
    // viewer is given another working folder.
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, workingFolder)) {
        reason = QStringLiteral("Kan ikke starte program: ") + program;
        return false;
    }
    return true;
}
