// The immediate selection commands of the "&Udvælg" menu: showing the
// selection, selecting all or none, inverting, the window selections, the
// height interval and double points; then the other groups of the menu
// (commands/selectioncommands.h). The routines are calc/selection.h's; the commands
// set them up and redraw.

#include "mainwindow/tyxmainform.h"

#include "calc/selection.h"
#include "commands/selectioncommands.h"
#include "commands/rotateselection.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "commands/mousestate.h"
#include "commands/selectmethodwindow.h"
#include "render/fullredraw.h"

#include <QAction>

namespace {

// This pair names the window selection both in its table row and in the call of startCommand, so
// the two places must use the same values.
constexpr int selectWindowState = 1;
constexpr int selectWindowSubState = 2;

}  // namespace

void TTyxMainForm::registerSelectCommands()
{
    // Made before the handlers below, which show and hide this one window instead of building a
    // new one each time.
    udvalgMetodeF = new TudvalgMetodeF(this);

    menus.connect(QStringLiteral("Vis2"), this, [this] {
        showSelected = !showSelected;
        if (QAction *item = menus.item(QStringLiteral("Vis2")))
            item->setChecked(showSelected);
        // With nothing selected the switch changes no marks, so the redraw is saved.
        if (numSel > 0)
            redrawMap();
    });
    menus.connect(QStringLiteral("Vlgalle1"), this, [this] {
        select_all(true);
        // The selection changes in either case; only the redraw depends on the marks being shown.
        if (showSelected)
            redrawMap();
    });
    menus.connect(QStringLiteral("Fravlgalle1"), this, [this] {
        select_all(false);
        if (showSelected)
            redrawMap();
    });
    menus.connect(QStringLiteral("Invertrvalg1"), this, [this] {
        if (checkDrawing())
            return;
        invert_selection();
        redrawMap();
    });
    menus.connect(QStringLiteral("Vlgivindueskrm1"), this, [this] {
        if (checkDrawing())
            return;
        // These switches are shared with the two-click selection below, which reads the last three
        // when its second corner arrives. The values match the arguments of the call: !selStrict
        // is true, selWhole and selCut are false.
        selValue = true;
        selWhole = false;
        selStrict = false;
        selCut = false;
        // The rectangle is the whole map picture in its own pixels, from 0, 0 to its current width
        // and height.
        select_in_window(true, false, false, 0, 0, Image1->width(), Image1->height());
        redrawMap();
        InfoState();
    });
    menus.connect(QStringLiteral("Koteinterval1"), this, [this] {
        if (checkDrawing())
            return;
        select_by_height();
    });
    menus.connect(QStringLiteral("Dobbeltpkt1"), this, [this] {
        if (checkDrawing())
            return;
        act_funktion = QStringLiteral("Vælg dobbeltpunkter");
        wr_scr_funktion(act_funktion);
        select_double_points();
        redrawMap();
    });

    // "Vælg i vin&due": two clicks give the corners; the release of a drag
    // is no corner.
    CommandRow selectWindow;
    selectWindow.state = selectWindowState;
    selectWindow.subState = selectWindowSubState;
    selectWindow.name = QStringLiteral("Vælg i vindue");
    selectWindow.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    selectWindow.cursor = 7;
    // The row and the click handler hold the same pick object, so the corner stored by the handler
    // is the one the row knows of.
    auto corners = newRectanglePick();
    selectWindow.picks = corners;
    selectWindow.leftClick = [this, corners](const MapEvent &click) {
        // The first click only stores its corner and returns; the selection happens on the second.
        if (!corners->secondPending()) {
            corners->pickFirst(click.pixel());
            return;
        }
        // Taken before the flat test, so a flat rectangle uses up the second corner too. It
        // selects nothing and causes no redraw.
        corners->pickSecond();
        if (corners->isFlat(click.pixel())) {
            InfoState();
            return;
        }
        udvalgMetodeF->hide();
        const QPoint first = corners->firstPixel();
        // The corners go in as clicked, not sorted: clicks at 300, 200 and then 100, 80 pass 300,
        // 200, 100, 80, so the first may lie right of or below the second.
        select_in_window(!selStrict, selWhole, selCut, first.x(), first.y(), click.x, click.y);
        redrawMap();
        InfoState();
    };
    // Ends the command without selecting, even when the first corner is already set.
    selectWindow.rightClick = [this](const MapEvent &) {
        udvalgMetodeF->hide();
        redrawMap();
        InfoState();
    };
    // The row is moved into the table, so it has to be complete by now and must not be used
    // afterwards.
    commandTable.add(std::move(selectWindow));
    menus.connect(QStringLiteral("Vlgivindue1"), this, [this] {
        // If the command does not start, the method window stays hidden and no marks are asked
        // for.
        if (!startCommand(selectWindowState, selectWindowSubState))
            return;
        // In the map's top right corner, clear of most of the data.
        udvalgMetodeF->adjustSize();
        // Sized first, since the place depends on its width: a map 1000 wide and a window 200 wide
        // give x = 1000 - 200 - 8 = 792, y = 8. The point is then turned into screen coordinates,
        // which a top-level window's move expects.
        udvalgMetodeF->move(Image1->mapToGlobal(QPoint(Image1->width() - udvalgMetodeF->width() - 8, 8)));
        udvalgMetodeF->show();
        // Lets the next redraw show the selection squares even while showSelected is off.
        selMarksOnce = true;
    });

    registerSelectPickCommands(commandContext());
    registerSelectSpecialCommands(commandContext());
    registerSelectionEditCommands(commandContext());
    registerSelectionTextCommands(commandContext());
    registerRotateSelection(commandContext());
}
