#include "platform/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <mutex>
#include <utility>

namespace platform {

QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QString programDir() { return withSlash(QCoreApplication::applicationDirPath()); }

QString tempDir() { return withSlash(QDir::tempPath()); }

namespace {

// The names of a folder by their case-folded names, as read at a time when
// the folder's last change was old enough that any later change shows as
// another time of change: a file system stamps a change with a coarse
// clock (a tick of milliseconds; whole seconds on some). A lookup then
// reads the folder again only where it changed, so that a list naming
// thousands of files of one folder, many of them missing (each with its
// world file looked for), reads that folder once, not once a name.
struct FolderNames {
    QDateTime changed;
    QHash<QString, QString> byFolded;
};

constexpr qint64 changeStampMs = 2000;
constexpr qsizetype keptFolders = 32;

std::mutex folderNamesMutex;
QHash<QString, FolderNames> &keptFolderNames()
{
    static QHash<QString, FolderNames> kept;
    return kept;
}

// The entry of folder whose case-folded name is folded; empty when none.
// Of several names that differ only in case, the first by name.
QString entryNoCase(const QString &folder, const QString &folded)
{
    const QString at = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QDateTime changed = QFileInfo(at).lastModified();
    const std::lock_guard lock(folderNamesMutex);
    QHash<QString, FolderNames> &kept = keptFolderNames();
    const QString key = QFileInfo(at).absoluteFilePath();
    auto names = kept.find(key);
    if (names == kept.end() || !changed.isValid() || names->changed != changed) {
        FolderNames read;
        const QStringList entries =
            QDir(at).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QString &entry : entries) {
            QString &first = read.byFolded[entry.toCaseFolded()];
            if (first.isEmpty() || entry < first)
                first = entry;
        }
        const QString found = read.byFolded.value(folded);
        // A folder changed within the stamp's coarseness may change again
        // under the same stamp: it is not kept.
        if (!changed.isValid() || changed.msecsTo(QDateTime::currentDateTime()) < changeStampMs)
            return found;
        if (kept.size() >= keptFolders)
            kept.clear();
        read.changed = changed;
        names = kept.insert(key, std::move(read));
    }
    return names->byFolded.value(folded);
}

}  // namespace

QString findFileNoCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const bool absolute = clean.startsWith('/');
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString found = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        QString match;
        if (part == "." || part == ".." || QFileInfo::exists(dir.filePath(part)))
            match = part;
        else
            match = entryNoCase(found, part.toCaseFolded());
        if (match.isEmpty())
            return path;
        found = (found.isEmpty() || found.endsWith('/')) ? found + match : found + '/' + match;
    }
    return found;
}

QStringList filesInFolder(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    dir.setNameFilters({mask});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

}  // namespace platform
