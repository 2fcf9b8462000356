/*
 * Draws the print area's scale bar in map coordinates. The print scale gives the segment length,
 * and the print area's width over the paper width gives the map units in a paper millimetre, which
 * size the heights and the lettering. Boxes, fifths and values all step from the same start point
 * towards lower x, so they stay aligned.
 */
#include "render/scalebar.h"

#include "core/records.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/drawprimitives.h"
#include "render/printarea.h"
#include "render/textobjects.h"

#include <cmath>

namespace {

constexpr int numBoxes = 4;
constexpr int kilometreScale = 149000;
constexpr int barValueColorNr = 8;
// Rotation (horizontal on the map) and justification (centred) of the
// values.
constexpr double valueRotation = 180.0;
constexpr int valueJust = 7;

}  // namespace

double scaleBarSegment(int scaleDenominator)
{
    // Each power of ten repeats the steps below 15, 30 and 75.
    constexpr double limits[3] = {15, 30, 75};
    // Paired by index with limits. For 25000 the loop reaches power 1000, where 25000 is not below
    // 15000 but is below 30000, giving 0.5 x 1000 = 500.
    constexpr double lengths[3] = {0.25, 0.5, 1};
    for (double power = 1.0;; power *= 10.0) {
        for (int i = 0; i < 3; ++i) {
            if (scaleDenominator < limits[i] * power)
                return lengths[i] * power;
        }
    }
}

QString scaleBarValue(int i, double segment, int scaleDenominator)
{
    const bool km = scaleDenominator > kilometreScale;
    // At scale 200000 the segment is 5000, so i = 4 gives 20000 x 0.001 = 20 and the text "20 km".
    const double value = std::rint(i * segment * (km ? 0.001 : 1.0));
    QString text = QString::number(value, 'f', 0);
    if (i == numBoxes)
        text += km ? QStringLiteral(" km") : QStringLiteral(" m");
    return text;
}

void tegnMaalestok(DrawCanvas &canvas)
{
    // Written as negated comparisons so that NaN is turned away too; paperW must be above zero for
    // the division below.
    if (!printScaleBar || !(printArea.halfWidth > 0.0) || !(paperW > 0.0) || !(scaleY > 0.0))
        return;
    const double segment = scaleBarSegment(printScale);
    const double mm = 2.0 * printArea.halfWidth / paperW;
    const double sx0 = printArea.scaleBar.x, sy0 = printArea.scaleBar.y;
    const double top = sy0 + 5.0 * mm;
    for (int i = 0; i < numBoxes; ++i) {
        const double near = sx0 - i * segment, far = sx0 - (i + 1) * segment;
        thinMapLine(canvas, near, sy0, far, sy0);
        thinMapLine(canvas, far, sy0, far, top);
        thinMapLine(canvas, far, top, near, top);
        thinMapLine(canvas, sx0, top, sx0, sy0);
    }
    // Four inner ticks make five parts, as the box edges already mark both ends: a segment of 500
    // gets ticks at 100, 200, 300 and 400.
    for (int i = 1; i <= 4; ++i) {
        const double x = sx0 - 0.2 * i * segment;
        thinMapLine(canvas, x, top, x, sy0);
    }
    canvas.setBrushStyle(Qt::NoBrush);
    const int size = int(std::rint(6.0 * mm)) * 100;
    // Runs to numBoxes inclusive: four boxes have five boundaries.
    for (int i = 0; i <= numBoxes; ++i) {
        point4Type corners{};
        bool ok = false;
        plottxt(canvas, sx0 - i * segment, sy0 + 8.0 * mm, valueRotation, size, valueJust, defaultFont, barValueColorNr,
                scaleBarValue(i, segment, printScale), 0, 0, 0, 0, 0, 0, corners, ok);
    }
}
