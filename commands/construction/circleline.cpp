// "&Cirkel/Linje" (state 12/18, "Skæring: linie/cirkel"): two picks give a
// line, a third pick a circle object; where the line meets the circle new
// points are made (one where it only touches). The command ends after the
// third pick; its points are its undo step.

#include "commands/construction/circlecommands.h"

#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/undo.h"

#include <vector>

namespace {


// Where the line through a and b meets the circle: two points, one where
// it touches (within 1e-4), or none.
std::vector<QPointF> lineMeetsCircle(QPointF a, QPointF b, const Circle &circle)
{
    const std::array<double, 3> xs{a.x(), b.x(), circle.centre.x()};
    const std::array<double, 3> ys{a.y(), b.y(), circle.centre.y()};
    double ax = 0, ay = 0, bx = 0, by = 0;
    int err = geomOk;
    lineCircleIntersect(xs, ys, circle.radius, ax, ay, bx, by, err);
    if (err == geomOk) {
        if (dist2D(ax, ay, bx, by) > 1e-4)
            return {{ax, ay}, {bx, by}};
        return {{ax, ay}};
    }
    double fx = 0, fy = 0;
    if (err == geomErrNoCut && perpFoot(circle.centre.x(), circle.centre.y(), a.x(), a.y(), b.x(), b.y(), fx, fy) &&
        std::abs(dist2D(fx, fy, circle.centre.x(), circle.centre.y()) - circle.radius) <= 1e-4)
        return {{fx, fy}};
    return {};
}

void pickLineOrCircle(CommandContext &context, std::vector<QPointF> &line, const MapEvent &click)
{
    if (line.size() < 2) {
        const PickedPosition at = pickPosition(context, click);
        line.emplace_back(at.x, at.y);
        context.prompt(line.size() == 1 ? QStringLiteral("Udpeg 2. punkt på linie") : QStringLiteral("Udpeg punkt på cirkel"));
        return;
    }
    std::array<const punkttype *, 3> vertices{};
    const punkttype *start = pickCircle(click);
    const auto circle = start ? circleOfObject(start, vertices) : std::nullopt;
    const std::vector<QPointF> crossings = circle ? lineMeetsCircle(line[0], line[1], *circle) : std::vector<QPointF>{};
    line.clear();
    const QString titles[] = {QStringLiteral("Skæringspunkt I:"), QStringLiteral("Skæringspunkt II:")};
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        result_write(titles[i]);
        add_construction_point(crossings[i].x(), crossings[i].y(), QStringLiteral("0"), false);
    }
    if (!crossings.empty())
        keepUndoStep();
    context.redrawMap();
    context.endCommand();
}

}  // namespace

void registerCircleLine(CommandContext &context)
{
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::circleLine;
    row.name = QStringLiteral("Skæring: linie/cirkel");
    row.prompt = QStringLiteral("Udpeg 1. punkt på linie");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    auto line = std::make_shared<std::vector<QPointF>>();
    row.leftClick = [&context, line](const MapEvent &click) { pickLineOrCircle(context, *line, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("CirkelLinie1"), [&context, line] {
        if (context.startCommand(pickState, pickSub::circleLine))
            line->clear();
    });
}
