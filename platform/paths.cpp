#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QString programDir() { return withSlash(QCoreApplication::applicationDirPath()); }

QString tempDir() { return withSlash(QDir::tempPath()); }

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
        if (part == "." || part == ".." || QFileInfo::exists(dir.filePath(part))) {
            match = part;
        } else {
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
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
