// Texts and grids placed by a click on the map:
// - "Koordinat&liste" (500, "Koordinatliste (valgte)"): at the click a
//   column of texts lists the selected points with their coordinates; the
//   command ends.
// - "&Koordinatnet" > "Dan &net" (12/2, "Koordinat net"): the rectangle of
//   two picks gets a grid of points (terrain/gridpoints.h); the command
//   ends.
// - "&Koordinatnet" > "&Kvadratnet" (12/22, "Kvadratnet"): the cell size
//   is chosen first; the rectangle of two picks gets the cells of the
//   national square grid (terrain/squaregrid.h); the command ends.
// - "&Koordinatnet" > "&Tekster" (504, "Koordinat tekst"): each click on a
//   grid cross labels it with its two coordinates; a right click ends.
// - "Signa&turer" (506, "Signaturer"): at the click the legend of the codes
//   in use (calc/selectionlegend.h); the command ends.
// Each is one undo step (each label its own); the picks are snapped as
// rectangle corners are.

#include "commands/selection/selectioncommands.h"

#include "calc/selectionlegend.h"
#include "calc/textplacement.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "commands/objects/objectlistroutines.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "terrain/gridpoints.h"
#include "terrain/squaregrid.h"

#include <memory>

namespace {


void placeLegendAtClick(CommandContext &context, const MapEvent &click)
{
    const PickedPosition at = pickPosition(context, click);
    if (place_legend(at.x, at.y) > 0)
        keepUndoStep();
    context.endCommand();
    context.redrawMap();
}

// A label of the grid cross at (x, y, z): justification 1, not selected.
void addGridLabel(const QString &text, double x, double y, double z, double rot)
{
    newTxt = txt_type{};
    newTxt.txt = text;
    makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.xp = x;
    newTxt.yp = y;
    newTxt.zp = z;
    newTxt.size = textSize;
    newTxt.rot = rot;
    newTxt.just = 1;
    addTxt();
}

// The two coordinates of the cross, written along the grid lines: the
// first across the page, the second upwards.
void labelGridCross(CommandContext &context, const MapEvent &click)
{
    const PickedPosition at = pickPosition(context, click);
    double first = 0, second = 0;
    internalToFile(axisOrder, at.x, at.y, first, second);
    const QString firstValue = trimBlanks(fmtReal(first, 12, catCoordDecimals));
    const QString secondValue = trimBlanks(fmtReal(second, 12, catCoordDecimals));
    addGridLabel(QStringLiteral(" ") + trimBlanks(headCoord1) + QStringLiteral(" = ") + firstValue, at.x, at.y, at.z,
                 180.0);
    addGridLabel(QStringLiteral(" ") + trimBlanks(headCoord2) + QStringLiteral(" = ") + secondValue, at.x, at.y,
                 at.z, axisOrder == QLatin1String("NW") ? 270.0 : 90.0);
    keepUndoStep();
    context.redrawMap();
}

void placeCoordinateList(CommandContext &context, const MapEvent &click)
{
    PickedPosition at = pickPosition(context, click);
    const int texts = numTxt;
    coordListToTexts(at.x, at.y, CoordListTitles{QStringLiteral("Pnr"), axisNameX, axisNameY, axisNameZ}, textSize,
                     textLineSpace);
    if (numTxt > texts)
        keepUndoStep();
    context.endCommand();
    context.redrawMap();
}

// The two corners of a grid's rectangle: the first is kept until the second.
struct GridCorners : PickSequence {
    PickedPosition first;
};

// The second corner, once the first is picked; false at the first.
bool secondGridCorner(CommandContext &context, GridCorners &corners, const MapEvent &click, PickedPosition &second)
{
    const PickedPosition at = pickPosition(context, click);
    if (corners.isFirst()) {
        corners.first = at;
        corners.advance();
        context.prompt(QStringLiteral("Udpeg 2. punkt"));
        return false;
    }
    corners.restart();
    second = at;
    return true;
}

void pickGridPoints(CommandContext &context, GridCorners &corners, const MapEvent &click)
{
    PickedPosition second;
    if (!secondGridCorner(context, corners, click, second))
        return;
    makeGridPoints(corners.first.x, corners.first.y, second.x, second.y);
    context.endCommand();
    context.redrawMap();
}

void pickSquareGrid(CommandContext &context, GridCorners &corners, int level, const MapEvent &click)
{
    PickedPosition second;
    if (!secondGridCorner(context, corners, click, second))
        return;
    {
        UndoStepScope step(runningCommand.act_funktion);
        const int points = numPkt;
        makeKvadratnet(level, corners.first.x, corners.first.y, second.x, second.y);
        if (numPkt != points)
            keepUndoStep();
    }
    context.endCommand();
    context.redrawMap();
}

}  // namespace

void registerSelectionGrids(CommandContext &context)
{
    CommandRow list;
    list.state = coordinateListState;
    list.subState = noSubState;
    list.name = QStringLiteral("Koordinatliste (valgte)");
    list.needsSelection = true;
    list.undo = UndoStep::WholeCommand;
    list.leftClick = [&context](const MapEvent &click) { placeCoordinateList(context, click); };
    list.rightClick = list.leftClick;
    context.commandTable().add(std::move(list));
    context.connectMenuItem(QStringLiteral("Koordinatliste1"),
                            [&context] { context.startCommand(coordinateListState, noSubState); });

    CommandRow legend;
    legend.state = legendSymbolsState;
    legend.subState = noSubState;
    legend.name = QStringLiteral("Signaturer");
    legend.undo = UndoStep::WholeCommand;
    legend.leftClick = [&context](const MapEvent &click) { placeLegendAtClick(context, click); };
    legend.rightClick = legend.leftClick;
    context.commandTable().add(std::move(legend));
    context.connectMenuItem(QStringLiteral("Signatur1"), [&context] { context.startCommand(legendSymbolsState, noSubState); });

    CommandRow labels;
    labels.state = coordinateTextState;
    labels.subState = noSubState;
    labels.name = QStringLiteral("Koordinat tekst");
    labels.prompt = QStringLiteral("Udpeg koordinatkryds");
    labels.refusal = Refusal::None;
    labels.undo = UndoStep::EachClick;
    labels.leftClick = [&context](const MapEvent &click) { labelGridCross(context, click); };
    context.commandTable().add(std::move(labels));
    context.connectMenuItem(QStringLiteral("Tekster3"), [&context] { context.startCommand(coordinateTextState, noSubState); });

    CommandRow grid;
    grid.state = pickState;
    grid.subState = pickSub::coordinateGrid;
    grid.name = QStringLiteral("Koordinat net");
    grid.prompt = QStringLiteral("Udpeg 1. punkt");
    grid.refusal = Refusal::None;
    auto gridCorners = std::make_shared<GridCorners>();
    grid.picks = gridCorners;
    grid.leftClick = [&context, gridCorners](const MapEvent &click) { pickGridPoints(context, *gridCorners, click); };
    context.commandTable().add(std::move(grid));
    context.connectMenuItem(QStringLiteral("Dannet1"),
                            [&context] { context.startCommand(pickState, pickSub::coordinateGrid); });

    CommandRow squares;
    squares.state = pickState;
    squares.subState = pickSub::squareGrid;
    squares.name = QStringLiteral("Kvadratnet");
    squares.prompt = QStringLiteral("Udpeg 1. punkt");
    squares.refusal = Refusal::None;
    auto squareCorners = std::make_shared<GridCorners>();
    auto level = std::make_shared<int>(0);
    squares.picks = squareCorners;
    squares.leftClick = [&context, squareCorners, level](const MapEvent &click) {
        pickSquareGrid(context, *squareCorners, *level, click);
    };
    context.commandTable().add(std::move(squares));
    context.connectMenuItem(QStringLiteral("Kvadratnet1"), [&context, level] {
        if (!context.startCommand(pickState, pickSub::squareGrid))
            return;
        int chosen = 0;
        if (!TradioFrm::radio_win({QStringLiteral("100km"), QStringLiteral("10km"), QStringLiteral("1km"),
                                   QStringLiteral("250m"), QStringLiteral("100m")},
                                  chosen, context.dialogParent())) {
            context.endCommand();
            return;
        }
        *level = chosen;
    });
}
