/*
 * Names the work folders of GIS exports after the process that makes them, and clears away those
 * whose process has ended. The template puts the process id after a fixed prefix, and the removal
 * reads it back with a pattern, so the two must change together.
 */
#include "gisio/exportworkfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString exportFolderPrefix = QStringLiteral(".qelgis-");

// Whether the process of this id runs (one of another user's counts too).
bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return true;  // no id a process could have: left alone
    // Signal 0 sends nothing and only tests the id. ESRCH alone means no such process; a refusal
    // for lack of rights still means that it runs.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

QString exportWorkFolderTemplate(const QString &folder)
{
    return QDir(folder).filePath(exportFolderPrefix + QString::number(qint64(::getpid())) + QStringLiteral("-XXXXXX"));
}

void removeAbandonedExportFolders(const QString &folder)
{
    static const QRegularExpression name(QStringLiteral("^\\.qelgis-([0-9]{1,10})-[^/]+$"));
    // The names begin with a dot, so without QDir::Hidden none would be listed.
    const QFileInfoList entries = QDir(folder).entryInfoList({exportFolderPrefix + u'*'},
                                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || processRuns(match.captured(1).toLongLong()))
            continue;
        const QDir old(QDir(entry.absoluteFilePath()).filePath(QStringLiteral("old")));
        if (old.exists() && !old.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            continue;
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}
