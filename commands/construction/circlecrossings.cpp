// "Cirk./Cirk. &2" (state 905, "Skæring: cirkel/cirkel 2"): a pick on each
// of two circle objects gives their two crossings as new points, the first
// left of the line from the first centre to the second, each with its
// protocol lines. Circles that only touch, lie apart or one inside the
// other give "Ingen skæring !" and no point. The command ends after the
// second pick, whatever it hit.

#include "commands/construction/circlecommands.h"

#include "calc/circlegeometry.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/undo.h"

#include <array>
#include <memory>

namespace {


void writeCrossingCircle(int n, const std::array<const punkttype *, 3> &vertices)
{
    for (int i = 0; i < 3; ++i)
        result_point(QStringLiteral("%1. Cirkel, %2. pkt.: ").arg(n).arg(i + 1), vertices[i]->pktnr, vertices[i]->yp,
                     vertices[i]->xp, undefReal);
}

void crossCircles(const punkttype *firstStart, const punkttype *secondStart)
{
    std::array<const punkttype *, 3> v1{}, v2{};
    const auto c1 = circleOfObject(firstStart, v1);
    const auto c2 = circleOfObject(secondStart, v2);
    if (!c1 || !c2)
        return;
    writeCrossingCircle(1, v1);
    writeCrossingCircle(2, v2);
    const auto crossings = circleCrossings(*c1, *c2);
    if (!crossings) {
        err_win(QStringLiteral("Ingen skæring !"));
        return;
    }
    result_write(QStringLiteral("1. skæringspunkt:"));
    add_construction_point(crossings->first.x(), crossings->first.y(), QStringLiteral("0"), false);
    result_write(QStringLiteral("2. skæringspunkt:"));
    add_construction_point(crossings->second.x(), crossings->second.y(), QStringLiteral("0"), false);
    keepUndoStep();
}

void pickCrossingCircle(CommandContext &context, const punkttype *&first, const MapEvent &click)
{
    const punkttype *picked = pickCircle(click);
    if (!first) {
        if (picked) {
            first = picked;
            context.prompt(QStringLiteral("Udpeg 2. cirkel"));
        }
        return;
    }
    if (picked) {
        crossCircles(first, picked);
        context.redrawMap();
    }
    first = nullptr;
    context.endCommand();
}

}  // namespace

void registerCircleCrossings(CommandContext &context)
{
    CommandRow row;
    row.state = circleCrossingsState;
    row.subState = noSubState;
    row.name = QStringLiteral("Skæring: cirkel/cirkel 2");
    row.prompt = QStringLiteral("Udpeg 1. cirkel");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    auto first = std::make_shared<const punkttype *>(nullptr);
    row.leftClick = [&context, first](const MapEvent &click) { pickCrossingCircle(context, *first, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("CirkCirk21"), [&context, first] {
        if (context.startCommand(circleCrossingsState, noSubState))
            *first = nullptr;
    });
}
