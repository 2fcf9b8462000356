#pragma once
// The spatial index of the point list: a grid over the live points (not
// deleted, not orto) and the pieces of lines and areas between them, so
// that a click, a hover or a window asks a few grid cells instead of every
// point. It is worked out again on the first question after the point list
// changed (pointListEdits, engine/objectlists.h).
//
// Still open: pointListEdits is raised by the list routines and by each undo
// snapshot, which a command takes before it changes anything. A command that
// moves points in place after a question has been asked in the same command
// must raise it too (notePointListChanged), or later questions see the old
// positions; the commands that move points come later and must do so.
//
// Pieces are formed between consecutive live points of one object, as the
// object walks number them (a point after a 0, 8 or 9 begins the next
// object):
// - Point: every live point, lone or vertex.
// - Segment: from a vertex with geometry code 1 to the next point.
// - ClosingEdge: from an area's last vertex (code 8) back to its first,
//   unless the last edge belongs to an arc (the vertex before has code 3).
// - Curve: a whole object that ends (code 8 or 9) right after an arc or
//   spline vertex (2 or 3); its box holds the vertices and the circles
//   through each three consecutive arc vertices, and for splines a margin
//   of a quarter of the object's extent.
// Whether a point is shown (vis, scaleOK) is not part of the index: the
// callers test it on the candidates. The index hands out the document's own
// records; a caller that changes a position or the list must let the index
// know (notePointListChanged) and ask again.
//
// Answers are candidates: every item whose box meets the asked rectangle
// (never one that does not), in list order of the item's end point, the
// point first and then the pieces that end at it. GUI thread only.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

struct punkttype;

struct SpatialItem {
    enum Kind : std::uint8_t { Point, Segment, ClosingEdge, Curve };
    Kind kind = Point;
    // Point: the point itself. Segment: its first vertex. ClosingEdge and
    // Curve: the object's first vertex.
    punkttype *start = nullptr;
    // Point: the point itself. Segment: its second vertex. ClosingEdge and
    // Curve: the object's last vertex.
    punkttype *end = nullptr;
};

struct SpatialRect {
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
};

class SpatialIndex {
public:
    // Works the index out over the point list as it is now.
    void build();
    // Takes in a point linked since (not deleted, not orto): the items of
    // the objects around it are replaced. False when it cannot (the caller
    // builds again).
    bool addInserted(punkttype *point);
    // The sum over the point list that build worked out, with the points
    // taken in since (listFingerprint()).
    std::uint64_t fingerprint() const { return m_fingerprint; }
    // The items whose box meets the rectangle (edges included).
    std::vector<const SpatialItem *> within(const SpatialRect &rect) const;
    // The items whose box comes within radius of (x, y) in x and y.
    std::vector<const SpatialItem *> near(double x, double y, double radius) const;
    // The box of an item.
    SpatialRect box(const SpatialItem &item) const;
    std::size_t size() const { return m_items.size(); }

private:
    // An item worked out after build, kept beside the grid.
    struct Extra {
        SpatialItem item;  // first: an item's address is its Extra's
        SpatialRect box;
        std::uint64_t rank = 0;
        bool stale = false;
    };
    bool inGrid(const SpatialItem &item) const;
    std::uint64_t rankOf(const SpatialItem &item) const;
    void markStale(const SpatialItem &item);
    bool isStale(const SpatialItem &item) const;
    // The items (grid and beside) whose box meets rect, not stale.
    std::vector<const SpatialItem *> itemsMeeting(const SpatialRect &rect) const;

    std::vector<SpatialItem> m_items;
    // The order of the items along the list: grid item i has (i + 1) << 24,
    // and items worked out later fit in between.
    std::vector<char> m_stale;
    std::deque<Extra> m_extra;
    std::uint64_t m_fingerprint = 0;
    // The boxes of the Curve items, by item, in item order.
    std::vector<std::pair<const SpatialItem *, SpatialRect>> m_curveBoxes;
    std::vector<std::uint32_t> m_cellStart;      // cells + 1 offsets into m_cellItems
    std::vector<std::uint32_t> m_cellItems;
    std::vector<std::uint32_t> m_wide;           // items too large for the grid
    SpatialRect m_bounds;
    double m_cellSize = 1.0;
    int m_columns = 0, m_rows = 0;
};

// The index of the document, built again when the point list changed since
// it was last built.
const SpatialIndex &documentSpatialIndex();

// The sum over the point list of each point's record address, position,
// geometry code and state, which changes when any of them does.
std::uint64_t listFingerprint();

// The items of the document's index that may come within `pixels` pixels
// of map pixel (px, py) under the current transform (engine/screentransform.h),
// rotation included: the items near the pixel's world position within the
// world length of the square's diagonal.
std::vector<const SpatialItem *> documentItemsNearPixel(int px, int py, int pixels);
