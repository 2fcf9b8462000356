// "&Centerlinie" (state 903, "Center linie"): after the choice of the new
// heights, a vertex of each of two line strings is picked; the line of
// midpoints between their mutually nearest vertices is added
// (calc/centreline.h), an undo step per line, and the command asks for
// the next pair. A right click picks as the left one does.


#include "calc/centreline.h"
#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/construction/midpointheight.h"
#include "commands/objectpick.h"
#include "engine/objectlists.h"
#include "engine/undo.h"

#include <memory>

namespace {


QString centreLineFirstPrompt() { return QStringLiteral("Udpeg 1. liniefølge"); }

// The first vertex of the object numbered objectNumber; nullptr when it is
// none or a lone point.
punkttype *centreLineStart(int objectNumber)
{
    const int picked = curObjNr;
    curObjNr = objectNumber;
    punkttype *start = nullptr;
    bool found = false;
    find_object_start(start, found, true);
    curObjNr = picked;
    return found && start && start->gkod != gkLonePoint ? start : nullptr;
}

struct CentreLinePicks {
    int firstObject = 0;  // the object of the first pick; 0 before it
    int heightChoice = 0;
};

void pickCentreLine(CommandContext &context, CentreLinePicks &on, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, false, false) || !link)
        return;
    context.movePointer(click.pixel());
    bool found = false;
    find_object_start(link, found, true);
    if (!found)
        return;
    if (on.firstObject == 0) {
        on.firstObject = curObjNr;
        context.prompt(QStringLiteral("Udpeg 2. liniefølge"));
        return;
    }
    const punkttype *first = centreLineStart(on.firstObject);
    on.firstObject = 0;
    if (first && center_line(first, link, on.heightChoice) > 0) {
        keepUndoStep();
        context.redrawMap();
    }
    context.prompt(centreLineFirstPrompt());
}

}  // namespace

void registerCentreLine(CommandContext &context)
{
    auto on = std::make_shared<CentreLinePicks>();
    CommandRow row;
    row.state = centreLineState;
    row.subState = noSubState;
    row.name = QStringLiteral("Center linie");
    row.prompt = centreLineFirstPrompt();
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, on](const MapEvent &click) { pickCentreLine(context, *on, click); };
    row.rightClick = [&context, on](const MapEvent &click) {
        UndoStepScope step(QStringLiteral("Center linie"));
        pickCentreLine(context, *on, click);
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Centerlinie1"), [&context, on] {
        if (!context.startCommand(centreLineState, noSubState))
            return;
        on->firstObject = 0;
        int choice = 0;
        if (!askMidpointHeight(context, choice)) {
            context.endCommand();
            return;
        }
        on->heightChoice = choice;
    });
}
