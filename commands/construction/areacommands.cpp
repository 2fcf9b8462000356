#include "commands/construction/areacommands.h"

#include "calc/areadivision.h"
#include "calc/areameasure.h"
#include "calc/centroids.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/measurepicks.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/ringholds.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"

#include <QStringList>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

// How "Opdel flade" divides: kept from one division to the next.
enum DivisionMode { knownDistanceMode = 0, knownAreaMode = 1 };

// The rings of an area object as the inside test and the measure read
// them (keyedRings); each ring closes back to its first corner.
std::vector<std::vector<QPointF>> areaRings(const std::vector<punkttype *> &points)
{
    std::vector<PlanePoint> positions;
    std::vector<int> gkods;
    for (const punkttype *p : points) {
        positions.push_back({p->xp, p->yp});
        gkods.push_back(p->gkod);
    }
    std::vector<std::vector<QPointF>> rings;
    for (const PlaneRing &ring : keyedRings(positions, gkods)) {
        rings.emplace_back();
        for (const PlanePoint &p : ring)
            rings.back().emplace_back(p.x, p.y);
    }
    return rings;
}

// The count, perimeter and area of the picked area in the protocol and the
// information window; false with the refusal's message when it is no area.
bool reportPickedArea(const std::vector<punkttype *> &points)
{
    std::vector<MeasureVertex> vertices;
    for (const punkttype *p : points)
        vertices.push_back({p->xp, p->yp, p->zp, p->gkod});
    const ObjectMeasure m = measureObject(vertices, true);
    if (m.refusal != MeasureRefusal::None) {
        err_win(measureRefusalText(m.refusal));
        return false;
    }
    const QStringList lines{QStringLiteral(" Antal   = ") + QString::number(m.count),
                            QStringLiteral(" Omkreds = ") + protocolLength(m.length),
                            QStringLiteral(" Areal   = ") + protocolArea(m.area)};
    result_function(runningCommand.act_funktion);
    for (const QString &line : lines)
        result_write(trimLeft(line));
    TinfoFrm::info_win(lines.join(QLatin1Char('#')), false);
    return true;
}

// The pick of both commands: a vertex of the area, or an edge of it.
struct AreaPick {
    punkttype *vertex = nullptr;  // nullptr when nothing was picked; the end of a picked edge
    bool lineRan = false;         // the line pick ran (the pointer goes back)
    bool closingEdge = false;     // the closing edge from the last vertex to the first
};

// A point confirmed in the accept-point window (lone points too), else a
// straight edge at the click: for a division the edge that ends at the
// vertex is the base, or the picked edge.
AreaPick pickAreaVertex(const MapEvent &click)
{
    AreaPick base;
    bool ok = false;
    select_point(click.pixel(), base.vertex, true, ok);
    if (!ok && !acceptAborted) {
        base.lineRan = true;
        ok = selectLineAt(click.pixel(), base.vertex, false);
        base.closingEdge = ok && closingEdgeHit;
    }
    if (!ok)
        base.vertex = nullptr;
    return base;
}

void placePickedCentroid(CommandContext &context, const MapEvent &click)
{
    const AreaPick pick = pickAreaVertex(click);
    if (pick.lineRan)
        context.movePointer(click.pixel());
    if (!pick.vertex) {
        err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    clearWorkLine();
    const std::vector<punkttype *> points = objectPoints(objectStart(pick.vertex));
    if (!reportPickedArea(points))
        return;
    const std::optional<QPointF> centre = areaCentroid(areaRings(points));
    if (!centre) {
        err_win(QStringLiteral("For få punkter defineret !"));
        return;
    }
    keepUndoStep();
    appendMeasurePoint(QStringLiteral("0"), centre->x(), centre->y(), defaultZ);
    context.redrawMap();
}

// The area's rings split into the one that holds the base (its corners)
// and the others, with the index of the base edge's start in the corners;
// false when the base is not in the area. The rings and their corners are
// counted as keyedRings counts them.
bool divisionRing(const std::vector<punkttype *> &points, const AreaPick &base, std::vector<QPointF> &corners,
                  int &baseStart, DivisionRings &others)
{
    DivisionRings rings = areaRings(points);
    std::size_t ring = 0, corner = 0;
    for (const punkttype *p : points) {
        if (ring >= rings.size())
            break;
        if (p == base.vertex) {
            const int n = int(rings[ring].size());
            baseStart = base.closingEdge ? n - 1 : (int(corner) - 1 + n) % n;
            corners = std::move(rings[ring]);
            rings.erase(rings.begin() + std::ptrdiff_t(ring));
            others = std::move(rings);
            return true;
        }
        if (p->gkod == gkClosedEnd)
            break;
        ++corner;
        if (p->gkod == gkRingEnd) {
            ++ring;
            corner = 0;
        }
    }
    return false;
}

// The known area or distance asked; false when an input was cancelled.
bool askDivisionTarget(WindowChrome &chrome, int &mode, double &target)
{
    int choice = 0;
    if (TradioFrm::radio_win({QStringLiteral("Kendt areal"), QStringLiteral("Kendt parallelafstand")}, choice,
                             chrome.dialogParent()))
        mode = choice == 0 ? knownAreaMode : knownDistanceMode;
    // What the document can hold: an area above 0, a distance either way.
    const std::optional<double> answer =
        mode == knownAreaMode ? inputNumber(QStringLiteral(" Ønsket areal : "), 10, lengthRange, 9, 3)
                              : inputNumber(QStringLiteral(" Ønsket parallel-afstand : "), 10, coordinateRange, 9, 3);
    target = answer.value_or(target);
    return answer.has_value();
}

void dividePickedArea(CommandContext &context, int &mode, const MapEvent &click)
{
    const AreaPick base = pickAreaVertex(click);
    if (base.lineRan)
        context.movePointer(click.pixel());
    if (!base.vertex) {
        err_win(QStringLiteral("Objekt ikke fundet !"));
        context.redrawMap();
        return;
    }
    clearWorkLine();
    const std::vector<punkttype *> points = objectPoints(objectStart(base.vertex));
    std::vector<QPointF> corners;
    DivisionRings others;
    int baseStart = 0;
    if (!reportPickedArea(points) || !divisionRing(points, base, corners, baseStart, others)) {
        context.redrawMap();
        return;
    }
    double target = 0;
    if (!askDivisionTarget(context, mode, target)) {
        context.endCommand();
        return;
    }
    const AreaDivision division = mode == knownAreaMode ? divideByArea(corners, baseStart, target, others)
                                                        : divideAtDistance(corners, baseStart, target, others);
    if (division.failure != DivisionFailure::None) {
        err_win(divisionFailureText(division.failure));
    } else {
        keepUndoStep();
        appendMeasurePoint(QStringLiteral("1"), division.first.x(), division.first.y(), defaultZ);
        appendMeasurePoint(QStringLiteral("9"), division.second.x(), division.second.y(), defaultZ);
    }
    context.redrawMap();
}

}  // namespace

void registerAreaCommands(CommandContext &context)
{
    CommandRow centroid;
    centroid.state = centroidState;
    centroid.subState = noSubState;
    centroid.name = QStringLiteral("Placér centroide i flade");
    centroid.prompt = QStringLiteral("Udpeg flade");
    centroid.cursor = 2;
    centroid.undo = UndoStep::EachClick;
    centroid.leftClick = [&context](const MapEvent &click) { placePickedCentroid(context, click); };
    context.commandTable().add(std::move(centroid));
    context.connectMenuItem(QStringLiteral("Centroide1"), [&context] { context.startCommand(centroidState, noSubState); });

    auto mode = std::make_shared<int>(knownDistanceMode);
    CommandRow divide;
    divide.state = divideAreaState;
    divide.subState = noSubState;
    divide.name = QStringLiteral("Opdel areal");
    divide.prompt = QStringLiteral("Udpeg udganglinie i areal");
    divide.cursor = 2;
    divide.undo = UndoStep::EachClick;
    divide.leftClick = [&context, mode](const MapEvent &click) { dividePickedArea(context, *mode, click); };
    context.commandTable().add(std::move(divide));
    context.connectMenuItem(QStringLiteral("Opdelflade1"), [&context] { context.startCommand(divideAreaState, noSubState); });
}
