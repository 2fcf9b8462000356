/*
 * Turns the heights of a grid into grey pixels, the scale being worked out once for the grid and
 * then applied cell by cell.
 */
#include "terrain/terrainrelief.h"

#include "terrain/elevationgrid.h"

#include <algorithm>
#include <cmath>

double reliefScale(const TGrd &grid)
{
    return grid.maxz > grid.minz ? 256.0 / (double(grid.maxz) - double(grid.minz)) : 0.0;
}

QImage terrainRelief(const TGrd &grid)
{
    QImage image(grid.width, grid.height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const double zdelta = reliefScale(grid);
    const double minz = zdelta > 0.0 ? double(grid.minz) : 0.0;
    // The grey of each height.
    auto grey = [&](float v) -> int {
        if (zdelta == 0.0)
            return 128;
        // With heights from 10 to 74 zdelta is 4: 10 gives 0, 42 gives 128, and 74 gives 256,
        // which the clamp brings down to 255.
        return int(std::clamp(std::nearbyint((double(v) - minz) * zdelta), 0.0, 255.0));
    };
    for (int j = 0; j < grid.height; ++j) {
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(j));
        // Grid rows count from the south and picture rows from the top, so pixel row 0 reads the
        // last grid row.
        const int row = grid.height - j - 1;
        for (int k = 0; k < grid.width; ++k) {
            const float v = grid.cell(row, k);
            if (grid.isNull(v)) {
                pixel[k] = qRgba(0, 0, 0, 0);
                continue;
            }
            const int g = grey(v);
            pixel[k] = qRgb(g, g, g);
        }
    }
    return image;
}
