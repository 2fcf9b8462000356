// The view commands of the menus, the pop-up menus and the tool bar: zoom by
// a factor, centring on a clicked or typed position, fitting to the data,
// the previous and next view and the map's size. The wheel and full screen
// are the window's; the zoom to a typed scale is commands/view/viewscale.cpp's,
// the view's rotation and the box coordinates are commands/view/viewpicks.cpp's.

#include "commands/view/viewcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/rubberband.h"
#include "commands/web/wmscommands.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "render/printpicture.h"
#include "webservices/wmsstate.h"
#include "windows/getcoordform.h"

#include <QDialog>
#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace {

// The smallest typed view size.
constexpr double minViewSize = 0.01;

// "Vindue Center": the view of the same size about the last mouse position.
void centreAtMouse(CommandContext &context)
{
    saveLastView();
    const QPoint pointer = context.pointerPixel();
    double cx = 0, cy = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), cx, cy);
    view_type &v = curView();
    squareViewAbout(v, cx, cy, v.xmax - v.xmin);
    refreshView(context);
}

// "&Tilpas" and "Tilpas v&algte": the view fitted to all or the selected data.
void fitView(CommandContext &context, bool selectedOnly)
{
    zoomAll(selectedOnly);
    context.redrawMap();
}

// "Forrige vindue" and "Næste Vindue": one step back and forward again.
void showPreviousView(CommandContext &context)
{
    if (stepBackView())
        refreshView(context);
}

void showNextView(CommandContext &context)
{
    if (stepForwardView())
        refreshView(context);
}

}  // namespace

void refreshView(CommandContext &context)
{
    // The data at once; with "Auto opdatering" the web maps of the new view
    // follow when their downloads end.
    context.redrawMap();
    if (wmsAutoUpdate)
        wmsUpdateMaps(context);
    const punkttype *last = runningCommand.cmdState == measureState ? workLast : pktLast;
    if (numPkt == 0 || !last)
        return;
    int px = 0, py = 0;
    worldToScreen(last->xp, last->yp, px, py);
    context.rubberBand().startAt(QPoint(px, py));
}

void zoomInOut(CommandContext &context, double faktor, const QPoint *anchorPx)
{
    switch (zoomViewBy(faktor, anchorPx)) {
    case ViewZoom::TooSmall:
        err_win(QStringLiteral("Der kan ikke zoomes mere ind !"));
        return;
    case ViewZoom::OutOfRange:
        break;
    case ViewZoom::Zoomed:
        refreshView(context);
        break;
    }
    // An object being drawn (or a work line being picked) stays open; every
    // other command is closed, as after a pan.
    if (numPkt > 0 && !(runningCommand.cmdState == measureState ||
                        (runningCommand.cmdState == drawState && runningCommand.new_type != 11)))
        runningCommand.drawingOpen = false;
}

void askViewCentre(CommandContext &context)
{
    const QPoint pointer = context.pointerPixel();
    double x = 0, y = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), x, y);
    const view_type &v = curView();
    // The fields show the centre in the axis order of the coordinate system.
    double first = 0, second = 0;
    internalToFile(axisOrder, x, y, first, second);
    yInput = first;
    xInput = second;
    zInput = v.xmax - v.xmin;
    TgetCoordF dialog(context.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Vindue center"));
    dialog.Label5->setText(QStringLiteral("Min. str."));
    if (dialog.showModal() != QDialog::Accepted)
        return;
    // The transform shows no view narrower than a hundredth.
    if (isUndef(xInput) || isUndef(yInput) || isUndef(zInput) || !(zInput >= minViewSize)) {
        err_win(QStringLiteral("Ulovligt input"));
        return;
    }
    fileToInternal(axisOrder, yInput, xInput, x, y);
    saveLastView();
    const QSize map = context.mapSize();
    centreViewForSurface(x, y, zInput, drawXMax > 0 ? drawXMax : map.width(), drawYMax > 0 ? drawYMax : map.height());
    refreshView(context);
}

namespace {

// One side of the map in pixels: from 1 to the largest picture side the
// program makes. A cancelled question gives nothing; an answer beyond that
// (or no whole number) is refused by the field's name, and gives nothing.
std::optional<int> askMapSide(int current, const QString &prompt, const QString &field)
{
    return inputWholeNumber(prompt, current, NumberRange::wholeFrom(1, maxPictureSide), field);
}

}  // namespace

void askMapSize(CommandContext &context)
{
    const QSize map = context.mapSize();
    const std::optional<int> width =
        askMapSide(map.width(), QStringLiteral("Indtast bredde i pixels"), QStringLiteral("Bredde i pixels"));
    if (!width)
        return;
    const std::optional<int> height =
        askMapSide(map.height(), QStringLiteral("Indtast højde i pixels"), QStringLiteral("Højde i pixels"));
    if (!height)
        return;
    context.setMapSize(QSize(*width, *height));
}

void registerViewCommands(CommandContext &context)
{
    const std::pair<const char *, std::function<void()>> items[] = {
        {"VindueCenter1", [&context] { askViewCentre(context); }},
        {"Tilpas1", [&context] { fitView(context, false); }},
        {"VindueStrrelse1", [&context] { askMapSize(context); }},
        {"Tilpas2", [&context] { fitView(context, false); }},
        {"Tilpas3", [&context] { fitView(context, false); }},
        {"VindueCenter2", [&context] { centreAtMouse(context); }},
        {"VindueCenter3", [&context] { centreAtMouse(context); }},
        {"VindueCenterIndtast1", [&context] { askViewCentre(context); }},
        {"VindueCenterIndtast2", [&context] { askViewCentre(context); }},
    };
    for (const auto &[item, command] : items)
        context.connectMenuItem(QLatin1String(item), command);
    // On the selection: refused by the frame when nothing is selected; like
    // the other view commands it leaves a running command (and a drawing)
    // as it is.
    context.commandTable().addMenuCommand({.item = QStringLiteral("Tilpasvalgte1"),
                                           .refusal = Refusal::None,
                                           .needsSelection = true,
                                           .run = [&context] { fitView(context, true); }});

    const std::pair<const char *, std::function<void()>> buttons[] = {
        {"BitBtn1", [&context] { fitView(context, false); }},
        {"ToolButton20", [&context] { showPreviousView(context); }},
        {"ToolButton21", [&context] { showNextView(context); }},
    };
    for (const auto &entry : buttons) {
        context.connectToolButton(QLatin1String(entry.first), [command = entry.second] {
            command();
            return true;
        });
    }
}
