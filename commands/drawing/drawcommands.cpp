#include "commands/drawing/drawcommands.h"

#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/drawing/drawstate.h"
#include "commands/mapfigures.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "core/pointcodes.h"
#include "core/snapchoices.h"
#include "core/tracelog.h"
#include "engine/drawgeometry.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/symbology.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/labels.h"
#include "render/pointsymbols.h"
#include "render/previews.h"
#include "render/redrawsettings.h"

#include <array>
#include <cmath>
#include <vector>

namespace {


// A starter of the menu: its item, the command's name, the vertex count
// that completes the object, the geometry digits, the map cursor
// (mapcursors.h) and the first prompt.
struct KindStarter {
    const char *item;
    int kind;
    bool split;
    const char *name;
    int newMax;
    const char *poiKod;
    const char *endKod;
    int cursor;
    const char *prompt;
};

const std::array<KindStarter, 10> starters{{
    {"Punkt1", kindPoint, false, "Nyt punkt", openEnded, "0", "0", 18, " Udpeg 1. punkt"},
    {"Linie1", kindLine, false, "Linje", 2, "1", "9", 19, " Udpeg 1. punkt"},
    {"Spline1", kindSpline, false, "Spline", openEnded, "2", "9", 14, " Udpeg 1. punkt"},
    {"Cirkel1", kindCircle, false, "Cirkel", 3, "3", "8", 16, " Udpeg 1. punkt"},
    {"Flade1", kindArea, false, "Flade", openEnded, "1", "8", 12, " Udpeg 1. punkt"},
    {"Linieflge1", kindLineString, false, "Linjefølge", openEnded, "1", "9", 15, " Udpeg 1. punkt"},
    {"Linieflgedelt1", kindLineString, true, "Liniefølge (opdelt)", openEnded, "1", "9", 2, " Udpeg 1. punkt"},
    {"Bue1", kindArc, false, "Bue", 3, "3", "9", 13, " Udpeg 1. punkt"},
    {"Pil1", kindArrow, false, "Pil", 2, "1", "9", 10, " Udpeg 1. punkt"},
    {"Punktroteret1", kindRotatedPoint, false, "Punkt (roteret)", 2, "0", "0", 19, " Udpeg placering"},
}};

QString composedKode(const QString &digit)
{
    QString kode;
    makeKode(kode, aktKode, digit, QStringLiteral("0"));
    return kode;
}

// The live point before node in the list; nullptr when there is none.
punkttype *liveBefore(punkttype *node)
{
    punkttype *p = node ? node->prev : nullptr;
    while (p && p->slettet != 0)
        p = p->prev;
    return p;
}

// Gives the point the object's end code.
void setEndCode(punkttype *node, const QString &endKod)
{
    node->pkode = composedKode(endKod);
    setPktSymbology(*node);
    notePointListChanged();
}

void clearBand(CommandContext &context)
{
    if (MapFigures *overlay = context.overlay())
        overlay->clearFigures();
}

// Picks 1 and 2: the last two vertices of the object, else the vertex
// before the one just inserted in the list.
void takeLastTwoPicks(DrawState &draft)
{
    const punkttype *second = draft.insLink;
    const punkttype *first = nullptr;
    if (numWork >= 2 && workLast && workLast->prev) {
        second = workLast;
        first = workLast->prev;
    } else if (numPkt > 1) {
        first = liveBefore(draft.insLink);
    }
    if (!first || !second)
        return;
    draft.lockFromX = first->xp;
    draft.lockFromY = first->yp;
    draft.lockToX = second->xp;
    draft.lockToY = second->yp;
    traceLog(QStringLiteral("State=2 c1x 1"));
    traceLog(QStringLiteral("State=2 c1x 2"));
}

// The neighbour of a snapped point that gives the right-angle lock its
// reference: its previous vertex, else its next one, within its object.
const punkttype *lockNeighbour(const DrawState &draft, const punkttype *snapped)
{
    const punkttype *prev = snapped->prev;
    if (prev && prev->slettet == 0 && !endsObject(prev->gkod))
        return prev;
    const punkttype *next = snapped->next;
    if (!endsObject(snapped->gkod) && next && next->slettet == 0 && next != draft.insLink)
        return next;
    return nullptr;
}

// The lock's bookkeeping after a vertex at (x, y): the first vertex of an
// area or line string, and the reference of a first vertex snapped to a
// point.
void lockBookkeeping(DrawState &draft, bool firstVertex, double x, double y)
{
    const bool legKind = runningCommand.new_type == kindArea || runningCommand.new_type == kindLineString;
    if (legKind && firstVertex) {
        draft.areaFirstX = x;
        draft.areaFirstY = y;
    }
    draft.lockRefSet = false;
    if (!firstVertex || !draft.snapOk || !draft.snapToPoint || !draft.snapNode ||
        !(legKind || runningCommand.new_type == kindLine))
        return;
    if (const punkttype *neighbour = lockNeighbour(draft, draft.snapNode)) {
        draft.lockRefSet = true;
        draft.lockFromX = neighbour->xp;
        draft.lockFromY = neighbour->yp;
        draft.lockToX = x;
        draft.lockToY = y;
    }
}

// What every pick of a vertex sets first: the code and number of the new
// vertex and where it goes; the drawing is open from here on.
void prepareVertex(DrawState &draft)
{
    draft.vertexKode = composedKode(draft.poi_kod);
    dataChanged = true;
    if (runningCommand.new_type != kindVertexOnLine)
        draft.insLink = pktLast;
    nextPktnr(draft.newPktnr, draft.insLink ? draft.insLink->pktnr : QString(), true);
    traceLog(QStringLiteral("State=2,new_type ") + QString::number(runningCommand.new_type));
    traceLog(QStringLiteral("State=2 ") + draft.newPktnr);
    draft.ny_pko = draft.vertexKode;
    getOprind(curOprind);
    runningCommand.drawingOpen = true;
}

// The object has all its vertices, the last one `picked`: the end code,
// the rotated point placed, the arrow head, the redraw, and the command
// ready for the next object.
void completeObject(CommandContext &context, const NewPoint &picked)
{
    DrawState &draft = drawDraft(context);
    runningCommand.drawingOpen = false;
    const QString endKode = composedKode(draft.end_kod);
    if (runningCommand.new_type == kindVertexOnLine)
        aktKode = draft.save_obj;
    else if (runningCommand.new_type != kindRotatedPoint && draft.insLink)
        setEndCode(draft.insLink, draft.end_kod);
    draft.vertexKode = composedKode(draft.poi_kod);
    traceLog(QStringLiteral("State=2 free_sel_list"));
    clearWorkLine();

    if (runningCommand.new_type == kindRotatedPoint) {
        // The point stands at the first pick, turned towards the second.
        traceLog(QStringLiteral("State=2 Rot Point ") + picked.pktnr + QLatin1Char(' ') + endKode);
        uprightRotation(draft.rotatedX, draft.rotatedY, picked.x, picked.y, curIRot);
        NewPoint point = activeNewPoint();
        point.pktnr = picked.pktnr;
        point.kode = endKode;
        point.oprind = picked.oprind;
        point.x = draft.rotatedX;
        point.y = draft.rotatedY;
        point.z = draft.rotatedZ;
        traceXYZ(QStringLiteral("State=2 Rot Point"), point.x, point.y, point.z);
        draft.insLink = pktLast;
        insertPkt(draft.insLink, point);
    }
    if (runningCommand.new_type == kindArrow && draft.insLink) {
        if (const punkttype *before = liveBefore(draft.insLink))
            addArrowHead(draft.insLink, before, picked.oprind, picked.z);
    }
    clearBand(context);
    context.redrawMap();
    if (runningCommand.new_type == kindVertexOnLine) {
        context.prompt(QStringLiteral(" Udpeg Før-punkt/Linie"));
        context.setState(vertexOnLineState, noSubState);
    } else {
        context.prompt(QStringLiteral(" Udpeg 1. punkt"));
    }
}

// The leg from the last vertex to a snapped position stands on the map
// until the next move, so the surveyor sees where the snap put it.
void showSnappedLeg(CommandContext &context, double x, double y)
{
    MapFigures *overlay = context.overlay();
    if (!overlay || numWork == 0 || runningCommand.new_type == kindCircle || runningCommand.new_type == kindArc)
        return;
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    overlay->setBand({QLine(context.rubberBand().anchorPx, QPoint(px, py))}, {getColor(highlightColor), standardPenWidth()});
}

// The world position (x, y, z) of a click: the grid position, a hovered or
// snapped point or line, the right-angle lock.
void drawClickAt(CommandContext &context, const MapEvent &click, double &x, double &y, double &z)
{
    DrawState &draft = drawDraft(context);
    // "&Snap auto": the point the cursor hovers counts as snapped to.
    // "Snap &DTM": a free click takes the terrain's height where it has one.
    const MapPick picked = click.pick({.hovered = runningCommand.autoSnapOn, .terrainHeight = snapDTM});
    x = picked.x;
    y = picked.y;
    z = picked.z;
    draft.snapOk = picked.snapped;
    draft.snapToPoint = picked.onPoint;
    draft.snapNode = picked.node;
    if (!runningCommand.autoSnapOn) {
        if (picked.snapped)
            showSnappedLeg(context, x, y);
        // "Snap vinkel" ticked: the symbol turns along the snapped line.
        if (picked.snapped && snapAngleOn) {
            curIRot = static_cast<int>(std::lround(snapAngle * 10)) + 1800;
            if (curIRot > 3600)
                curIRot -= 3600;
            context.showActiveRotation();
        }
        context.movePointer(QPoint(click.x, click.y));
    }
    if (runningCommand.retVinkel && rightAngleApplies(draft))
        squareToLeg(draft.lockFromX, draft.lockFromY, draft.lockToX, draft.lockToY, x, y);
}

void leftClick(CommandContext &context, const MapEvent &click)
{
    DrawState &draft = drawDraft(context);
    QPoint at(click.x, click.y);
    if (runningCommand.new_type != kindPoint && numWork > 0 && click.modifiers.testFlag(Qt::ControlModifier))
        at = alignToAnchor(at, context.rubberBand().anchorPx);
    snapshotBeforeObject(context);
    // Ctrl aims the click along the axes of the last vertex.
    const MapEvent aimed = at == click.pixel() ? click : mapEventAt(click.button, click.modifiers, at.x(), at.y());
    double x = 0, y = 0, z = undefReal;
    drawClickAt(context, aimed, x, y, z);
    const QString pktnr = draft.snapOk && draft.snapToPoint && snapSamePktnr ? draft.snapNode->pktnr
                                                                                  : QString();
    if (!placeVertex(context, x, y, z, pktnr))
        promptNextVertex(context);
}

void otherClick(CommandContext &context, const MapEvent &click)
{
    DrawState &draft = drawDraft(context);
    if (click.button == Qt::MiddleButton) {
        // Back to the last vertex: the band starts there again.
        context.rubberBand().startAt(QPoint(draft.newPx, draft.newPy));
        return;
    }
    if (numWork == 0) {
        runningCommand.drawingOpen = false;
        clearBand(context);
        context.endCommand();
    }
    // With a vertex the drawing menu opens and offers "&Afbryd".
}

}  // namespace

void snapshotBeforeObject(CommandContext &context)
{
    // A new vertex on a line took its snapshot when the line was picked.
    if (numWork == 0 && runningCommand.new_type != kindVertexOnLine)
        context.openUndoStep();
}

bool rightAngleApplies(const DrawState &draft)
{
    if (runningCommand.new_type == kindArea || runningCommand.new_type == kindLineString)
        return numWork > 1 || (numWork == 1 && draft.lockRefSet);
    return runningCommand.new_type == kindLine && numWork == 1 && draft.lockRefSet;
}

void promptNextVertex(CommandContext &context)
{
    DrawState &draft = drawDraft(context);
    context.prompt(QString::number(numWork + 1).rightJustified(2) + QStringLiteral(". pkt (Afbryd med højreklik)"));
    context.rubberBand().startAt(QPoint(draft.newPx, draft.newPy));
}

bool placeVertex(CommandContext &context, double x, double y, double z, const QString &pktnr)
{
    DrawState &draft = drawDraft(context);
    const bool firstVertex = numWork == 0;
    prepareVertex(draft);
    NewPoint vertex = activeNewPoint();
    vertex.pktnr = pktnr.isEmpty() ? draft.newPktnr : pktnr;
    vertex.kode = draft.ny_pko;
    vertex.oprind = curOprind;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    if (runningCommand.new_type == kindLineString && draft.splitLines && numWork > 0) {
        // The leg before ends here; the next one starts at the same point.
        NewPoint legEnd = vertex;
        legEnd.kode = composedKode(draft.end_kod);
        insertPkt(draft.insLink, legEnd);
        vertex.kode = composedKode(draft.poi_kod);
    }
    traceLog(QStringLiteral("State=2 add_point 1"));
    if (runningCommand.new_type != kindRotatedPoint)
        insertPkt(draft.insLink, vertex);
    // The first vertex changed the document: the object's undo step stays.
    if (firstVertex && runningCommand.new_type != kindVertexOnLine)
        keepUndoStep();
    worldToScreen(x, y, draft.newPx, draft.newPy);
    traceLog(QStringLiteral("State=2 plot_add_point 1"));
    if (runningCommand.new_type != kindRotatedPoint && draft.insLink) {
        const punkttype &added = *draft.insLink;
        // A lone point shows its symbol at once when symbols are shown.
        const bool symbol = runningCommand.new_type == kindPoint && showSymbols;
        const bool dimmed = symbol && context.redrawSettings().dimUnselected;
        drawOnShownMap([&added, &draft, symbol, dimmed](DrawCanvas &canvas) {
            plot_add_point(canvas, draft.newPx, draft.newPy, added);
            if (symbol)
                plot_symb(canvas, added.codeTableIdx, added.iRot, draft.newPx, draft.newPy, pointStyle(added).color,
                          dimmed, added.xp, added.yp);
        });
    }
    if (runningCommand.new_type != kindPoint)
        addWorkPkt(vertex.pktnr, x, y, z);
    result_point(QStringLiteral("Nyt pkt.: "), vertex.pktnr, y, x, z);
    if (runningCommand.new_type == kindRotatedPoint && firstVertex) {
        draft.rotatedX = x;
        draft.rotatedY = y;
        draft.rotatedZ = z;
    } else {
        takeLastTwoPicks(draft);
    }
    if (runningCommand.retVinkel)
        lockBookkeeping(draft, firstVertex, x, y);
    if (runningCommand.new_type == kindPoint)
        runningCommand.drawingOpen = false;
    if (numWork == draft.new_max) {
        completeObject(context, vertex);
        return true;
    }
    return false;
}

bool startDrawing(CommandContext &context, int kind, bool split)
{
    const KindStarter *starter = nullptr;
    for (const KindStarter &s : starters)
        if (s.kind == kind && s.split == split)
            starter = &s;
    if (!starter)
        return false;
    // The row takes the kind's name, cursor and prompt before it starts.
    CommandRow &row = context.commandTable().rowFor(drawState, noSubState);
    row.name = QString::fromUtf8(starter->name);
    row.prompt = QString::fromUtf8(starter->prompt);
    row.cursor = starter->cursor;
    if (!context.startCommand(drawState, noSubState))
        return false;
    DrawState &draft = drawDraft(context);
    clearWorkLine();
    draft.save_kod = draft.vertexKode;
    draft.new_max = starter->newMax;
    runningCommand.new_type = kind;
    draft.end_kod = QString::fromLatin1(starter->endKod);
    draft.poi_kod = QString::fromLatin1(starter->poiKod);
    draft.splitLines = split;
    draft.lockRefSet = false;
    draft.vertexKode = composedKode(draft.poi_kod);
    return true;
}

void endDrawing(CommandContext &context)
{
    DrawState &draft = drawDraft(context);
    clearBand(context);
    if (runningCommand.new_type == kindPoint || numWork == 0) {
        runningCommand.drawingOpen = false;
        clearWorkLine();
        context.endCommand();
        context.redrawMap();
        if (runningCommand.new_type == kindPoint)
            context.prompt(QStringLiteral(" Udpeg 1. punkt"));
        return;
    }
    punkttype *last = draft.insLink;
    const bool twoOfThree = numWork == 2 && (runningCommand.new_type == kindCircle ||
                                             runningCommand.new_type == kindArc || runningCommand.new_type == kindArea);
    if (numWork == 1 || twoOfThree) {
        // Too few vertices for an object: they go again.
        if (runningCommand.new_type != kindRotatedPoint && last) {
            beginDeleteAction();
            if (twoOfThree)
                markPktDeleted(liveBefore(last));
            markPktDeleted(last);
        }
    } else {
        if (runningCommand.new_type == kindArea && workFirst) {
            // The area closes on its first vertex, with the origin of its
            // vertices.
            NewPoint closing = activeNewPoint();
            closing.pktnr = workFirst->pktnr;
            closing.kode = composedKode(draft.end_kod);
            closing.oprind = curOprind;
            closing.x = workFirst->xp;
            closing.y = workFirst->yp;
            closing.z = workFirst->zp;
            if (runningCommand.retVinkel && workLast && workLast->prev)
                perpFoot(draft.areaFirstX, draft.areaFirstY, workLast->prev->xp, workLast->prev->yp, workLast->xp,
                         workLast->yp, closing.x, closing.y);
            insertPkt(draft.insLink, closing);
            last = draft.insLink;
        }
        if (runningCommand.new_type == kindLineString && draft.splitLines) {
            // The start of a leg that was never drawn.
            beginDeleteAction();
            markPktDeleted(last);
        } else if (last) {
            setEndCode(last, draft.end_kod);
        }
        draft.vertexKode = composedKode(draft.poi_kod);
    }
    runningCommand.drawingOpen = false;
    clearWorkLine();
    context.redrawMap();
    context.prompt(QStringLiteral(" Udpeg 1. punkt"));
}

void deleteLastVertex(CommandContext &context)
{
    DrawState &draft = drawDraft(context);
    if (numWork == 0 || !(runningCommand.new_type == kindSpline || runningCommand.new_type == kindArea ||
                          runningCommand.new_type == kindLineString))
        return;
    punkttype *last = draft.insLink;
    beginDeleteAction();
    if (numWork == 1) {
        markPktDeleted(last);
        runningCommand.drawingOpen = false;
        clearWorkLine();
        clearBand(context);
        context.redrawMap();
        context.prompt(QStringLiteral(" Udpeg 1. punkt"));
        return;
    }
    // A split line string ends the leg before at the same place: that end
    // goes with the vertex.
    punkttype *end = liveBefore(last);
    markPktDeleted(last);
    if (draft.splitLines && end) {
        punkttype *before = liveBefore(end);
        markPktDeleted(end);
        end = before;
    }
    draft.insLink = end;
    // The work line without its last vertex.
    std::vector<punkttype> kept;
    for (const punkttype *w = workFirst; w && w != workLast; w = w->next)
        kept.push_back(*w);
    clearWorkLine();
    for (const punkttype &w : kept)
        addWorkPkt(w.pktnr, w.xp, w.yp, w.zp);
    takeLastTwoPicks(draft);
    if (end)
        worldToScreen(end->xp, end->yp, draft.newPx, draft.newPy);
    clearBand(context);
    context.redrawMap();
    context.movePointer(QPoint(draft.newPx, draft.newPy));
    promptNextVertex(context);
}

void registerDrawCommands(CommandContext &context)
{
    // Every drawing runs in sub-state 0; the starters give the row the
    // kind's name, cursor and prompt before they start it.
    // The drawing's state is the row's own.
    drawDraftOf(context.commandTable());
    CommandRow &row = context.commandTable().rowFor(drawState, noSubState);
    row.refusal = Refusal::ActiveCode;
    row.writesProtocol = true;
    row.popup = MapPopup::PopupMenu2;
    row.leftClick = [&context](const MapEvent &click) { leftClick(context, click); };
    row.rightClick = [&context](const MapEvent &click) { otherClick(context, click); };
    row.abort = [&context] { endDrawing(context); };
    row.deleteLast = [&context] { deleteLastVertex(context); };
    for (const KindStarter &starter : starters) {
        const int kind = starter.kind;
        const bool split = starter.split;
        context.connectMenuItem(QLatin1String(starter.item),
                                [&context, kind, split] { startDrawing(context, kind, split); });
    }
}
