#pragma once
// The square net draped on a terrain ("Dan net") and the volume between two
// such nets ("Volumenberegning"): the geometry and the sums, free of the
// point list. commands/dhm/terrainnetcommands.cpp puts them on the map.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// Coded height classes: class i (0-based) holds the mean heights strictly
// between low + i·width and low + (i + 1)·width; a mean on a boundary or
// outside every class keeps the active code.
struct HeightClasses {
    double low = 0.0, width = 0.0;
    QStringList codes;
    QString codeOf(double h, const QString &activeCode) const;
};

struct NetCorner {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct NetCell {
    std::array<NetCorner, 4> corners;  // (x, y), (x, y + s), (x + s, y + s), (x + s, y)
    double meanHeight = 0.0;
    QString code;
};

// Volume and area of a net, in total and above and below a base level.
struct NetSums {
    double volume = 0.0, area = 0.0;
    double overVolume = 0.0, overArea = 0.0;
    double underVolume = 0.0, underArea = 0.0;
};

struct NetRequest {
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;  // extents of the model
    double spacing = 1.0;                                   // above 0
    bool baseDefined = false;
    double base = 0.0;
    QString activeCode;
    HeightClasses classes;
};

// The height at (x, y) in the internal frame; false where there is none.
using HeightAt = std::function<bool(double x, double y, double &z)>;

// The cells over the extents, one spacing beyond the rounded minimum, in
// rows from the south, each row from the east (the lowest internal x);
// a cell with a corner without height is left out. Each cell goes to
// takeCell; the sums come back. A mean height equal to the base level
// counts below, with its area. After each row rowDone (when given) hears
// how many cells have been looked at; its false stops the walk there, the
// sums as far as it came.
NetSums buildTerrainNet(const NetRequest &request, const HeightAt &heightAt,
                        const std::function<void(const NetCell &)> &takeCell,
                        const std::function<bool(long long cellsDone)> &rowDone = {});

// The cells buildTerrainNet looks at over the request's extents, at most
// four points each; a double, so that no spacing overflows it.
double terrainNetCellCount(const NetRequest &request);

// The least spacing (three digits, rounded up) whose net over the
// request's extents makes no more than mostPoints points, four a cell.
double leastTerrainNetSpacing(const NetRequest &request, long long mostPoints);

// The estimate of the number of points the net makes, [|dx|/s · |dy|/s].
long long netPointEstimate(double dx, double dy, double spacing);

// A vertex of net 1 and its partner of net 2 (when found): the position of
// the partner and the height difference net 1 − net 2.
struct MatchedVertex {
    bool matched = false;
    double x = 0.0, y = 0.0, dz = 0.0;
    bool closesCell = false;  // the net 1 vertex ends its cell (geometry code 8)
};

// A cell of the difference net: its vertices (x, y, dz).
struct DifferenceCell {
    std::vector<NetCorner> vertices;
    double meanDifference = 0.0;  // above 0: fill
};

// Walks the vertices of net 1 in list order and sums the cells whose every
// vertex has a partner: area by the cell's polygon, volume by its mean
// difference. Cells of any number of vertices (3 or more) are taken; a
// cell with an unpaired vertex is left out whole. over: fill, under: cut.
NetSums differenceVolume(const std::vector<MatchedVertex> &vertices,
                         const std::function<void(const DifferenceCell &)> &takeCell);
