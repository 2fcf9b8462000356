// "V&algte" > "&Grafik", "&2D --> 3D" and "&Diverse" > "Dan
// &retningspunkt": new objects made from the selected points
// (calc/selectionobjects.h). Each refuses while a drawing
// is open and wants a selection, asks its values, and makes its objects
// as one undo step; a cancelled question changes nothing and leaves no
// step.

#include "commands/selection/selectioncommands.h"

#include "calc/selectionobjects.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <functional>

namespace {

// A value within the range asked in the input window (width 8, 3
// decimals); false when cancelled.
bool askSelectionFigureSize(const QString &prompt, double def, const NumberRange &range, double &value)
{
    const std::optional<double> answer = inputNumber(prompt, def, range);
    // On cancel the caller's value stays as it was, so only the returned bool tells a cancelled
    // question from an answered one.
    value = answer.value_or(value);
    return answer.has_value();
}

// Makes the objects as one step, then redraws.
void makeSelectionObjectsAsOneStep(CommandContext &context, const std::function<int()> &make)
{
    // The step opens here, after the callers have asked all their questions, so a cancelled
    // question returns before any step exists. What make returns decides the step's fate: it must
    // be above 0 when something was made and 0 when nothing was.
    UndoStepScope step(runningCommand.act_funktion);
    if (make() > 0)
        keepUndoStep();  // else the scope drops the step
    // The rebuild and the redraw run even when make returned 0, with the rebuild first.
    rebuildBlocksIfLarge();
    context.redrawMap();
}

// One row of the table in registerSelectionObjects. The flag twoSizes says which of the two
// function pointers is called; the other is null in the table, so a row whose flag and pointer
// disagree would call through null.
struct SelectionFigureCommand {
    const char *item;
    const char *name;
    bool twoSizes;  // X and Y sizes, else one radius
    int (*makeTwo)(double, double);
    int (*makeOne)(double);
};

// Asks the sizes the row calls for and hands them to its function. For "Cirkel om valgte" twoSizes
// is false, so one radius is asked and makeOne gets it; for "Kryds i valgte" X and Y are asked and
// makeTwo gets both.
void selectionFigureCommand(CommandContext &context, const SelectionFigureCommand &command)
{
    double a = 0, b = 0;
    if (command.twoSizes) {
        // Cancelling the X size skips the Y question, since the second call runs only after the
        // first succeeds.
        if (!askSelectionFigureSize(QStringLiteral("X-størrelse: "), 10, lengthRange, a) ||
            !askSelectionFigureSize(QStringLiteral("Y-størrelse: "), 10, lengthRange, b))
            return;
        makeSelectionObjectsAsOneStep(context, [&] { return command.makeTwo(a, b); });
    } else {
        if (!askSelectionFigureSize(QStringLiteral("Radius : "), 10, lengthRange, a))
            return;
        makeSelectionObjectsAsOneStep(context, [&] { return command.makeOne(a); });
    }
}

void selectedToLineCommand(CommandContext &context)
{
    if (selectedPointCount() < 2) {
        err_win(QStringLiteral("Der er ikke valgt min. 1 punkt !"));
        return;
    }
    makeSelectionObjectsAsOneStep(context, selected_to_line);
}

void raiseSelectionTo3D(CommandContext &context)
{
    int mode = 0;
    // A cancelled choice does not end the command: mode goes back to 0, "Absolut", and the height
    // is asked next.
    if (!TradioFrm::radio_win({QStringLiteral("Absolut"), QStringLiteral("Relativ"),
                               QStringLiteral("Absolut (fra opr)"), QStringLiteral("Relativ (fra opr)")},
                              mode, context.dialogParent()))
        mode = 0;
    double h = 0;
    // Only the first two choices need a typed height. With mode 2 or 3 the question is skipped and
    // h is passed on as 0.
    if (mode <= 1 && !askSelectionFigureSize(QStringLiteral("Højde: "), 10, coordinateRange, h))
        return;
    QString roofCode;
    // Answering no leaves roofCode empty and the command goes on. After yes, a cancelled or blank
    // code ends it, so an empty roofCode below means that no top was wanted.
    if (TacceptForm::accept_win(QStringLiteral("Generér top på objekter Ja/Nej ?"))) {
        bool ok = false;
        input_win(roofCode, aktKode, QStringLiteral("Kode for top (tag-flade)"), ok);
        roofCode = roofCode.trimmed();
        if (!ok || roofCode.isEmpty())
            return;
    }
    // The index of the chosen button is cast straight to RaiseMode, so the order of the four texts
    // above must follow the order of that enum.
    makeSelectionObjectsAsOneStep(context, [&] { return selected_2d_to_3d(RaiseMode(mode), h, roofCode); });
}

// Connected directly to its menu item, without the needsSelection flag of the table commands, so
// it makes the refusal and selection checks itself.
void directionPointsCommand(CommandContext &context)
{
    if (selectionCommandRefused(context, QStringLiteral("Dan retningspunkter")))
        return;
    TinfoFrm::info_win(QStringLiteral("### Snap funktion ####Snap skal være aktiv.#Der dannes retning på Udvalgte "
                                      "punkter.#Slå blokke fra (Par; Benyt Blokke)."),
                       false);
    if (!selectionNeeded())
        return;
    double maxDist = 0, distance = 0;
    if (!askSelectionFigureSize(QStringLiteral(" Maks. afstand til linie: "), 2, lengthRange, maxDist) ||
        !askSelectionFigureSize(QStringLiteral(" Afstand til retningspunkt: "), 1, lengthRange, distance))
        return;
    int kind = 0;
    // Unlike the choice in raiseSelectionTo3D, cancelling this one ends the command. The index
    // becomes a DirectionKind below, so the two texts must keep that enum's order.
    if (!TradioFrm::radio_win({QStringLiteral("Retning parallel med linie"), QStringLiteral("Retning vinkelret på linie")},
                              kind, context.dialogParent()))
        return;
    // Declared outside the lambda because the helper returns nothing; the lambda stores the count
    // here for the closing message, which is also shown when the count is 0.
    int made = 0;
    makeSelectionObjectsAsOneStep(context, [&] {
        made = direction_points(maxDist, distance, DirectionKind(kind));
        return made;
    });
    TinfoFrm::info_win(countText(made, QStringLiteral("retningspunkt"), QStringLiteral("retningspunkter")) + QStringLiteral(" dannet !"), false);
}

}  // namespace

void registerSelectionObjects(CommandContext &context)
{
    // Static because each handler below keeps a reference to its row and runs from the menu long
    // after this function has returned. A plain local array would leave those references dangling.
    static const SelectionFigureCommand figures[] = {
        {"Cirkelomvalgte1", "Cirkel om valgte", false, nullptr, circle_around_selected},
        {"Firkantomvalgte1", "Firkant om valgte", true, square_around_selected, nullptr},
        {"Krydsivalgte1", "Kryds i valgte", true, cross_in_selected, nullptr},
    };
    CommandTable &table = context.commandTable();
    for (const SelectionFigureCommand &figure : figures)
        table.addMenuCommand({.item = QLatin1String(figure.item), .name = QString::fromUtf8(figure.name),
                              .needsSelection = true,
                              .run = [&context, &figure] { selectionFigureCommand(context, figure); }});
    table.addMenuCommand({.item = QStringLiteral("Punktivalgte1"), .name = QStringLiteral("Punkt i valgte"),
                          .needsSelection = true, .noSelection = QStringLiteral("Der er ikke valgt punkter/tekster !"),
                          .run = [&context] { makeSelectionObjectsAsOneStep(context, point_in_selected); }});
    table.addMenuCommand({.item = QStringLiteral("Midtpunktlinjer1"), .name = QStringLiteral("Midtpunkt på linier"),
                          .needsSelection = true,
                          .run = [&context] { makeSelectionObjectsAsOneStep(context, midpoints_of_selected_lines); }});
    table.addMenuCommand({.item = QStringLiteral("Valgtetillinieflge1"), .name = QStringLiteral("Valgte til linie"),
                          .needsSelection = true, .run = [&context] { selectedToLineCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("N2D3D1"), .name = QStringLiteral("2D --> 3D"), .needsSelection = true,
                          .run = [&context] { raiseSelectionTo3D(context); }});
    // The handlers hold context by reference too, so it must outlive the menu connections and the
    // command table entries.
    context.connectMenuItem(QStringLiteral("Danretningspunkt1"), [&context] { directionPointsCommand(context); });
}
