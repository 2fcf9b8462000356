#pragma once
// Contour lines through a triangulated surface: the levels at an interval
// with sub-divisions, the crossing of each level through each triangle,
// and the chaining of the crossings into lines. Pure computation on
// triangles that nothing changes meanwhile, from any thread; a large
// surface is worked on several threads (pieces of the triangles, then the
// levels each on its own), with the result of one.

#include "core/records.h"

#include <QPointF>

#include <span>
#include <vector>

// One triangle with its corners in the order Q, S, R (R the closing vertex
// of the triangle object, S before it, Q before S).
struct ContourTriangle {
    double x[3];
    double y[3];
    double z[3];
};

// The lowest and the highest corner height of a triangle.
struct ContourHeightSpan {
    double lo, hi;
};

// The triangles to trace: copies side by side, or triangle objects of the
// point list, each given by its closing vertex (R) whose two predecessors
// are S and Q. The records are read as they are, so the list must not
// change while the lines are traced. A caller that has the height span of
// each triangle already (read as it walked the list) may give them, one a
// triangle in the same order: the tracing then need not read the
// triangles' heights twice.
class ContourTriangles {
public:
    ContourTriangles(std::span<const ContourTriangle> copies) : m_copies(copies) {}
    explicit ContourTriangles(std::span<const punkttype *const> closingVertices,
                              std::span<const ContourHeightSpan> heightSpans = {})
        : m_closing(closingVertices)
    {
        if (heightSpans.size() == closingVertices.size())
            m_spans = heightSpans;
    }

    std::size_t size() const { return m_closing.empty() ? m_copies.size() : m_closing.size(); }
    ContourTriangle operator[](std::size_t i) const
    {
        if (m_closing.empty())
            return m_copies[i];
        const punkttype *r = m_closing[i], *s = r->prev, *q = s->prev;
        return ContourTriangle{{q->xp, s->xp, r->xp}, {q->yp, s->yp, r->yp}, {q->zp, s->zp, r->zp}};
    }

    // The height spans given, one a triangle; empty when none were.
    std::span<const ContourHeightSpan> heightSpans() const { return m_spans; }

private:
    std::span<const ContourTriangle> m_copies;
    std::span<const punkttype *const> m_closing;
    std::span<const ContourHeightSpan> m_spans;
};

// The levels from nearest(zmin / interval) · interval (halves to even)
// upwards while below zmax, each interval / (subdivisions + 1) above the
// last. interval > 0 and subdivisions >= 0.
std::vector<double> contourLevels(double zmin, double zmax, double interval, int subdivisions);
// How many levels contourLevels gives, without making them (a real, so that
// a huge count can be refused before anything is made).
double contourLevelCount(double zmin, double zmax, double interval, int subdivisions);

// A main level: nearest(level · 100) is a multiple of nearest(interval · 100).
bool isMainContour(double level, double interval);

// One contour line: its vertices in order, and the ends of its last
// crossing segment (where its label goes).
struct ContourLine {
    std::vector<QPointF> vertices;
    QPointF lastFrom, lastTo;
};

// The lines of each level (one list per level, in level order).
//
// Crossings: a corner within 0.001 of the level counts as 0.001 above it;
// a triangle is crossed when the level lies strictly between its lowest and
// highest corner, by one segment between the two edges of the corner that
// lies alone on its side, interpolated linearly. Segments are taken in
// triangle order.
//
// Chains: segment ends are joined when both coordinates differ by less than
// 0.01. A line starts at the free end of the first segment not yet used
// (rings, which have none, after all open lines), and follows the joined
// ends as far as they go. A joint becomes a vertex when the segment before
// it is longer than 0.1 in x or in y; the line ends with its last end.
// These two limits hold on cells of 1 and more; on a finer mesh both are
// that many hundredths and tenths of its cell, taken as the median of the
// shortest sides of the triangles.
std::vector<std::vector<ContourLine>> traceContours(const ContourTriangles &triangles,
                                                    const std::vector<double> &levels);
inline std::vector<std::vector<ContourLine>> traceContours(std::span<const ContourTriangle> triangles,
                                                           const std::vector<double> &levels)
{
    return traceContours(ContourTriangles(triangles), levels);
}
