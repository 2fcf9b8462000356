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
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// How "Opdel flade" divides: kept from one division to the next.
enum DivisionMode { knownDistanceMode = 0, knownAreaMode = 1 };

// The rings of an area object: each ends at a ring end or at the object's end.
std::vector<std::vector<QPointF>> areaRings(const std::vector<punkttype *> &points)
{
    std::vector<std::vector<QPointF>> rings(1);
    for (const punkttype *p : points) {
        rings.back().emplace_back(p->xp, p->yp);
        if (p->gkod == gkRingEnd && p != points.back())
            rings.emplace_back();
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

// The corners of the ring of the area that holds the base, and the index
// of the base edge's start in them; false when the base is not in the area.
bool divisionRing(const std::vector<punkttype *> &points, const AreaPick &base, std::vector<QPointF> &corners,
                  int &baseStart)
{
    std::vector<const punkttype *> ring;
    for (const punkttype *p : points) {
        ring.push_back(p);
        if (p->gkod != gkRingEnd && p != points.back())
            continue;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (ring[i] != base.vertex)
                continue;
            const int n = int(ring.size());
            baseStart = base.closingEdge ? n - 1 : (int(i) - 1 + n) % n;
            for (const punkttype *q : ring)
                corners.emplace_back(q->xp, q->yp);
            return true;
        }
        ring.clear();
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
    int baseStart = 0;
    if (!reportPickedArea(points) || !divisionRing(points, base, corners, baseStart)) {
        context.redrawMap();
        return;
    }
    double target = 0;
    if (!askDivisionTarget(context, mode, target)) {
        context.endCommand();
        return;
    }
    const AreaDivision division = mode == knownAreaMode ? divideByArea(corners, baseStart, target)
                                                        : divideAtDistance(corners, baseStart, target);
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
