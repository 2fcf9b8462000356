/*
 * Both functions take the spelling of a root from QStorageInfo::rootPath(), so the result of
 * driveRootOf can be looked up among those of driveRoots.
 */
#include "params/driveroots.h"

#include <QStorageInfo>

QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    roots.sort();
    return roots;
}

QString driveRootOf(const QString &folder) { return QStorageInfo(folder).rootPath(); }
