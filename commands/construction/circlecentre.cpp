// "&Centrum" (state 12/4, "Cirkel centrum"): three picks on a circle give
// its centre as a new point; the picks and the radius go to the protocol.
// The command then waits for the next circle; each centre is an undo step.

#include "commands/construction/circlecommands.h"

#include "calc/circlegeometry.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/measurepicks.h"
#include "core/formatting.h"
#include "core/records.h"
#include "engine/undo.h"

namespace {

void makeCentre(const std::vector<PickedPosition> &p)
{
    const auto circle = circleThrough({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y});
    if (!circle)
        return;  // three points on one line
    for (int i = 0; i < 3; ++i)
        result_point(QStringLiteral("%1. pkt.: ").arg(i + 1), p[i].pktnr, p[i].y, p[i].x, undefReal);
    result_write(QStringLiteral("Radius: ") + fmtReal(circle->radius, 12, 3));
    bool ok = false;
    add_construction_point(circle->centre.x(), circle->centre.y(), QStringLiteral("0"), false, ok);
    keepUndoStep();
}

}  // namespace

void registerCircleCentre(CommandContext &context)
{
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::circleCentre;
    row.name = QStringLiteral("Cirkel centrum");
    row.prompt = QStringLiteral("Udpeg 1. punkt på cirkel");
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;  // each centre
    auto on = std::make_shared<std::vector<PickedPosition>>();  // the picks so far
    row.leftClick = [&context, on](const MapEvent &click) {
        on->push_back(pickPosition(context, click));
        if (on->size() == 3) {
            makeCentre(std::exchange(*on, {}));
            context.redrawMap();
        }
        context.prompt(QStringLiteral("Udpeg %1. punkt på cirkel").arg(on->size() + 1));
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Centrum1"), [&context, on] {
        if (context.startCommand(pickState, pickSub::circleCentre))
            on->clear();
    });
}
