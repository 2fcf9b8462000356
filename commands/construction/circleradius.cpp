// "&Radius" (state 12/8, "Cirkel center/radius"): the first pick is the
// centre; then either a pick on the circle or the radius typed in the
// radius window ("&Gem") gives the radius. After " Opret ny cirkel J/N ?"
// the circle is three new vertices (codes 3, 3, 8) at (centre + r, 0),
// (0, + r) and (- r, 0) from the centre, numbered after the last point.
// The command ends after the circle or the answer "Nej"; the circle is its
// undo step.

#include "commands/construction/circlecommands.h"

#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "commands/measurepicks.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/radiuswindow.h"

#include <cmath>

namespace {


struct RadiusCirclePicks {
    bool centrePicked = false;
    PickedPosition centre;
};

void makeRadiusCircle(CommandContext &context, RadiusCirclePicks &pick, double radius)
{
    const double r = std::abs(radius);
    const QPointF s(pick.centre.x, pick.centre.y);
    pick.centrePicked = false;
    TradFrm::of(context.dialogParent()).hide();
    const QString line = QStringLiteral(" Radius = ") + fmtReal(r, 12, 3).remove(QLatin1Char(' ')) + QStringLiteral(" m");
    if (TacceptForm::accept_2(line, QStringLiteral(" "), QStringLiteral(" Opret ny cirkel J/N ?"))) {
        result_write(trimLeft(line));
        const struct {
            double x, y;
            const char *digit, *title;
        } vertices[] = {{s.x() + r, s.y(), "3", "Cirkel 1. pkt.: "},
                        {s.x(), s.y() + r, "3", "Cirkel 2. pkt.: "},
                        {s.x() - r, s.y(), "8", "Cirkel 3. pkt.: "}};
        for (const auto &v : vertices) {
            const punkttype *made = appendMeasurePoint(QLatin1String(v.digit), v.x, v.y, defaultZ);
            result_point(QString::fromUtf8(v.title), made->pktnr, made->yp, made->xp, made->zp);
        }
        keepUndoStep();
    }
    context.redrawMap();
    context.endCommand();
}

void pickCentreOrRadius(CommandContext &context, RadiusCirclePicks &pick, const MapEvent &click)
{
    const PickedPosition at = pickPosition(context, click);
    if (!pick.centrePicked) {
        pick.centre = at;
        pick.centrePicked = true;
        context.prompt(QStringLiteral("Udpeg punkt på cirkel"));
        context.setMapPopup(MapPopup::PopupMenu2);
        TradFrm &window = TradFrm::of(context.dialogParent());
        window.onSave = [&context, &pick](double radius) {
            // Only while the command waits for its second pick.
            if (pick.centrePicked && runningCommand.cmdState == pickState &&
                runningCommand.cmdSubState == pickSub::circleRadius)
                makeRadiusCircle(context, pick, radius);
        };
        window.showForRadius(context.dialogParent());
        return;
    }
    const double r = dist2D(pick.centre.x, pick.centre.y, at.x, at.y);
    if (r > 0)
        makeRadiusCircle(context, pick, r);
}

// Once the centre is picked, the circle through the mouse follows it.
void previewCircle(CommandContext &context, const RadiusCirclePicks &pick, int x, int y)
{
    MapFigures *overlay = context.overlay();
    if (!overlay || !pick.centrePicked)
        return;
    int sx = 0, sy = 0;
    worldToScreen(pick.centre.x, pick.centre.y, sx, sy);
    const int r = int(std::lround(std::hypot(x - sx, y - sy)));
    if (r < 1)
        return overlay->clearCircle();
    overlay->setCircle({sx + r, sy}, {sx, sy + r}, {sx - r, sy}, false, {getColor(highlightColor), 1});
}

}  // namespace

void registerCircleRadius(CommandContext &context)
{
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::circleRadius;
    row.name = QStringLiteral("Cirkel center/radius");
    row.prompt = QStringLiteral("Udpeg center");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    auto pick = std::make_shared<RadiusCirclePicks>();
    row.leftClick = [&context, pick](const MapEvent &click) { pickCentreOrRadius(context, *pick, click); };
    row.mouseMove = [&context, pick](int x, int y, Qt::KeyboardModifiers) { previewCircle(context, *pick, x, y); };
    // Ended without a circle: the radius window goes with the command.
    row.abort = [&context, pick] {
        pick->centrePicked = false;
        TradFrm::of(context.dialogParent()).hide();
        context.endCommand();
        context.redrawMap();
    };
    row.rightClick = [abort = row.abort](const MapEvent &) { abort(); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Radius1"), [&context, pick] {
        pick->centrePicked = false;
        context.startCommand(pickState, pickSub::circleRadius);
    });
}
