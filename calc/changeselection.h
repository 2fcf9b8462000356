#pragma once
// Changing every selected point and text at once (code, height, origin,
// geometry code, numbers), copying the selection and deleting it, and
// dissolving the holes of an area group. None of these redraws the map;
// the menu commands do. GUI thread only.
//
// The changes ask their questions through the accept, choice and input
// windows, each shown through platform::runModal, and the new object code
// through the command's question; a cancelled question leaves the data as
// they were.

#include <QString>

#include <functional>
#include <optional>

struct punkttype;

// The question for a new object code, which the command puts (the code
// picker "Kode"): it starts at the code given and answers the code chosen,
// or nothing when cancelled.
using CodeQuestion = std::function<std::optional<QString>(const QString &start)>;

// What change_selected changes.
enum class SelectionChange {
    ObjectCode = 1,   // the object code (geometry digits kept), symbology looked up again
    Height = 2,       // the height, absolute or relative
    Origin = 3,       // the origin text exactly as typed
    LonePoints = 4,   // the first geometry digit becomes "0": vertices become lone points
    Renumber = 5,     // numbers from a start number on, in list order
};

// Asks "Ret <numSel> valgte ?" and, on "Ja", takes one undo snapshot named
// act_funktion, asks for the new value (prompt for the input window) and
// changes every selected point (and for a new object code every selected
// text too), then marks the data changed.
//
// - Nothing selected: noPointsSelected().
// - Height: first the choice "Absolut"/"Relativ"; the answer must be a
//   number written with "." ("Fejl i numerisk input !" otherwise, the
//   snapshot then stays). A relative change leaves an undefined height
//   undefined.
// - Object code: askCode, starting at the active code; without a question
//   nothing changes.
// - Renumbering: the first selected point gets the entered number, each
//   next one nextPktnr of the one before. A number that a point outside the
//   ones already renumbered holds is skipped, so no two points end up with
//   the same number.
void change_selected(const QString &prompt, SelectionChange kind, const CodeQuestion &askCode = {});

// Copies every selected text and point (every field) to the end of its list.
// The copies are selected and the sources deselected, or with keepSource
// the other way round; numSel does not change. Marks the data changed.
void copy_selected(bool keepSource);

// Raises deleteLevel (also when nothing is selected) and deletes the
// selected texts and points: undoable stamps them with the level (undoDelete
// brings them back), otherwise they leave their lists, and the info blocks
// that only they carried go with them (engine/infoblocks.h). numTxt, numPkt
// and numSel follow; the data are marked changed.
void delete_selected(bool undoable);

// Every end of an inner ring (geometry code 6) of object curObjNr becomes
// the end of an area of its own (geometry digit "8"), so that the holes of
// an area group become areas. cursor walks the drawn points and is left
// where the walk stopped.
void dissolve_area_group(punkttype *&cursor);
