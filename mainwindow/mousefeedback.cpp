/*
 * Turns mouse moves over the map image into the crosshair, the figures of the running command, the
 * coordinate readout and the hover timer. An event filter passes each move to Image1MouseMove,
 * which first settles the cursor point with crosshairAt, since the command's feedback and the
 * readout both use the point it returns. The feedback itself is a callback in the command table,
 * put there by attach. lastFeedbackState carries over from move to move and tells when the figures
 * on the overlay belong to an earlier state.
 */
#include "mainwindow/mousefeedback.h"

#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "mainwindow/commandfeedback.h"
#include "mainwindow/coordreadout.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "render/gridlock.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

using StateKey = std::pair<int, int>;

// The state whose feedback ran last: its figures are on the overlay.
StateKey lastFeedbackState{0, 0};

// Sends the map image's mouse moves to Image1MouseMove.
class MouseMoveFilter : public QObject {
public:
    // The map image is the parent and deletes the filter with itself; the form is only watched
    // through a QPointer.
    explicit MouseMoveFilter(TTyxMainForm &form) : QObject(form.Image1), m_form(&form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove && m_form) {
            const auto *move = static_cast<QMouseEvent *>(event);
            const QPoint at = move->position().toPoint();
            Image1MouseMove(*m_form, at.x(), at.y(), move->modifiers());
        }
        // The event is not consumed, so the map image still gets its own mouse moves.
        return false;
    }

private:
    QPointer<TTyxMainForm> m_form;
};

using StateFeedback = void (*)(TTyxMainForm &, int, int, Qt::KeyboardModifiers);

// Replaces the row's mouseMove. The callback holds a QPointer, not the reference, so it does
// nothing once the form is gone.
void attach(TTyxMainForm &form, int state, int subState, StateFeedback feedback)
{
    const QPointer<TTyxMainForm> window(&form);
    form.commandTable.rowFor(state, subState).mouseMove = [window, feedback](int x, int y,
                                                                             Qt::KeyboardModifiers modifiers) {
        if (window)
            feedback(*window, x, y, modifiers);
    };
}

// The crosshair follows the cursor, which it may lock to the grid.
QPoint crosshairAt(TTyxMainForm &form, TMapOverlay &overlay, QPoint cursor)
{
    if (!crossHairOn) {
        // A crosshair still shown means the image's cursor is still blank. Both are undone on the
        // first move after the switch-off, and later moves skip this.
        if (overlay.crosshairShown()) {
            overlay.hideCrosshair();
            form.Image1->unsetCursor();
        }
        return cursor;
    }
    if (gridSnap == QLatin1String("J")) {
        int x = cursor.x(), y = cursor.y();
        // netlock moves x and y in place, so the lines and the returned point share the locked
        // pixel.
        netlock(x, y);
        cursor = QPoint(x, y);
    }
    overlay.showCrosshair(cursor, getColor(highlightColor));
    // The shape is tested first so that the cursor is set once, not on every move.
    if (form.Image1->cursor().shape() != Qt::BlankCursor)
        form.Image1->setCursor(Qt::BlankCursor);
    return cursor;
}

// The feedback of the current state; a new state first clears the old figures.
void stateFeedback(const TTyxMainForm &form, TMapOverlay &overlay, QPoint cursor, Qt::KeyboardModifiers modifiers)
{
    // The key holds the actual sub-state, so a change of sub-state clears the figures even when
    // one row for any sub-state serves both.
    const StateKey state{runningCommand.cmdState, runningCommand.cmdSubState};
    if (state != lastFeedbackState) {
        overlay.clearFigures();
        lastFeedbackState = state;
    }
    // A state without feedback draws nothing, but the old figures are already gone by now.
    if (const auto *feedback = form.commandTable.mouseMoveOf(runningCommand.cmdState, runningCommand.cmdSubState))
        (*feedback)(cursor.x(), cursor.y(), modifiers);
}

bool readoutShown()
{
    if (runningCommand.cmdState == startupState)
        return false;
    // Automatic snapping silences the readout only while drawing or measuring; in the idle state
    // it goes on.
    return !(runningCommand.autoSnapOn &&
             (runningCommand.cmdState == drawState || runningCommand.cmdState == measureState));
}

}  // namespace

void installMouseFeedback(TTyxMainForm &form)
{
    if (!TMapOverlay::of(form.Image1))
        new TMapOverlay(form.Image1);
    // Without tracking, Qt reports moves only while a button is held down.
    form.Image1->setMouseTracking(true);
    form.Image1->installEventFilter(new MouseMoveFilter(form));
}

void attachMouseFeedback(TTyxMainForm &form)
{
    attach(form, idleState, anySubState, idleFeedback);
    attach(form, rectangleState, anySubState, rectanglePickFeedback);
    attach(form, measureState, anySubState, workLineBand);
    // These two rows are for exact sub-states; other sub-states of pickState get no feedback here.
    attach(form, pickState, pickSub::coordinateGrid, netRectangleFeedback);
    attach(form, pickState, pickSub::picturePlacement, netRectangleFeedback);
}

void Image1MouseMove(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers)
{
    // Stored before any return, and before the grid lock, so the shared state has the raw pixel
    // even during a pan.
    mouse.mouseX = x;
    mouse.mouseY = y;
    // If Shift is let go during the drag, the move falls through to the normal feedback although
    // panActive is still set.
    if (mouse.panActive && (modifiers & Qt::ShiftModifier)) {
        followPanDrag(form, x, y);
        return;
    }
    TMapOverlay *overlay = TMapOverlay::of(form.Image1);
    if (!overlay)
        return;
    const QPoint cursor = crosshairAt(form, *overlay, QPoint(x, y));
    stateFeedback(form, *overlay, cursor, modifiers);
    if (readoutShown()) {
        const QString readout =
            coordReadoutText(cursor, form.commandContext().rubberBand().anchorPx, form.Image1->picture(),
                             nextPickOf(form.commandTable, runningCommand.cmdState, runningCommand.cmdSubState));
        // An empty text leaves the last readout standing.
        if (!readout.isEmpty())
            form.wr_coord(readout);
    }
    // Starting a running QTimer restarts it, so the hover time counts from the latest move.
    if (hoverAllowed)
        form.Timer1->start();
}

void resetMouseFeedback()
{
    lastFeedbackState = {0, 0};
}
