/*
 * Turns a clicked pixel into an outline in four steps, each feeding the next: grow a mask of
 * similar pixels, collect its edge pixels, order them into a walk, and drop vertices that add
 * little shape. The functions share no state and leave their input unchanged. The tolerance of the
 * first step is a colour distance, that of the last a length in the polyline's own units.
 */
#include "render/rasterregion.h"

#include <cmath>
#include <cstdlib>

// Tolerances are on this scale: pure red against black gives about 403, white against black about
// 765.
double colourDistance(QRgb a, QRgb b)
{
    const double rMean = (qRed(a) + qRed(b)) / 2.0;
    const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt((512.0 + rMean) * dr * dr / 256.0 + 4.0 * dg * dg + (767.0 - rMean) * db * db / 256.0);
}

RegionMask magicWand(const QImage &picture, QPoint seed, double tolerance)
{
    RegionMask mask;
    mask.width = picture.width();
    mask.height = picture.height();
    mask.marked.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
    if (!picture.rect().contains(seed))
        return mask;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb seedColour = rgb.pixel(seed);
    // The queue grows while it is being walked, so the loop below uses an index and expand takes
    // its point by value; a push_back may move the elements.
    std::vector<QPoint> pending{seed};
    const auto expand = [&](QPoint at) {
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = at + step;
            if (!rgb.rect().contains(n) || mask.at(n.x(), n.y()))
                continue;
            if (colourDistance(rgb.pixel(n), seedColour) > tolerance)
                continue;
            // Marking at queueing time keeps a pixel from being queued again by another neighbour.
            // Only the seed can enter twice, since it starts unmarked.
            mask.marked[std::size_t(n.y()) * std::size_t(mask.width) + std::size_t(n.x())] = 1;
            pending.push_back(n);
        }
    };
    for (std::size_t i = 0; i < pending.size(); ++i)
        expand(pending[i]);
    return mask;
}

std::vector<QPoint> regionBoundary(const RegionMask &mask)
{
    std::vector<QPoint> boundary;
    // The picture's edge rows and columns count too (outside is unmarked):
    // a region that touches the edge is outlined along it.
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // at() answers false outside the picture, so the neighbours need no range check here.
            if (mask.at(x, y) &&
                !(mask.at(x + 1, y) && mask.at(x - 1, y) && mask.at(x, y + 1) && mask.at(x, y - 1)))
                boundary.emplace_back(x, y);
        }
    }
    return boundary;
}

std::vector<QPoint> traceBoundary(const std::vector<QPoint> &boundary)
{
    std::vector<QPoint> walk;
    if (boundary.empty())
        return walk;
    std::vector<char> used(boundary.size(), 0);
    const auto passes = [](int test, int dx, int dy) {
        switch (test) {
        case 0: return dx == 0 && dy <= 1;
        case 1: return dx <= 1 && dy == 0;
        case 2: return dx <= 1 && dy <= 1;
        case 3: return dx <= 2 && dy <= 2;
        default: return dx <= 4 && dy <= 4;
        }
    };
    // The walk starts at index 0, which is why the search below can begin at 1. Each round uses up
    // one pixel, so the loop ends, but a step may scan the list five times and long boundaries
    // cost quadratic time.
    std::size_t current = 0;
    for (;;) {
        used[current] = 1;
        walk.push_back(boundary[current]);
        std::size_t next = 0;
        bool found = false;
        // The tests run outermost, so a closer kind of neighbour beats an earlier list position.
        // From (5, 5), with (6, 5) listed before (5, 6), test 0 still picks (5, 6).
        for (int test = 0; test < 5 && !found; ++test) {
            for (std::size_t i = 1; i < boundary.size() && !found; ++i) {
                if (used[i])
                    continue;
                const int dx = std::abs(boundary[i].x() - boundary[current].x());
                const int dy = std::abs(boundary[i].y() - boundary[current].y());
                if (passes(test, dx, dy)) {
                    next = i;
                    found = true;
                }
            }
        }
        if (!found)
            return walk;
        current = next;
    }
}

namespace {

// The distance of p from the line through a and b (from a when they
// coincide).
double distanceFromChord(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    // The cross product over the chord length: for a chord from (0, 0) to (10, 0) and p at (5, 3)
    // it is 30 / 10 = 3.
    return std::fabs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / length;
}

void keepFarthest(const std::vector<QPointF> &polyline, std::size_t first, std::size_t last, double tolerance,
                  std::vector<bool> &keep)
{
    // An explicit stack replaces recursion, so a long outline cannot exhaust the call stack.
    std::vector<std::pair<std::size_t, std::size_t>> sections{{first, last}};
    while (!sections.empty()) {
        const auto [from, to] = sections.back();
        sections.pop_back();
        // Starting at the tolerance with a strict comparison drops a vertex lying exactly at it;
        // among equally far ones the first wins.
        double farthest = tolerance;
        // Zero can stand for none because i starts at from + 1 and is at least 1.
        std::size_t at = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = distanceFromChord(polyline[i], polyline[from], polyline[to]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (at == 0)
            continue;
        keep[at] = true;
        sections.emplace_back(from, at);
        sections.emplace_back(at, to);
    }
}

}  // namespace

std::vector<bool> thinnedVertices(const std::vector<QPointF> &polyline, double tolerance)
{
    std::vector<bool> keep(polyline.size(), false);
    if (polyline.empty())
        return keep;
    keep.front() = true;
    keep.back() = true;
    if (tolerance > 0.0 && polyline.size() > 2)
        keepFarthest(polyline, 0, polyline.size() - 1, tolerance, keep);
    return keep;
}
