#pragma once
// The work folder of a GIS export beside its target (gisio/ogrwriter.h
// makes the data source there and moves it into place when whole). Its name
// holds the id of the process that made it, ".qelgis-<pid>-XXXXXX", so that
// a folder left by an export that was killed half-way can be told from one
// that an export is working in: the next export into the same folder
// removes those whose process no longer runs.

#include <QString>

// The QTemporaryDir template of a work folder in folder.
QString exportWorkFolderTemplate(const QString &folder);

// Removes the work folders in folder whose process no longer runs. Kept
// are folders of a running process (this one included), folders whose name
// names no process, links, and a folder holding old files that an export
// had put aside ("old" with anything in it): those are the user's data.
void removeAbandonedExportFolders(const QString &folder);
