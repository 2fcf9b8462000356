#pragma once
// The two file commands that replace the whole document: opening a point
// file ("Å&bn...") with its side files, and starting new data ("&Ny").
//
// Side files of a point file data.pkt: the picture list data.lis (the
// background pictures) and the photo list data.fli. Both are kept by the
// rendering layer, which installs the hooks below at start-up; without them
// nothing is loaded, no picture is released, and photosLoaded stays false.
//
// Opening never empties the document before the chosen file has been
// read whole: a file that cannot be read, or whose records the memory
// cannot hold, leaves the document, its undo levels, its pictures and its
// name as they were (the refusal tells why). A read that fails part way is
// engine/pointfileread.h's. Each hands its refusal and the messages of the
// save and of the read back to the command (DocumentLoad,
// engine/pointfileread.h), which shows them in the error window. GUI thread
// only.

#include "engine/pointfileread.h"
#include "engine/savequestion.h"

#include <QString>

#include <functional>

struct OpenDataHooks {
    // Releases the background pictures in use (only the web-map pictures
    // when wmsOnly) and resets their table entries; no current picture.
    std::function<void(bool wmsOnly)> clearPictures;
    // Reads a picture list and opens each picture it names.
    std::function<void(const QString &lisName)> getPictlist;
    // Loads a photo list as the document's; true when it was read.
    std::function<bool(const QString &fliName)> loadFotoList;
};
void setOpenDataHooks(OpenDataHooks hooks);

// Releases the background pictures (through the hook).
void clearPictures(bool wmsOnly);

// The side files of a point file that has just been loaded: its ".lis" when
// it exists; photosLoaded := whether its ".fli" exists and was read.
void loadSideFiles(const QString &pointFile);

// The one way a point file replaces the document, for the open command,
// the recent files and the start-up file:
//  1. the file, found whatever the case of its name, must exist; otherwise
//     it is refused with "Filen: <name> eksisterer ikke !" and nothing
//     changes;
//  2. with a save method (not noSaveQuestion): the save question with that
//     method, the data asked with ask; Afbryd, or a save that did not
//     happen, stops here (with the save's messages);
//  3. the file is opened and its first piece read; when it cannot be read,
//     it is refused with the system's reason and nothing changes;
//  4. the file replaces the document with its views fitted
//     (readPointFile), its progress shown under "Åbn"; a file too large
//     for the memory is refused, and nothing changes; a load the user
//     stopped ("Afbryd") changes nothing either;
//  5. only now the pictures are released, dataFileAge becomes the file's
//     time stamp, its side files follow, and no print frame is placed.
// Done when the file was loaded; the caller shows the messages and the
// refusal, sets the caption and redraws.
inline constexpr int noSaveQuestion = -1;
DocumentLoad openDocumentFile(const QString &fileName, int saveMethod, const DocumentQuestions &ask = {});

// "Å&bn...": the save question (save method 0, asked with ask; Afbryd
// stops), the open dialog "Indlæs" for point files (ask.file, dialog kind
// 8, an existing file; into loadFileName; cancel stops), then
// openDocumentFile without a second question. Done when a file was
// loaded.
DocumentLoad Open_win(const DocumentQuestions &ask);

// "&Ny": the save question (save method 1, asked with ask; Afbryd stops),
// then an empty, unnamed, unchanged document "uden_navn.pkt": no pictures,
// every code visible, texts shown, no objects, no undo level, no print
// frame, active group 0, the default extents in the current window. Done
// when made; the caller shows the save's messages and redraws.
DocumentLoad newData(const DocumentQuestions &ask);

// No hooks. For tests.
void resetOpenData();
