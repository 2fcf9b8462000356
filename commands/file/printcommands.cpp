/*
 * Sets up, places and prints the print area. The dialogs get their actions as callbacks; a pick
 * started from one runs through a command-table row, whose clicks change the shared printArea and
 * its flags and then redraw the map. Paper size, scale and area depend on each other: two corners
 * give the paper size, while a single placing click takes the area from paper and scale. PrintGo
 * prints one sheet with the shared printer, which the page set-up changes as well.
 */
#include "commands/file/printcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "engine/blocknumbers.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"
#include "render/drawcontext.h"
#include "render/printarea.h"
#include "render/printerdevice.h"
#include "render/printpage.h"
#include "render/printpicture.h"
#include "render/printpicturedialog.h"
#include "render/printsetupdialog.h"
#include "render/printstate.h"
#include "render/printtofile.h"
#include "render/printuserframe.h"
#include "render/redrawsettings.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

constexpr QRgb feedbackRed = 0xFFFF0000u;
// The three items wait below the view until they are placed.
constexpr double itemsParkedBelow = 1000.0;

// Starts a pick for a dialog button: the function name on the status line
// stays that of the dialog's command.
void startDialogPick(CommandContext &context, int state, int subState)
{
    // Read before startCommand, which may put another name there; it is written back afterwards
    // and shown.
    const QString name = runningCommand.act_funktion;
    context.startCommand(state, subState);
    runningCommand.act_funktion = name;
    context.showStatus(name);
}

MapXY worldAt(int px, int py)
{
    MapXY at;
    screenToWorldGrid(px, py, at.x, at.y);
    return at;
}

// The print area's outline in map pixels.
QPolygon areaPixels()
{
    // Corners 0 and 3 are opposite each other, as are 1 and 2, so the order 0, 2, 3, 1 walks round
    // the edge; plain counting order would draw the diagonals. The repeated 0 closes the outline.
    QPolygon polygon;
    for (const int i : {0, 2, 3, 1, 0}) {
        int px = 0, py = 0;
        worldToScreenNoClip(printArea.corners[std::size_t(i)].x, printArea.corners[std::size_t(i)].y, px, py);
        polygon << QPoint(px, py);
    }
    return polygon;
}

// Half sizes of the area from the paper size and the scale.
void halfSizesFromPaper(double &hw, double &hh)
{
    // The paper size is in thousandths of a map unit, millimetres on a map in metres. A width of
    // 297 at scale 1000 covers 297 units, so hw becomes 148.5.
    hw = paperW / 1000.0 * printScale / 2.0;
    hh = paperH / 1000.0 * printScale / 2.0;
}

// The print area placed by its first corner at a map position.
void placeAreaAt(const MapXY &corner)
{
    // The centre handed on is the corner plus both half sizes: with halves of 148.5 and 105, a
    // corner at (1000, 2000) gives the centre (1148.5, 2105). The rotation of the view is passed
    // on separately.
    double hw = 0, hh = 0;
    halfSizesFromPaper(hw, hh);
    placePrintArea(corner.x + hw, corner.y + hh, hw, hh, curView().rot);
}

// Shows the paper size in whichever of the two dialogs exists. Only the shown numbers are rounded:
// a paperW of 296.6 appears as 297 but keeps its fraction for the area.
void writePaperFields()
{
    const int w = int(std::lround(paperW)), h = int(std::lround(paperH));
    if (TprintFrm1 *setup = pageSetupDialog())
        setup->setPaperFields(w, h);
    if (TprintBitmapFrm1 *picture = printPictureDialog())
        picture->setPaperFields(w, h);
}

// The area spanned by two pixel corners, turned with the view.
void areaFromCorners(int x1, int y1, int x2, int y2)
{
    // c2 shares the pixel row of c1, and c3 its pixel column, so the distances measure width and
    // height along the screen axes even when the view is turned. Being lengths, they come out
    // positive whichever corner was clicked first.
    const MapXY c1 = worldAt(x1, y1), c2 = worldAt(x2, y1), c3 = worldAt(x1, y2);
    const MapXY centre = worldAt((x1 + x2) / 2, (y1 + y2) / 2);
    const double hw = std::hypot(c2.x - c1.x, c2.y - c1.y) / 2.0;
    const double hh = std::hypot(c3.x - c1.x, c3.y - c1.y) / 2.0;
    // The reverse of halfSizesFromPaper: a half width of 148.5 at scale 1000 gives 2 * 148.5 *
    // 1000 / 1000 = 297.
    paperW = 2.0 * hw * 1000.0 / printScale;
    paperH = 2.0 * hh * 1000.0 / printScale;
    writePaperFields();
    placePrintArea(centre.x, centre.y, hw, hh, curView().rot);
    const view_type &v = curView();
    // A newly spanned area forgets where the north arrow, scale bar and legend stood. With a lower
    // view edge of 500 they go to -500, at the left edge, until they are placed again.
    printArea.northArrow = printArea.scaleBar = printArea.legend = MapXY{v.xmin, v.ymin - itemsParkedBelow};
}

// Shifts corners and centre by the same amount, so both keep describing one area. The three items
// stay where they are on the map; the user frame follows only when it is on.
void moveArea(double dx, double dy)
{
    for (MapXY &corner : printArea.corners) {
        corner.x += dx;
        corner.y += dy;
    }
    printArea.centreX += dx;
    printArea.centreY += dy;
    if (userFrameOn)
        flytPlotramme(dx, dy);
}

// Adds the three rows that change the print area. State that must last from one click to the next
// sits in shared pointers, which the handlers copy and so keep alive after this function returns.
void registerAreaPicks(CommandContext &context)
{
    CommandRow corners;
    corners.state = rectangleState;
    corners.subState = rectangleSub::printArea;
    corners.refusal = Refusal::None;
    corners.readsLive = {&printScale};  // the paper from the corners; no point made
    auto areaCorners = context.newRectanglePick();
    corners.picks = areaCorners;
    corners.leftClick = [&context, areaCorners](const MapEvent &click) {
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        // The first click only stores its pixel and asks for the second corner; the area is
        // untouched until then.
        if (!areaCorners->secondPending()) {
            areaCorners->pickFirst(pick.pixel);
            context.prompt(QStringLiteral("Udpeg 2. hjørne af udskriftsområdet"));
            return;
        }
        areaCorners->pickSecond();
        // A flat rectangle has no usable size, so the command ends with the former area and paper
        // size kept.
        if (areaCorners->isFlat(pick.pixel)) {
            context.endCommand();
            return;
        }
        const QPoint first = areaCorners->firstPixel();
        areaFromCorners(first.x(), first.y(), pick.pixel.x(), pick.pixel.y());
        context.endCommand();
        printAreaOn = true;
        context.redrawMap();
    };
    // Gives up the pick without touching the area or its on/off flag.
    corners.rightClick = [&context](const MapEvent &) {
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(corners));

    CommandRow move;
    move.state = dragState;
    move.subState = dragSub::movePrintArea;
    move.refusal = Refusal::None;
    // Step 2 means that the from-point is set and the next click is the to-point. The mouse
    // handler reads the same step to know whether there is an outline to show.
    auto dragPicks = std::make_shared<PickSequence>();
    // The pixel the area is dragged from.
    auto dragFrom = std::make_shared<QPoint>();
    move.picks = dragPicks;
    move.leftClick = [&context, dragPicks, dragFrom](const MapEvent &click) {
        if (dragPicks->next() != 2) {
            dragPicks->goTo(2);
            *dragFrom = click.pixel();
            context.rubberBand().startAt(click.pixel());
            return;
        }
        // Back to the first step without ending the command, so the next click starts another
        // move. Two clicks on the same pixel move nothing.
        dragPicks->restart();
        if (click.pixel() == *dragFrom)
            return;
        // Both pixels are turned into map positions before subtracting, so the shift is in map
        // units and holds in a turned view too.
        const MapXY from = worldAt(dragFrom->x(), dragFrom->y());
        const MapXY to = worldAt(click.x, click.y);
        moveArea(to.x - from.x, to.y - from.y);
        context.redrawMap();
    };
    move.mouseMove = [&context, dragPicks, dragFrom](int x, int y, Qt::KeyboardModifiers) {
        MapFigures *overlay = context.overlay();
        if (!overlay)
            return;
        // No from-point yet: an outline left from the previous move is cleared.
        if (dragPicks->next() != 2) {
            overlay->setOutlines({}, QTransform(), {});
            return;
        }
        context.rubberBand().moveEnd(QPoint(x, y));
        // Only the outline's pixels are shifted while the mouse moves; printArea itself changes at
        // the second click.
        const QPoint shift = QPoint(x, y) - *dragFrom;
        overlay->setOutlines({areaPixels()}, QTransform::fromTranslate(shift.x(), shift.y()), {feedbackRed, 1});
    };
    context.commandTable().add(std::move(move));

    CommandRow place;
    place.state = dragState;
    place.subState = dragSub::placePrintArea;
    place.refusal = Refusal::None;
    place.readsLive = {&printScale};  // the area from the paper and the scale; no point made
    place.leftClick = [&context](const MapEvent &click) {
        // Read before placeAreaAt overwrites it: the user frame is moved by the difference between
        // the old and the new position of this corner.
        const MapXY oldCorner = printArea.corners[1];
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        placeAreaAt(MapXY{pick.x, pick.y});
        printAreaOn = true;
        if (userFrameOn)
            flytPlotramme(printArea.corners[1].x - oldCorner.x, printArea.corners[1].y - oldCorner.y);
        context.redrawMap();
        context.endCommand();
    };
    place.mouseMove = [&context](int x, int y, Qt::KeyboardModifiers) {
        MapFigures *overlay = context.overlay();
        if (!overlay)
            return;
        context.rubberBand().moveEnd(QPoint(x, y));
        // The area as the click would place it, drawn from a copy.
        const PrintAreaRecord placed = printArea;
        // placeAreaAt and areaPixels both work on the shared printArea, so it is overwritten just
        // long enough to get the outline and then put back. Mouse movement therefore never leaves
        // the area changed.
        placeAreaAt(worldAt(x, y));
        const QPolygon outline = areaPixels();
        printArea = placed;
        overlay->setOutlines({outline}, QTransform(), {feedbackRed, 1});
    };
    context.commandTable().add(std::move(place));
}

// Adds one pick row for each item from a small table, so that a further item needs only its
// sub-state, its flag and its position member.
void registerItemPicks(CommandContext &context)
{
    const struct {
        int subState;
        bool *flag;
        MapXY PrintAreaRecord::*position;
    } items[] = {{pickSub::northArrow, &printNorthArrow, &PrintAreaRecord::northArrow},
                 {pickSub::scaleBar, &printScaleBar, &PrintAreaRecord::scaleBar},
                 {pickSub::legend, &printLegend, &PrintAreaRecord::legend}};
    for (const auto &item : items) {
        CommandRow row;
        row.state = pickState;
        row.subState = item.subState;
        row.refusal = Refusal::None;
        // Flag and position are captured by value because the table is gone once this function
        // returns. The flag pointer still leads to the global setting, and the member pointer is
        // applied to whatever printArea holds at the click.
        row.leftClick = [&context, flag = item.flag, position = item.position](const MapEvent &click) {
            const MapPick pick = click.pick();
            if (pick.snapped)
                context.movePointer(pick.pixel);
            *flag = true;
            printArea.*position = MapXY{pick.x, pick.y};
            context.redrawMap();
            context.endCommand();
        };
        context.commandTable().add(std::move(row));
    }
}

// Does nothing while printDlgOpen is set, so a second set-up dialog is not opened over the first.
void openPageSetup(CommandContext &context)
{
    if (printDlgOpen)
        return;
    PrintSetupActions actions;
    actions.startPick = [&context](int state, int subState) {
        startDialogPick(context, state, subState);
        // Placing has no first click to start from, so the rubber band's last mouse position is
        // set to a pixel outside the map.
        if (state == dragState && subState == dragSub::placePrintArea)
            context.rubberBand().lastMousePx = QPoint(-1000, -1000);
        // What the click on the map is for, in the status line, in words
        // its panel shows whole.
        if (state == rectangleState && subState == rectangleSub::printArea)
            context.prompt(QStringLiteral("Udpeg 1. hjørne af udskriftsområdet"));
        else if (state == dragState && subState == dragSub::placePrintArea)
            context.prompt(QStringLiteral("Klik hvor udskriftsområdet skal ligge"));
        else if (state == dragState && subState == dragSub::movePrintArea)
            context.prompt(QStringLiteral("Flyt området: klik fra-punkt og til-punkt"));
    };
    actions.redraw = [&context] { context.redrawMap(); };
    // Only marks the blocks as out of date; nothing is rebuilt here.
    actions.blocksChanged = [] { rebuildBlocks = true; };
    // The print button of the window, refused by its name where memory
    // runs short.
    actions.print = [&context] { context.runWithinMemory(QStringLiteral("Print"), [&context] { PrintGo(context); }); };
    // Works on the same printer object as PrintGo, so what is accepted here applies to the next
    // print. The result is true only when the dialog was accepted.
    actions.printerSetup = [&context] {
        QPageSetupDialog dialog(&tyxPrinter(), context.dialogParent());
        return platform::runModal(dialog) == QDialog::Accepted;
    };
    auto *dialog = new TprintFrm1(std::move(actions), context.dialogParent());
    platform::showForInput(*dialog, context.dialogParent());
}

void openPrintPicture(CommandContext &context)
{
    if (noFrameDecor)
        return;
    PrintPictureActions actions;
    actions.startPick = [&context](int state, int subState) {
        startDialogPick(context, state, subState);
        context.prompt(QStringLiteral("Udpeg 1. punkt"));
    };
    actions.redraw = [&context] { context.redrawMap(); };
    // Fetched when the dialog asks, so it gets the settings of that moment and not those from when
    // it was opened.
    actions.redrawSettings = [&context] { return context.redrawSettings(); };
    actions.status = [&context](const QString &message) { context.showMessage(message); };
    actions.error = [](const QString &message) { err_win(message); };
    auto *dialog = new TprintBitmapFrm1(std::move(actions), context.dialogParent());
    platform::showForInput(*dialog, context.dialogParent());
}

// A saved picture is reported on the status line, a failed one in the error window. Cancelling
// says nothing and leaves the running command as it was.
void saveWindowAsPicture(CommandContext &context)
{
    const PictureSave saved = saveWindowPicture(context.redrawnMap(), context.dialogParent());
    if (saved.result == PictureSave::Saved)
        context.showMessage(saved.message);
    else if (saved.result == PictureSave::Failed)
        err_win(saved.message);
    if (saved.result != PictureSave::Cancelled)
        context.endCommand();
}

}  // namespace

void PrintGo(CommandContext &context)
{
    QPrinter &printer = tyxPrinter();
    QPrintDialog dialog(&printer, context.dialogParent());
    if (platform::runModal(dialog) == QDialog::Accepted) {
        printer.setDocName(QStringLiteral("TYX - ") + QFileInfo(dataFileName).fileName());
        // Set up before the canvas begins, so a target that is not ready is reported without a
        // print job having been started.
        PrintToFile file(printer);
        QString reason;
        DrawCanvas canvas;
        if (!file.ready(reason)) {
            err_win_reason(QStringLiteral("Udskriften ") + file.target() + QStringLiteral(" kunne ikke gemmes"), reason);
        } else if (!canvas.begin(printer)) {
            err_win(QStringLiteral("Udskriften kunne ikke startes på ") + printerNameText().mid(9));
        } else {
            // One or two colours count as black and white: 2 gives true and 256 false. A count of
            // 0 or less is not taken as black and white.
            const int colours = printer.colorCount();
            bool whole = true;
            try {
                whole = printSheet(canvas, QSize(printer.width(), printer.height()), printer.logicalDpiX(),
                           printer.logicalDpiY(), colours > 0 && colours <= 2, context.redrawSettings());
            } catch (...) {
                // The job is aborted before the canvas ends, so that ending does not complete a
                // partial sheet. The exception goes on to the caller; the set-up dialog's print
                // action runs inside runWithinMemory.
                printer.abort();
                canvas.end();
                context.redrawMap();
                throw;
            }
            // Only a whole sheet gets as far as commit, and the canvas is ended first so that the
            // output is complete when the file is put in place.
            if (!whole) {
                // Part of the map is no print: the job is given up, and a
                // file printed to is left as it was.
                printer.abort();
                canvas.end();
                context.showMessage(printStoppedMessage);
            } else if (canvas.end(); !file.commit(reason))
                err_win_reason(QStringLiteral("Udskriften ") + file.target() + QStringLiteral(" kunne ikke gemmes"),
                               reason);
        }
    }
    // Reached after a cancelled dialog and a failed print too; the exception path redraws for
    // itself.
    context.redrawMap();
}

// The handlers keep a reference to the context, so it must outlive the command table and the menu
// connections.
void registerPrintCommands(CommandContext &context)
{
    registerAreaPicks(context);
    registerItemPicks(context);
    context.connectMenuItem(QStringLiteral("Print1"), [&context] { openPageSetup(context); });
    context.connectMenuItem(QStringLiteral("PrinttilBillede1"), [&context] { openPrintPicture(context); });
    context.connectMenuItem(QStringLiteral("GemsomBillede1"), [&context] { saveWindowAsPicture(context); });
}
