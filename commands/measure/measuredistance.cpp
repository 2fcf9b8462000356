// "&Afstand" (state 201/3, "Afstandsberegning"): every pick after the first
// measures the leg from the previous pick: its plane distance, the distance
// reduced to the ground, the space distance where both ends have a height,
// and its bearing, with the running sums, in the distance window (not
// modal) and the result protocol. With "Dim." ticked in the window each leg
// also becomes a dimension line of the active code with the dimensioning
// settings (windows/distancewindow.h). "&Nulstil" starts the measurement again;
// Esc or "&Afbryd" ends it. The dimension objects of one measurement are
// one undo step.

#include "commands/measure/measurecommands.h"

#include "calc/distancemeasure.h"
#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/angleunits.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "windows/distancewindow.h"

namespace {


struct DistanceMeasurement {
    MeasuredVertices picked;
    std::vector<QString> names;
    DistanceSums sums;
};

QString legDistanceText(double value) { return fmtReal(value, 11, 3).trimmed(); }

// The dimension line of the leg with its arrows, its auxiliary lines and
// its length text as the dimensioning settings say.
void dimensionLeg(const PickedPosition &p1, const PickedPosition &p2)
{
    const DimensionLine line = dimensionLine({p1.x, p1.y}, {p2.x, p2.y}, dimParallel, dimParallelDist);
    punkttype *first = appendMeasurePoint(QStringLiteral("1"), line.from.x(), line.from.y(), p1.z);
    punkttype *second = appendMeasurePoint(QStringLiteral("9"), line.to.x(), line.to.y(), p2.z);
    if (dimParallel && dimHelpLines) {
        addLine2(p1.x, p1.y, p1.z, first->xp, first->yp, first->zp);
        addLine2(p2.x, p2.y, p2.z, second->xp, second->yp, second->zp);
    }
    QString oprind;
    getOprind(oprind);
    addArrowHead(second, first, oprind, p2.z);
    const double length = dist2D(line.from.x(), line.from.y(), line.to.x(), line.to.y());
    if (dimLengthLabel && length > 1e-6) {
        newTxt = txt_type{};
        newTxt.txt = fmtReal(length, 12, distDecimals).trimmed();
        makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        newTxt.xp = (line.from.x() + line.to.x()) / 2;
        newTxt.yp = (line.from.y() + line.to.y()) / 2;
        newTxt.zp = undefReal;
        newTxt.rot = dimensionTextRotation(line.from, line.to);
        newTxt.size = textSize;
        newTxt.just = textJust;
        addTxt();
    }
    keepUndoStep();
}

// True when the leg was dimensioned.
bool measureLegTo(DistanceMeasurement &run, TafstFrm &window, const PickedPosition &p2, const QString &name2)
{
    const PickedPosition &p1 = run.picked.vertices().back();
    const QString &name1 = run.names.back();
    const DistanceLeg leg = measureLeg({p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}, axisOrder == QLatin1String("NE"));
    run.sums.add(leg);
    result_point(QStringLiteral("1. pkt.: "), name1, p1.y, p1.x, p1.z);
    result_point(QStringLiteral("2. pkt.: "), name2, p2.y, p2.x, p2.z);
    result_write(QStringLiteral("Afstand           : ") + legDistanceText(leg.plane));
    result_write(QStringLiteral("Afstand (sand)    : ") + legDistanceText(leg.ground));
    if (leg.space)
        result_write(QStringLiteral("3D-afstand        : ") + legDistanceText(*leg.space));
    result_write(QStringLiteral("Sum afstand       : ") + legDistanceText(run.sums.plane));
    result_write(QStringLiteral("Sum afstand (sand): ") + legDistanceText(run.sums.ground));
    if (leg.space)
        result_write(QStringLiteral("Sum 3D-afstand    : ") + legDistanceText(run.sums.space));
    result_write(QStringLiteral("Alfa              : ") + fmtReal(radToAngle(leg.bearing), 11, 6).trimmed());
    window.showLeg(name2, leg, run.sums);
    if (!window.dimensioning())
        return false;
    dimensionLeg(p1, p2);
    return true;
}

void pickDistancePoint(CommandContext &context, DistanceMeasurement &run, const MapEvent &click)
{
    context.showStatus(runningCommand.act_funktion);
    context.setMapPopup(MapPopup::PopupMenu2);
    const PickedPosition at = run.picked.positionOf(context, click);
    const QString name = at.pktnr.isEmpty() ? QStringLiteral("Pkt") : at.pktnr;
    TafstFrm &window = TafstFrm::of(context.dialogParent());
    if (run.picked.empty()) {
        run.sums = {};
        window.startMeasurement(name);
    } else {
        if (measureLegTo(run, window, at, name))
            context.redrawMap();  // the dimension objects
    }
    run.names.push_back(name);
    run.picked.add(context, at);
}

void restartDistanceMeasure(CommandContext &context, DistanceMeasurement &run)
{
    if (!context.startCommand(measureState, measureSub::distance))
        return;
    run = {};
    TafstFrm &window = TafstFrm::of(context.dialogParent());
    window.onReset = [&context, &run] {
        runningCommand.drawingOpen = false;
        context.redrawMap();
        restartDistanceMeasure(context, run);
    };
    window.show();
    window.raise();
}

}  // namespace

void registerDistanceMeasure(CommandContext &context)
{
    CommandRow row;
    row.state = measureState;
    row.subState = measureSub::distance;
    row.name = QStringLiteral("Afstandsberegning");
    row.prompt = QStringLiteral("Udpeg 1. punkt");
    row.writesProtocol = true;
    row.undo = UndoStep::WholeCommand;
    row.cursor = 9;
    row.popup = MapPopup::PopupMenu2;
    auto run = std::make_shared<DistanceMeasurement>();
    row.leftClick = [&context, run](const MapEvent &click) { pickDistancePoint(context, *run, click); };
    row.rightClick = [&context](const MapEvent &) { context.showStatus(runningCommand.act_funktion); };
    row.mouseMove = [&context, run](int x, int y, Qt::KeyboardModifiers modifiers) {
        run->picked.band(context, x, y, modifiers);
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Afstand1"), [&context, run] { restartDistanceMeasure(context, *run); });
}
