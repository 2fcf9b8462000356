#pragma once
// The vertex chains of the polygon operations and buffers as rings for
// GEOS (calc/polygonopsgeos.h), and the result rings back as new
// objects of the point list.
//
// Reading: the live vertices given one by one form rings; a vertex with
// geometry code 6 or 8 ends a closed ring, 9 an open one and 0 (a lone
// point) a ring of its own, so that no ring runs on into the next object.
// Arcs and circles become points along their curves (strokeArcs).
//
// Writing: the result points are appended at the tail (the number after
// the last point's, the active rotation and group), each with the origin
// "clp_" followed by the default origin of new points, the active height
// (defaultZ) and the code made of the given object code and its geometry
// digit. GUI thread only.

#include "calc/polygonopsgeos.h"

#include <QString>

#include <vector>

struct punkttype;

class PolygonRingReader {
public:
    // The next live vertex.
    void add(const punkttype &vertex);
    // Every vertex of the object that begins at start.
    void addObject(punkttype *start);

    // The rings' arcs and circles (geometry code 3) stroked to within
    // tolerance of their circles (engine/objectstroking.h), so that the
    // operation, which knows straight edges only, takes them as curves and
    // not as corners. Call once, after the last vertex is read.
    void strokeArcs(double tolerance);

    const std::vector<PlaneRing> &rings() const { return m_rings; }
    // The rings of two vertices or more.
    bool hasLine() const;
    // The subject is closed unless the last ring ended as a line
    // (geometry code 9).
    bool subjectClosed() const { return !m_lastEndedOpen; }
    // The rings that ended closed (6 or 8): what may clip.
    std::vector<PlaneRing> closedRings() const;
    // The object code of the first vertex read.
    const QString &firstCode() const { return m_firstCode; }

private:
    std::vector<PlaneRing> m_rings;
    std::vector<std::vector<int>> m_codes;  // the geometry code of each vertex read
    std::vector<bool> m_closed;
    bool m_ringOpen = false;  // the last ring takes the next vertex
    bool m_lastEndedOpen = false;
    QString m_firstCode;
};

// How the result paths become objects.
enum class PolygonResultShape {
    // One area of all paths: each path closed by its first vertex again,
    // with the digit 6, or 8 for the last path.
    AreaClosedByFirst,
    // One area of all paths: the last vertex of each path gets the digit
    // 6, of the last path 8; no vertex is repeated.
    AreaEndingOnLast,
    // Each path a line of its own, its last vertex with the digit 9.
    Lines,
};

// Appends the paths as objects of the object code; the number of points
// made.
int appendPolygonResult(const std::vector<PlaneRing> &paths, const QString &code, PolygonResultShape shape);

// The message of positions that the operations cannot compute with.
QString polygonRangeMessage();
