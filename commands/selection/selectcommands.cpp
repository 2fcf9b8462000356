// The immediate selection commands of the "&Udvælg" menu: showing the
// selection, selecting all or none, inverting, the window selections, the
// height interval and double points; then the other groups of the menu
// (commands/selection/selectioncommands.h). The routines are calc/selection.h's; the commands
// set them up and redraw.

#include "commands/selection/selectcommands.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"
#include "commands/selection/rotateselection.h"
#include "commands/selection/selectdoublepoints.h"
#include "commands/selection/selectioncommands.h"
#include "engine/objectlists.h"
#include "platform/windowplace.h"
#include "windows/selectmethodwindow.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace {


// "Vælg i vin&due": two clicks give the corners; the release of a drag is
// no corner. The window "Udvælg-metode" shows while they are picked.
void registerSelectWindow(CommandContext &context, TudvalgMetodeF *methodWindow)
{
    CommandRow selectWindow;
    selectWindow.state = rectangleState;
    selectWindow.subState = rectangleSub::selectWindow;
    selectWindow.name = QStringLiteral("Vælg i vindue");
    selectWindow.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    selectWindow.cursor = 7;
    // The click handler and the row's picks share this one object, so the corner stored by the
    // first click is still there at the second.
    auto corners = context.newRectanglePick();
    selectWindow.picks = corners;
    selectWindow.leftClick = [&context, methodWindow, corners](const MapEvent &click) {
        if (!corners->secondPending()) {
            corners->pickFirst(click.pixel());
            return;
        }
        corners->pickSecond();
        // A flat rectangle ends the command here, before anything is selected or redrawn.
        if (corners->isFlat(click.pixel())) {
            context.endCommand();
            return;
        }
        methodWindow->hide();
        const QPoint first = corners->firstPixel();
        // The settings are read at the second click, so a change made while the corners are picked
        // still counts. The first argument is the inverse of selStrict: false gives true, the
        // value "Vlgivindueskrm1" passes directly.
        select_in_window(!selStrict, selWhole, selCut, first.x(), first.y(), click.x, click.y);
        context.redrawMap();
        context.endCommand();
    };
    // A right click gives up at either corner; nothing is selected, whatever was picked.
    selectWindow.rightClick = [&context, methodWindow](const MapEvent &) {
        methodWindow->hide();
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(selectWindow));
    context.connectMenuItem(QStringLiteral("Vlgivindue1"), [&context, methodWindow] {
        if (!context.startCommand(rectangleState, rectangleSub::selectWindow))
            return;
        // In the map's top right corner, clear of most of the data.
        methodWindow->adjustSize();
        // The width is only right after adjustSize(). With a map 1000 pixels wide and a window of
        // 200 the corner is (792, 8), a margin of 8 from both edges.
        const QPoint corner(context.mapSize().width() - methodWindow->width() - 8, 8);
        platform::placeWindow(*methodWindow, methodWindow->parentWidget(), context.mapPixelOnScreen(corner),
                              platform::framesOnTop(methodWindow));
        methodWindow->show();
        context.showSelectionMarksOnce();
    });
}

}  // namespace

// The handlers keep a reference to context, so it must outlive the menu connections made here.
void registerSelectCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Vis2"), [&context] {
        context.setShowSelection(!context.showsSelection());
        context.setMenuChecked(QStringLiteral("Vis2"), context.showsSelection());
        // With nothing selected there are no marks to show or remove, so the redraw is left out.
        if (numSel > 0)
            context.redrawMap();
    });
    context.connectMenuItem(QStringLiteral("Vlgalle1"), [&context] {
        select_all(true);
        // The selection changes either way; the map is only redrawn when the marks are on display.
        if (context.showsSelection())
            context.redrawMap();
    });
    context.connectMenuItem(QStringLiteral("Fravlgalle1"), [&context] {
        select_all(false);
        if (context.showsSelection())
            context.redrawMap();
    });
    context.connectMenuItem(QStringLiteral("Invertrvalg1"), [&context] {
        if (context.checkDrawing())
            return;
        invert_selection();
        context.redrawMap();
    });
    context.connectMenuItem(QStringLiteral("Vlgivindueskrm1"), [&context] {
        if (context.checkDrawing())
            return;
        // These settings are shared and stay set afterwards: unless they change in between, the
        // next "Vælg i vindue" starts from selStrict, selWhole and selCut all false.
        selValue = true;
        selWhole = false;
        selStrict = false;
        selCut = false;
        const QSize map = context.mapSize();
        // The rectangle is the whole map in pixels: a map of 800 by 600 gives the corners (0, 0)
        // and (800, 600).
        select_in_window(true, false, false, 0, 0, map.width(), map.height());
        context.redrawMap();
        context.endCommand();
    });
    context.connectMenuItem(QStringLiteral("Koteinterval1"), [&context] {
        if (context.checkDrawing())
            return;
        select_by_height();
    });
    context.connectMenuItem(QStringLiteral("Dobbeltpkt1"), [&context] {
        if (context.checkDrawing())
            return;
        runningCommand.act_funktion = QStringLiteral("Vælg dobbeltpunkter");
        context.showMessage(runningCommand.act_funktion);
        select_double_points(context);
        // Needed even after a cancelled window, since the old selection may already have been
        // cleared by then.
        context.redrawMap();
    });

    // One window is made at registration and reused at each start. The handlers hold its plain
    // pointer, so it must live as long as they can run.
    registerSelectWindow(context, new TudvalgMetodeF(context.dialogParent()));

}
