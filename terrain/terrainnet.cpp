#include "terrain/terrainnet.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// [v]: v rounded to the nearest whole number.
double roundedTerrainNet(double v) { return std::nearbyint(v); }

void addToNetSums(NetSums &sums, double h, double a, bool split, double base)
{
    sums.volume += h * a;
    sums.area += a;
    if (!split)
        return;
    if (h > base) {
        sums.overVolume += (h - base) * a;
        sums.overArea += a;
    } else {
        sums.underVolume += (base - h) * a;
        sums.underArea += a;
    }
}

// Relative to the first corner: at a survey's coordinates the products of
// the coordinates themselves would leave the area of a small cell in their
// rounding.
double netCellArea(const std::vector<NetCorner> &v)
{
    double twice = 0.0;
    const NetCorner &o = v.front();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const NetCorner &a = v[i];
        const NetCorner &b = v[(i + 1) % v.size()];
        twice += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    }
    return std::abs(twice) / 2.0;
}

// The spacing as typed, to twelve significant digits: a number read from a
// field carries a trace in its last bits (some 1e-13), and the net's first
// position, tens of thousands of spacings from the origin at a survey's
// coordinates, would multiply it into a drift off the model's edges.
double typedNetSpacing(double s)
{
    if (!(s > 0.0) || !std::isfinite(s))
        return s;
    const int digits = 11 - int(std::floor(std::log10(s)));
    if (digits < 0 || digits > 22)
        return s;
    const double scale = std::pow(10.0, digits);  // exact up to 1e22
    return std::nearbyint(s * scale) / scale;
}

}  // namespace

QString HeightClasses::codeOf(double h, const QString &activeCode) const
{
    QString code = activeCode;
    for (int i = 0; i < codes.size(); ++i) {
        if (low + i * width < h && h < low + (i + 1) * width)
            code = codes[i];
    }
    return code;
}

long long netPointEstimate(double dx, double dy, double spacing)
{
    return (long long)roundedTerrainNet(std::abs(dx) / spacing * std::abs(dy) / spacing);
}

namespace {

// Columns or rows of cells over an extent of w at spacing s.
double terrainNetSteps(double w, double s) { return roundedTerrainNet(std::abs(w) / s) + 2.0; }

}  // namespace

double terrainNetCellCount(const NetRequest &request)
{
    const double s = request.spacing;
    return terrainNetSteps(request.xmax - request.xmin, s) * terrainNetSteps(request.ymax - request.ymin, s);
}

double leastTerrainNetSpacing(const NetRequest &request, long long mostPoints)
{
    const double w = std::abs(request.xmax - request.xmin), h = std::abs(request.ymax - request.ymin);
    const double m = double(mostPoints) / 4.0;
    // The steps are at most w t + 2.5 and h t + 2.5 at t = 1 / s: t is the
    // positive root of w h t² + 2.5 (w + h) t + 6.25 - m.
    double t = 0.0;
    if (w > 0.0 && h > 0.0)
        t = (-2.5 * (w + h) + std::sqrt(6.25 * (w + h) * (w + h) + 4.0 * w * h * (m - 6.25))) / (2.0 * w * h);
    else if (w + h > 0.0)
        t = (m - 6.25) / (2.5 * (w + h));
    if (!(t > 0.0))
        return 0.0;
    double least = 1.0 / t;
    const double unit = std::pow(10.0, std::floor(std::log10(least)) - 2.0);
    least = std::ceil(least / unit - 1e-9) * unit;
    NetRequest probe = request;
    probe.spacing = least;
    for (int i = 0; i < 10 && 4.0 * terrainNetCellCount(probe) > double(mostPoints); ++i)
        probe.spacing = least += unit;
    return least;
}

NetSums buildTerrainNet(const NetRequest &request, const HeightAt &heightAt,
                        const std::function<void(const NetCell &)> &takeCell,
                        const std::function<bool(long long cellsDone)> &rowDone)
{
    NetSums sums;
    const double s = typedNetSpacing(request.spacing);
    if (!(s > 0.0))
        return sums;
    const double x0 = roundedTerrainNet(request.xmin / s) * s - s;
    const double y0 = roundedTerrainNet(request.ymin / s) * s - s;
    const long long nx = (long long)roundedTerrainNet(std::abs(request.xmax - request.xmin) / s) + 2;
    const long long ny = (long long)roundedTerrainNet(std::abs(request.ymax - request.ymin) / s) + 2;
    const double a = s * s;
    // Neighbouring cells share corners: each corner's height is asked once
    // and kept for the cells after it in its row and in the next row. A
    // kept height serves only a corner at the very same coordinates (the
    // sums x + s of one cell and x0 + (j + 1)·s of the next may differ in
    // their last bit).
    struct NetNode {
        double x = 0.0, y = 0.0, z = 0.0;
        signed char state = 0;  // 0 not asked; 1 has a height; -1 has none
    };
    std::vector<NetNode> bottom(std::size_t(nx) + 1), top(std::size_t(nx) + 1);
    const auto heightOf = [&heightAt](NetNode &node, NetCorner &corner) {
        if (node.state != 0 && node.x == corner.x && node.y == corner.y) {
            corner.z = node.z;
            return node.state > 0;
        }
        const bool got = heightAt(corner.x, corner.y, corner.z);
        if (node.state == 0)
            node = {corner.x, corner.y, corner.z, got ? (signed char)1 : (signed char)-1};
        return got;
    };
    NetCell cell;
    for (long long r = 0; r < ny; ++r) {
        const double y = y0 + double(r) * s;
        std::swap(bottom, top);
        std::fill(top.begin(), top.end(), NetNode{});
        for (long long j = 0; j < nx; ++j) {
            const double x = x0 + double(j) * s;
            cell.corners = {NetCorner{x, y}, NetCorner{x, y + s}, NetCorner{x + s, y + s}, NetCorner{x + s, y}};
            NetNode *nodes[4] = {&bottom[std::size_t(j)], &top[std::size_t(j)], &top[std::size_t(j) + 1],
                                 &bottom[std::size_t(j) + 1]};
            bool complete = true;
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                NetCorner &corner = cell.corners[std::size_t(k)];
                if (!heightOf(*nodes[k], corner)) {
                    complete = false;
                    break;
                }
                sum += corner.z;
            }
            if (!complete)
                continue;
            cell.meanHeight = sum / 4.0;
            cell.code = request.classes.codeOf(cell.meanHeight, request.activeCode);
            addToNetSums(sums, cell.meanHeight, a, request.baseDefined, request.base);
            takeCell(cell);
        }
        if (rowDone && !rowDone((r + 1) * nx))
            break;
    }
    return sums;
}

NetSums differenceVolume(const std::vector<MatchedVertex> &vertices,
                         const std::function<void(const DifferenceCell &)> &takeCell)
{
    NetSums sums;
    DifferenceCell cell;
    bool allMatched = true;
    for (const MatchedVertex &v : vertices) {
        if (v.matched)
            cell.vertices.push_back({v.x, v.y, v.dz});
        else
            allMatched = false;
        if (!v.closesCell)
            continue;
        if (allMatched && cell.vertices.size() >= 3) {
            double sum = 0.0;
            for (const NetCorner &c : cell.vertices)
                sum += c.z;
            cell.meanDifference = sum / double(cell.vertices.size());
            addToNetSums(sums, cell.meanDifference, netCellArea(cell.vertices), true, 0.0);
            takeCell(cell);
        }
        cell.vertices.clear();
        allMatched = true;
    }
    return sums;
}
