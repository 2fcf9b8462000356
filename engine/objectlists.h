#pragma once
// The document lists: points (and the vertices of lines and areas) in file
// order, texts, orto references and info lines, plus the work line, a scratch
// copy of one object. Every subsystem walks them directly through the heads
// below; all of it belongs to the GUI thread.
//
// Links: the point list and the work line are linked both ways (prev/next;
// the head's prev and the tail's next are nil), the text, orto and info
// lists forward only. Deleted points and texts stay linked with slettet =
// the delete level that deleted them, vis and selected false; numPkt and
// numTxt count the undeleted ones only.
//
// Objects: walking the point list over the points whose vis and scaleOK are
// true, the first begins object 1 and every point whose predecessor among
// them has gkod 0, 8 or 9 begins the next (6 ends only a ring, 7 nothing).
//
// Info blocks: the info lines added after a point or text form one block;
// its first line has seqStart true and is infoBlock. Adding a point or text
// sets infoOpen false, adding an info line sets it true. Every new point and
// text carries in info the block that was current when it was made.
//
// Records come from pools (engine/recordpool.h) and are freed when their
// list is cleared, never one by one: a record that leaves its list (the
// deleted points dropped when a point is inserted into a list without live
// points) stays valid until the next clear. Make records only through the
// routines here (insertPkt, addTxt, ..., or newPktRecord and its append for
// a reader).
//
// New data calls clearDocumentLists and then resetUndo (engine/undo.h); a
// load in place of the document builds the new lists beside the old
// (DocumentBuild) and frees the old, then calls resetUndo, once the file is
// read; adding a file to the document calls neither.

#include "core/document.h"  // dataChanged
#include "core/records.h"
#include "engine/listheads.h"
#include "engine/outcome.h"
#include "engine/pointnumbers.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// --- Point list (its heads and count: engine/listheads.h) -----------------
// Shared loop cursor; loops leave it at nil.
extern punkttype *pktCur;
// The point that insertPkt made last.
extern punkttype *pktNew;
// Where the drawing commands and the creation routines insert next.
extern punkttype *insAfter;

// --- Text list (its heads and count: engine/listheads.h) ------------------
extern txt_type *txtCur;
extern txt_type *txtNew;

// --- Orto list ------------------------------------------------------------
extern ortotype *ortoFirst;
extern ortotype *ortoLast;
extern int numOrto;

// --- Info lines -----------------------------------------------------------
extern infotype *infoFirst;
extern infotype *infoLast;
extern infotype *infoNew;
// First line of the current info block.
extern infotype *infoBlock;
// The last record added was an info line: the next one joins its block.
extern bool infoOpen;
extern int numInfo;

// --- Work line ------------------------------------------------------------
extern punkttype *workFirst;
extern punkttype *workLast;
extern punkttype *workNew;
extern int numWork;
// The work-line copy of the vertex named in the last getSelectObject call.
extern punkttype *workHit;
// Copies of the first and last work vertex made by getSelectObject.
extern punkttype workFirstCopy;
extern punkttype workLastCopy;

// --- Document state (numSel: engine/listheads.h) ---------------------------
// Number of the current object (set by snapping and selection).
extern int curObjNr;
// Raised by every delete action; 0 when nothing can be undeleted.
extern int deleteLevel;

// --- What new points and texts get ---------------------------------------
// The number and code of the point line that the point-file reader read
// last (engine/pointfileapply.cpp fills them once the lines are read); no
// routine that makes a point reads them.
extern QString curPktnr;
extern QString curKode;
// The origin of the previous insertion: the routines that make points with
// a default or copied origin keep it here, and add_construction_point
// (calc/constructedpoints.h) and the geometry-code expansion give it to the
// points they make. The point-file reader leaves the last line's here.
extern QString curOprind;
// Active symbol rotation of new points in tenths of a degree (aktRot): the
// rotation window sets it, and so do a snap along a line with "Snap
// vinkel", a rotated point and a copy of points.
extern int curIRot;
// Active group: every new point and text gets it.
extern int aktGrp;
// The text that addTxt appends next.
extern txt_type newTxt;
// Second geometry digit: out-parameter of the map engine's splitGkod calls
// and input of its makeKode calls.
extern QString gkod2;

// Geometry codes that end an object in the list walks.
inline bool endsObject(int gkod)
{
    return gkod == gkLonePoint || gkod == gkClosedEnd || gkod == gkOpenEnd;
}

// splitGkod of the code into digit and gkod2, a missing second digit given
// as "0" (splitGkod leaves a blank there for a one-digit code of system 3,
// and makeKode would copy that blank into the code).
void splitGkodDigits(const QString &kode, QString &digit);
// gkod2 as makeKode should get it: "0" when it is empty or blank.
QString secondDigit();

// --- Adding ---------------------------------------------------------------
// A point to be made: what it holds besides what the list gives it (its
// symbology, info lines and links). No photo unless one is given.
struct NewPoint {
    QString pktnr;
    QString kode;
    QString oprind;
    double x = 0.0, y = 0.0, z = undefReal;
    int iRot = 0;
    int grp = 0;
    int photoIdx = undefInt;
};
// A new point with the symbol rotation and the group that every new point
// gets now (curIRot, aktGrp); the rest is the caller's.
NewPoint activeNewPoint();

// Makes `point` after `after` (as the only point when numPkt is 0; deleted
// points still linked then leave the list) and sets `after` to it. `after`
// must be a point of the list when numPkt is above 0.
void insertPkt(punkttype *&after, const NewPoint &point);

// What a point's code gives its record: the row of the code table that
// gives its symbology, and its geometry code.
struct PktSymbology {
    int codeTableIdx = 0;
    std::int8_t gkod = gkLonePoint;
};

// Appends many points at the tail, each as insertPkt after pktLast would,
// but with the records made in one go and the symbology looked up once per
// code (the code table must not change while an appender lives). For
// commands that add points by the thousand; the list and its counts are up
// to date after each append.
class PktAppender {
public:
    // Room for this many points side by side (more may follow), its memory
    // laid out at once on several threads rather than page by page.
    explicit PktAppender(std::size_t expected);
    void append(const NewPoint &point);

    // The points of one part of appendMany, put one after another.
    class Piece;
    // Appends n points at the tail and leaves the list, its counts, the
    // extents and the point-number index as n calls of append would, but
    // with the records made side by side and filled on several threads.
    // fill(first, count, piece) is called once for each part of the n
    // points, on any thread (it must not touch the document lists), and
    // must put the points first to first + count - 1 in turn, no more and
    // no fewer. The symbology of `codes` is
    // looked up beforehand; points of other codes get theirs afterwards,
    // one at a time.
    void appendMany(std::size_t n, std::span<const QString> codes,
                    const std::function<void(std::size_t first, std::size_t count, Piece &piece)> &fill);

    // The symbology of each code met, looked up once. A standard map, not
    // a QHash: Qt grows its hash inside an insertion that may not throw, so
    // that where the memory runs out the program would end; this one
    // throws std::bad_alloc, which the command's refusal takes.
    using SymbologyByCode = std::unordered_map<QString, PktSymbology>;

private:
    PktSymbology symbology(const QString &kode);
    SymbologyByCode m_byCode;
};

class PktAppender::Piece {
public:
    // Makes the next record of the part from `point`; given as an rvalue,
    // its texts are moved into the record.
    void put(const NewPoint &point);
    void put(NewPoint &&point);

private:
    friend class PktAppender;
    template <class Made>
    void putRecord(Made &&made);
    Piece(const SymbologyByCode &byCode, punkttype *records, std::size_t total, std::size_t first,
          punkttype *before, infotype *info);

    const SymbologyByCode &m_byCode;
    punkttype *m_records;  // all n records of appendMany
    std::size_t m_total;
    std::size_t m_next;  // index of the next record to put
    punkttype *m_before;  // what the first record follows; nil when it starts the list
    infotype *m_info;
    // The last code put and its symbology: a run of points of one code
    // looks it up once.
    QString m_lastKode;
    PktSymbology m_lastSymbology;
    bool m_lastKnown = false;
    // What the extents take in: the smallest and largest x, y and z put.
    double m_xmin, m_xmax, m_ymin, m_ymax, m_zmin, m_zmax;
    // Records whose code was not among the codes given.
    std::vector<punkttype *> m_unknown;
};

// Appends a text built from newTxt. Does not set dataChanged.
void addTxt();
// Appends an info line to the current block. A line whose first field is 8
// or 80 to 90 is kept as it is; any other gets recType and a blank in front.
void addInfoLine(int recType, const QString &line);
// Appends a vertex to the work line (codes 1, 1, ..., 9).
void addWorkPkt(const QString &pktnr, double x, double y, double z);
// Appends a copy of a point, every field as it is, to the work line.
punkttype *appendWorkCopy(const punkttype &point);

// For readers and importers that fill records themselves. A new record is
// linked at the tail by the matching append (the point list counts as empty
// only when it has no record at all); the counts (numPkt, numTxt for an
// undeleted record, numOrto, numInfo) are raised and the point-number index
// kept; nothing else is set.
punkttype *newPktRecord();
void appendPktRecord(punkttype *point);
// Room for n more records of newPktRecord side by side, laid out at once
// as for a PktAppender, for a caller about to make many.
void reservePktRecords(std::size_t n);
// Appends a copy of each point of sources (live records of the list), every
// field as it is, at the tail in their order, as appendPktRecord appends
// each: the copies lie side by side and are made on several threads, each
// laying out the fresh memory it writes, so that a copy of a million points
// costs little more than reading and writing their bytes once. Of each
// point and its copy only one stays selected: the copy (selectCopies) or
// the point. The copies are moved by `offset` as they are made (the
// extents take them in); a copy moved is drawn anew (bloknr 0). Returns
// the first copy; nil when sources is empty. Where the memory cannot be
// had, std::bad_alloc with nothing changed.
struct PktCopyOffset {
    double dx = 0.0, dy = 0.0;
    // Added to the heights that have one when moveZ.
    double dz = 0.0;
    bool moveZ = false;
    bool moves() const { return dx != 0.0 || dy != 0.0 || (moveZ && dz != 0.0); }
};
punkttype *appendPktCopies(std::span<punkttype *const> sources, bool selectCopies, const PktCopyOffset &offset = {});
txt_type *newTxtRecord();
void appendTxtRecord(txt_type *text);
// Appends an orto reference.
ortotype *appendOrto(const QString &pnr1, const QString &pnr2, const QString &pnr);
// Appends an info line exactly as given, starting a block when infoOpen is
// false; infoOpen becomes true.
infotype *appendInfo(int infoType, const QString &line);

// --- Loads and imports: all or nothing ------------------------------------
// A reader that puts a file's records into the lists (the point file, the
// GIS, GML and KML imports) brings all of them or none. It makes a
// DocumentBuild before its first record:
//  - Replace: the document is set aside whole (every list with its records,
//    the selection count, the delete level, the list cursors) and the lists
//    are empty, a new document generation; the records read are made in
//    pools of their own beside it. What is worked out over them before the
//    commit (the spatial index at the end of a load) holds once they are
//    kept.
//  - Append: the lists stay, and where each ends is marked. The records of
//    the build go at the tail of the lists (the readers' appends,
//    insertPkt after pktLast, PktAppender); nothing else may change a
//    record of the document meanwhile.
// commit() keeps what was built; a replacing build frees the document set
// aside, as clearDocumentLists would (no work line). A build that ends
// without commit (the user stopped the load, an exception, most of all
// std::bad_alloc where memory ran short) frees every record made since it
// began and puts the lists back as they were, every record of the document
// in its old place and its generation with them, so that its undo levels
// stay valid. It puts back the lists and the extents (engine/extents.h):
// the reader puts back what else it changed (views, the code table).
// Whether the document counts as changed (dataChanged) goes back with
// them.
// Made, committed and ended on one thread: the GUI thread, or a task while
// it owns the lists; no undo step may be opened or undone while it lives.
class DocumentBuild {
public:
    enum class Kind { Replace, Append };
    explicit DocumentBuild(Kind kind);
    ~DocumentBuild();
    DocumentBuild(const DocumentBuild &) = delete;
    DocumentBuild &operator=(const DocumentBuild &) = delete;

    void commit();

private:
    void takeBack() noexcept;

    struct Held;
    std::unique_ptr<Held> m_held;  // null once committed or taken back
};

// What a reader tells where the memory for a file's records cannot be had:
// nothing of the file is in the document.
QString noMemoryToLoadMessage(const QString &fileName);

// --- Deleting -------------------------------------------------------------
// Deletes a point as a delete action of its own. Unless quiet, deleting the
// end of an object (end digit 8 or 9) asks ask "Skal Geomtrikode flyttes
// til før-punkt"; yes moves the end code to the vertex before when that is
// live and of the same object code. Without ask the end code goes with the
// point.
void deletePkt(punkttype *node, bool quiet, const YesNoQuestion &ask = {});
void deleteTxt(txt_type *text);
// Deleting several objects as one action: raise the level once, then mark
// each object with it.
void beginDeleteAction();
void markPktDeleted(punkttype *node);
void markTxtDeleted(txt_type *text);
// Restores the objects of the current delete level, each with the
// code-table row of its own code (engine/coderows.h), and lowers it.
void undoDelete();

// --- Objects --------------------------------------------------------------
// Gives a vertex another geometry digit (the second digit from gkod2).
void setGkod(punkttype *node, const QString &gkodText);
// Reverses the vertex order of object curObjNr; node is the scan variable
// and is left where the scan stopped.
void reverseObject(punkttype *&node);
// Copies object curObjNr into the work line; a closed object gets its ring's
// first vertex again at the end and closed true.
void getSelectObject(punkttype *obj, bool &closed);
// The same for the object of vertex, a shown point: walked from the vertex
// to the object's ends, not from the head of the list.
void getObjectOf(punkttype *vertex, bool &closed);

// --- Clearing -------------------------------------------------------------
// Frees every info line; points, texts and work vertices that stay lose
// their info link.
void clearInfoLines();
void clearWorkLine();
// Frees every point (deleted ones included, with the work line, whose
// copies refer to them), text or orto reference.
void clearPktList();
void clearTxtList();
void clearOrtoList();
// Empties the whole document for a load or new data: every list, numSel,
// deleteLevel, the cursors; starts a new document generation.
void clearDocumentLists();

// Counts documents: a new one from clearDocumentLists and a replacing
// DocumentBuild, so that anything taken from one document (an undo
// snapshot, its spatial index) is never given to another. A build taken
// back gives the document its own back.
extern unsigned documentGeneration;

// Counts changes of the point list: raised by the routines here that
// delete, undelete, recode, reverse or free points, and by the undo
// restore. What is worked out from the points' positions and codes (the
// spatial index) is worked out again when it changed.
extern unsigned pointListEdits;
inline void notePointListChanged() { ++pointListEdits; }
// Counts undo snapshots: a command takes one before it changes anything,
// and may then move points in place, so what is worked out from positions
// checks them again after each.
extern unsigned pointListSnapshots;
inline void notePointListSnapshot() { ++pointListSnapshots; }
// insertPkt linked this point: the spatial index takes it in at its next
// question (engine/spatialindex.h) rather than being worked out anew; many
// linked one after another at the list's end are an end appended, as
// notePointAppended's.
void notePointInserted(punkttype *point);
// Point records appended at the tail of the list by a load or a copy, of
// them `live` counted by numPkt, and nothing else changed by it: the list is
// noted as changed (pointListEdits), and the spatial index knows before its
// next pass that only an end came, which it may leave to its questions to
// walk until the program is idle (engine/spatialindex.h).
void notePointAppended(std::size_t live = 1);

// --- Pointers held elsewhere ----------------------------------------------
// Subsystems that keep pointers into the lists (search cursors, the last
// examined hit) register a reset once; every routine that frees records
// (the clears here, the undo restore) calls them all, after resetting the
// cursors of this file that pointed into the freed records. The id takes a
// reset out again. resetListCursors resets them all: the point and text
// cursors to nil, insAfter to pktLast, infoNew to infoLast, infoBlock to the
// last block of the info list, infoOpen false.
int addListCursorReset(std::function<void()> reset);
void removeListCursorReset(int id);
void resetListCursors();

// Every list empty and every global above at its start value. For tests.
void resetObjectLists();
