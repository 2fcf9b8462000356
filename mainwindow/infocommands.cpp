// The idle state's click: the dialogs of the points and the text under the
// cursor. Every shown point within the pick tolerance is offered in list
// order in the point dialog "Punkt Info" (OK goes on to the next, "Afbryd"
// ends the walk); then, while texts are shown, the text at the click in
// "Rediger tekst". An edit accepted with changes goes back into the list
// and the state becomes 9999, so that the periodic timer redraws the map
// and returns to the idle state. The hover menu PopupMenu3 offers the
// points of the hover label, each opening the same point dialog.

#include "mainwindow/tyxmainform.h"

#include "calc/selection.h"
#include "core/records.h"
#include "engine/undo.h"
#include "editor/objectdialogs.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "commands/hittests.h"
#include "mainwindow/hoverlabels.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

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
// not above the screen), its left 20 pixels right of it, moved left to end
// at the right edge of the screen it would cross.
void placeBeside(QDialog &dialog, const QPoint &point)
{
    const QSize size = dialog.sizeHint();
    int top = std::max(0, point.y() + 30 - size.height());
    int left = point.x() + 20;
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (left + size.width() > area.right())
            left = area.right() - size.width();
    }
    dialog.move(left, top);
}

}  // namespace

bool TTyxMainForm::editPnt(punkttype *point, const QString &placementCaption)
{
    const bool placement = !placementCaption.isEmpty();
    int running = 0, objectNr = 0;
    numbersOf(point, running, objectNr);
    punkttype copy = *point;
    copy.objekt = objectNr;
    int px = 0, py = 0;
    worldToScreen(point->xp, point->yp, px, py);
    const QPoint marker = Image1->mapTo(this, QPoint(px, py));
    Shape1->move(marker.x() - Shape1->width() / 2, marker.y() - Shape1->height() / 2);
    Shape1->setToolTip(point->pktnr);
    Shape1->show();
    // One undo step, kept when the dialog changed the point.
    UndoStepScope step(placement ? act_funktion : QStringLiteral("Redigér punkt"));
    TredPunkt dialog(copy, this);
    dialog.setRunningNumber(running);
    dialog.rammeLabel->setVisible(point->plotramme);
    dialog.dbButton->hide();  // no feature database is open
    if (placement)
        dialog.setWindowTitle(placementCaption);
    placeBeside(dialog, Image1->mapToGlobal(QPoint(px, py)));
    const bool ok = platform::runModal(dialog) == QDialog::Accepted;
    Shape1->hide();
    if (ok && dialog.changed()) {
        keepUndoStep();
        storePoint(*point, dialog.point());
        dataChanged = true;
        setState(redrawPendingState, 0);
    }
    return ok;
}

void TTyxMainForm::registerInfoCommand()
{
    commandTable.rowFor(idleState, anySubState).leftClick = [this](const MapEvent &click) {
        Timer2->stop();
        for (punkttype *p : pointsAtPixel(click.x, click.y)) {
            if (!editPnt(p))
                break;
        }
        if (showTexts) {
            txt_type *text = nullptr;
            bool found = false;
            findTxtAtCursor(click.x, click.y, text, found);
            if (found && text) {
                UndoStepScope step(QStringLiteral("Redigér tekst"));
                TredigerText dialog(*text, this);
                if (platform::runModal(dialog) == QDialog::Accepted && dialog.changed()) {
                    keepUndoStep();
                    storeText(*text, dialog.text());
                    dataChanged = true;
                    setState(redrawPendingState, 0);
                }
            }
        }
        Timer2->start();
    };

    // The hover menu: one item per point of the hover label, "SM1" to "SM9".
    connect(popups.PopupMenu3, &QMenu::aboutToShow, this, [this] {
        QMenu *menu = popups.PopupMenu3;
        menu->clear();
        for (int i = 1; i <= hoverLabelMax && hoverPkts[std::size_t(i)]; ++i) {
            punkttype *point = hoverPkts[std::size_t(i)];
            QAction *item = menu->addAction(point->pktnr + QLatin1Char(',') + point->pkode);
            item->setObjectName(QStringLiteral("SM") + QString::number(i));
            // As for a click: the periodic timer must not reload the data
            // under the point while its dialog is open.
            connect(item, &QAction::triggered, this, [this, point] {
                Timer2->stop();
                editPnt(point);
                Timer2->start();
            });
        }
    });
}
