/*
 * Turns clicks on the map into world positions, appends points to the point list and finds the
 * circle under a click. MeasuredVertices gathers the positions: a command passes each click
 * through positionOf and then add, which redraws the legs, while band follows the pointer.
 * Vertices are kept in world coordinates and converted to pixels at each drawing, so legs and band
 * fit the view of that moment.
 */
#include "commands/measurepicks.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/mapfigures.h"
#include "commands/objectpick.h"
#include "core/colors.h"
#include "core/pointcodes.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"

PickedPosition pickPosition(CommandContext &context, const MapEvent &click)
{
    const MapPick picked = click.pick();
    if (picked.snapped)
        context.movePointer(picked.pixel);
    return {picked.x, picked.y, picked.z, picked.pktnr()};
}

punkttype *appendMeasurePoint(const QString &digit, double x, double y, double z, const QString &pktnr)
{
    NewPoint point = activeNewPoint();
    point.pktnr = pktnr;
    if (point.pktnr.isEmpty())
        nextPktnr(point.pktnr, pktLast ? pktLast->pktnr : QString(), false);
    makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
    getOprind(point.oprind);
    point.x = x;
    point.y = y;
    point.z = z;
    punkttype *after = pktLast;
    insertPkt(after, point);
    return after;
}

punkttype *pickCircle(const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, true, true, true) || !link)
        return nullptr;
    // The last vertex of a closed circle carries the end code instead of the arc code, so the
    // vertex before it decides.
    const bool circle = link->gkod == gkArcVertex ||
                        (link->gkod == gkClosedEnd && link->prev && link->prev->gkod == gkArcVertex);
    if (!circle)
        return nullptr;
    return objectStart(link);
}

std::optional<Circle> circleOfObject(const punkttype *start, std::array<const punkttype *, 3> &vertices)
{
    std::size_t n = 0;
    for (const punkttype *v = start; v && n < vertices.size(); v = v->next) {
        if (v->slettet != 0)
            continue;
        vertices[n++] = v;
        // Tested after the vertex is stored, so an end on the third vertex still gives three,
        // while an end on the second leaves n at 2 and no circle.
        if (endsObject(v->gkod))
            break;  // the object ends before its third vertex
    }
    if (n < vertices.size())
        return std::nullopt;
    return circleThrough({vertices[0]->xp, vertices[0]->yp}, {vertices[1]->xp, vertices[1]->yp},
                         {vertices[2]->xp, vertices[2]->yp});
}

namespace {

constexpr int alignToVertexPixels = 40;

QPoint alignedToVertex(QPoint at, QPoint anchor)
{
    // Each axis is tested on its own: with the anchor at (100, 100), (130, 180) becomes (100,
    // 180), and (130, 120) becomes the anchor itself.
    if (std::abs(at.x() - anchor.x()) < alignToVertexPixels)
        at.setX(anchor.x());
    if (std::abs(at.y() - anchor.y()) < alignToVertexPixels)
        at.setY(anchor.y());
    return at;
}

MapFigures::Pen measuredVerticesPen() { return {getColor(highlightColor), 1}; }

}  // namespace

QPoint MeasuredVertices::lastPixel() const
{
    // Needs at least one vertex, since back() of an empty vector is undefined; callers test for
    // that first.
    int px = 0, py = 0;
    worldToScreen(m_vertices.back().x, m_vertices.back().y, px, py);
    return {px, py};
}

PickedPosition MeasuredVertices::positionOf(CommandContext &context, const MapEvent &click) const
{
    // Ctrl goes before auto snap, and the result has no point number. The first pick has no vertex
    // to align to, so there Ctrl changes nothing.
    if ((click.modifiers & Qt::ControlModifier) && !m_vertices.empty()) {
        const QPoint at = alignedToVertex(click.pixel(), lastPixel());
        PickedPosition picked;
        screenToWorldGrid(at.x(), at.y(), picked.x, picked.y);
        picked.z = defaultZ;
        return picked;
    }
    if (runningCommand.autoSnapOn) {
        const MapPick picked = click.pick({.hovered = true});
        return {picked.x, picked.y, picked.z, picked.pktnr()};
    }
    return pickPosition(context, click);
}

void MeasuredVertices::add(CommandContext &context, const PickedPosition &vertex)
{
    m_vertices.push_back(vertex);
    // clear() does not reset this flag; the command that ends the drawing must do so.
    runningCommand.drawingOpen = true;
    show(context);
    context.prompt(QStringLiteral(" Udpeg %1. punkt").arg(int(m_vertices.size()) + 1, 2));
}

void MeasuredVertices::show(CommandContext &context) const
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    QPolygon legs;
    for (const PickedPosition &v : m_vertices) {
        int px = 0, py = 0;
        worldToScreen(v.x, v.y, px, py);
        legs << QPoint(px, py);
    }
    std::vector<QPolygon> outlines;
    // A single vertex makes no leg, so the overlay then gets an empty list.
    if (legs.size() > 1)
        outlines.push_back(legs);
    overlay->setOutlines(std::move(outlines), QTransform(), measuredVerticesPen());
}

void MeasuredVertices::band(CommandContext &context, int x, int y, Qt::KeyboardModifiers modifiers) const
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    if (m_vertices.empty()) {
        overlay->setBand({}, measuredVerticesPen());
        return;
    }
    const QPoint anchor = lastPixel();
    QPoint cursor(x, y);
    // The same alignment as in positionOf, so the band ends where a Ctrl click would land.
    if (modifiers & Qt::ControlModifier)
        cursor = alignedToVertex(cursor, anchor);
    overlay->setBand({QLine(anchor, cursor)}, measuredVerticesPen());
}
