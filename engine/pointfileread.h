#pragma once
// Reading a point file (".pkt") into the document lists (engine/objectlists.h):
// points and line or area vertices, texts, orto points with their references,
// info lines, and the four user views stored in the file.
//
// What a line becomes, by its record type (core/recordlines.h):
//   6        a point, its two plane values by the axis-order table
//            (core/planecoords.h)
//   5        an orto point: station in yp, offset in xp, never converted,
//            and an orto reference to the latest "51" and "52" base numbers
//   51, 52   the base point numbers of the orto points that follow
//   10, 12   a text (10 without height)
//   8        with "V1" to "V4" and "==>": that user view, not kept; any other
//            line with "==>" (the two header lines) is dropped as well
//   other    an info line, kept whole; a run of them is one block, and
//            every point or text points to the first line of the latest
//            block read before it
// A line that does not begin with an integer is dropped. A point, orto or
// text line whose values cannot be read is skipped, and after the load one
// message "Der er fejl i data ..." tells it and names the first such line
// by its number and text, and, when there are more, how many and the first
// few by number; a view line whose values cannot be read is told the same
// way and sets no view. The reader opens no window: the load hands its
// messages back, in the order the surveyor should read them, and its caller
// shows them in the error window once the load is done. A position is read
// only when it is a number the program takes (isAcceptedCoordinate,
// core/numberfield.h): a value beyond it is a value that cannot be read. A point line whose height is
// not such a number ("nan", "inf", "1e308", 400000000) keeps its position
// without height (dashes are the undefined height, no fault); one more
// message after the load tells how many lines and which.
//
// Files are Windows-1252 unless a byte-order mark names UTF-8 or UTF-16;
// lines end at CR LF, LF or CR.
//
// The file is read a few MiB at a time; a large file's lines are cut into
// fields on several threads, its records made in file order. A file that
// exists but cannot be read leaves the document, its undo levels and its
// name as they were, and is refused with the system's reason. A file whose
// records the memory cannot hold is refused the same way, with nothing of
// it in the document: the records are made beside the document
// (DocumentBuild, engine/objectlists.h), which is replaced or added to
// only once the whole file is read. Should a read
// fail part way (a disk error), the lines read so far stay, the document is
// left without a name (so that no save cuts the file short) and a message
// tells it with the system's reason. A load shows its progress in the
// window of its command (LoadProgress), whose "Afbryd" stops it: the
// document, its undo levels, its views and its name are then as before it,
// nothing of the file in it, and the command says loadStoppedMessage. GUI
// thread only.
//
// The reader lives in files by job: the texts of a load
// (engine/pointfiletexts.h), a line cut into fields
// (engine/pointfilelineparse.h) and its record made
// (engine/pointfileapply.h), the views a file gives
// (engine/pointfileviews.h), a large file cut on several threads
// (engine/pointfileparallel.h) in runs of lines the threads share
// (engine/pointfilepieces.h), what the lines leave to tell
// (engine/pointfiletally.h), the progress and its stop
// (engine/pointfileprogress.h), the load in named steps
// (engine/pointfileload.h) and the opening of a file by its name
// (engine/pointfileopen.cpp).

#include "core/document.h"   // dataFileName: the file a replacing load names
#include "engine/outcome.h"
#include "params/startup.h"  // loadFileName: the point file to read

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {
class TextFileReader;
class WorkProgress;
}

// A load stops when this many points exist.
inline constexpr int maxPktCount = 100000000;
// The status line shows the progress every this many lines.
inline constexpr int progressLines = 10000;

// Lines handed to readPktLine since the load began.
extern int lineCount;
// The base point numbers of the latest "51" and "52" lines are
// base1Pktnr and base2Pktnr (engine/ortocoord.h); each load starts with
// none.
// At least one view line was read from the file (one whose values could be
// read).
extern bool viewsRead;
// Some point, orto or text line could not be read.
extern bool readError;
// True while a file is being read.
extern bool loadingData;
// A load has left more than 5000 points; no load sets it back.
extern bool manyPoints;

// What a load of a point file into the document tells its caller, which
// shows it in the error window: the messages in their order (those of a
// save before it, then those of the read), then the refusal (outcome) of a
// file that is not there or cannot be opened, which carries the system's
// reason where there is one (an error window that waits).
struct DocumentLoad {
    // The document was loaded (new data: made).
    bool done = false;
    // The user stopped the load: the document is as it was, and there is
    // nothing to tell but loadStoppedMessage, which the command shows in
    // its message panel.
    bool stopped = false;
    Outcome outcome;
    QStringList messages;
    // The file was read in part: lines or heights were left out, or it
    // could not be read to its end. The user must read that: the messages
    // wait for him (core/leftout.h).
    bool leftOut = false;
    explicit operator bool() const { return done; }
    // Everything the load tells: the messages, then the refusal (with its
    // outside reason), for one error window (err_win_list, which waits
    // when toldWaits()).
    QStringList told() const
    {
        QStringList all = messages;
        if (outcome.isRefused())
            all << outcome.told();
        return all;
    }
    bool toldWaits() const { return leftOut || (outcome.isRefused() && outcome.fromOutside()); }
};

// What a command says once the user stopped its load.
inline QString loadStoppedMessage() { return QStringLiteral("Indlæsningen er afbrudt"); }

// The progress window of the command that loads (platform/progress.h),
// with the bytes of the files it read before this one: one window covers
// every file of a command, whose total is the bytes of them all. The load
// names its file in the window's label. Without a window the load shows
// its lines on the status line alone and cannot be stopped.
// A load in place of the document, and one that adds as the last step of
// its command (last), ends its command's progress itself: before it keeps
// the records it brings the index up to them under the window and takes
// the window's last look (finishWithSpatialIndex, engine/longwork.h), so
// that "Afbryd" up to the end of that step leaves the document as it was
// (nothing after a load in place of the document could bring the replaced
// document back). Any other load that adds leaves its window open: its
// command ends it the same way, and takes itself back whole with a
// DocumentRollback when stopped there.
struct LoadProgress {
    platform::WorkProgress *window = nullptr;
    qint64 before = 0;
    bool last = false;
};

// Reads loadFileName (found whatever the case of its name) into the
// document: append false replaces the document, true adds to it with the
// new objects selected. fit fits the windows that the file does not give to
// the data's extents: each user view without a readable view line, and the
// print, previous and next windows when it gives no view at all; the
// current window, when fitted, is squared with 1 % margins. So a file gives
// the same views whatever document came before it. Nothing read: a missing
// file (nothing to tell), one that cannot be read or one too large for the
// memory (refused in outcome, document unchanged), or one the user stopped
// (stopped, document unchanged).
DocumentLoad get_data(bool append, bool fit, const LoadProgress &progress = {});

// get_data in its two steps, for commands that must know that the file can
// be read before they change anything themselves:
// openPointFile opens the file and reads its first piece; when it cannot,
// it is refused with "Filen <name> kan ikke læses" and the system's reason
// (shown as "Filen <name> kan ikke læses: <reason>").
Outcome openPointFile(const QString &fileName, platform::TextFileReader &reader);
// readPointFile turns the lines of an opened file into the document (the
// load proper of get_data); fileName becomes dataFileName when replacing.
// Done with the read's messages, for the error window after the load; or
// refused with noMemoryToLoadMessage (engine/objectlists.h) where the
// memory for the file's records cannot be had, with nothing of the file in
// the document and the document, its undo levels and its views as before;
// stopped the same way when the user stopped it.
[[nodiscard]] DocumentLoad readPointFile(platform::TextFileReader &reader, const QString &fileName, bool append,
                                         bool fit, const LoadProgress &progress = {});

// One record line into the lists (table above); selected marks a new point
// or text selected (and counts it in numSel) and keeps it out of the
// extents. ok false when a point, orto, text or view line could not be read.
void readPktLine(const QString &line, bool selected, bool &ok);

// From a file of fromBytes on, a load cuts its lines into fields on several
// threads (threads, or with 0 as many as the process may run on, at most
// 8), in runs of about pieceBytes, and makes the records of the lines in
// file order on this thread, as a reading line by line would. For tests.
void setParallelPointFileRead(qint64 fromBytes, qsizetype pieceBytes, unsigned threads = 0);

// Every global above, and the document's identity (core/document.h), at
// its start value. For tests.
void resetPointFileRead();
