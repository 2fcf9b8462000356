// The view's rotation and the box coordinates: "Rotér udsnit" asks for the
// view's angle; "Rotation (Vindue)" (state 1/15) turns the view along two
// picks and "Vis koordinater" (state 1/11) shows the box of two picks; both
// picks snap to a point near them; corners on one pixel row or column end
// the command without an action.

#include "commands/view/viewpicks.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/planegeometry.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {


// The view turned to the angle in degrees; the print frame is placed again.
void turnViewTo(CommandContext &context, double degrees)
{
    rotateView(degrees);
    printFrameSet = false;
    context.redrawMap();
}

void askViewAngle(CommandContext &context)
{
    runningCommand.act_funktion = QStringLiteral("Rotér udsnit");
    const std::optional<double> angle = inputNumber(QStringLiteral(" Vinkel: "), curView().rot, angleRange);
    if (!angle)
        return;
    turnViewTo(context, *angle);
}

// The row of a sub-state of state 1 whose two corners, each snapped to a
// point near it, give the action; then the idle state.
void addViewRectanglePick(CommandContext &context, int subState, const QString &name, Refusal refusal,
                          std::function<void(QPointF, QPointF)> action)
{
    CommandRow row;
    row.state = rectangleState;
    row.subState = subState;
    row.name = name;
    row.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    row.refusal = refusal;
    row.readsLive = {};  // views the map only
    row.cursor = systemCrossCursor;
    auto corners = context.newRectanglePick();
    row.picks = corners;
    row.leftClick = [&context, action, corners](const MapEvent &click) {
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        if (!corners->secondPending()) {
            corners->pickFirst(pick.pixel, QPointF(pick.x, pick.y));
            return;
        }
        corners->pickSecond();
        if (!corners->isFlat(pick.pixel))
            action(corners->firstWorld(), QPointF(pick.x, pick.y));
        context.endCommand();
    };
    row.rightClick = [&context](const MapEvent &) {
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(row));
}

// The view turned so that the direction from the first pick to the second
// points down the map.
void turnViewAlong(CommandContext &context, QPointF c1, QPointF c2)
{
    int err = 0;
    double angle = bearing(c2.x() - c1.x(), c2.y() - c1.y(), err) - std::numbers::pi;
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    if (err != geomOk)
        return;
    const double degrees = angle * 180.0 / std::numbers::pi;
    traceLog(QStringLiteral("Map angle; ") + QString::number(degrees));
    turnViewTo(context, degrees);
}

// The box of the two picks in the information window.
void showBoxCoordinates(QPointF c1, QPointF c2)
{
    const double xmin = std::min(c1.x(), c2.x()), xmax = std::max(c1.x(), c2.x());
    const double ymin = std::min(c1.y(), c2.y()), ymax = std::max(c1.y(), c2.y());
    QString text;
    if (std::abs(c1.x()) < 180.0) {
        // Geographic degrees.
        text = QStringList{trimBlanks(fmtCoord(xmin)), trimBlanks(fmtCoord(ymin)), trimBlanks(fmtCoord(xmax)),
                           trimBlanks(fmtCoord(ymax))}
                   .join(QLatin1Char(','));
    } else {
        // The box in both axis orders; e is the east value -x.
        auto xy = [](double value) { return trimBlanks(fmtXY(value)); };
        const EastNorthBox box = eastNorthBox(xmin, ymin, xmax, ymax);
        const double emin = box.west, emax = box.east;
        text = xy(emin) + QLatin1Char(',') + xy(ymin) + QLatin1Char('#') + xy(emax) + QLatin1Char(',') + xy(ymax) +
               QLatin1Char('#') + xy(ymin) + QLatin1Char(',') + xy(emin) + QLatin1Char('#') + xy(ymax) +
               QLatin1Char(',') + xy(emax);
    }
    TinfoFrm::info_win(text, true);
}

}  // namespace

void registerViewPicks(CommandContext &context)
{
    addViewRectanglePick(context, rectangleSub::viewRotation, QStringLiteral("Rotation (Vindue)"), Refusal::WithMessage,
                         [&context](QPointF c1, QPointF c2) { turnViewAlong(context, c1, c2); });
    addViewRectanglePick(context, rectangleSub::boxCoordinates, QStringLiteral("Vis koordinater"), Refusal::None,
                         showBoxCoordinates);
    context.connectMenuItem(QStringLiteral("Rotationudsnit1"), [&context] { askViewAngle(context); });
    context.connectMenuItem(QStringLiteral("Udpeg2punkter1"),
                            [&context] { context.startCommand(rectangleState, rectangleSub::viewRotation); });
    context.connectMenuItem(QStringLiteral("VisKoordinater1"),
                            [&context] { context.startCommand(rectangleState, rectangleSub::boxCoordinates); });
}
