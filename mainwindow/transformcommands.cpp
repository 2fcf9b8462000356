/*
 * Runs the two coordinate transformations of the main window: a modal dialog between named
 * systems, and a common-point window that stays open beside the map. The second is made once at
 * registration and talks to the form through hooks; its startPick hook starts the map command
 * registered here, whose click passes a point or a bare position back to the window and returns to
 * the idle state. Both menu items refuse while a drawing is open or nothing is selected.
 */
#include "mainwindow/transformcommands.h"

#include "calc/commonpointwindow.h"
#include "calc/systemtransformdialog.h"
#include "core/acceptpointwindow.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "mainwindow/hittests.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

namespace {

// True means refused, with the message already shown. Callers put it after checkDrawing() with ||,
// so at most one of the two refusals is told.
bool refuseEmptySelection()
{
    if (numSel > 0)
        return false;
    err_win(QStringLiteral("Der er ikke valgt punkter !"));
    return true;
}

// "&Transformation": the selection from one named system into another.
void KMSTrans1Click(TTyxMainForm &form)
{
    if (form.checkDrawing() || refuseEmptySelection())
        return;
    act_funktion = QStringLiteral("System transformation");
    TKMSTransF dialog(&form);
    // Hover feedback is held off while the dialog is open and during the redraw. The dialog's
    // result is not looked at, so the map is redrawn after a cancel too.
    hoverAllowed = false;
    platform::runModal(dialog);
    form.redrawMap();
    hoverAllowed = true;
}

// The click of the pick: the point hit, else the position (snapped to a
// line where the snap settings say so) without a point.
void pickForWindow(TTyxMainForm &form, const MapEvent &click)
{
    TtransFrm *window = commonPointWindow(form);
    if (!window)
        return;
    punkttype *hit = nullptr;
    bool ok = false;
    select_point(hit, true, ok);
    if (ok && hit) {
        window->pointPicked(hit, hit->xp, hit->yp, hit->zp);
    } else if (!acceptAborted) {
        // An aborted pick passes nothing on. Otherwise the node goes along only for a snap onto a
        // point: a snap to a line gives nullptr with the snapped x and y, and z is undefReal when
        // the snap failed or has no height.
        const SnapResult &snap = click.snap();
        window->pointPicked(snap.ok && snap.onPoint ? snap.node : nullptr, snap.x, snap.y,
                            snap.ok ? snap.z.value_or(undefReal) : undefReal);
    }
    form.InfoState();
}

}  // namespace

TtransFrm *commonPointWindow(const TTyxMainForm &form)
{
    // Finds the window by object name. The registration below does not set that name, so TtransFrm
    // must do so itself; otherwise this gives nullptr and picks are ignored.
    return form.findChild<TtransFrm *>(QStringLiteral("transFrm"), Qt::FindDirectChildrenOnly);
}

void registerTransformCommands(TTyxMainForm &form)
{
    auto *window = new TtransFrm(&form);
    TransFrmHooks hooks;
    hooks.startPick = [&form] { form.startCommand(commonPointPickState, commonPointPickSubState); };
    hooks.redrawMap = [&form] { form.redrawMap(); };
    hooks.hidePointMarker = [&form] {
        if (form.Shape1)
            form.Shape1->hide();
    };
    // Applying does not draw at once; it only sets the redraw-pending state.
    hooks.applied = [&form] { form.setState(redrawPendingState, 0); };
    window->setHooks(std::move(hooks));

    CommandRow row;
    row.state = commonPointPickState;
    row.subState = commonPointPickSubState;
    row.name = QStringLiteral("Koordinat-transformation");
    row.prompt = QStringLiteral("Udpeg punkt");
    row.refusal = Refusal::WithMessage;
    row.leftClick = [&form](const MapEvent &click) { pickForWindow(form, click); };
    form.commandTable.add(std::move(row));

    form.menus.connect(QStringLiteral("Transformation1"), &form, [&form] { KMSTrans1Click(form); });
    form.menus.connect(QStringLiteral("Transformr1"), &form, [&form, window] {
        if (form.checkDrawing() || refuseEmptySelection())
            return;
        // The same window object serves every opening, so a picture mode left from earlier use has
        // to be switched off here.
        window->setPictureMode(false);
        window->show();
        window->raise();
    });
}
