#include "calc/nearvertices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// About this many cells a vertex: few positions far from the vertices fall
// in a marked cell, and the bits of the cells stay few (eight bytes a
// vertex).
constexpr double cellsPerVertex = 64.0;

// The reach of the marks, as a multiple of the distance: a position beyond
// it in x or in y alone is farther than the distance however the doubles
// round (1.5 squared is well above 1).
constexpr double reachFactor = 1.5;

// The cell (0 to count - 1) of an offset: monotone in the offset, so that a
// position between two offsets lies in a cell between theirs. (Below the
// last cell the product is cut to a whole number, which for one of at
// least 1 is its floor; one below 1, or no number, gives the first.)
std::size_t cellAt(double offset, double scale, std::size_t count)
{
    const double at = offset * scale;
    return !(at >= 1) ? 0 : at >= double(count - 1) ? count - 1 : std::size_t(at);
}

}  // namespace

NearVertices::NearVertices(std::vector<PlanePoint> vertices, double squared) : m_squared(squared)
{
    // A vertex at a position that is no finite number is near no position.
    std::erase_if(vertices, [](const PlanePoint &v) { return !std::isfinite(v.x) || !std::isfinite(v.y); });
    if (vertices.empty() || !(squared > 0))
        return;
    const double reach = reachFactor * std::sqrt(squared);
    m_xMin = m_xMax = vertices.front().x;
    m_yMin = m_yMax = vertices.front().y;
    for (const PlanePoint &v : vertices) {
        m_xMin = std::min(m_xMin, v.x);
        m_xMax = std::max(m_xMax, v.x);
        m_yMin = std::min(m_yMin, v.y);
        m_yMax = std::max(m_yMax, v.y);
    }
    m_xMin -= reach;
    m_yMin -= reach;
    m_xMax += reach;
    m_yMax += reach;
    const double width = m_xMax - m_xMin, height = m_yMax - m_yMin;
    const double cells = cellsPerVertex * double(vertices.size());
    const double side = std::max(std::sqrt(width * height / cells), std::max(width, height) / cells);
    m_cellScale = std::isfinite(1.0 / side) ? 1.0 / side : 0.0;
    m_columns = m_cellScale > 0 ? std::size_t(std::min(width * m_cellScale, cells)) + 1 : 1;
    m_rows = m_cellScale > 0 ? std::size_t(std::min(height * m_cellScale, cells)) + 1 : 1;
    m_marks.assign((m_columns * m_rows + 63) / 64, 0);
    for (const PlanePoint &v : vertices) {
        const std::size_t c0 = columnOf(v.x - reach), c1 = columnOf(v.x + reach);
        const std::size_t r0 = rowOf(v.y - reach), r1 = rowOf(v.y + reach);
        for (std::size_t row = r0; row <= r1; ++row)
            for (std::size_t col = c0; col <= c1; ++col) {
                const std::size_t cell = row * m_columns + col;
                m_marks[cell / 64] |= std::uint64_t(1) << (cell % 64);
            }
    }

    std::sort(vertices.begin(), vertices.end(), [](const PlanePoint &a, const PlanePoint &b) { return a.y < b.y; });
    m_vertices = std::move(vertices);
    m_low = m_vertices.front().y;
    const double span = m_vertices.back().y - m_low;
    m_bands = m_vertices.size();
    m_scale = span > 0 && std::isfinite(double(m_bands) / span) ? double(m_bands) / span : 0.0;
    m_bandStarts.assign(m_bands + 1, m_vertices.size());
    for (std::size_t i = m_vertices.size(); i-- > 0;)
        m_bandStarts[bandOf(m_vertices[i].y)] = i;
    for (std::size_t b = m_bands; b-- > 0;)
        m_bandStarts[b] = std::min(m_bandStarts[b], m_bandStarts[b + 1]);
}

bool NearVertices::near(double x, double y) const { return marked(x, y) && nearByHeight(x, y); }

std::size_t NearVertices::columnOf(double x) const { return cellAt(x - m_xMin, m_cellScale, m_columns); }

std::size_t NearVertices::rowOf(double y) const { return cellAt(y - m_yMin, m_cellScale, m_rows); }

bool NearVertices::marked(double x, double y) const
{
    // (Nor is a position that is no finite number near a vertex.)
    if (!(x >= m_xMin && x <= m_xMax && y >= m_yMin && y <= m_yMax))
        return false;
    const std::size_t cell = rowOf(y) * m_columns + columnOf(x);
    return (m_marks[cell / 64] >> (cell % 64)) & 1;
}

// The squared distance is no less than the square of the difference in
// height alone, which falls and then grows again along the vertices sorted
// by height: only the run of them where that square is below the limit is
// tried. The run is found from a table of where each of as many height
// bands as vertices begins among them, stepping from there to its first
// vertex.
bool NearVertices::nearByHeight(double x, double y) const
{
    const auto below = [&](std::size_t i) {
        const double dy = y - m_vertices[i].y;
        return dy > 0 && dy * dy >= m_squared;
    };
    std::size_t first = m_bandStarts[bandOf(y)];
    while (first > 0 && !below(first - 1))
        --first;
    while (first < m_vertices.size() && below(first))
        ++first;
    for (std::size_t i = first; i < m_vertices.size(); ++i) {
        const PlanePoint &v = m_vertices[i];
        const double dy = y - v.y;
        if (dy < 0 && dy * dy >= m_squared)
            break;
        if ((x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) < m_squared)
            return true;
    }
    return false;
}

std::size_t NearVertices::bandOf(double y) const { return cellAt(y - m_low, m_scale, m_bands); }
