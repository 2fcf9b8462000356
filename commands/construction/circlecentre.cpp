// "&Centrum" ("Cirkel centrum"): three picks on a circle give its centre as
// a new point; the picks and the radius go to the protocol. The command then
// waits for the next circle; each centre is an undo step.

#include "commands/construction/circlecommands.h"

#include "calc/circlegeometry.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/formatting.h"
#include "core/records.h"
#include "engine/undo.h"

#include <array>

namespace {

// The three picks on the circle, the command's own: the frame starts them
// again with the command.
struct CirclePicks : PickSequence {
    std::array<MapPick, 3> on;
};

void makeCentre(const std::array<MapPick, 3> &p)
{
    const auto circle = circleThrough({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y});
    if (!circle)
        return;  // three points on one line
    for (int i = 0; i < 3; ++i)
        result_point(QStringLiteral("%1. pkt.: ").arg(i + 1), p[i].pktnr(), p[i].y, p[i].x, undefReal);
    result_write(QStringLiteral("Radius: ") + fmtReal(circle->radius, 12, 3));
    add_construction_point(circle->centre.x(), circle->centre.y(), QStringLiteral("0"), false);
    keepUndoStep();
}

}  // namespace

void registerCircleCentre(CommandContext &context)
{
    auto picks = std::make_shared<CirclePicks>();
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::circleCentre;
    row.name = QStringLiteral("Cirkel centrum");
    row.prompt = QStringLiteral("Udpeg 1. punkt på cirkel");
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;  // each centre
    row.picks = picks;
    row.leftClick = [&context, picks](const MapEvent &click) {
        MapPick &pick = picks->on[picks->next() - 1];
        pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);  // the pointer onto the point picked
        if (picks->next() < 3) {
            picks->advance();
        } else {
            makeCentre(picks->on);
            picks->restart();
            context.redrawMap();
        }
        context.prompt(QStringLiteral("Udpeg %1. punkt på cirkel").arg(picks->next()));
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Centrum1"),
                            [&context] { context.startCommand(pickState, pickSub::circleCentre); });
}
