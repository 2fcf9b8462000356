#pragma once
// The picks of state 102 that its commands share (commands/objects/editpicks.cpp):
// the first pick (a point, object or text, or for the selection any
// position), the second (the new position, or the centre of a turn) and the
// two angle points of a turn, what follows the mouse between them, and the
// row and menu item of each command (commands/objects/movecommands.h names
// them). With "Gruppe l&ås" on, a picked object of a group stands for its
// whole group.
//
// Each change is one undo step (the click's, or that of the key that typed
// the angle of a turn), so "&Undo" takes back one move at a time; then
// dataChanged and a full redraw. The list work is engine/objectedits.h's.

#include "commands/picksequence.h"
#include "core/records.h"

#include <QPoint>
#include <QPolygon>

#include <functional>
#include <memory>
#include <vector>

class CommandContext;

// What the first pick of state 102 found.
struct EditPick {
    punkttype *point = nullptr;   // the picked point, or the first vertex of the picked object
    txt_type *text = nullptr;     // the picked text
    double oldX = 0, oldY = 0;    // where the picked point was
    bool firstSnappedZ = false;   // the first pick took its height from a snap
    // What follows the mouse to the new position: the picked object's
    // outline (pixels at the first pick), and for a moved vertex its
    // neighbours along the object, each joined to the cursor.
    QPolygon outline;
    std::vector<QPoint> neighbours;
};
// The first pick of the command of state 102 that runs, shared by its
// commands: one runs at a time.
EditPick &editPickFound();

// The picks of a command of state 102: which comes next, and the positions
// picked: the first pick (what moves from there), the second (the new
// position, or the centre of a turn) and the first angle point of a turn.
struct EditPicks : PickSequence {
    double fromX = 0, fromY = 0, fromZ = 0;
    double centreX = 0, centreY = 0;
    double angleFromX = 0, angleFromY = 0;
};

// The first pick refers to records of the lists: forgotten whenever records
// are freed (a file opened, an undo), so that the next click starts again.
void forgetEditPickOnFree();

// The whole group of a picked object or text under the group lock, else
// just the object (its points from the first vertex on) or the text.
void pickedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts);
// The selected live points and texts.
void selectedRecords(std::vector<punkttype *> &points, std::vector<txt_type *> &texts);
// A first pick that is still there: an object or text, or a position for
// the selection.
bool firstPickHolds();
// Turns the picked object, text or group about the centre (pick 2) by
// angle (radians), kept in the open undo step.
void turnPicked(const EditPicks &editPicks, double angle);

// The second pick of a move or copy: where the first pick goes.
struct EditTarget {
    double x = 0, y = 0, z = 0;     // the new position
    double dx = 0, dy = 0, dz = 0;  // from the first pick to it
    bool moveZ = false;             // both picks snapped with their heights
    // The line snapped to gave a direction ("Snap vinkel"): a copied or
    // moved object is turned about the new position by lineTurn (180
    // degrees minus it), a single text takes it as its rotation.
    bool alongLine = false;
    double lineTurn = 0;
};
// The change of the second pick: true when it was made, false when it was
// not and the command said why (the click then leaves the document and the
// undo levels as they were).
using EditApply = std::function<bool(const EditTarget &)>;


// One command of state 102: its row and menu item.
struct EditPickCommand {
    int subState = 0;
    const char *name = nullptr;
    const char *prompt = nullptr;
    const char *menuItem = nullptr;
    EditApply apply;                           // the second pick's change (none for a turn)
    std::function<void()> keyedEntry;          // "&Indtast", if the command has one
    bool needsSelection = false;               // the row's: refused without selected points
};

EditPickCommand editPickCommand(int subState, const char *name, const char *prompt, const char *menuItem);
// The command's row of state 102, with its picks, and its menu item.
void addEditPickCommand(CommandContext &context, EditPickCommand command,
                        const std::shared_ptr<EditPicks> &editPicks);
