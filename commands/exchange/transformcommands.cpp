/*
 * Runs one transformation through a modal dialog made for each use, the other through a window
 * made once at registration and kept. A map click for that window goes through select_point and
 * reaches it as a point or a bare position. The pick finds the window by object name under the
 * main window, so registration has to come first.
 */
#include "commands/exchange/transformcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/acceptpointwindow.h"
#include "windows/commonpointwindow.h"
#include "windows/systemtransformdialog.h"

namespace {

// "&Transformation": the selection from one named system into another.
void KMSTrans1Click(CommandContext &context)
{
    TKMSTransF dialog(context.dialogParent());
    // Hover stays off until the dialog has closed and the map is redrawn.
    context.setHoverAllowed(false);
    platform::runModal(dialog);
    context.redrawMap();
    context.setHoverAllowed(true);
}

// The click of the pick: the point hit, else the position (snapped to a
// line where the snap settings say so) without a point.
void pickForWindow(CommandContext &context, const MapEvent &click)
{
    TtransFrm *window = commonPointWindow(*context.dialogParent());
    if (!window)
        return;
    punkttype *hit = nullptr;
    bool ok = false;
    // select_point clears acceptAborted when it starts, so the test below concerns this click
    // alone: a declined point falls through to the bare position, while an aborted question hands
    // nothing to the window.
    select_point(click.pixel(), hit, true, ok);
    if (ok && hit) {
        window->pointPicked(hit, hit->xp, hit->yp, hit->zp);
    } else if (!acceptAborted) {
        // The height of the snap only: undefined where it gives none.
        const MapPick pick = click.pick();
        window->pointPicked(pick.point(), pick.x, pick.y, pick.snapZ.value_or(undefReal));
    }
    // One click ends the pick, whether it gave a point, a position or nothing.
    context.endCommand();
}

}  // namespace

TtransFrm *commonPointWindow(const QWidget &mainWindow)
{
    return mainWindow.findChild<TtransFrm *>(QStringLiteral("transFrm"), Qt::FindDirectChildrenOnly);
}

void registerTransformCommands(CommandContext &context)
{
    // The menu action below holds this plain pointer, so the window must live as long as the
    // action can run.
    auto *window = new TtransFrm(context, context, context.dialogParent());

    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::commonPoints;
    row.name = QStringLiteral("Koordinat-transformation");
    row.prompt = QStringLiteral("Udpeg punkt");
    row.refusal = Refusal::WithMessage;
    row.leftClick = [&context](const MapEvent &click) { pickForWindow(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QLatin1String(commonPointPickCommand),
                            [&context] { context.startCommand(pickState, pickSub::commonPoints); });

    context.commandTable().addMenuCommand({.item = QStringLiteral("Transformation1"),
                                           .name = QStringLiteral("System transformation"), .showName = false,
                                           .needsSelection = true, .run = [&context] { KMSTrans1Click(context); }});
    context.commandTable().addMenuCommand({.item = QStringLiteral("Transformr1"), .needsSelection = true,
                                           .run = [window] {
                                               // The window is kept between uses, so the mode is
                                               // set anew before each showing from the menu.
                                               window->setPictureMode(false);
                                               window->show();
                                               window->raise();
                                           }});
}
