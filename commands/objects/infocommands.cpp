// The idle state's click: the dialogs of the points and the text under the
// cursor. Every shown point within the pick tolerance is offered in list
// order in the point dialog "Punkt Info" (OK goes on to the next, "Afbryd"
// ends the walk); then, while texts are shown, the text at the click in
// "Rediger tekst". An edit accepted with changes goes back into the list
// and the state becomes 9999, so that the periodic timer redraws the map
// and returns to the idle state.

#include "commands/objects/infocommands.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/mapevent.h"
#include "core/document.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"
#include "windows/objectdialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QList>
#include <QRect>

#include <algorithm>

namespace {

// The edited copy back into the list node, which keeps its links; a new
// number goes through the number index and the selection through numSel.
void storePoint(punkttype &node, punkttype edited)
{
    const QString pktnr = edited.pktnr;
    const bool selected = edited.selected;
    edited.pktnr = node.pktnr;
    edited.selected = node.selected;
    edited.prev = node.prev;
    edited.next = node.next;
    edited.info = node.info;
    node = edited;
    if (pktnr != node.pktnr)
        setPktnr(&node, pktnr);
    setSelected(node, selected);
    notePointListChanged();
}

void storeText(txt_type &node, txt_type edited)
{
    const bool selected = edited.selected;
    edited.selected = node.selected;
    edited.next = node.next;
    edited.info = node.info;
    node = edited;
    setSelected(node, selected);
}

// The point dialog beside the point: its bottom 30 pixels below it (its top
// not above the screen), its left 20 pixels right of it; whole on the
// screen, clear of the point and of the windows that stay on top.
void placeBeside(QDialog &dialog, const QPoint &point)
{
    dialog.resize(dialog.sizeHint());
    const QSize size = platform::expectedFrameSize(dialog, dialog.parentWidget());
    const QPoint wanted(point.x() + 20, std::max(0, point.y() + 30 - size.height()));
    constexpr int pointRoom = 12;
    QList<QRect> keepClear{QRect(point - QPoint(pointRoom, pointRoom), QSize(2 * pointRoom, 2 * pointRoom))};
    keepClear << platform::framesOnTop(&dialog);
    platform::placeWindow(dialog, dialog.parentWidget(), wanted, keepClear);
}

// The text at the click in "Rediger tekst", while texts are shown.
void editTextAt(CommandContext &context, const MapEvent &click)
{
    txt_type *text = nullptr;
    bool found = false;
    findTxtAtCursor(click.x, click.y, text, found, acceptTextAtCursor);
    if (!found || !text)
        return;
    UndoStepScope step(QStringLiteral("Redigér tekst"));
    TredigerText dialog(*text, context.dialogParent());
    if (platform::runModal(dialog) == QDialog::Accepted && dialog.changed()) {
        keepUndoStep();
        storeText(*text, dialog.text());
        dataChanged = true;
        context.redrawWhenIdle();
    }
}

}  // namespace

bool editPoint(CommandContext &context, punkttype *point, const QString &placementCaption)
{
    const bool placement = !placementCaption.isEmpty();
    int running = 0, objectNr = 0;
    numbersOf(point, running, objectNr);
    punkttype copy = *point;
    copy.objekt = objectNr;
    int px = 0, py = 0;
    worldToScreen(point->xp, point->yp, px, py);
    context.showPointMarker(QPoint(px, py), point->pktnr);
    // One undo step, kept when the dialog changed the point.
    UndoStepScope step(placement ? runningCommand.act_funktion : QStringLiteral("Redigér punkt"));
    TredPunkt dialog(copy, context.dialogParent());
    dialog.setRunningNumber(running);
    dialog.rammeLabel->setVisible(point->plotramme);
    dialog.dbButton->hide();  // no feature database is open
    if (placement)
        dialog.setWindowTitle(placementCaption);
    placeBeside(dialog, context.mapPixelOnScreen(QPoint(px, py)));
    const bool ok = platform::runModal(dialog) == QDialog::Accepted;
    context.hidePointMarker();
    if (ok && dialog.changed()) {
        keepUndoStep();
        storePoint(*point, dialog.point());
        dataChanged = true;
        context.redrawWhenIdle();
    }
    return ok;
}

void registerInfoCommand(CommandContext &context)
{
    context.commandTable().rowFor(idleState, anySubState).leftClick = [&context](const MapEvent &click) {
        // The periodic timer must not reload the data under a dialog.
        context.holdPeriodicTimer(true);
        for (punkttype *p : pointsAtPixel(click.x, click.y)) {
            if (!editPoint(context, p))
                break;
        }
        if (showTexts)
            editTextAt(context, click);
        context.holdPeriodicTimer(false);
    };
}
