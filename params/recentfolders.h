#pragma once
// The project dialog's list of recent project folders, newest first, kept
// in the registry store under "\Software\qel\openprj": "openprj_Count", the
// number of entries, and "openprj_Item0", "openprj_Item1", ... the entries.

#include <QString>
#include <QStringList>

inline constexpr int maxRecentFolders = 25;

// The stored list (empty entries skipped; a missing key gives none).
QStringList readRecentFolders();
// Replaces the stored list by the first maxRecentFolders of these folders.
void writeRecentFolders(const QStringList &folders);
// The list with the folder as its newest entry: a listed folder moves to
// the top, a new one is put there; at most maxRecentFolders entries.
QStringList withRecentFolder(const QStringList &folders, const QString &folder);
