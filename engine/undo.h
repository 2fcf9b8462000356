#pragma once
// Undo: whole snapshots of the document lists, at most five, newest last.
// A command that changes the document takes one undo step: the snapshot is
// taken before the change (beginUndoStep), kept as the newest level when
// the command changed the document (keepUndoStep) and dropped when it did
// not (dropUndoStep), so that a cancelled command leaves the levels as they
// were. The map commands get their steps from the command frame, the other
// commands from an UndoStepScope. "&Undo" (Ctrl+Z) puts the newest snapshot
// back when its question says yes (undoNewest); the question itself is the
// command layer's (commands/edit/undocommand.h).
//
// Level k (1 to 5; slot 0 is never filled) is state k of undoHistory, oldest
// first: the point, text, info and orto lists with their heads, tails and
// counts as they were (see engine/listhistory.h: unchanged records are held
// once for all levels), and undoFunktion[k], the name of the command that
// took it. While a step is open its snapshot is one level more, which may
// be a sixth until the step is kept.
//
// Snapshots belong to one document. Loading a file in place of the document
// and new data call resetUndo, which frees them all whether undo is on or
// not; besides, a snapshot of an earlier document (engine/objectlists.h:
// documentGeneration) is never restored. Adding a file keeps them.
//
// "UndoLevels" under "Software\qel\tyx" switches undo on (non-zero) or off.
// No routine here opens a window. GUI thread only.

#include "engine/listhistory.h"
#include "engine/outcome.h"

#include <QString>

#include <array>
#include <functional>

inline constexpr int maxUndoLevels = 5;

extern ListHistory undoHistory;
// Slot maxUndoLevels + 1 holds the name of an open step beyond five levels.
extern std::array<QString, maxUndoLevels + 2> undoFunktion;
// The newest level; 0 when there is nothing to undo.
extern int undoLevel;
// Undo switched on ("Undo til/fra").
extern bool undoOn;

// What a restore needs of the main window; installed at start-up.
struct UndoHooks {
    // The full redraw of the map (plotpunkter).
    std::function<void()> redraw;
    // Back to the idle command state (InfoState).
    std::function<void()> infoState;
    // Tells why the step of an UndoStepScope could not open (in the error
    // window), as a command tells the refusal of beginUndoStep: a scope
    // has no result to hand back.
    std::function<void(const QString &why)> stepRefused;
};
void setUndoHooks(UndoHooks hooks);
// Whether the program is idle now: no background task owns the document
// lists and no redraw or modal message runs. Installed at start-up; without
// it nothing is prepared ahead (see prepareUndo).
void setUndoIdleCheck(std::function<bool()> idle);

// Opens a step: a snapshot of the document named funktion as one level more
// (nothing while undo is off). A step already open is kept first. Where the
// memory for the snapshot cannot be had, the older levels are given up for
// it; should even that not do, the command goes on without an undo level
// (no step opens, no level is held) and the step is refused with
// noRoomForUndoMessage, which the command shows in the error window.
// undoLevel counts a level only once its snapshot is taken.
[[nodiscard]] Outcome beginUndoStep(const QString &funktion);
inline const QString noRoomForUndoMessage =
    QStringLiteral("Der er ikke hukommelse nok til at gemme dokumentet til fortryd: kommandoen kan ikke fortrydes.");
// The command changed the document: it counts as changed (dataChanged),
// also while undo is off, and the open step's snapshot stays as the newest
// level (a sixth drops the oldest).
void keepUndoStep();
// The open step changed nothing: its snapshot goes, the levels are as
// before it. Nothing without an open step.
void dropUndoStep();
bool undoStepOpen();
// Whether a command can be taken back as a whole where it fails half-way:
// commandWayBackMark notes where the command begins (its entry,
// commandfacets/memoryshortage.h), and the steps opened from then on are
// its own. wayBackLostSince tells whether, since that mark, the command
// may have changed the document beyond what its steps put back: a step it
// wanted could not be had (undo off, or no memory for the snapshot), or a
// snapshot of its own was forgotten (freeUndoLevels while its step was
// open or its kept level the newest, as where a rollback finds no memory
// for its copy, engine/longwork.h). A rollback made after such a loss puts
// back only what came after it, so it does not count as a way back.
unsigned commandWayBackMark();
bool wayBackLostSince(unsigned mark);

// A command that could not go on (it ran out of memory half-way) takes its
// open step back: the step's snapshot is put back over the document, which
// is then as it was when the step opened (dataChanged included, and the
// selection of every record that was there then, as far as the memory for
// a note of it is left), and no level stays. Nothing without an open step.
// No window opens and nothing is drawn: the caller redraws.
void takeBackUndoStep();

// The undo step of a command that the frame does not open (a menu command,
// a dialog, a key): the scope opens it under funktion and drops it as it
// ends unless the command kept it (keepUndoStep) where it changed the
// document, so that a command that was cancelled or changed nothing leaves
// the levels as they were. A scope left by an exception (a command that ran
// out of memory) takes its step back instead (takeBackUndoStep), also one
// it kept already while the level is still the newest, so that the
// document is as before the command and no level stays. A step it cannot
// open goes to the undo hooks' stepRefused:
//     UndoStepScope step(act_funktion);
//     ... ask; return when cancelled
//     keepUndoStep();
//     ... change the document
class UndoStepScope {
public:
    explicit UndoStepScope(const QString &funktion);
    ~UndoStepScope();
    UndoStepScope(const UndoStepScope &) = delete;
    UndoStepScope &operator=(const UndoStepScope &) = delete;

private:
    unsigned m_step = 0;  // the step it opened; 0 none
    int m_exceptions = 0;  // exceptions under way when it opened
};

// A step kept at once (dataChanged is the caller's to set): a level as a
// command would leave it, for tests and benchmarks; refused as
// beginUndoStep. Commands take their steps from the frame or an
// UndoStepScope.
Outcome copyUndoData(const QString &funktion);

// The question before an undo: the name of the command whose snapshot would
// come back; true puts it back.
using UndoQuestion = std::function<bool(const QString &funktion)>;
// Puts the newest level back when ask says yes, then redraws and returns to
// the idle state. An open step counts as a level. Nothing to undo, a
// drawing open or a level of another document: refused with "Der kan ikke
// fortrydes", and no question. Nothing at all while undo is off. "&Undo"
// asks in the accept window and shows a refusal in the error window
// (commands/edit/undocommand.h).
Outcome undoNewest(const UndoQuestion &ask);

// The first snapshot of a new document (after a load or new data) is
// prepared ahead: a point-file load copies the whole document as it ends
// (prepareUndoAtOnce); otherwise, while the program waits for the user,
// the history copies the document ahead a slice at a time
// (ListHistory::prepare) from the event loop, each slice a few
// milliseconds, while undo is on, no level is held and the idle check says
// so (setUndoIdleCheck); resetUndo starts it.
// prepareUndo does one slice itself and returns true while there is more to
// copy. Then, as long as the program stays idle, room is laid out the same
// way for what the next command can use: the earlier coordinates of every
// point for its undo level (prepareUndoRoom, after every step as well), and
// room for as many points as are selected, for a command that makes a point
// per selected object (prepareSparePointRoom, engine/documentpools.h). Once
// done, the event loop looks again four times a second whether the room
// wanted changed. Where the memory for the copy or the room cannot be had,
// the copy made so far goes and the preparation rests (false) until a level
// is taken or a new document begins: the next command takes its level
// itself, or goes on without one and says so (beginUndoStep).
bool prepareUndo();
// The whole first snapshot prepared at once (a large document on every
// processor), as a point-file load ends: the first command after the load
// then only compares, however soon it comes; the event loop finds nothing
// left to copy and goes on to the rooms. Nothing while undo is off or a level is held; where the memory for
// the copy cannot be had, the copy is given up and the preparation rests,
// as above (the first snapshot makes it then).
void prepareUndoAtOnce();
// One slice of the room for the next undo level (ListHistory::prepareRoom);
// true while more is left. Nothing while undo is off.
bool prepareUndoRoom();
// One slice of the whole preparation as the event loop runs it: the
// document's spatial index where it is behind the list (engine/spatialindex.h),
// the first snapshot, then the rooms. True while more is left.
bool prepareIdleSlice();
// A slice of that preparation is waiting in the event loop.
bool idlePreparationDue();

// Frees every level; undoLevel 0. The levels share their records, so none
// is freed alone but the oldest, when a sixth comes.
void freeUndoLevels();
void resetUndo();

// "&Fortryd slet": restores the objects of the newest delete action and
// redraws; refused with "Der kan ikke gendannes flere punkter !" when there
// is none. The caller has checked that no drawing is open.
Outcome undeleteCommand();

// undoOn from "UndoLevels" (a value that cannot be read leaves it on), and
// back.
void readUndoSetting();
void writeUndoSetting();

// Every level freed, undo on, hooks empty. For tests.
void resetUndoState();
