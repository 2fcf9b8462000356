// "Split linje/fl&ade": state 936 picks the object (a vertex, else a
// straight line piece; lone points are not offered), then the command goes
// on in state 102, sub-state 6, where two picks give the cut line; its
// crossings with the object's edges become new vertices and its pieces
// inside an area new lines (calc/cutarea.h). The state then waits for the
// next cut line across the same object, until Esc, "&Afbryd" or a right
// click. Each cut that changes the object is one undo step.

#include "commands/objects/objectpickcommands.h"

#include "commands/commandcontext.h"

#include "calc/cutarea.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/objectpick.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "engine/blocknumbers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

namespace {


const QString commandName() { return QStringLiteral("Split linie/flade"); }
const QString firstCutPrompt() { return QStringLiteral("Udpeg 1. punkt på skrærings-linie"); }

// The first vertex of the object being cut; forgotten whenever records are
// freed (a file opened, an undo).
punkttype *cutObject = nullptr;

void forgetObjectOnFree()
{
    static const int registered = addListCursorReset([] { cutObject = nullptr; });
    (void)registered;
}

// Which end of the cut line comes next, and its first end.
struct CutLinePicks : PickSequence {
    QPointF from;
};

void pickCutObject(CommandContext &context, CutLinePicks &cutLine, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, false) || !link)
        return;
    cutObject = objectStart(link);
    context.setState(editState, editSub::cutLine);
    cutLine.restart();
    context.prompt(firstCutPrompt());
}

void pickCutLineEnd(CommandContext &context, CutLinePicks &cutLine, const MapEvent &click)
{
    if (!cutObject) {  // the object went with an undo or a new file
        cutLine.restart();
        context.endCommand();
        return;
    }
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    const double x = pick.x, y = pick.y;
    if (cutLine.isFirst()) {
        cutLine.from = QPointF(x, y);
        context.rubberBand().startAt(pick.pixel);
        cutLine.advance();
        runningCommand.drawingOpen = true;
        context.prompt(QStringLiteral("Udpeg 2. punkt på skrærings-linie"));
        context.setMapPopup(MapPopup::PopupMenu2);
        return;
    }
    const CutResult cut = cut_area_by_line(cutObject, cutLine.from.x(), cutLine.from.y(), x, y);
    cutLine.restart();
    runningCommand.drawingOpen = false;
    if (cut.newVertices > 0 || cut.newLines > 0) {
        keepUndoStep();
        rebuildBlocksIfLarge();
    }
    context.redrawMap();
    context.prompt(firstCutPrompt());
}

}  // namespace

void registerSplitCommand(CommandContext &context)
{
    forgetObjectOnFree();

    CommandRow pick;
    pick.state = splitObjectState;
    pick.name = commandName();
    pick.prompt = QStringLiteral("Udpeg objekt");
    pick.cursor = 2;
    auto cutLinePicks = std::make_shared<CutLinePicks>();
    pick.leftClick = [&context, cutLinePicks](const MapEvent &click) { pickCutObject(context, *cutLinePicks, click); };
    context.commandTable().add(std::move(pick));

    CommandRow cutLine;
    cutLine.state = editState;
    cutLine.subState = editSub::cutLine;
    cutLine.name = commandName();
    cutLine.prompt = firstCutPrompt();
    cutLine.cursor = 2;
    cutLine.undo = UndoStep::EachClick;
    cutLine.picks = cutLinePicks;
    cutLine.leftClick = [&context, cutLinePicks](const MapEvent &click) { pickCutLineEnd(context, *cutLinePicks, click); };
    cutLine.rightClick = [&context, cutLinePicks](const MapEvent &) {
        if (cutLinePicks->isFirst())
            context.endCommand();
        else
            runningCommand.drawingOpen = false;
    };
    cutLine.mouseMove = [&context, cutLinePicks](int x, int y, Qt::KeyboardModifiers) {
        MapFigures *overlay = context.overlay();
        if (!overlay || cutLinePicks->next() < 2)
            return;
        RubberBand &band = context.rubberBand();
        overlay->setBand({QLine(band.anchorPx, QPoint(x, y))}, {getColor(highlightColor), 1});
        band.lastMousePx = QPoint(x, y);
    };
    context.commandTable().add(std::move(cutLine));

    context.connectMenuItem(QStringLiteral("Splitflade1"), [&context] {
        cutObject = nullptr;
        context.startCommand(splitObjectState, noSubState);
    });
}
