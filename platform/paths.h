#pragma once
// Folder and file-name helpers. Folder texts end with '/'.

#include <QString>
#include <QStringList>

namespace platform {

// The folder of the running program.
QString programDir();
// The temporary folder.
QString tempDir();
// Adds the closing '/' to a folder text that lacks it.
QString withSlash(const QString &folder);

// Survey data often comes from Windows with names in another case. Finds the
// existing file or folder whose path equals this one but for case (every
// part of the path is matched); the exact name wins when it exists. Returns
// the path unchanged when nothing matches.
QString findFileNoCase(const QString &path);

// The names (no folder) of the folder's files that match the mask ("*.tif",
// "*.asc", in any case), sorted by name in any case; no subfolders.
QStringList filesInFolder(const QString &folder, const QString &mask);

}  // namespace platform
