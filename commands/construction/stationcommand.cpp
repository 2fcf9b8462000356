// "&Stationér objekt" (state 904, "Stationér linie"): each picked line or
// area is stationed (calc/stationing.h) after the interval, the start
// offset and "2D"/"3D" are asked; an undo step per object, and the command
// stays for the next pick.


#include "calc/selection.h"
#include "calc/stationing.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/undo.h"

namespace {

// A distance along the line, 0 or more, asked in the input window; false
// when cancelled.
bool askStationReal(const QString &prompt, double &value)
{
    // From 0, at most what the document can hold.
    const std::optional<double> answer =
        inputNumber(prompt, 0.0, NumberRange::from(0.0, coordinateRange.maximum), 9, 3);
    value = answer.value_or(value);
    return answer.has_value();
}

void stationPicked(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, true) || !link)
        return;
    bool found = false;
    find_object_start(link, found, true);
    if (!found)
        return;
    double interval = 0.0, offset = 0.0;
    if (!askStationReal(QStringLiteral(" Interval (0=>Kun knækpunkter): "), interval) ||
        !askStationReal(QStringLiteral(" Start offset: "), offset))
        return;
    // "2D" only when it is chosen and OK pressed; else "3D".
    int choice = 0;
    const bool in3D = !TradioFrm::radio_win({QStringLiteral("2D"), QStringLiteral("3D")}, choice, context.dialogParent()) ||
                      choice != 0;
    bool tooMany = false;
    if (station_points(link, interval, offset, in3D, &tooMany) > 0)
        keepUndoStep();
    if (tooMany)
        err_win(QStringLiteral("For mange punkter - større interval !"));
    context.redrawMap();
}

}  // namespace

void registerStationing(CommandContext &context)
{
    CommandRow row;
    row.state = stationState;
    row.subState = noSubState;
    row.name = QStringLiteral("Stationér linie");
    row.prompt = QStringLiteral("Udpeg objekt");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { stationPicked(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Stationrobjekt1"), [&context] { context.startCommand(stationState, noSubState); });
}
