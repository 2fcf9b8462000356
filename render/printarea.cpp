/*
 * Keeps the single print area record and converts between its own axes and map coordinates.
 * placePrintArea sets corners, half sizes and centre but leaves the item positions alone, so
 * placeUnplacedItems has to run after it to catch items that the new area does not cover. The
 * record holds no angle: the inside test and the item placement read the direction back from the
 * stored corners.
 */
#include "render/printarea.h"

#include "engine/screentransform.h"
#include "params/tyxpar.h"

#include <cmath>
#include <numbers>

PrintAreaRecord printArea;
bool noFrameDecor = false;
bool printLegend = false;
double paperW = 0.0, paperH = 0.0;

void placePrintArea(double centreX, double centreY, double halfWidth, double halfHeight, double rotDegrees)
{
    const double a = rotDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // A counter-clockwise turn about the centre: at 90 degrees the offset (10, 0) lands at (0,
    // 10).
    auto turned = [&](double dx, double dy) { return MapXY{centreX + dx * c - dy * s, centreY + dx * s + dy * c}; };
    printArea.corners = {turned(-halfWidth, halfHeight), turned(-halfWidth, -halfHeight),
                         turned(halfWidth, halfHeight), turned(halfWidth, -halfHeight)};
    printArea.halfWidth = halfWidth;
    printArea.halfHeight = halfHeight;
    printArea.centreX = centreX;
    printArea.centreY = centreY;
}

namespace {

// The print area's direction: corner 2 to corner 4 runs along its width.
double printAreaAngle()
{
    const MapXY &c2 = printArea.corners[1], &c4 = printArea.corners[3];
    return std::atan2(c4.y - c2.y, c4.x - c2.x);
}

bool insidePrintArea(const MapXY &at)
{
    // Turning the offset back by the area's angle leaves a plain comparison with the half sizes; a
    // point on the edge counts as inside.
    const double a = printAreaAngle(), c = std::cos(a), s = std::sin(a);
    const double dx = at.x - printArea.centreX, dy = at.y - printArea.centreY;
    const double along = dx * c + dy * s, across = -dx * s + dy * c;
    return std::abs(along) <= printArea.halfWidth && std::abs(across) <= printArea.halfHeight;
}

// The map position of (dx, dy) about the area's centre, in the area's axes.
MapXY inPrintArea(double dx, double dy)
{
    const double a = printAreaAngle(), c = std::cos(a), s = std::sin(a);
    return MapXY{printArea.centreX + dx * c - dy * s, printArea.centreY + dx * s + dy * c};
}

}  // namespace

void placeUnplacedItems()
{
    if (!printAreaOn || !(paperW > 0.0) || !(printArea.halfWidth > 0.0))
        return;
    // Map units per millimetre of paper: a half width of 100 on 200 mm of paper gives 1, so the
    // arrow's foot goes 10 units in and 30 down.
    const double mm = 2.0 * printArea.halfWidth / paperW;
    const double w = printArea.halfWidth, h = printArea.halfHeight;
    if (printNorthArrow && !insidePrintArea(printArea.northArrow))
        printArea.northArrow = inPrintArea(w - 10.0 * mm, h - 30.0 * mm);
    if (printScaleBar && !insidePrintArea(printArea.scaleBar))
        printArea.scaleBar = inPrintArea(w - 10.0 * mm, -h + 10.0 * mm);
}

double deviceCmInMap(double cm)
{
    if (!(scaleY > 0.0))
        return 0.0;
    return cmToPixY(cm) / scaleY;
}

void resetPrintArea()
{
    printArea = PrintAreaRecord{};
    // printAreaOn is a reference to printFrameSet, so this clears the document's flag too.
    printAreaOn = false;
    noFrameDecor = false;
    printLegend = false;
    paperW = paperH = 0.0;
}
