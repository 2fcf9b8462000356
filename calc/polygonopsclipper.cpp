/*
 * Runs boolean operations and buffers on rings in Clipper's integer arithmetic. clipRings and
 * bufferRings follow the same path: a ClipperFrame turns map positions into integers around a
 * centre, Clipper computes, and the same frame turns the solution back. Positions too far out and
 * Clipper's own exceptions both end as outOfRange with no paths. Nothing is kept between calls;
 * the caller supplies the centre, for which ringsCentre gives a fitting value.
 */
#include "calc/polygonopsclipper.h"

#include <clipper.hpp>

#include <cmath>

namespace {

// Positions farther than this from the centre (in integer units) are
// refused before Clipper sees them: Clipper's own limit is 2^62, and an
// offset must still fit after it has grown the rings.
constexpr double largestClipperUnits = 1e18;

// Holds the one centre used in both directions. The operands of a run must pass through the same
// frame, or they would be shifted against each other.
class ClipperFrame {
public:
    explicit ClipperFrame(PlanePoint centre) : m_centre(centre) {}

    bool toInt(const PlaneRing &ring, ClipperLib::Path &path) const
    {
        path.clear();
        path.reserve(ring.size());
        for (const PlanePoint &p : ring) {
            // With the centre at 600000, x = 600000.123 becomes 12300. Rounding instead of
            // truncating takes up the small error the subtraction leaves.
            const double x = std::round((p.x - m_centre.x) * clipperScale);
            const double y = std::round((p.y - m_centre.y) * clipperScale);
            // Tested before the cast, because converting a NaN or too large a double to an integer
            // is undefined. The size comparisons alone are false for a NaN and would let it
            // through. The limit lies 1e13 map units from the centre.
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > largestClipperUnits ||
                std::fabs(y) > largestClipperUnits)
                return false;
            path.emplace_back(ClipperLib::cInt(x), ClipperLib::cInt(y));
        }
        return true;
    }

    bool toInt(const std::vector<PlaneRing> &rings, ClipperLib::Paths &paths) const
    {
        paths.clear();
        for (const PlaneRing &ring : rings) {
            ClipperLib::Path path;
            // One bad ring refuses the whole set; paths then holds only the rings before it, and
            // the callers drop it.
            if (!toInt(ring, path))
                return false;
            paths.push_back(std::move(path));
        }
        return true;
    }

    std::vector<PlaneRing> toPlane(const ClipperLib::Paths &paths) const
    {
        std::vector<PlaneRing> rings;
        for (const ClipperLib::Path &path : paths) {
            if (path.empty())
                continue;
            PlaneRing ring;
            ring.reserve(path.size());
            for (const ClipperLib::IntPoint &p : path)
                ring.push_back({double(p.X) / clipperScale + m_centre.x, double(p.Y) / clipperScale + m_centre.y});
            rings.push_back(std::move(ring));
        }
        return rings;
    }

private:
    PlanePoint m_centre;
};

ClipperLib::ClipType clipTypeOf(PolygonOperation operation)
{
    switch (operation) {
    case PolygonOperation::Klip: return ClipperLib::ctDifference;
    case PolygonOperation::Faelles: return ClipperLib::ctIntersection;
    case PolygonOperation::IkkeFaelles: return ClipperLib::ctXor;
    // Leaves the switch for the union below, which also covers a value outside the enumeration.
    case PolygonOperation::Samlet: break;
    }
    return ClipperLib::ctUnion;
}

}  // namespace

PlanePoint ringsCentre(const std::vector<PlaneRing> &rings)
{
    // Each vertex weighs the same: (0, 0), (10, 0), (10, 10), (0, 10) give (5, 5), and with the
    // first repeated at the end (4, 4). Such a shift only moves the frame's origin.
    double sx = 0, sy = 0;
    std::size_t n = 0;
    for (const PlaneRing &ring : rings) {
        for (const PlanePoint &p : ring) {
            sx += p.x;
            sy += p.y;
            ++n;
        }
    }
    if (n == 0)
        return {};
    return {sx / double(n), sy / double(n)};
}

ClipperResult clipRings(const std::vector<PlaneRing> &subject, bool subjectClosed,
                        const std::vector<PlaneRing> &clip, PolygonOperation operation, PlanePoint centre)
{
    ClipperResult result;
    const ClipperFrame frame(centre);
    ClipperLib::Paths subjectPaths, clipPaths;
    if (!frame.toInt(subject, subjectPaths) || !frame.toInt(clip, clipPaths)) {
        result.outOfRange = true;
        return result;
    }
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subjectPaths, ClipperLib::ptSubject, subjectClosed);
        clipper.AddPaths(clipPaths, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        if (subjectClosed) {
            clipper.Execute(clipTypeOf(operation), solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        } else {
            // Clipper hands out open paths only through a PolyTree; executing into Paths with an
            // open subject throws.
            ClipperLib::PolyTree tree;
            clipper.Execute(clipTypeOf(operation), tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            ClipperLib::OpenPathsFromPolyTree(tree, solution);
        }
        result.paths = frame.toPlane(solution);
    } catch (const ClipperLib::clipperException &) {
        // The paths are assigned last in the try block, so they are still empty here.
        result.outOfRange = true;
    }
    return result;
}

ClipperResult bufferRings(const std::vector<PlaneRing> &rings, double distance, BufferEnds ends, bool asLines,
                          PlanePoint centre)
{
    ClipperResult result;
    const ClipperFrame frame(centre);
    ClipperLib::Paths paths;
    // A distance of 3 becomes 300000 units, with the sign kept.
    const double delta = distance * clipperScale;
    if (!frame.toInt(rings, paths) || !std::isfinite(delta) || std::fabs(delta) > largestClipperUnits) {
        result.outOfRange = true;
        return result;
    }
    // These defaults are the Kantet case; Miter replaces only the join and keeps the square ends.
    ClipperLib::JoinType join = ClipperLib::jtSquare;
    ClipperLib::EndType end = ClipperLib::etOpenSquare;
    switch (ends) {
    case BufferEnds::Kantet: break;
    case BufferEnds::Rund:
        join = ClipperLib::jtRound;
        end = ClipperLib::etOpenRound;
        break;
    case BufferEnds::Miter: join = ClipperLib::jtMiter; break;
    }
    try {
        // ClipperOffset tells outer rings from holes by their direction, while the given rings may
        // run either way or cross. The union gives them consistent directions first, so that
        // growing an area narrows its holes. The end type chosen above is for lines and is
        // replaced.
        if (!asLines) {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(paths, ClipperLib::ptSubject, true);
            ClipperLib::Paths united;
            clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            paths = std::move(united);
            end = ClipperLib::etClosedPolygon;
        }
        // The 2.0 is the mitre limit in multiples of delta. The tolerance must be in integer units
        // like the paths: 0.01 becomes 1000.
        ClipperLib::ClipperOffset offset(2.0, bufferArcTolerance * clipperScale);
        offset.AddPaths(paths, join, end);
        ClipperLib::Paths solution;
        offset.Execute(solution, delta);
        result.paths = frame.toPlane(solution);
    } catch (const ClipperLib::clipperException &) {
        result.outOfRange = true;
    }
    return result;
}
