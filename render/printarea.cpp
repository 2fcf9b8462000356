#include "render/printarea.h"

#include "engine/screentransform.h"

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
    auto turned = [&](double dx, double dy) { return MapXY{centreX + dx * c - dy * s, centreY + dx * s + dy * c}; };
    printArea.corners = {turned(-halfWidth, halfHeight), turned(-halfWidth, -halfHeight),
                         turned(halfWidth, halfHeight), turned(halfWidth, -halfHeight)};
    printArea.halfWidth = halfWidth;
    printArea.halfHeight = halfHeight;
    printArea.centreX = centreX;
    printArea.centreY = centreY;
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
    printAreaOn = false;
    noFrameDecor = false;
    printLegend = false;
    paperW = paperH = 0.0;
}
