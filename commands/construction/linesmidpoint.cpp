// "&Midtpunkt" (state 911, "Midtpunkt"): after the choice of the new
// height, two picks give the point midway between them as a new lone point
// of the active code; the command then asks for the next pair. Each
// midpoint is an undo step.


#include "calc/centreline.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/construction/midpointheight.h"
#include "commands/measurepicks.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {


QString midpointFirstPrompt() { return QStringLiteral("Udpeg 1. punkt"); }

}  // namespace

void registerLinesMidpoint(CommandContext &context)
{
    struct MidpointPicks {
        std::vector<PickedPosition> ends;
        int heightChoice = 0;
    };
    auto on = std::make_shared<MidpointPicks>();
    CommandRow row;
    row.state = midpointState;
    row.subState = noSubState;
    row.name = QStringLiteral("Midtpunkt");
    row.prompt = midpointFirstPrompt();
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, on](const MapEvent &click) {
        on->ends.push_back(pickPosition(context, click));
        if (on->ends.size() < 2) {
            context.prompt(QStringLiteral("Udpeg 2. punkt"));
            return;
        }
        const auto p = std::exchange(on->ends, {});
        appendMeasurePoint(QStringLiteral("0"), (p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2,
                           chosenMidpointHeight(on->heightChoice, p[0].z, p[1].z));
        keepUndoStep();
        context.redrawMap();
        context.prompt(midpointFirstPrompt());
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Midtpunkt1"), [&context, on] {
        if (!context.startCommand(midpointState, noSubState))
            return;
        on->ends.clear();
        int choice = 0;
        if (!askMidpointHeight(context, choice)) {
            context.endCommand();
            return;
        }
        on->heightChoice = choice;
    });
}
