// "&Nyt punkt" of "&Rediger" (503, "Nyt punkt på linie"): a click picks a
// vertex or a segment of a line; the drawing command then places one new
// vertex there (state 2, kind 11: a new vertex on a line), after the picked
// vertex or inside the picked segment, with the line's code. Picking the
// last vertex of an object moves the end code to the new vertex, which
// becomes the new end. Once placed, the command waits for the next line.
// The pick and the vertex are one undo step.


#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/drawstate.h"
#include "commands/hittests.h"
#include "commands/rubberband.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"

namespace {


punkttype *liveVertexBefore(punkttype *p)
{
    for (p = p ? p->prev : nullptr; p && p->slettet != 0; p = p->prev) {
    }
    return p;
}

punkttype *liveVertexAfter(punkttype *p)
{
    for (p = p ? p->next : nullptr; p && p->slettet != 0; p = p->next) {
    }
    return p;
}

// The vertex after which the new one goes: the picked vertex, or the
// first vertex of the picked segment (the last vertex for an area's
// closing segment).
punkttype *pickInsertionVertex(const MapEvent &click)
{
    punkttype *link = nullptr;
    bool ok = false;
    select_point(click.pixel(), link, true, ok);
    if (ok)
        return link;
    if (acceptAborted)
        return nullptr;
    if (!selectLineAt(click.pixel(), link, false) || !link)
        return nullptr;
    return closingEdgeHit ? link : liveVertexBefore(link);
}

void pickVertexOnLine(CommandContext &context, const MapEvent &click)
{
    punkttype *link = pickInsertionVertex(click);
    if (!link)
        return;
    keepUndoStep();
    context.movePointer(QPoint(click.x, click.y));
    DrawState &draft = drawDraft(context);
    draft.save_obj = aktKode;
    const QString objectCode = baseKode(link->pkode);
    QString picked, second;
    splitGkod(link->pkode, picked, second);
    if (second.trimmed().isEmpty())
        second = QStringLiteral("0");
    // The segment the band runs from: the picked vertex and the next one,
    // or the first of the object after an area's end.
    punkttype *segmentEnd = picked == QLatin1String("8") ? objectStart(link) : liveVertexAfter(link);
    if (QStringLiteral("689").contains(picked) && !picked.isEmpty()) {
        // The end code goes on to the new vertex; the picked one takes the
        // digits of the vertex before it.
        if (punkttype *before = liveVertexBefore(link)) {
            QString digit, beforeSecond;
            splitGkod(before->pkode, digit, beforeSecond);
            makeKode(link->pkode, objectCode, digit,
                     beforeSecond.trimmed().isEmpty() ? QStringLiteral("0") : beforeSecond);
            setPktSymbology(*link);
            notePointListChanged();
        }
    }
    draft.end_kod = draft.poi_kod = picked.left(1);
    makeKode(draft.vertexKode, objectCode, picked, second);
    aktKode = objectCode;
    draft.new_max = 1;
    draft.insLink = link;
    clearWorkLine();
    runningCommand.new_type = kindVertexOnLine;
    context.setState(drawState, noSubState);
    context.prompt(QStringLiteral(" Udpeg placering"));
    if (QStringLiteral("128").contains(picked) && !picked.isEmpty() && segmentEnd) {
        draft.lockFromX = link->xp;
        draft.lockFromY = link->yp;
        draft.lockToX = segmentEnd->xp;
        draft.lockToY = segmentEnd->yp;
        RubberBand &band = context.rubberBand();
        int px = 0, py = 0;
        worldToScreen(link->xp, link->yp, px, py);
        band.pick1Px = QPoint(px, py);
        worldToScreen(segmentEnd->xp, segmentEnd->yp, px, py);
        band.pick2Px = QPoint(px, py);
        band.lastMousePx = band.pick2Px;
    } else {
        RubberBand &band = context.rubberBand();
        band.pick1Px = band.pick2Px = band.lastMousePx = click.pixel();
    }
}

}  // namespace

void registerVertexOnLine(CommandContext &context)
{
    CommandRow row;
    row.state = vertexOnLineState;
    row.subState = noSubState;
    row.name = QStringLiteral("Nyt punkt på linie");
    row.prompt = QStringLiteral(" Udpeg Før-punkt/Linie");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { pickVertexOnLine(context, click); };
    row.rightClick = row.leftClick;
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Nytpunkt1"), [&context] { context.startCommand(vertexOnLineState, noSubState); });
}
