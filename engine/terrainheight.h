#pragma once
// The height of the terrain at a position: from the loaded elevation grid
// or, without one, from the selected triangles of the point list; and an
// inverse-distance estimate from nearby points. Drawing and construction
// commands take new heights from here while "Snap &DTM" (snapDTM) is on.
//
// A triangle is a closed object whose last vertex R has geometry code 8,
// with S its predecessor and Q the predecessor's predecessor: the corners
// of a triangle made by addTriangle (engine/objectcreation.h, three corners
// and a closing copy of the first) or by a mesh (three corners, the last
// coded 8). It counts when R is selected.
//
// Both look-ups ask the document's spatial index (engine/spatialindex.h),
// so a question costs a few grid cells, not a walk of the list. GUI thread
// only.

#include <QString>

#include <memory>

// The elevation grid as the height look-up asks it (the grid class TGrd of
// the terrain commands derives from it).
class ElevationGrid {
public:
    virtual ~ElevationGrid() = default;
    // The height interpolated at (y, x) in the grid's own system (x along
    // the columns, y along the rows); undefReal outside the grid or where a
    // cell used holds no data.
    virtual double getTerrainZ(double y, double x) const = 0;
    // The file the grid was read from.
    QString fname;
};

// The grid loaded by the terrain commands; used while dtmLoaded is set.
extern std::unique_ptr<ElevationGrid> dtmGrid;
extern bool dtmLoaded;

// "Snap &DTM" ("Snap Z fra valgte 3-kanter ved tegning"): new points, grid
// points and stroked points take their height from the terrain.
extern bool snapDTM;

// The results of the look-ups.
inline constexpr int terrainHeightFound = 0;
inline constexpr int terrainHeightMissing = 1;

// A position this close to a triangle's edge (in metres) lies on it: far
// below a survey's millimetres, far above the rounding of coordinates (a
// nanometre at a northing of 6 400 000).
inline constexpr double terrainOnEdge = 1e-6;

// The height at the position (yp, xp of a point): with a grid loaded, the
// grid's value at (y, -x) and nothing else (the grid is addressed with the
// sign of x reversed); otherwise the plane of the first selected triangle
// that holds the position (edges and corners included, within
// terrainOnEdge) and whose three heights are defined. err
// terrainHeightFound and the height in z, or terrainHeightMissing and z 0.
// Shows no message.
void getTerrainHeight(double y, double x, double &z, int &err);

// Whether a selected triangle with three defined heights lies (in part)
// within the rectangle of the internal frame from (x1, y1) to (x2, y2),
// x1 <= x2, y1 <= y2: whether getTerrainHeight can find any height there
// without a grid.
bool selectedTriangleWithin(double x1, double y1, double x2, double y2);

// The inverse-distance estimate at (y, x) from the live points (not
// deleted, not orto) with a defined height inside the square of half side
// radius around it (edges included), taken in list order:
// - exact: the first such point gives its height;
// - otherwise points whose object code equals skipCode (blanks trimmed;
//   "-" for none) are passed over, and the first ten others are weighed by
//   1 / d² (1000 when d² < 0.01).
// err and z as for getTerrainHeight.
void idwHeight(double y, double x, double radius, const QString &skipCode, bool exact, double &z, int &err);

// No grid, snapDTM off. For tests.
void resetTerrainHeight();
