// "&Tangent - 2 Cirkler" (state 915, "Tangent: 2 cirkler"): a pick on each
// of two circle objects gives the common tangent that touches each circle
// on the side of the line of centres where it was picked, as a new line of
// two points. Overlapping circles picked on opposite sides have no such
// tangent: the command says so and makes nothing. The right button picks
// like the left; the command ends after the second pick, whatever it hit.

#include "commands/construction/circlecommands.h"

#include "calc/circlegeometry.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <optional>

namespace {


struct PickedCircle {
    const punkttype *start = nullptr;
    QPointF at;  // where the circle was picked: the side of its tangent point
};

void writeTangentCircle(int n, const std::array<const punkttype *, 3> &vertices)
{
    for (int i = 0; i < 3; ++i)
        result_point(QStringLiteral("%1. Cirkel, %2. pkt.: ").arg(n).arg(i + 1), vertices[i]->pktnr, vertices[i]->yp,
                     vertices[i]->xp, undefReal);
}

void makeCommonTangent(const PickedCircle &first, const PickedCircle &second)
{
    std::array<const punkttype *, 3> v1{}, v2{};
    const auto c1 = circleOfObject(first.start, v1);
    const auto c2 = circleOfObject(second.start, v2);
    if (!c1 || !c2)
        return;
    writeTangentCircle(1, v1);
    writeTangentCircle(2, v2);
    const TangentResult result = commonTangent(*c1, *c2, first.at, second.at);
    if (result.failure == TangentFailure::Nested) {
        err_win(QStringLiteral("Cirklerne har ingen fælles tangent !"));
        return;
    }
    if (result.failure == TangentFailure::NoInnerTangent) {
        err_win(QStringLiteral("Cirklerne overlapper - der er ingen tangent mellem dem !"));
        return;
    }
    const punkttype *t1 = appendMeasurePoint(QStringLiteral("1"), result.tangent.onFirst.x(), result.tangent.onFirst.y(), defaultZ);
    result_point(QStringLiteral("1. tangentpunkt: "), t1->pktnr, t1->yp, t1->xp, t1->zp);
    const punkttype *t2 = appendMeasurePoint(QStringLiteral("9"), result.tangent.onSecond.x(), result.tangent.onSecond.y(), defaultZ);
    result_point(QStringLiteral("2. tangentpunkt: "), t2->pktnr, t2->yp, t2->xp, t2->zp);
    keepUndoStep();
}

void pickTangentCircle(CommandContext &context, std::optional<PickedCircle> &first, const MapEvent &click)
{
    PickedCircle picked;
    picked.start = pickCircle(click);
    picked.at = QPointF(click.worldX, click.worldY);
    if (!first) {
        if (picked.start) {
            first = picked;
            context.prompt(QStringLiteral("Udpeg 2. cirkel"));
        }
        return;
    }
    if (picked.start) {
        makeCommonTangent(*first, picked);
        context.redrawMap();
    }
    first.reset();
    context.endCommand();
}

}  // namespace

void registerCircleTangents(CommandContext &context)
{
    CommandRow row;
    row.state = tangentState;
    row.subState = noSubState;
    row.name = QStringLiteral("Tangent: 2 cirkler");
    row.prompt = QStringLiteral("Udpeg 1. cirkel");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    auto first = std::make_shared<std::optional<PickedCircle>>();
    row.leftClick = [&context, first](const MapEvent &click) { pickTangentCircle(context, *first, click); };
    row.rightClick = row.leftClick;
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Tangent2Cirkler1"), [&context, first] {
        if (context.startCommand(tangentState, noSubState))
            first->reset();
    });
}
