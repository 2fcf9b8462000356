// Menu commands on the selected lines and areas: "Dan fl&ader", "Dan
// &linjefølger (fra flader)", "Spl&it", "Ud&fyld", "&Udtynd", "Vend
// &flader", "Tilføj turn/pitch", "Skra&vér flade", "&Linjetilpasning" and
// "Profil (&Objekt)", "Dan fla&der/Centroider (fra linjer)".
// Each refuses while a drawing is open, wants a selection (the frame
// refuses those without one, commands/commandtable.h), asks its values
// and changes the document as one undo step; a cancelled question or "Nej"
// changes nothing and leaves no step.

#include "commands/selection/linescommands.h"

#include "calc/areasfromnetwork.h"
#include "calc/hatching.h"
#include "calc/linefit.h"
#include "calc/linereshape.h"
#include "calc/profiles.h"
#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/selection/selectioncommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// What the distances asked take: a tolerance may be 0, a step or spacing
// not; at most what the document can hold.
constexpr NumberRange toleranceRange = NumberRange::from(0.0, coordinateRange.maximum);

// A real within the range asked in the input window; false when cancelled.
bool askLinesReal(const QString &prompt, double def, int width, const NumberRange &range, double &value)
{
    // On cancel the caller's value stays as it was, so callers must test the returned bool and not
    // the value.
    const std::optional<double> answer = inputNumber(prompt, def, range, width, 3);
    value = answer.value_or(value);
    return answer.has_value();
}

// The change as one undo step (kept when it changed something), then the
// map redrawn.
void changeAsOneStep(CommandContext &context, const std::function<int()> &change)
{
    // The scope opens before the change runs, so the edits fall inside the step. The callback's
    // count decides whether the step stays: 0 means nothing changed. The block check and the
    // redraw follow in either case.
    UndoStepScope step(runningCommand.act_funktion);
    if (change() > 0)
        keepUndoStep();
    rebuildBlocksIfLarge();
    context.redrawMap();
}

// The change as one undo step, with its progress over the points of the
// list: stopped half-way, the document is as it was and no step stays.
void changeWithProgress(CommandContext &context, const QString &label,
                        const std::function<int(platform::WorkProgress &)> &change)
{
    // The rollback is set up before the change starts, so it holds the state to return to. When
    // finish() reports a stopped run, the document is restored and 0 is returned, which makes
    // changeAsOneStep leave the step unkept. The progress total is the number of points at the
    // start.
    changeAsOneStep(context, [&] {
        DocumentRollback rollback;
        platform::WorkProgress progress(runningCommand.act_funktion, label, qint64(numPkt), context.dialogParent());
        const int made = change(progress);
        if (progress.finish())
            return made;
        rollback.restore();
        return 0;
    });
}

void linesToAreasCommand(CommandContext &context)
{
    // Both questions come before changeWithProgress, so a cancel or a no leaves before any undo
    // step is opened.
    double tolerance = 0;
    if (!askLinesReal(QStringLiteral(" Tolerance : "), 0.01, 8, toleranceRange, tolerance))
        return;
    // The tolerance is shown again as it was understood, formatted with three decimals, before the
    // areas are made.
    if (!TacceptForm::accept_2(QStringLiteral(" Tolerance : ") + fmtReal(tolerance, 8, 3).trimmed() + QStringLiteral(" m"),
                               QStringLiteral(" "), QStringLiteral(" Opret flader J/N ?")))
        return;
    changeWithProgress(context, QStringLiteral("Danner flader ..."),
                       [tolerance](platform::WorkProgress &progress) { return lines_to_areas(tolerance, &progress); });
}

void areasToLinesCommand(CommandContext &context)
{
    changeWithProgress(context, QStringLiteral("Danner linjefølger ..."),
                       [](platform::WorkProgress &progress) { return areas_to_lines(&progress); });
}

void splitSelectedCommand(CommandContext &context)
{
    // split_selected is passed as the change itself, so its return value is the count that decides
    // whether the step is kept.
    changeAsOneStep(context, split_selected);
    context.endCommand();
}

void fillAreasCommand(CommandContext &context)
{
    double strokeStep = 0, spacing = 0;
    // The second question is asked only when the first was answered; cancelling either one leaves
    // the document untouched.
    if (!askLinesReal(QStringLiteral("Stroke pkt. afstand"), 10, 12, lengthRange, strokeStep) ||
        !askLinesReal(QStringLiteral("Afstand mellem pkt"), 10, 12, lengthRange, spacing))
        return;
    // Filled by fill_selected_areas through the pointer and read after the step is closed, so the
    // message appears once the map has been redrawn. Areas that could be filled stay filled beside
    // the message.
    int tooDense = 0;
    changeAsOneStep(context, [&] { return fill_selected_areas(strokeStep, spacing, &tooDense); });
    if (tooDense > 0)
        err_win(QStringLiteral("For mange punkter i fladen - større afstand mellem pkt !"));
    context.endCommand();
}

void thinLinesCommand(CommandContext &context)
{
    // Udtynd is connected directly to its menu item and not through a table row, so it makes the
    // refusal check itself.
    if (selectionCommandRefused(context, QStringLiteral("Udtynd linjer")))
        return;
    TinfoFrm::info_win(QStringLiteral(" Der skal angives maks. pilhøjde# Alle punkter, der kan fjernes, udvælges# Brug "
                                      "<Slet valgte> efterfølgende."),
                       false);
    // Asked because the present selection is about to be given up: the command hands over its
    // result as a new selection.
    if (!TacceptForm::accept_win(QStringLiteral("Alle punkter fravælges, OK ?")))
        return;
    double tolerance = 0;
    if (!askLinesReal(QStringLiteral(" Maks. Pilehøjde"), 0.5, 8, toleranceRange, tolerance))
        return;
    // Cleared only after all questions are answered, so a cancel keeps the user's selection. What
    // is selected afterwards then comes from thin_lines alone.
    select_all(false);
    UndoStepScope step(runningCommand.act_funktion);
    thin_lines(tolerance);
    // No count is read here, so the step is kept whatever thin_lines found, unlike in
    // changeAsOneStep.
    keepUndoStep();
    context.redrawMap();
}

void orientAreasCommand(CommandContext &context)
{
    changeAsOneStep(context, orient_areas);
}

void hatchAreasCommand(CommandContext &context)
{
    double spacing = 0, minLength = 0;
    if (!askLinesReal(QStringLiteral(" Linie-afstand : "), 2, 8, lengthRange, spacing))
        return;
    int angle = 0;
    // Repeats until the angle is 50 or 100. Another number, such as 75, brings the message and the
    // question again; a cancel ends the command.
    for (;;) {
        bool ok = false;
        inputInt(angle, 50, QStringLiteral(" Linie-vinkel (50/100): "), ok);
        if (!ok)
            return;
        if (angle == 50 || angle == 100)
            break;
        err_win(QStringLiteral("Linie-vinkel: Der skal indtastes 50 eller 100 - Prøv igen!"));
    }
    if (!askLinesReal(QStringLiteral(" Min skrav.lgd. : "), 0.5, 8, toleranceRange, minLength))
        return;
    // No more points than one command may make: the smallest spacing that
    // keeps within it is named.
    const HatchCount count = countSelectedHatchCrossings(spacing, angle);
    // Checked on a count made beforehand, so a hatching that is too dense is refused before a step
    // is opened or a line is made.
    if (count.crossings > double(maxPointsPerCommand)) {
        // The room for crossings is the limit less two points for each counted edge. It is held at
        // 1 or more, so the division below never meets zero or a negative number.
        const double room = std::max(1.0, double(maxPointsPerCommand) - 2.0 * count.edges);
        // Rounded up to three decimals, so that the spacing named is not below the one computed. A
        // width of 5000 with room for 30000 gives 0.16666..., which is named as 0.167.
        const double smallest = std::ceil(count.width / room * 1000.0) / 1000.0;
        err_win(numberFieldMessage(QStringLiteral("Linie-afstand"), NumberRange::from(smallest)) +
                QStringLiteral(" (en skravering må højst give %1 punkter)").arg(maxPointsPerCommand));
        context.endCommand();
        return;
    }
    int tooDense = 0;
    // Does the same as changeWithProgress, but measures progress in expected crossings instead of
    // points in the list, and also has tooDense to reset.
    changeAsOneStep(context, [&] {
        // Stopped half-way, the document is as it was and no step stays.
        DocumentRollback rollback;
        platform::WorkProgress progress(QStringLiteral("Skravér flade"),
                                        QStringLiteral("Danner skraveringslinier ..."), qint64(count.crossings),
                                        context.dialogParent());
        const int made = hatch_areas(spacing, angle, minLength, &tooDense, &progress);
        if (progress.finish())
            return made;
        rollback.restore();
        // A stopped run has been undone, so its density count must not bring up the message below.
        tooDense = 0;
        return 0;
    });
    if (tooDense > 0)
        err_win(QStringLiteral("For mange skraveringslinier - større linie-afstand !"));
    context.endCommand();
}

void lineFitCommand(CommandContext &context)
{
    result_function(runningCommand.act_funktion);
    std::vector<punkttype *> selected;
    std::vector<QPointF> positions;
    // Both vectors are filled in the same pass, so index k stands for the same point in selected,
    // in positions and in the feet read further down.
    for (punkttype *p : selectedLivePoints()) {
        selected.push_back(p);
        positions.emplace_back(p->xp, p->yp);
    }
    // Fewer than three points are not fitted at all. That case and a fit without a result both end
    // in the same message.
    const auto feet = selected.size() >= 3 ? fitLineFeet(positions) : std::nullopt;
    if (!feet) {
        err_win(QStringLiteral("Der er ikke valgt (nok) punkter !"));
        return;
    }
    if (!TacceptForm::accept_2(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" Accepter J/N ?")))
        return;
    // Yes moves the selected points to their feet on the line; no leaves them in place and adds
    // new points at the feet. Both answers change the document, so the way out is the question
    // before this one.
    const bool move = TacceptForm::accept_2(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" Flyt J/N ?"));
    UndoStepScope step(runningCommand.act_funktion);
    // Runs over the collected vector and not over the point list, so points inserted on the way
    // are not visited.
    for (std::size_t k = 0; k < selected.size(); ++k) {
        punkttype *p = selected[k];
        if (move) {
            // Only x and y change; the point keeps its height.
            p->xp = (*feet)[k].x();
            p->yp = (*feet)[k].y();
            continue;
        }
        NewPoint point = activeNewPoint();
        // The new point takes over the number and height of the point it comes from, but gets the
        // active code aktKode.
        point.pktnr = p->pktnr;
        makeKode(point.kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        getOprind(point.oprind);
        point.x = (*feet)[k].x();
        point.y = (*feet)[k].y();
        point.z = p->zp;
        // The end of the list is read anew for each insertion, not once before the loop, because
        // the list grows meanwhile.
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    // Called for moved and inserted points alike. This command does not go through
    // changeAsOneStep, so it sets dataChanged and keeps its step itself.
    notePointListChanged();
    dataChanged = true;
    keepUndoStep();
    context.redrawMap();
}

void objectProfileCommand(CommandContext &context)
{
    double scale = 0;
    // The scale is settled before the step opens, so a cancel changes nothing.
    if (!askLinesProfileScale(scale))
        return;
    changeAsOneStep(context, [scale] { return profile_object(scale); });
}

void areasFromLinesCommand(CommandContext &context)
{
    result_function(runningCommand.act_funktion);
    bool centroids = false;
    QString centroidCode;
    if (TacceptForm::accept_2(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" Opret centroider i polygoner J/N ?"))) {
        centroids = true;
        bool ok = false;
        input_win(centroidCode, QStringLiteral(" "), QStringLiteral("Kode for centroide-punkter"), ok);
        // Cancelling the code does not cancel the command or the centroids: they are still asked
        // for, with an empty code.
        centroidCode = ok ? centroidCode.trimmed() : QString();
    }
    UndoStepScope step(runningCommand.act_funktion);
    context.showStatus(runningCommand.act_funktion);
    // The result is a struct and not a count, so the steps of changeAsOneStep are written out here
    // with made.areas as the test.
    const NetworkAreasResult made = areas_from_network(centroids, centroidCode);
    // A message only: areas made in spite of the curves are still kept as a step below.
    if (made.curves)
        err_win(QStringLiteral("Der er spline/cirkelbuer i data !"));
    if (made.areas > 0)
        keepUndoStep();
    rebuildBlocksIfLarge();
    context.redrawMap();
}

}  // namespace

void registerLinesCommands(CommandContext &context)
{
    // The callbacks hold the context by reference, so it must outlive the rows and the menu
    // connection. Rows with needsSelection leave the test for a selection to the command frame,
    // which is why most of the functions above do not make it.
    CommandTable &table = context.commandTable();
    table.addMenuCommand({.item = QStringLiteral("Danflader1"), .name = QStringLiteral("Dan flader"),
                          .needsSelection = true, .run = [&context] { linesToAreasCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("Danlinieflger1"), .name = QStringLiteral("Dan linjefølger"),
                          .needsSelection = true, .run = [&context] { areasToLinesCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("Split1"), .name = QStringLiteral("Split"), .showName = false,
                          .needsSelection = true, .run = [&context] { splitSelectedCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("Udfyld1"), .name = QStringLiteral("Udfyld valgte flader"),
                          .needsSelection = true, .run = [&context] { fillAreasCommand(context); }});
    context.connectMenuItem(QStringLiteral("Udtynd1"), [&context] { thinLinesCommand(context); });
    table.addMenuCommand({.item = QStringLiteral("VendFlader1"), .name = QStringLiteral("Vend flader"),
                          .needsSelection = true, .run = [&context] { orientAreasCommand(context); }});
    // Takes no context and is not wrapped in changeAsOneStep, so no undo step or redraw is
    // arranged here. It also sets Refusal::None where the other rows keep the default.
    table.addMenuCommand({.item = QStringLiteral("ilfjturnpitch1"), .refusal = Refusal::None, .needsSelection = true,
                          .run = [] { add_turn_pitch(); }});
    table.addMenuCommand({.item = QStringLiteral("Skravr1"), .name = QStringLiteral("Skravér flade"),
                          .needsSelection = true, .run = [&context] { hatchAreasCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("Linjetilpasning1"), .name = QStringLiteral("Linie tilpasning"),
                          .needsSelection = true, .run = [&context] { lineFitCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("ProfilObjekt1"), .name = QStringLiteral("Objekt-profil"),
                          .needsSelection = true, .run = [&context] { objectProfileCommand(context); }});
    table.addMenuCommand({.item = QStringLiteral("Danfladerfralinier1"), .name = QStringLiteral("Arealberegning"),
                          .showName = false, .needsSelection = true,
                          .run = [&context] { areasFromLinesCommand(context); }});
}
