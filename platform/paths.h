#pragma once
// Folder and file-name helpers. Folder texts end with '/'.

#include <QString>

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

}  // namespace platform
