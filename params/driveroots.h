#pragma once
// The "drives" of the folder dialogs: the root folders of the mounted
// volumes, sorted.

#include <QString>
#include <QStringList>

QStringList driveRoots();
// The root of the volume that holds the folder.
QString driveRootOf(const QString &folder);
