#include "commands/keyedentry.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/drawstate.h"
#include "commands/mapfigures.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"
#include "windows/getcoordform.h"

#include <QDialog>
#include <QPoint>
#include <QString>

namespace {


bool distanceMode(const DrawState &draft)
{
    if (runningCommand.new_type == kindLine)
        return numWork == 1 && draft.lockRefSet;
    return runningCommand.retVinkel &&
           (runningCommand.new_type == kindArea || runningCommand.new_type == kindLineString) &&
           rightAngleApplies(draft);
}

// The distance typed at a right angle to the last leg; false when cancelled.
bool keyedDistance(CommandContext &context, const DrawState &draft, double &x, double &y)
{
    const QPoint pointer = context.pointerPixel();
    double mx = 0, my = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), mx, my);
    // What the document can hold.
    const std::optional<double> distance =
        inputNumber(QStringLiteral(" Afstand: "), dist2D(draft.lockFromX, draft.lockFromY, mx, my), coordinateRange);
    if (!distance)
        return false;
    perpendicularLeg(draft.lockFromX, draft.lockFromY, draft.lockToX, draft.lockToY, mx, my, *distance, x, y);
    return true;
}

// The coordinates typed in the dialog; false when cancelled.
bool keyedCoordinates(CommandContext &context, double &x, double &y, double &z)
{
    if (MapFigures *overlay = context.overlay())
        overlay->clearFigures();
    const QPoint pointer = context.pointerPixel();
    double mx = 0, my = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), mx, my);
    double first = 0, second = 0;
    internalToFile(axisOrder, mx, my, first, second);
    yInput = first;
    xInput = second;
    zInput = defaultZ;
    TgetCoordF dialog(context.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Indtast"));
    dialog.adjustSize();
    placeBesideMapPixel(dialog, pointer.x(), pointer.y());
    if (dialog.showModal() != QDialog::Accepted)
        return false;
    if (isUndef(xInput) || isUndef(yInput)) {
        err_win(QStringLiteral("Ulovligt input"));
        return false;
    }
    fileToInternal(axisOrder, yInput, xInput, x, y);
    z = zInput;
    return true;
}

}  // namespace

void keyDrawingVertex(CommandContext &context)
{
    const DrawState &draft = drawDraft(context);
    double x = 0, y = 0, z = defaultZ;
    const bool keyed = distanceMode(draft) ? keyedDistance(context, draft, x, y) : keyedCoordinates(context, x, y, z);
    if (keyed)
        placeKeyedVertex(context, x, y, z);
}

void placeKeyedVertex(CommandContext &context, double x, double y, double z)
{
    const DrawState &draft = drawDraft(context);
    snapshotBeforeObject(context);
    const bool complete = placeVertex(context, x, y, z);
    // The pointer stands on the new vertex, where the band starts again.
    context.setPointerPixel(QPoint(draft.newPx, draft.newPy));
    context.movePointer(QPoint(draft.newPx, draft.newPy));
    if (!complete)
        promptNextVertex(context);
}

void Indtast1Click(CommandContext &context)
{
    const CommandRow *row = context.commandTable().find(runningCommand.cmdState, runningCommand.cmdSubState);
    if (row && row->keyedEntry) {
        // Typed instead of a click, it takes the tool windows' values (the
        // active height) as a click does: not while a field of theirs
        // holds a text it refuses, which is told instead.
        if (liveValuesTaken(*row))
            row->keyedEntry();
    } else if (runningCommand.cmdState != editState)
        err_win(QStringLiteral("Indtastning ikke understøttet"));
}
