#pragma once
// Whether a position lies near one of many vertices: within a squared
// distance of the vertex below a given one, (x - v.x)^2 + (y - v.y)^2 <
// squared, reckoned in doubles. Asked for many positions, most of them far
// from every vertex.
//
// First a fine grid of cells over the vertices, one bit a cell: a cell is
// marked when it comes within a reach of a vertex wider than the distance,
// and a position in a cell that is not marked is near none. Only the
// positions in a marked cell are tried against the vertices: sorted by
// height, the run of them whose difference in height alone is not too large
// (the squared distance is no less than its square).

#include "engine/ringinterior.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NearVertices {
public:
    NearVertices() = default;
    NearVertices(std::vector<PlanePoint> vertices, double squared);

    bool near(double x, double y) const;

private:
    // The cells, marked or not.
    bool marked(double x, double y) const;
    std::size_t columnOf(double x) const;
    std::size_t rowOf(double y) const;
    // The run of vertices by height.
    bool nearByHeight(double x, double y) const;
    std::size_t bandOf(double y) const;

    double m_squared = 0;
    // The cells over the vertices' box widened by the reach; a position
    // outside it is near none.
    double m_xMin = 0, m_yMin = 0, m_xMax = -1, m_yMax = -1;
    double m_cellScale = 0;  // cells per metre
    std::size_t m_columns = 0, m_rows = 0;
    std::vector<std::uint64_t> m_marks;  // a bit a cell, row by row

    std::vector<PlanePoint> m_vertices;  // by height
    double m_low = 0, m_scale = 0;
    std::size_t m_bands = 0;
    std::vector<std::size_t> m_bandStarts;  // the first vertex of each band or a later one
};
