// "&Rotér" of the selection menu (state 501, "Roter valgte"): three picks
// turn the selection. The first is the centre; then the angle is either
// typed ("&Indtast", key I) or given by two direction points seen from the
// centre, the angle being the turn from the first direction to the second.
// Every pick is snapped and locked to the grid like a rectangle corner.
// The command is one undo step, kept by the turn; the turn ends in the idle
// state.

#include "commands/selection/rotateselection.h"

#include "calc/selectiontransforms.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/inputwindow.h"
#include "engine/angleunits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/undo.h"

#include <QPointF>
#include <QString>

namespace {


// The picks of the command: the centre, the first and the second direction
// point.
enum RotatePick { centre = 1, firstDirection = 2, secondDirection = 3 };

// Which pick comes next and the positions picked so far.
struct TurnPicks : PickSequence {
    QPointF centre, from;
};

void turnSelection(CommandContext &context, const TurnPicks &turnPicks, double angle)
{
    rotate_selected(turnPicks.centre.x(), turnPicks.centre.y(), angle);
    keepUndoStep();
    context.redrawMap();
    context.endCommand();
}

void pick(CommandContext &context, TurnPicks &turnPicks, const MapEvent &click)
{
    const bool right = click.button == Qt::RightButton;
    if (right && turnPicks.next() != firstDirection)
        return;
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    const double x = pick.x, y = pick.y;
    switch (turnPicks.next()) {
    case centre:
        turnPicks.centre = QPointF(x, y);
        context.prompt(QStringLiteral("Udpeg 1. vinkelpunkt eller indtast"));
        turnPicks.goTo(firstDirection);
        context.setMapPopup(MapPopup::PopupMenu2);
        break;
    case firstDirection:
        turnPicks.from = QPointF(x, y);
        context.prompt(QStringLiteral("Udpeg 2. vinkelpunkt"));
        turnPicks.goTo(secondDirection);
        break;
    default: {
        const QPointF &c = turnPicks.centre;
        const double from = bearing(turnPicks.from.x() - c.x(), turnPicks.from.y() - c.y());
        const double to = bearing(x - c.x(), y - c.y());
        turnSelection(context, turnPicks, radToAngle(to - from));
        break;
    }
    }
}

// The typed angle, once the centre is picked.
void keyedAngle(CommandContext &context, const TurnPicks &turnPicks)
{
    if (turnPicks.next() == centre)
        return;
    if (const std::optional<double> angle = inputNumber(QStringLiteral(" Vinkel: "), 100, angleRange))
        turnSelection(context, turnPicks, *angle);
}

}  // namespace

void registerRotateSelection(CommandContext &context)
{
    CommandRow row;
    row.state = rotateSelectionState;
    row.subState = noSubState;
    row.name = QStringLiteral("Roter valgte");
    row.prompt = QStringLiteral("Udpeg rotationspunkt");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    row.popup = MapPopup::PopupMenu1;
    row.needsSelection = true;
    auto turnPicks = std::make_shared<TurnPicks>();
    row.picks = turnPicks;
    row.leftClick = [&context, turnPicks](const MapEvent &click) { pick(context, *turnPicks, click); };
    row.rightClick = row.leftClick;
    row.keyedEntry = [&context, turnPicks] { keyedAngle(context, *turnPicks); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Rotr1"), [&context] { context.startCommand(rotateSelectionState, noSubState); });
}
