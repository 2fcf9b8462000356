// "S&nap" and "&Vend linier": both need a selection and snapping to points
// or lines, ask the snap distance (proposing the last one) and change the
// document as one undo step; a cancelled question, or a distance that is
// not above 0, changes nothing and leaves no step.

#include "commands/selection/linessnap.h"

#include "calc/linesnap.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/selection/selectioncommands.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/texthelpers.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

namespace {

// The information window with these lines as they stand (info_win would
// take the "#" of the heading for line breaks).
void showSnapInfo(CommandContext &context, const QStringList &lines)
{
    TinfoFrm window;
    for (const QString &line : lines)
        window.Memo1->appendPlainText(line);
    window.Label1->setVisible(false);
    context.centreOnWindow(window);
    platform::runModal(window);
}

// Snapping to points or lines is on; else the message.
bool snapActive()
{
    if (snapPkts || snapLines)
        return true;
    err_win(QStringLiteral("Snap skal være aktiv !"));
    return false;
}

// The snap distance, above 0, asked into snapDist, the last one proposed;
// false when the question was cancelled.
bool askSnapDistance()
{
    const std::optional<double> distance = inputNumber(QStringLiteral(" Snap afstand: "), snapDist, lengthRange);
    if (!distance)
        return false;
    snapDist = *distance;
    return true;
}

// The change as one undo step, kept when it changed something; the map
// redrawn. Gives the count of the change.
int snapChangeAsOneStep(CommandContext &context, const std::function<int()> &change)
{
    UndoStepScope step(runningCommand.act_funktion);
    const int count = change();
    if (count > 0)
        keepUndoStep();
    context.redrawMap();
    return count;
}

void snapSelectedCommand(CommandContext &context)
{
    if (selectionCommandRefused(context, QStringLiteral("Snap"), false))
        return;
    showSnapInfo(context, {QStringLiteral("### Snap funktion ###"), QStringLiteral("Snap skal være aktiv."),
                  QStringLiteral("Udvalgte punkter snappes."), QStringLiteral("Der snappes linie-ender og enkelt-punkter."),
                  QStringLiteral("Slå evt. blokke fra.")});
    if (!snapActive() || !selectionNeeded() || !askSnapDistance())
        return;
    const int snapped = snapChangeAsOneStep(context, snap_selected);
    TinfoFrm::info_win(countText(snapped, QStringLiteral("linie"), QStringLiteral("linier")) + QStringLiteral(" snappet !"), false);
}

void reverseSelectedLinesCommand(CommandContext &context)
{
    if (!snapActive() || !askSnapDistance())
        return;
    result_function(runningCommand.act_funktion);
    const int reversed = snapChangeAsOneStep(context, reverse_selected_lines);
    msgBox(countText(reversed, QStringLiteral("linie"), QStringLiteral("linier")) + QStringLiteral(" vendt"));
}

}  // namespace

void registerLinesSnap(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Snap1"), [&context] { snapSelectedCommand(context); });
    context.commandTable().addMenuCommand({.item = QStringLiteral("Vendlinie1"), .name = QStringLiteral("Vend linjer"),
                                           .showName = false, .needsSelection = true,
                                           .run = [&context] { reverseSelectedLinesCommand(context); }});
}
