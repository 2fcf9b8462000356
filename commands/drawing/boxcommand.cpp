// "B&oks (2 pkt)" (rectangle state, sub-state box): a box of five points
// from two corners picked with the rubber rectangle between them. A corner
// that snapped to a point takes the point and moves the pointer onto it; one
// that did not is locked to the grid when grid snap is on.

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "render/gridlock.h"

namespace {

// A vertex of the box: the active code with the geometry digit (1, the
// last 8), the default origin (kept in curOprind) and the active height.
NewPoint boxVertex(const QString &digit)
{
    NewPoint vertex = activeNewPoint();
    makeKode(vertex.kode, aktKode, digit, QStringLiteral("0"));
    getOprind(curOprind);
    vertex.oprind = curOprind;
    vertex.z = defaultZ;
    return vertex;
}

}  // namespace

void registerBoxCommand(CommandContext &context)
{
    // The first corner of the box, locked to the grid when it did not snap.
    auto firstCorner = [&context](RectanglePick &corners, const MapEvent &click) {
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        int px = pick.pixel.x(), py = pick.pixel.y();
        double x = pick.x, y = pick.y;
        getOprind(curOprind);  // the origin the box's vertices will have
        dataChanged = true;
        if (!pick.snapped && gridSnap == QLatin1String("J")) {
            netlock(px, py);
            screenToWorldGrid(px, py, x, y);
        }
        corners.pickFirst(QPoint(px, py), QPointF(x, y));
    };

    CommandRow box;
    box.state = rectangleState;
    box.subState = rectangleSub::box;
    box.name = QStringLiteral("Boks");
    box.prompt = QStringLiteral(" Udpeg 1. hjørne");
    box.cursor = 17;
    box.undo = UndoStep::EachClick;
    auto boxCorners = context.newRectanglePick();
    box.picks = boxCorners;
    box.leftClick = [&context, firstCorner, boxCorners](const MapEvent &click) {
        if (!boxCorners->secondPending()) {
            firstCorner(*boxCorners, click);
            return;
        }
        boxCorners->pickSecond();
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        const double x2 = pick.x, y2 = pick.y;
        // A box without width or height is no box; the command stays.
        if (boxCorners->isFlat(pick.pixel))
            return;
        keepUndoStep();
        const double x1 = boxCorners->firstWorld().x(), y1 = boxCorners->firstWorld().y();
        const double corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        QString number;
        nextPktnr(number, pktLast ? pktLast->pktnr : QString(), false);
        insAfter = pktLast;
        for (int i = 0; i < 5; ++i) {
            NewPoint vertex = boxVertex(i < 4 ? QStringLiteral("1") : QStringLiteral("8"));
            vertex.pktnr = number;
            vertex.x = corners[i][0];
            vertex.y = corners[i][1];
            insertPkt(insAfter, vertex);
            nextPktnr(number, number, false);
        }
        dataChanged = true;
        context.redrawMap();
        runningCommand.drawingOpen = false;
        context.prompt(QStringLiteral(" Udpeg 1. hjørne"));
    };
    box.rightClick = [&context](const MapEvent &) {
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(box));
    context.connectMenuItem(QStringLiteral("Boks1"), [&context] { context.startCommand(rectangleState, rectangleSub::box); });
}
