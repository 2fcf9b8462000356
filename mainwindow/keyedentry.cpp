/*
 * Lets the user type a vertex instead of clicking it. Indtast1Click looks up the row of the
 * running state and calls its keyedEntry. keyDrawingVertex asks for a distance or for coordinates,
 * as distanceMode decides, and passes an accepted answer to placeKeyedVertex, which adds it to the
 * drawing. The recorded mouse position supplies the values first offered, and a cancelled entry
 * changes no vertex.
 */
#include "mainwindow/keyedentry.h"

#include "core/acceptpointwindow.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "commands/drawcommands.h"
#include "commands/drawstate.h"
#include "commands/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "commands/mousestate.h"
#include "commands/pickrecord.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"

namespace {

constexpr int pickEditState = 102;

bool distanceMode()
{
    // A line is decided here alone, so retVinkel has no say in it; areas and line strings need
    // retVinkel and a right angle that applies.
    if (new_type == kindLine)
        return numWork == 1 && drawing.lockRefSet;
    return retVinkel && (new_type == kindArea || new_type == kindLineString) && rightAngleApplies();
}

// The distance typed at a right angle to the last leg; false when cancelled.
bool keyedDistance(double &x, double &y)
{
    double mx = 0, my = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, mx, my);
    // Starts undefined, so an accepted box that leaves no number counts as cancelled. The value
    // offered is the distance from pick1 to the mouse: 3 across and 4 up offers 5.
    double distance = undefReal;
    bool ok = false;
    inputReal(distance, dist2D(picks.pick1X, picks.pick1Y, mx, my), QStringLiteral(" Afstand: "), 8, 3, ok);
    if (!ok || isUndef(distance))
        return false;
    perpendicularLeg(picks.pick1X, picks.pick1Y, picks.pick2X, picks.pick2Y, mx, my, distance, x, y);
    return true;
}

// The coordinates typed in the dialog; false when cancelled.
bool keyedCoordinates(TTyxMainForm &form, double &x, double &y, double &z)
{
    if (TMapOverlay *overlay = TMapOverlay::of(form.Image1))
        overlay->clearFigures();
    double mx = 0, my = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, mx, my);
    // The first file coordinate goes to yInput and the second to xInput; fileToInternal below
    // takes them in that same order, and swapping one side alone would exchange the axes.
    double first = 0, second = 0;
    internalToFile(axisOrder, mx, my, first, second);
    yInput = first;
    xInput = second;
    zInput = defaultZ;
    TgetCoordF dialog(&form);
    dialog.setWindowTitle(QStringLiteral("Indtast"));
    dialog.adjustSize();
    dialog.move(placeBesideMapPixel(dialog.frameGeometry().size(), mouse.mouseX, mouse.mouseY));
    if (dialog.showModal() != QDialog::Accepted)
        return false;
    // A bad plane coordinate ends the entry like a cancel, after the message; zInput is passed on
    // unchecked.
    if (isUndef(xInput) || isUndef(yInput)) {
        err_win(QStringLiteral("Ulovligt input"));
        return false;
    }
    fileToInternal(axisOrder, yInput, xInput, x, y);
    z = zInput;
    return true;
}

}  // namespace

void keyDrawingVertex(TTyxMainForm &form)
{
    // The height is preset because keyedDistance sets x and y only.
    double x = 0, y = 0, z = defaultZ;
    const bool keyed = distanceMode() ? keyedDistance(x, y) : keyedCoordinates(form, x, y, z);
    if (keyed)
        placeKeyedVertex(form, x, y, z);
}

void placeKeyedVertex(TTyxMainForm &form, double x, double y, double z)
{
    // The snapshot must come before placeVertex, which changes the drawing.
    CommandContext &context = form.commandContext();
    snapshotBeforeObject(context);
    const bool complete = placeVertex(context, x, y, z);
    // The mouse stands on the new vertex, where the band starts again.
    mouse.mouseX = drawing.newPx;
    mouse.mouseY = drawing.newPy;
    form.ImageGotoXY(drawing.newPx, drawing.newPy);
    if (!complete)
        promptNextVertex(context);
}

void Indtast1Click(TTyxMainForm &form)
{
    // A row without keyedEntry is treated like no row: the message appears, except in state 102,
    // which stays silent.
    const CommandRow *row = form.commandTable.find(cmdState, cmdSubState);
    if (row && row->keyedEntry)
        row->keyedEntry();
    else if (cmdState != pickEditState)
        err_win(QStringLiteral("Indtastning ikke understøttet"));
}
