#pragma once
// The region of like colour under a pixel of a picture and its outline:
// the magic-wand fill (4-connected pixels whose colour lies within a
// tolerance of the seed colour, by the red-mean colour distance), the
// boundary pixels of the region in raster order, their trace from one
// neighbour to the next, and the thinning of the traced outline
// (Douglas-Peucker). Used by "Til Vektor", which turns the region into an
// area object. Pure functions; any thread.

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <vector>

// The red-mean distance of two colours: √((512 + r̄)·Δr²/256 + 4·Δg² +
// (767 − r̄)·Δb²/256), r̄ the mean red.
double colourDistance(QRgb a, QRgb b);

// The marked pixels of a picture, indexed [y * width + x].
struct RegionMask {
    int width = 0, height = 0;
    std::vector<char> marked;
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               marked[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// The region grown from seed over 4-connected neighbours whose colour lies
// within tolerance of the seed pixel's colour (the seed itself only when a
// neighbour reaches it, so always unless it is alone). A seed outside the
// picture marks nothing.
RegionMask magicWand(const QImage &picture, QPoint seed, double tolerance);

// The marked pixels that have an unmarked 4-neighbour (outside the picture
// counts as unmarked, so a region touching the edge is outlined along it),
// row by row, x increasing.
std::vector<QPoint> regionBoundary(const RegionMask &mask);

// The boundary pixels in the order of a walk along them from the first:
// each step goes to the first pixel not yet walked (in list order) that is
// next to the current one by the first test that any pixel passes: the
// same column and at most a row apart; the same row and at most a column
// apart; at most one apart both ways; at most two; at most four. The walk
// ends where no pixel passes.
std::vector<QPoint> traceBoundary(const std::vector<QPoint> &boundary);

// Which vertices of the polyline the thinning keeps: the first and the
// last, and recursively each vertex farther than tolerance from the chord
// of its section. A tolerance of 0 or less keeps only the two ends.
std::vector<bool> thinnedVertices(const std::vector<QPointF> &polyline, double tolerance);
