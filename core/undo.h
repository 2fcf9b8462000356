#pragma once
// Undo: whole snapshots of the document lists, at most five, newest last.
// Every command that changes the document calls copyUndoData with its name
// first; "&Undo" (Ctrl+Z) puts the newest snapshot back after asking.
//
// Level k (1 to 5; slot 0 is never filled) is state k of undoHistory, oldest
// first: the point, text, info and orto lists with their heads, tails and
// counts as they were (see engine/listhistory.h: unchanged records are held
// once for all levels), and undoFunktion[k], the name of the command that
// took it.
//
// Snapshots belong to one document. Loading a file in place of the document
// and new data call resetUndo, which frees them all whether undo is on or
// not; besides, a snapshot of an earlier document (engine/objectlists.h:
// documentGeneration) is never restored. Adding a file keeps them.
//
// "UndoLevels" under "Software\qel\tyx" switches undo on (non-zero) or off.
// GUI thread only.

#include "engine/listhistory.h"

#include <QString>

#include <array>
#include <functional>

inline constexpr int maxUndoLevels = 5;

extern ListHistory undoHistory;
extern std::array<QString, maxUndoLevels + 1> undoFunktion;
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
};
void setUndoHooks(UndoHooks hooks);

// A snapshot of the document as the new newest level (nothing while undo is
// off). A sixth level drops the oldest.
void copyUndoData(const QString &funktion);

// Puts the newest level back after the question "Fortryd: " + its name,
// then redraws and returns to the idle state. Nothing to undo, a drawing
// open or a level of another document: "Der kan ikke fortrydes".
void UndoData();

// Frees every level; undoLevel 0. The levels share their records, so none
// is freed alone but the oldest, when a sixth comes.
void freeUndoLevels();
void resetUndo();

// "&Fortryd slet": restores the objects of the newest delete action and
// redraws; "Der kan ikke gendannes flere punkter !" when there is none.
// The caller has checked that no drawing is open.
void undeleteCommand();

// undoOn from "UndoLevels" (a value that cannot be read leaves it on), and
// back.
void readUndoSetting();
void writeUndoSetting();

// Every level freed, undo on, hooks empty. For tests.
void resetUndoState();
