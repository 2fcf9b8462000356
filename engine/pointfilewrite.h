#pragma once
// Writing the point file: the whole document or its selection as survey
// record lines (core/recordlines.h), readable again by the point-file
// reader. The same routine writes the comma-form file of the 3D viewer and
// puts the selection on the clipboard; the save method (selMode), which the
// calling command passes, decides which.
//
// Layout of a point file (methods 0 to 3):
//   " 8 1==> Qel Grafisk Editor            , Katalog oprettet: <date>,<time>"
//   " 8 2==> Opgave: <opgave>, Jnr.: <adm line 7>, Init.: <adm line 8>"
//   the four user views as view lines (when saveViewExtents)
//   the texts in list order, then the points in list order
// An info block is written once before the first object that carries it and
// again only when an object of the same list with another block came in
// between. Texts and points are compared within their own list, so a block
// carried by both is written before the text and again before the point.
// Info blocks that no object carries at all (comment lines at the end of a
// file) are written after the points when the whole document is saved.
// An orto point is written as "51" and "52" lines naming its base points
// and its " 5 " line, preceded by its info block like any point. It is
// written even when its base points are missing (with the base numbers of
// its orto reference; dashes when it has none), so a save never drops
// one; reading the file back gives the same orto point.
// Methods 4 and 5 write only the object lines, without info lines.
// A text is written without its trailing blanks, and a line end inside it
// becomes a blank (it would split its record line).
//
// Safety: the file is written to a temporary file that replaces the old one
// only when everything was written (platform::TextFileWriter), after the
// old file was copied to the ".bak" name; a failed save leaves the old file
// as it was and gives the reason ("Filen <name> kan ikke gemmes:
// <reason>"). Characters that Windows-1252 cannot hold are written as "?",
// and a message after the save says so. The writer opens no error window:
// the save hands its messages back and the command shows them.
//
// The document's file name dataFileName (unnamedDataFile while it has
// none) and its time stamp dataFileAge are core/document.h.

#include "core/questions.h"
#include "engine/savemethods.h"

#include <QString>
#include <QStringList>

#include <functional>

// The save methods (selMode) that a save names: engine/savemethods.h.

// The file being written (the last target of Save_win).
extern QString saveName;
// The temporary point file of the 3D viewer, set before method 4.
extern QString viewerFileName;

enum class SaveResult {
    Saved,          // written (ok true)
    NothingToSave,  // method 1 and the document is unchanged
    Cancelled,      // the save dialog was cancelled; nothing written
    Failed,         // the backup or the file could not be written; the old
                    // file is untouched and the message says why
};

// What a save tells the command that called it: how it ended, and the
// messages for the error window in their order (a failure's reason; after
// a save, the characters written as "?" and the side files that could not
// be written or removed). The command shows them.
struct [[nodiscard]] SaveOutcome {
    SaveResult result = SaveResult::Cancelled;
    QStringList messages;
};

// "Kopier valgte" puts at most this many points and texts on the
// clipboard: some 40 MB of text (about 160 characters a record), which
// spreadsheets and text editors take in a few seconds. The clipboard hands
// its text whole to the program that pastes it, which holds it whole as
// well; a larger selection goes to a file ("Gem valgte"). Above it the copy
// is refused before anything is made, with clipboardLimitMessage.
inline constexpr qint64 maxClipboardRecords = 250'000;
QString clipboardLimitMessage(qint64 records);
// The points and texts that "Kopier valgte" would put on the clipboard.
qint64 clipboardRecordCount();

// Writes by the save method. ok := true when something was written. makeBackup:
// before a file is replaced, it is copied to the same name with the
// extension ".bak" (data.pkt to data.bak; an older backup is replaced). A
// failed backup stops the save before anything is written. The status line
// shows "Vent... Gemmer data..." and, afterwards, "Gemt...". The save
// dialog "Gem data" of the methods that have one (dialog kind 8; for
// method 1 without the question before a file is replaced) is askFile,
// which the command passes in; without it the save counts as cancelled.
SaveOutcome Save_win(int method, bool &ok, bool makeBackup, const FileQuestion &askFile = {});

// --- Side files -------------------------------------------------------------
// The picture list (".lis") and the photo list (".fli") of a point file are
// kept by the rendering layer, which installs these at start-up. After a
// file was written (not for the clipboard), the name with ".lis" gets the
// picture list when a picture is in use and is removed otherwise; the name
// with ".fli" gets the photo list when photosLoaded and the list has an
// entry, is left alone when the list is empty, and is removed when
// photosLoaded is false. Without these writers Save_win leaves the side
// files alone. Each writer returns false and sets error on a failure, which
// the save's messages carry; the point file stays saved.
struct PointFileSideFiles {
    // At least one background picture is in use.
    std::function<bool()> picturesInUse;
    std::function<bool(const QString &lisName, QString &error)> writePictlist;
    // The entries of the document's photo list; read only while
    // photosLoaded (core/document.h) is true.
    std::function<int()> photoCount;
    std::function<bool(const QString &fliName, QString &error)> writePhotoList;
};

void setPointFileSideFiles(PointFileSideFiles sideFiles);

// saveName and viewerFileName empty, no side-file writers. For
// tests.
void resetPointFileWrite();
