#pragma once
// A file dropped on the main window: a point file (".pkt" or the first
// extension of the point-file kind) replaces the document, a picture
// (".jpg", ".png", ".tif", ".bmp") opens as a background picture; any other
// file, and a file that does not exist, is ignored. Only the first of
// several dropped files counts. GUI thread only.

#include <QObject>
#include <QString>

#include <functional>

enum class DroppedKind { Ignored, PointFile, Picture };

// What the dropped file is by its extension (any case).
DroppedKind droppedKind(const QString &fileName);

// What the window does with a dropped file.
struct FileDropActions {
    // Loads the point file in place of the document (the save question
    // first); true when it was loaded.
    std::function<bool(const QString &fileName)> loadPointFile;
    // After a picture was opened: the picture manager's list again.
    std::function<void()> picturesChanged;
};

// Opens the picture with the placement asked and its transparency on;
// "Der er fejl i billedefil" in the error window when it cannot.
bool openDroppedPicture(const QString &fileName);

// Handles a dropped file as above; false when it was ignored.
bool dropFile(const QString &fileName, const FileDropActions &actions);

// Makes the widget take dropped files: installs itself as its event filter
// (freed with the widget) and switches drops on.
void acceptFileDrops(QWidget &widget, FileDropActions actions);
