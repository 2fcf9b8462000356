// "&2 pkt+radius" (state 12/10, "Cirkel 2 pkt,rad"): two picks and a typed
// radius give the shorter arc between them: start, middle and end as new
// points (codes 3, 3, 9). A positive radius puts the arc right of the way
// from the first pick to the second, a negative one left. A pick on a
// point lends the new vertex its number when "Samme Punktnr" is ticked.
// The command ends after the arc; the arc is its undo step.

#include "commands/construction/circlecommands.h"

#include "calc/circlegeometry.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/snapchoices.h"
#include "core/texthelpers.h"
#include "engine/undo.h"

#include <optional>

namespace {


// Appends one arc vertex, with the picked point's number when it has one.
void appendArcVertex(QPointF at, const char *digit, const QString &pktnr)
{
    givenKonsNr = pktnr;
    add_construction_point(at.x(), at.y(), QLatin1String(digit), !pktnr.isEmpty());
}

void makeArc(const PickedPosition &p1, const PickedPosition &p2)
{
    // What the document can hold; the sign picks the side of the arc.
    const std::optional<double> radius = inputNumber(QStringLiteral(" Radius: "), 1.0, coordinateRange);
    if (!radius)
        return;
    const QPointF start(p1.x, p1.y), end(p2.x, p2.y);
    const auto arc = arcOnChord(start, end, *radius);
    if (!arc) {
        err_win(QStringLiteral("Fejl: radius for lille !"));
        return;
    }
    appendArcVertex(start, "3", p1.pktnr);
    appendArcVertex(arc->middle, "3", QString());
    appendArcVertex(end, "9", p2.pktnr);
    result_write(QStringLiteral("Radius: ") + fmtReal(*radius, 12, 3));
    keepUndoStep();
}

void pickArcEnd(CommandContext &context, std::optional<PickedPosition> &first, const MapEvent &click)
{
    PickedPosition at = pickPosition(context, click);
    if (!snapSamePktnr)
        at.pktnr.clear();
    if (!first) {
        first = at;
        context.prompt(QStringLiteral("Udpeg 2. punkt på cirkel"));
        return;
    }
    const PickedPosition start = *std::exchange(first, std::nullopt);
    makeArc(start, at);
    context.redrawMap();
    context.endCommand();
}

}  // namespace

void registerCircleTwoPoints(CommandContext &context)
{
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::twoPointArc;
    row.name = QStringLiteral("Cirkel 2 pkt,rad");
    row.prompt = QStringLiteral("Udpeg 1. punkt på cirkel");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    auto first = std::make_shared<std::optional<PickedPosition>>();
    row.leftClick = [&context, first](const MapEvent &click) { pickArcEnd(context, *first, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("N2pktradius1"), [&context, first] {
        if (context.startCommand(pickState, pickSub::twoPointArc))
            first->reset();
    });
}
