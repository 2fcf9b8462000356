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
// opened and its first piece read: a file that cannot be read leaves the
// document, its undo levels, its pictures and its name as they were (the
// error window tells why). A read that fails part way is
// engine/pointfileread.h's. GUI thread only.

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
//     the error window says "Filen: <name> eksisterer ikke !" and nothing
//     changes;
//  2. with a save method (not noSaveQuestion): the save question with that
//     method; Afbryd, or a save that did not happen, stops here;
//  3. the file is opened and its first piece read; when it cannot be read,
//     the error window gives the system's reason and nothing changes;
//  4. only now the pictures and info lines are released, dataFileAge becomes
//     the file's time stamp and the file replaces the document with its
//     views fitted (readPointFile);
//  5. its side files follow, and no print frame is placed.
// True when the file was loaded; the caller sets the caption and redraws.
inline constexpr int noSaveQuestion = -1;
bool openDocumentFile(const QString &fileName, int saveMethod);

// "Å&bn...": the save question (save method 0; Afbryd stops), the open
// dialog "Indlæs" for point files (into loadFileName; cancel stops), then
// openDocumentFile without a second question. True when a file was loaded.
bool Open_win();

// "&Ny": the save question (save method 1; Afbryd stops), then an empty,
// unnamed, unchanged document "uden_navn.pkt": no pictures, every code
// visible, texts shown, no objects, no undo level, no print frame, active
// group 0, the default extents in the current window. True when done; the
// caller redraws.
bool newData();

// No hooks. For tests.
void resetOpenData();
