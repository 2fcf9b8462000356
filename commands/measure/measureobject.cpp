// "Areal (&flade)" (state 902/1, "Arealberegning (flade)") and "&Længde
// (linje)" (902/2, "Længdeberegning (linie)"): each pick of an object
// measures it (calc/areameasure.h): the count of its vertices, its
// perimeter and area, or its length in the plane and in space. The lines go
// to the result protocol, under a heading the user may give, and to the
// information window. The command waits for the next object.

#include "commands/measure/measurecommands.h"

#include "calc/areameasure.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/objectpick.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"

namespace {


QString objectMeasureName(int mode)
{
    return mode == objectMeasureSub::area ? QStringLiteral("Arealberegning (flade)") : QStringLiteral("Længdeberegning (linie)");
}

void writeMeasuredVertices(const std::vector<punkttype *> &vertices, bool circle)
{
    if (circle)
        result_write(QStringLiteral("Cirkel"));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const punkttype *v = vertices[i];
        result_point(QStringLiteral("Pkt.: "), v->pktnr, v->yp, v->xp, v->zp);
        if (!circle && i + 1 < vertices.size() && vertices[i + 1]->gkod == gkArcVertex)
            result_write(QStringLiteral("Cirkelbue"));
    }
}

// The measured object marked on the map in the highlight colour, twice as
// wide as its lines, until the next redraw.
void highlightMeasured(CommandContext &context, const std::vector<punkttype *> &points, bool closed)
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    std::vector<QPolygon> rings(1);
    for (const punkttype *p : points) {
        int px = 0, py = 0;
        worldToScreen(p->xp, p->yp, px, py);
        rings.back() << QPoint(px, py);
        if (p->gkod == gkRingEnd || (closed && p == points.back())) {
            rings.back() << rings.back().front();
            rings.emplace_back();
        }
    }
    overlay->setOutlines(std::move(rings), QTransform(), {getColor(highlightColor), 2 * std::max(1, lineWidthScale)});
}

void measurePickedObject(CommandContext &context, int mode, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, true) || !link) {
        err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    if (link->gkod == gkLonePoint)
        return;
    result_function(objectMeasureName(mode));
    result_ask_heading();
    const std::vector<punkttype *> points = objectPoints(objectStart(link));
    std::vector<MeasureVertex> vertices;
    for (const punkttype *p : points)
        vertices.push_back({p->xp, p->yp, p->zp, p->gkod});
    const ObjectMeasure m = measureObject(vertices, mode == objectMeasureSub::area);
    if (m.refusal != MeasureRefusal::None) {
        err_win(measureRefusalText(m.refusal));
        return;
    }
    // Just three arc vertices are a circle when closed, an arc when open
    // (engine/outlinepieces.h).
    const bool circle = points.size() == 3 && points[0]->gkod == gkArcVertex && points[1]->gkod == gkArcVertex &&
                        points.back()->gkod == gkClosedEnd;
    writeMeasuredVertices(points, circle);
    const QString count = QString::number(m.count);
    const QStringList lines = mode == objectMeasureSub::area
        ? QStringList{QStringLiteral(" Antal     = ") + count,
                      m.hasArc ? QStringLiteral(" ") : QStringLiteral(" Omkreds   = ") + protocolLength(m.length),
                      QStringLiteral(" Areal     = ") + protocolArea(m.area)}
        : QStringList{QStringLiteral(" Antal     = ") + count, QStringLiteral(" Længde    = ") + protocolLength(m.length),
                      QStringLiteral(" 3D længde = ") + protocolLength(m.length3D)};
    for (const QString &line : lines)
        result_write(trimLeft(line));
    highlightMeasured(context, points, points.back()->gkod == gkClosedEnd);
    TinfoFrm::info_win(lines.join(QLatin1Char('#')), false);
}

void registerObjectMeasureMode(CommandContext &context, int mode, const QString &prompt, const QString &menuItem)
{
    CommandRow row;
    row.state = objectMeasureState;
    row.subState = mode;
    row.name = objectMeasureName(mode);
    row.prompt = prompt;
    row.cursor = 2;
    row.leftClick = [&context, mode](const MapEvent &click) { measurePickedObject(context, mode, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(menuItem, [&context, mode] { context.startCommand(objectMeasureState, mode); });
}

}  // namespace

void registerObjectMeasure(CommandContext &context)
{
    registerObjectMeasureMode(context, objectMeasureSub::area, QStringLiteral("Udpeg punkt i flade"), QStringLiteral("Arealflade1"));
    registerObjectMeasureMode(context, objectMeasureSub::length, QStringLiteral("Udpeg punkt på linie"), QStringLiteral("Lngdelinje1"));
}
