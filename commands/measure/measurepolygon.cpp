// "Areal (&punkter)" (state 201/2, "Arealberegning"): the picks are the
// corners of a polygon, and the prompt says how it is ended: "&Afbryd" of
// the drawing menu (a right click opens it) or Esc computes its area (a last
// pick on the first corner again closes it and is not a corner of its own),
// writes the corners with their own point numbers ("Pkt" for a free pick)
// and the area to the result protocol, and after " Opret ny flade J/N ?"
// makes it a new area of the active code. The new area is the command's
// undo step.

#include "commands/measure/measurecommands.h"

#include "calc/areameasure.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"
#include "engine/undo.h"

namespace {


// The corners of the picks: a last pick on the first is no corner.
std::vector<PickedPosition> polygonCornersOf(const std::vector<PickedPosition> &pick)
{
    std::vector<PickedPosition> corners = pick;
    if (corners.size() > 1 &&
        dist2D(corners.front().x, corners.front().y, corners.back().x, corners.back().y) <= 1e-6)
        corners.pop_back();
    return corners;
}

void areaOfPicks(const std::vector<PickedPosition> &pick)
{
    const std::vector<PickedPosition> corners = polygonCornersOf(pick);
    if (corners.size() < 3) {
        err_win(QStringLiteral("For få punkter defineret !"));
        return;
    }
    result_function(QStringLiteral("Arealberegning"));
    std::vector<QPointF> polygon;
    for (const PickedPosition &p : pick)
        result_point(QStringLiteral("Pkt.: "), p.pktnr.isEmpty() ? QStringLiteral("Pkt") : p.pktnr, p.y, p.x, p.z);
    for (const PickedPosition &p : corners)
        polygon.emplace_back(p.x, p.y);
    const QString count = QStringLiteral(" Antal = ") + QString::number(corners.size());
    const QString area = QStringLiteral(" Areal = ") + protocolArea(polygonArea(polygon));
    result_write(trimLeft(count));
    result_write(trimLeft(area));
    if (!TacceptForm::accept_2(count, area, QStringLiteral(" Opret ny flade J/N ?")))
        return;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const bool last = i + 1 == corners.size();
        appendMeasurePoint(last ? QStringLiteral("8") : QStringLiteral("1"), corners[i].x, corners[i].y, corners[i].z);
    }
    keepUndoStep();
}

// The prompt for corner n says how the polygon is ended.
QString polygonAreaPrompt(int n)
{
    return QStringLiteral(" Udpeg %1. punkt - afslut med Esc eller højreklik, Afbryd").arg(n, 2);
}

void finishPolygonArea(CommandContext &context, MeasuredVertices &picked)
{
    const std::vector<PickedPosition> pick = picked.vertices();
    picked.clear();
    runningCommand.drawingOpen = false;
    if (!pick.empty())
        areaOfPicks(pick);
    context.endCommand();
    context.redrawMap();
}

}  // namespace

void registerPolygonArea(CommandContext &context)
{
    CommandRow row;
    row.state = measureState;
    row.subState = measureSub::area;
    row.name = QStringLiteral("Arealberegning");
    row.undo = UndoStep::WholeCommand;
    row.cursor = 9;
    row.popup = MapPopup::PopupMenu2;
    row.prompt = polygonAreaPrompt(1);
    auto picked = std::make_shared<MeasuredVertices>();
    row.leftClick = [&context, picked](const MapEvent &click) {
        context.showStatus(runningCommand.act_funktion);
        context.setMapPopup(MapPopup::PopupMenu2);
        picked->add(context, picked->positionOf(context, click));
        context.prompt(polygonAreaPrompt(int(picked->vertices().size()) + 1));
    };
    row.rightClick = [&context](const MapEvent &) { context.showStatus(runningCommand.act_funktion); };
    row.mouseMove = [&context, picked](int x, int y, Qt::KeyboardModifiers modifiers) {
        picked->band(context, x, y, modifiers);
    };
    row.abort = [&context, picked] { finishPolygonArea(context, *picked); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Arealpunkter1"), [&context, picked] {
        if (!context.startCommand(measureState, measureSub::area))
            return;
        picked->clear();
        result_ask_heading();
    });
}
