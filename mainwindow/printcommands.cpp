/*
 * Lets the user lay out a print on the map and sends it to the printer or to a picture. Dialog
 * buttons start picks through the command table; their click handlers change the shared printArea
 * record, in world coordinates, and redraw the map. Paper size, scale and area are tied together:
 * spanning an area sets the paper size, placing one uses it. While the mouse moves, the area's
 * outline is drawn on the overlay and the map stays untouched. PrintGo prints the sheet and
 * redraws the map afterwards.
 */
#include "mainwindow/printcommands.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/pickrecord.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "render/drawcontext.h"
#include "render/printarea.h"
#include "render/printerdevice.h"
#include "render/printpage.h"
#include "render/printpicture.h"
#include "render/printpicturedialog.h"
#include "render/printsetupdialog.h"
#include "render/printstate.h"
#include "render/printuserframe.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

// States and sub-states of the command table. The area and item picks are registered under these
// pairs, and openPageSetup compares against one of them.
constexpr int rectanglePick = 1;
constexpr int dragPick = 4;
constexpr int printAreaSub = 3;
constexpr int placeAreaSub = 4;
constexpr int placementPick = 12;
constexpr int northArrowSub = 14;
constexpr int scaleBarSub = 21;
constexpr int legendSub = 25;
constexpr QRgb feedbackRed = 0xFFFF0000u;
// The three items wait below the view until they are placed.
constexpr double itemsParkedBelow = 1000.0;

// Starts a pick for a dialog button: the function name on the status line
// stays that of the dialog's command.
void startDialogPick(TTyxMainForm &form, int state, int subState)
{
    // The name is saved because starting the command changes act_funktion; it is put back and
    // shown again afterwards.
    const QString name = act_funktion;
    form.startCommand(state, subState);
    act_funktion = name;
    form.wr_status(name);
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
    QPolygon polygon;
    // This order walks round the edge and closes it, as corners 0 and 3 lie opposite each other;
    // 0, 1, 2, 3 would draw two crossing diagonals.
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
    // Paper sizes are in millimetres: 210 at scale 1000 gives 210 / 1000 * 1000 / 2 = 105 in world
    // units.
    hw = paperW / 1000.0 * printScale / 2.0;
    hh = paperH / 1000.0 * printScale / 2.0;
}

// The print area placed by its first corner at a map position.
void placeAreaAt(const MapXY &corner)
{
    double hw = 0, hh = 0;
    halfSizesFromPaper(hw, hh);
    // placePrintArea wants the centre, so the half sizes are added to the corner.
    placePrintArea(corner.x + hw, corner.y + hh, hw, hh, curView().rot);
}

void writePaperFields()
{
    // Only the displayed values are rounded; paperW and paperH keep their fractions. Either dialog
    // may be closed, in which case its pointer is null.
    const int w = int(std::lround(paperW)), h = int(std::lround(paperH));
    if (TprintFrm1 *setup = pageSetupDialog())
        setup->setPaperFields(w, h);
    if (TprintBitmapFrm1 *picture = printPictureDialog())
        picture->setPaperFields(w, h);
}

// The area spanned by two pixel corners, turned with the view.
void areaFromCorners(int x1, int y1, int x2, int y2)
{
    // c2 lies along the screen's x axis from c1 and c3 along its y axis. Their distances therefore
    // give width and height in a turned view as well, where plain x and y differences would not.
    const MapXY c1 = worldAt(x1, y1), c2 = worldAt(x2, y1), c3 = worldAt(x1, y2);
    const MapXY centre = worldAt((x1 + x2) / 2, (y1 + y2) / 2);
    const double hw = std::hypot(c2.x - c1.x, c2.y - c1.y) / 2.0;
    const double hh = std::hypot(c3.x - c1.x, c3.y - c1.y) / 2.0;
    // The reverse of halfSizesFromPaper: a half width of 105 at scale 1000 gives a paper width of
    // 210. printScale must not be zero.
    paperW = 2.0 * hw * 1000.0 / printScale;
    paperH = 2.0 * hh * 1000.0 / printScale;
    writePaperFields();
    placePrintArea(centre.x, centre.y, hw, hh, curView().rot);
    const view_type &v = curView();
    // A new area sends the north arrow, scale bar and legend out of sight below the view, so they
    // have to be placed again.
    printArea.northArrow = printArea.scaleBar = printArea.legend = MapXY{v.xmin, v.ymin - itemsParkedBelow};
}

// Corners and centre move together so that the record stays consistent. The user's frame follows
// when it is on; the three items keep their positions.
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

TMapOverlay *printOverlay(TTyxMainForm &form) { return TMapOverlay::of(form.Image1); }

void registerAreaPicks(TTyxMainForm &form)
{
    CommandRow corners;
    corners.state = rectanglePick;
    corners.subState = printAreaSub;
    corners.refusal = Refusal::None;
    auto areaCorners = form.newRectanglePick();
    corners.picks = areaCorners;
    corners.leftClick = [&form, areaCorners](const MapEvent &click) {
        int px = click.x, py = click.y;
        double x = 0, y = 0;
        // Snapping may change px and py, and the snapped pixels are what the area is spanned from.
        form.snapPickPosition(click, px, py, x, y);
        if (!areaCorners->secondPending()) {
            areaCorners->pickFirst(QPoint(px, py));
            return;
        }
        areaCorners->pickSecond();
        // A rectangle without extent ends the command and leaves the previous area as it was.
        if (areaCorners->isFlat(QPoint(px, py))) {
            form.InfoState();
            return;
        }
        const QPoint first = areaCorners->firstPixel();
        areaFromCorners(first.x(), first.y(), px, py);
        form.InfoState();
        printAreaOn = true;
        form.redrawMap();
    };
    corners.rightClick = [&form](const MapEvent &) {
        form.redrawMap();
        form.InfoState();
    };
    form.commandTable.add(std::move(corners));

    CommandRow move;
    move.state = dragPick;
    move.subState = printAreaSub;
    move.refusal = Refusal::None;
    auto dragPicks = std::make_shared<PickSequence>();
    move.picks = dragPicks;
    move.leftClick = [&form, dragPicks](const MapEvent &click) {
        // The first click stores the starting pixel, from which both the moving outline and the
        // final shift are measured.
        if (dragPicks->next() != 2) {
            dragPicks->goTo(2);
            mouse.pick1Px = mouse.anchorPx = mouse.lastMousePx = QPoint(click.x, click.y);
            return;
        }
        // The sequence restarts before the test, so a second click on the same pixel cancels the
        // move and the next click begins a new one.
        dragPicks->restart();
        if (QPoint(click.x, click.y) == mouse.pick1Px)
            return;
        const MapXY from = worldAt(mouse.pick1Px.x(), mouse.pick1Px.y());
        const MapXY to = worldAt(click.x, click.y);
        moveArea(to.x - from.x, to.y - from.y);
        form.redrawMap();
    };
    move.mouseMove = [&form, dragPicks](int x, int y, Qt::KeyboardModifiers) {
        TMapOverlay *overlay = printOverlay(form);
        if (!overlay)
            return;
        if (dragPicks->next() != 2) {
            // Before the first click there is nothing to drag, so an outline left from an earlier
            // move is cleared.
            overlay->setOutlines({}, QTransform(), {});
            return;
        }
        mouse.lastx = mouse.lastMousePx.x();
        mouse.lasty = mouse.lastMousePx.y();
        mouse.lastMousePx = QPoint(x, y);
        // The outline is shifted in pixels while printArea itself stays put until the second
        // click: from (100, 100) to (130, 90) gives a shift of 30 and -10.
        const QPoint shift = QPoint(x, y) - mouse.pick1Px;
        overlay->setOutlines({areaPixels()}, QTransform::fromTranslate(shift.x(), shift.y()), {feedbackRed, 1});
    };
    form.commandTable.add(std::move(move));

    CommandRow place;
    place.state = dragPick;
    place.subState = placeAreaSub;
    place.refusal = Refusal::None;
    place.leftClick = [&form](const MapEvent &click) {
        // Kept before placeAreaAt overwrites the corners, since the user's frame is moved by the
        // distance between the old and new corner 1.
        const MapXY oldCorner = printArea.corners[1];
        int px = click.x, py = click.y;
        MapXY corner;
        form.snapPickPosition(click, px, py, corner.x, corner.y);
        placeAreaAt(corner);
        printAreaOn = true;
        if (userFrameOn)
            flytPlotramme(printArea.corners[1].x - oldCorner.x, printArea.corners[1].y - oldCorner.y);
        form.redrawMap();
        form.InfoState();
    };
    place.mouseMove = [&form](int x, int y, Qt::KeyboardModifiers) {
        TMapOverlay *overlay = printOverlay(form);
        if (!overlay)
            return;
        mouse.lastx = mouse.lastMousePx.x();
        mouse.lasty = mouse.lastMousePx.y();
        mouse.lastMousePx = QPoint(x, y);
        // The area as the click would place it, drawn from a copy.
        const PrintAreaRecord placed = printArea;
        // placeAreaAt works on the shared record, so the outline must be taken before the copy is
        // put back; otherwise the preview would show the old position, or the area would move with
        // the mouse.
        placeAreaAt(worldAt(x, y));
        const QPolygon outline = areaPixels();
        printArea = placed;
        overlay->setOutlines({outline}, QTransform(), {feedbackRed, 1});
    };
    form.commandTable.add(std::move(place));
}

void registerItemPicks(TTyxMainForm &form)
{
    // The three items differ just in sub-state, visibility flag and position field, so one loop
    // builds their rows.
    const struct {
        int subState;
        bool *flag;
        MapXY PrintAreaRecord::*position;
    } items[] = {{northArrowSub, &printNorthArrow, &PrintAreaRecord::northArrow},
                 {scaleBarSub, &printScaleBar, &PrintAreaRecord::scaleBar},
                 {legendSub, &printLegend, &PrintAreaRecord::legend}};
    for (const auto &item : items) {
        CommandRow row;
        row.state = placementPick;
        row.subState = item.subState;
        row.refusal = Refusal::None;
        // Flag and position are copied into the handler because the items array is gone when the
        // click comes; the pointers themselves refer to lasting data.
        row.leftClick = [&form, flag = item.flag, position = item.position](const MapEvent &click) {
            int px = click.x, py = click.y;
            form.snapPickPosition(click, px, py, picks.pick1X, picks.pick1Y);
            *flag = true;
            printArea.*position = MapXY{picks.pick1X, picks.pick1Y};
            form.redrawMap();
            form.InfoState();
        };
        form.commandTable.add(std::move(row));
    }
}

void openPageSetup(TTyxMainForm &form)
{
    // Prevents a second page setup dialog while one is open.
    if (printDlgOpen)
        return;
    PrintSetupActions actions;
    actions.startPick = [&form](int state, int subState) {
        startDialogPick(form, state, subState);
        // Placing the area starts with a last mouse position outside the map, so that no earlier
        // position is taken for a current one.
        if (state == dragPick && subState == placeAreaSub)
            mouse.lastMousePx = QPoint(-1000, -1000);
    };
    actions.redraw = [&form] { form.redrawMap(); };
    actions.blocksChanged = [] { rebuildBlocks = true; };
    actions.print = [&form] { PrintGo(form); };
    actions.printerSetup = [&form] {
        QPageSetupDialog dialog(&tyxPrinter(), &form);
        return platform::runModal(dialog) == QDialog::Accepted;
    };
    auto *dialog = new TprintFrm1(std::move(actions), &form);
    // The dialog is shown without blocking, since its picks need clicks on the map while it is
    // open.
    dialog->show();
}

void openPrintPicture(TTyxMainForm &form)
{
    if (noFrameDecor)
        return;
    PrintPictureActions actions;
    actions.startPick = [&form](int state, int subState) {
        startDialogPick(form, state, subState);
        // The prompt is set after the start of the command, which could otherwise replace it.
        form.wr_prompt(QStringLiteral("Udpeg 1. punkt"));
    };
    actions.redraw = [&form] { form.redrawMap(); };
    // The function itself is passed, not its result, so the dialog gets the settings in force when
    // it draws.
    actions.redrawSettings = redrawSettings;
    actions.status = [&form](const QString &message) { form.wr_status2(message); };
    actions.error = [](const QString &message) { err_win(message); };
    auto *dialog = new TprintBitmapFrm1(std::move(actions), &form);
    dialog->show();
}

void saveWindowAsPicture(TTyxMainForm &form)
{
    const PictureSave saved = saveWindowPicture(form.Bitmap, &form);
    if (saved.result == PictureSave::Saved)
        form.wr_status2(saved.message);
    else if (saved.result == PictureSave::Failed)
        err_win(saved.message);
    // After a cancelled save the status display is left alone.
    if (saved.result != PictureSave::Cancelled)
        form.InfoState();
}

}  // namespace

// Asks for a printer and prints the sheet. The map is redrawn on each way out: cancelled, not
// started, printed or broken off by an exception.
void PrintGo(TTyxMainForm &form)
{
    QPrinter &printer = tyxPrinter();
    QPrintDialog dialog(&printer, &form);
    if (platform::runModal(dialog) == QDialog::Accepted) {
        // The document name has to be set before the canvas begins on the printer, because that
        // starts the print job.
        printer.setDocName(QStringLiteral("TYX - ") + QFileInfo(dataFileName).fileName());
        DrawCanvas canvas;
        if (!canvas.begin(printer)) {
            err_win(QStringLiteral("Udskriften kunne ikke startes på ") + printerNameText().mid(9));
        } else {
            const int colours = printer.colorCount();
            try {
                // A colour count of 1 or 2 means black and white. A count of 0 or less says
                // nothing about the device and is treated as colour.
                printSheet(canvas, QSize(printer.width(), printer.height()), printer.logicalDpiX(),
                           printer.logicalDpiY(), colours > 0 && colours <= 2, redrawSettings());
            } catch (...) {
                // The job is aborted before the canvas ends, so that a half-drawn sheet is not
                // finished as a normal print; the exception then goes on to the caller.
                printer.abort();
                canvas.end();
                form.redrawMap();
                throw;
            }
            canvas.end();
        }
    }
    form.redrawMap();
}

void registerPrintCommands(TTyxMainForm &form)
{
    registerAreaPicks(form);
    registerItemPicks(form);
    form.menus.connect(QStringLiteral("Print1"), &form, [&form] { openPageSetup(form); });
    form.menus.connect(QStringLiteral("PrinttilBillede1"), &form, [&form] { openPrintPicture(form); });
    form.menus.connect(QStringLiteral("GemsomBillede1"), &form, [&form] { saveWindowAsPicture(form); });
}
