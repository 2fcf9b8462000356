// "Indtast &dx,dy,dz" and "Vi&nkel, afstand" of the drawing menu (keys D
// and V while the map carries it): once the object being drawn has a
// vertex, the next one is typed as an offset from the last vertex
// ("Forskydning": dX, dY, dZ) or as an angle and a distance from it
// ("Vinkel/afstand", the angle in the configured unit, counted from the
// previous leg from the second leg on; calc/keyedvertex.h). The dialog
// proposes the values that lead to the mouse position, and the typed
// vertex is put in as a click would put it. Before the first vertex, and
// outside a drawing, both do nothing; a cancelled dialog changes nothing.


#include "calc/keyedvertex.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/keyedentry.h"
#include "commands/mapfigures.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "windows/acceptpointwindow.h"
#include "windows/getcoordform.h"

#include <QLabel>

namespace {


enum class KeyedKind { Offset, AngleDistance };

// The last vertex of the object being drawn and the one before it.
KeyedLeg legOfWorkLine()
{
    KeyedLeg leg;
    leg.last = {workLast->xp, workLast->yp, workLast->zp};
    if (numWork >= 2 && workLast->prev) {
        const punkttype *previous = workLast->prev;
        leg.hasPrevious = true;
        leg.previous = {previous->xp, previous->yp, previous->zp};
    }
    return leg;
}

// The dialog with its caption and the labels of its three fields over
// the values first, second and third (the third hidden when undefined);
// false unless "&OK" closed it with numbers in the fields shown.
bool askKeyedValues(WindowChrome &chrome, QPoint beside, const QString &caption, const QStringList &labels, double &first, double &second, double &third)
{
    // The dialog's first field shows yInput, its second xInput.
    yInput = first;
    xInput = second;
    zInput = third;
    const bool thirdShown = !isUndef(third);
    TgetCoordF dialog(chrome.dialogParent());
    dialog.setWindowTitle(caption);
    dialog.Label3->setText(labels.value(0));
    dialog.Label4->setText(labels.value(1));
    if (labels.size() > 2)
        dialog.Label5->setText(labels.value(2));
    dialog.adjustSize();
    placeBesideMapPixel(dialog, beside.x(), beside.y());
    if (dialog.showModal() != QDialog::Accepted)
        return false;
    if (isUndef(yInput) || isUndef(xInput) || (thirdShown && isUndef(zInput))) {
        err_win(QStringLiteral("Ulovligt input"));
        return false;
    }
    first = yInput;
    second = xInput;
    third = thirdShown ? zInput : undefReal;
    return true;
}

void keyVertex(CommandContext &context, KeyedKind kind)
{
    if (runningCommand.cmdState != drawState || numWork <= 0 || !workLast)
        return;
    if (MapFigures *overlay = context.overlay())
        overlay->clearFigures();
    const KeyedLeg leg = legOfWorkLine();
    const QPoint pointer = context.pointerPixel();
    double mouseX = 0, mouseY = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), mouseX, mouseY);
    KeyedPoint vertex;
    if (kind == KeyedKind::Offset) {
        KeyedPoint offset = offsetFromLast(axisOrder, leg.last, mouseX, mouseY);
        if (!askKeyedValues(context, pointer, QStringLiteral("Forskydning"), {QStringLiteral("dX"), QStringLiteral("dY"), QStringLiteral("dZ")},
                            offset.x, offset.y, offset.z))
            return;
        vertex = vertexAtOffset(axisOrder, leg.last, offset);
    } else {
        double angle = 0, distance = 0;
        angleDistanceTo(axisOrder, leg, mouseX, mouseY, angle, distance);
        double shownAngle = radToAngle(angle);
        // The height proposed is the last vertex's.
        double height = leg.last.z;
        if (!askKeyedValues(context, pointer, QStringLiteral("Vinkel/afstand"), {QStringLiteral("Vinkel"), QStringLiteral("afstand")},
                            shownAngle, distance, height))
            return;
        vertex = vertexAtAngle(axisOrder, leg, angleToRad(shownAngle), distance, height);
    }
    placeKeyedVertex(context, vertex.x, vertex.y, vertex.z);
}

}  // namespace

void registerPointEntry(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Indtastdxdydz1"), [&context] { keyVertex(context, KeyedKind::Offset); });
    context.connectMenuItem(QStringLiteral("Vinkelafstand1"),
                            [&context] { keyVertex(context, KeyedKind::AngleDistance); });
}
