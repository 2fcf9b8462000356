#include "calc/polygonopsgeos.h"

#include "calc/bufferhalves.h"
#include "calc/keptthread.h"
#include "calc/ringoverlay.h"
#include "calc/simplerings.h"

#include <geos_c.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>

namespace {

// The result rings are filled straight from GEOS's buffers.
static_assert(sizeof(PlanePoint) == 2 * sizeof(double));

// When an overlay fails in floating point (a robustness failure GEOS
// reports instead of a wrong result), it runs again snap-rounded to this
// grid (map units, relative to the centre): a hundredth of a millimetre.
constexpr double geosOpsFallbackGrid = 1e-5;

// From this many vertices on, the validity of the operands is checked on a
// second thread while the operation runs (a thread costs some 50 us).
constexpr std::size_t geosOpsCheckAsideVertices = 20000;

std::size_t geosOpsVertices(const std::vector<PlaneRing> &rings)
{
    std::size_t n = 0;
    for (const PlaneRing &ring : rings)
        n += ring.size();
    return n;
}

// The work between GEOS's calls looks whether to stop once every so many
// rings or polygons.
constexpr std::size_t geosOpsStopLookMask = 1023;

// A stretch of the share of the work for its progress window: thousandths
// from `from` to `to` of the whole; nothing without a share.
struct ShareSpan {
    PolygonWorkShare *out = nullptr;
    long long from = 0, to = 0;

    // `done` of `of` steps of the stretch are done.
    void at(std::size_t done, std::size_t of) const
    {
        if (!out || of == 0)
            return;
        const long long now = from + (to - from) * (long long)std::min(done, of) / (long long)of;
        long long seen = out->load(std::memory_order_relaxed);
        while (seen < now && !out->compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    // The stretch of the fraction [first, last) / of of this one.
    ShareSpan part(std::size_t first, std::size_t last, std::size_t of) const
    {
        const long long width = to - from;
        return {out, from + width * (long long)first / (long long)of, from + width * (long long)last / (long long)of};
    }
};

// Work that goes through its positions once, then once again in each of the
// rounds that take its pieces together pairwise: the share counts the
// positions gone through.
class PairRoundsTally {
public:
    PairRoundsTally(ShareSpan share, std::size_t positions, std::size_t pieces) : m_share(share)
    {
        std::size_t rounds = 0;
        for (std::size_t left = pieces; left > 1; left = (left + 1) / 2)
            ++rounds;
        m_total = positions * (rounds + 1);
    }
    void add(std::size_t positions)
    {
        m_done += positions;
        m_share.at(m_done, m_total);
    }

private:
    ShareSpan m_share;
    std::size_t m_total = 0, m_done = 0;
};

// GeosStop objects whose stop was asked and that live yet.
std::atomic<int> geosStopsAsked{0};
GEOSInterruptCallback *geosEarlierInterruptCheck = nullptr;

// GEOS calls this, on the thread that computes, each time before it looks
// whether it is to stop: while a stop is asked, it is.
void geosStopCheck()
{
    if (geosStopsAsked.load(std::memory_order_relaxed) > 0)
        GEOS_interruptRequest();
    if (geosEarlierInterruptCheck)
        geosEarlierInterruptCheck();
}

void installGeosStopCheck()
{
    static std::once_flag once;
    std::call_once(once, [] { geosEarlierInterruptCheck = GEOS_interruptRegisterCallback(&geosStopCheck); });
}

// The GEOS context of the calling thread.
class GeosOpsContext {
public:
    GeosOpsContext() : m_handle(GEOS_init_r()) { installGeosStopCheck(); }
    ~GeosOpsContext() { GEOS_finish_r(m_handle); }
    GeosOpsContext(const GeosOpsContext &) = delete;
    GeosOpsContext &operator=(const GeosOpsContext &) = delete;
    GEOSContextHandle_t handle() const { return m_handle; }

private:
    GEOSContextHandle_t m_handle;
};

GEOSContextHandle_t geosOpsHandle()
{
    thread_local GeosOpsContext context;
    return context.handle();
}

struct GeosOpsDeleter {
    GEOSContextHandle_t handle = nullptr;
    void operator()(GEOSGeometry *geometry) const
    {
        if (geometry)
            GEOSGeom_destroy_r(handle, geometry);
    }
};
using GeosOpsGeom = std::unique_ptr<GEOSGeometry, GeosOpsDeleter>;

// Builds GEOS geometries from rings relative to the centre and reads the
// results back. bad() after a position that is not a finite number.
class GeosOpsFrame {
public:
    GeosOpsFrame(GEOSContextHandle_t handle, PlanePoint centre) : m_handle(handle), m_centre(centre) {}

    GeosOpsGeom own(GEOSGeometry *geometry) const { return GeosOpsGeom(geometry, GeosOpsDeleter{m_handle}); }
    bool bad() const { return m_bad; }

    // The first n positions (closed again by the first when close).
    GEOSCoordSequence *sequence(const PlaneRing &ring, std::size_t n, bool close)
    {
        const std::size_t size = n + (close ? 1 : 0);
        if (m_capacity < 2 * size) {
            // Every entry is written below: no need to clear it first.
            m_buffer = std::make_unique_for_overwrite<double[]>(2 * size);
            m_capacity = 2 * size;
        }
        double *out = m_buffer.get();
        const double cx = m_centre.x, cy = m_centre.y;
        // A difference that is no finite number has every exponent bit set;
        // gathered without a branch, so that the loop runs in vector steps.
        constexpr std::uint64_t exponent = 0x7ff0000000000000ULL;
        std::uint64_t nonFinite = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = ring[i].x - cx, y = ring[i].y - cy;
            nonFinite |= std::uint64_t((std::bit_cast<std::uint64_t>(x) & exponent) == exponent) |
                         std::uint64_t((std::bit_cast<std::uint64_t>(y) & exponent) == exponent);
            out[2 * i] = x;
            out[2 * i + 1] = y;
        }
        if (close && n > 0) {
            out[2 * n] = out[0];
            out[2 * n + 1] = out[1];
        }
        if (nonFinite) {
            m_bad = true;
            return nullptr;
        }
        return GEOSCoordSeq_copyFromBuffer_r(m_handle, out, unsigned(size), 0, 0);
    }

    GEOSGeometry *linearRing(const PlaneRing &ring, std::size_t n)
    {
        GEOSCoordSequence *seq = sequence(ring, n, true);
        return seq ? GEOSGeom_createLinearRing_r(m_handle, seq) : nullptr;
    }

    // The rings filled even-odd as one valid area (an empty polygon for
    // none); null when a position is bad or GEOS fails.
    GeosOpsGeom evenOddArea(const std::vector<PlaneRing> &rings, ShareSpan share = {})
    {
        GeosOpsGeom nested = nestedArea(rings);
        if (m_bad || polygonWorkStopped())
            return {};
        if (nested && (provenSimple(rings) || GEOSisValid_r(m_handle, nested.get()) == 1))
            return nested;
        nested.reset();
        return exclusiveArea(rings, usableRings(rings), share);
    }

    // evenOddArea() of rings for which nestsValidly() is false: the rings
    // made valid one by one and taken together by their exclusive or.
    GeosOpsGeom crossingArea(const std::vector<PlaneRing> &rings, ShareSpan share = {})
    {
        const std::vector<std::size_t> usable = usableRings(rings);
        if (usable.empty())
            return own(GEOSGeom_createEmptyPolygon_r(m_handle));
        return exclusiveArea(rings, usable, share);
    }

    // The rings nested as areas and holes (ringAreas), unchecked: their
    // even-odd fill when nestsValidly() holds for them. Whether they
    // crossed after all, the validity of the result tells.
    GeosOpsGeom nestedArea(const std::vector<PlaneRing> &rings)
    {
        const std::vector<RingArea> areas = ringAreas(rings);
        if (polygonWorkStopped())
            return {};
        if (areas.empty())
            return own(GEOSGeom_createEmptyPolygon_r(m_handle));
        std::vector<GEOSGeometry *> polygons;
        auto dropAll = [&] {
            for (GEOSGeometry *g : polygons)
                GEOSGeom_destroy_r(m_handle, g);
        };
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if ((i & geosOpsStopLookMask) == 0 && polygonWorkStopped()) {
                dropAll();
                return {};
            }
            const RingArea &area = areas[i];
            GEOSGeometry *shell = linearRing(rings[area.outer], closedRingLength(rings[area.outer]));
            std::vector<GEOSGeometry *> inner;
            bool ok = shell != nullptr;
            for (const std::size_t h : area.holes) {
                if (!ok)
                    break;
                GEOSGeometry *hole = linearRing(rings[h], closedRingLength(rings[h]));
                ok = hole != nullptr;
                if (ok)
                    inner.push_back(hole);
            }
            GEOSGeometry *polygon =
                ok ? GEOSGeom_createPolygon_r(m_handle, shell, inner.data(), unsigned(inner.size())) : nullptr;
            if (!polygon) {
                if (shell)
                    GEOSGeom_destroy_r(m_handle, shell);
                for (GEOSGeometry *g : inner)
                    GEOSGeom_destroy_r(m_handle, g);
                dropAll();
                return {};
            }
            polygons.push_back(polygon);
        }
        if (polygons.size() == 1)
            return own(polygons.front());
        GEOSGeometry *multi =
            GEOSGeom_createCollection_r(m_handle, GEOS_MULTIPOLYGON, polygons.data(), unsigned(polygons.size()));
        if (!multi)
            dropAll();
        return own(multi);
    }

    // Whether nestedArea() of the rings is a valid area (then their
    // even-odd fill); false for bad positions too.
    bool nestsValidly(const std::vector<PlaneRing> &rings)
    {
        if (provenSimple(rings))
            return true;
        GeosOpsGeom nested = nestedArea(rings);
        return !m_bad && nested && GEOSisValid_r(m_handle, nested.get()) == 1;
    }

    // Whether the nested area of the rings is proven valid without GEOS's
    // check (none usable: GEOS's check is quick then).
    bool provenSimple(const std::vector<PlaneRing> &rings) const
    {
        const std::vector<std::size_t> usable = usableRings(rings);
        if (usable.empty())
            return false;
        std::vector<RingSpan> spans;
        for (const std::size_t index : usable)
            spans.push_back({&rings[index], closedRingLength(rings[index]), 0});
        SimpleRings simple(spans, m_centre);
        if (!simple.apartOrCrossing(nullptr))
            return false;
        const RingNesting nesting = nestRings(rings, usable);
        std::vector<int> depths;
        return !polygonWorkStopped() && simple.depths(depths, &nesting);
    }

    // A result's polygons as rings: each outer ring counter-clockwise,
    // followed by its holes clockwise. Part of them once
    // polygonWorkStopped() (which the caller looks at afterwards).
    void appendPolygons(const GEOSGeometry *geometry, std::vector<PlaneRing> &out) const
    {
        const int type = GEOSGeomTypeId_r(m_handle, geometry);
        if (type == GEOS_POLYGON) {
            if (GEOSisEmpty_r(m_handle, geometry) == 1)
                return;
            appendRing(GEOSGetExteriorRing_r(m_handle, geometry), true, out);
            const int holes = GEOSGetNumInteriorRings_r(m_handle, geometry);
            for (int i = 0; i < holes; ++i)
                appendRing(GEOSGetInteriorRingN_r(m_handle, geometry, i), false, out);
        } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
            const int parts = GEOSGetNumGeometries_r(m_handle, geometry);
            for (int i = 0; i < parts; ++i) {
                if ((std::size_t(i) & geosOpsStopLookMask) == 0 && polygonWorkStopped())
                    return;
                appendPolygons(GEOSGetGeometryN_r(m_handle, geometry, i), out);
            }
        }
    }

    // A result's lines, each as it runs.
    void appendLines(const GEOSGeometry *geometry, std::vector<PlaneRing> &out) const
    {
        const int type = GEOSGeomTypeId_r(m_handle, geometry);
        if (type == GEOS_LINESTRING) {
            PlaneRing line = positions(GEOSGeom_getCoordSeq_r(m_handle, geometry));
            if (line.size() >= 2)
                out.push_back(std::move(line));
        } else if (type == GEOS_MULTILINESTRING || type == GEOS_GEOMETRYCOLLECTION) {
            const int parts = GEOSGetNumGeometries_r(m_handle, geometry);
            for (int i = 0; i < parts; ++i)
                appendLines(GEOSGetGeometryN_r(m_handle, geometry, i), out);
        }
    }

private:
    static std::vector<std::size_t> usableRings(const std::vector<PlaneRing> &rings)
    {
        std::vector<std::size_t> usable;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            if (closedRingLength(rings[i]) > 0)
                usable.push_back(i);
        }
        return usable;
    }

    // The polygonal part of a geometry (MakeValid may keep collapsed
    // pieces as lines beside its polygons).
    GeosOpsGeom polygonalPart(GeosOpsGeom geometry) const
    {
        const int type = GEOSGeomTypeId_r(m_handle, geometry.get());
        if (type == GEOS_POLYGON || type == GEOS_MULTIPOLYGON)
            return geometry;
        std::vector<GEOSGeometry *> polygons;
        collectPolygonClones(geometry.get(), polygons);
        return own(GEOSGeom_createCollection_r(m_handle, GEOS_MULTIPOLYGON, polygons.data(), unsigned(polygons.size())));
    }

    void collectPolygonClones(const GEOSGeometry *geometry, std::vector<GEOSGeometry *> &out) const
    {
        const int type = GEOSGeomTypeId_r(m_handle, geometry);
        if (type == GEOS_POLYGON) {
            if (GEOSisEmpty_r(m_handle, geometry) != 1)
                out.push_back(GEOSGeom_clone_r(m_handle, geometry));
        } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
            for (int i = 0, n = GEOSGetNumGeometries_r(m_handle, geometry); i < n; ++i)
                collectPolygonClones(GEOSGetGeometryN_r(m_handle, geometry, i), out);
        }
    }

    // Rings that cross or touch themselves: each made valid alone, all
    // taken together by their exclusive or, pairwise in rounds (neighbours
    // in the list first, which lie near each other as a survey runs), so
    // that each round goes through the positions once: taken one by one
    // into a growing area, the area would be gone through once for every
    // ring. Null once polygonWorkStopped().
    GeosOpsGeom exclusiveArea(const std::vector<PlaneRing> &rings, const std::vector<std::size_t> &usable,
                              ShareSpan share = {})
    {
        // Each ring made valid and each exclusive or is a step.
        std::size_t positions = 0;
        for (std::size_t index : usable)
            positions += rings[index].size();
        PairRoundsTally tally(share, positions, usable.size());
        std::vector<GeosOpsGeom> parts;
        parts.reserve(usable.size());
        for (std::size_t index : usable) {
            if (polygonWorkStopped())
                return {};
            tally.add(rings[index].size());
            GEOSGeometry *shell = linearRing(rings[index], closedRingLength(rings[index]));
            if (!shell)
                return {};
            GeosOpsGeom polygon = own(GEOSGeom_createPolygon_r(m_handle, shell, nullptr, 0));
            if (!polygon)
                return {};
            GeosOpsGeom valid = own(GEOSMakeValid_r(m_handle, polygon.get()));
            if (!valid)
                return {};
            valid = polygonalPart(std::move(valid));
            if (!valid)
                return {};
            parts.push_back(std::move(valid));
        }
        while (parts.size() > 1) {
            std::vector<GeosOpsGeom> next;
            next.reserve((parts.size() + 1) / 2);
            for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
                if (polygonWorkStopped())
                    return {};
                GeosOpsGeom both = own(GEOSSymDifference_r(m_handle, parts[i].get(), parts[i + 1].get()));
                if (!both && !polygonWorkStopped())
                    both = own(GEOSSymDifferencePrec_r(m_handle, parts[i].get(), parts[i + 1].get(),
                                                       geosOpsFallbackGrid));
                if (!both)
                    return {};
                parts[i].reset();
                parts[i + 1].reset();
                both = polygonalPart(std::move(both));
                if (!both)
                    return {};
                next.push_back(std::move(both));
                tally.add(std::size_t(std::max(0, GEOSGetNumCoordinates_r(m_handle, next.back().get()))));
            }
            if (parts.size() % 2 == 1)
                next.push_back(std::move(parts.back()));
            parts = std::move(next);
        }
        if (parts.empty())
            return {};
        return std::move(parts.front());
    }

    // The positions of a sequence as GEOS holds them (relative to the
    // centre); empty when GEOS cannot give them.
    PlaneRing relativePositions(const GEOSCoordSequence *seq) const
    {
        unsigned int size = 0;
        PlaneRing ring;
        if (!seq || !GEOSCoordSeq_getSize_r(m_handle, seq, &size) || size == 0)
            return ring;
        ring.resize(size);
        if (!GEOSCoordSeq_copyToBuffer_r(m_handle, seq, reinterpret_cast<double *>(ring.data()), 0, 0))
            return {};
        return ring;
    }

    void moveBack(PlaneRing &ring) const
    {
        for (PlanePoint &p : ring) {
            p.x += m_centre.x;
            p.y += m_centre.y;
        }
    }

    PlaneRing positions(const GEOSCoordSequence *seq) const
    {
        PlaneRing ring = relativePositions(seq);
        moveBack(ring);
        return ring;
    }

    // The ring's turn is taken while its positions are still relative to
    // the centre (small numbers, so a thin sliver keeps its sign), and the
    // ring is turned as it is moved back, in one pass.
    void appendRing(const GEOSGeometry *ringGeometry, bool outer, std::vector<PlaneRing> &out) const
    {
        if (!ringGeometry)
            return;
        PlaneRing ring = relativePositions(GEOSGeom_getCoordSeq_r(m_handle, ringGeometry));
        if (ring.size() >= 2 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
            ring.pop_back();
        if (ring.size() < 3)
            return;
        if ((ringSignedArea(ring) > 0) == outer) {
            moveBack(ring);
        } else {
            const double cx = m_centre.x, cy = m_centre.y;
            std::size_t i = 0, j = ring.size() - 1;
            for (; i < j; ++i, --j) {
                const PlanePoint a = ring[i], b = ring[j];
                ring[i] = {b.x + cx, b.y + cy};
                ring[j] = {a.x + cx, a.y + cy};
            }
            if (i == j) {
                ring[i].x += cx;
                ring[i].y += cy;
            }
        }
        out.push_back(std::move(ring));
    }

    GEOSContextHandle_t m_handle;
    PlanePoint m_centre;
    std::unique_ptr<double[]> m_buffer;
    std::size_t m_capacity = 0;
    bool m_bad = false;
};

GEOSGeometry *geosOpsOverlay(GEOSContextHandle_t handle, const GEOSGeometry *a, const GEOSGeometry *b,
                             PolygonOperation operation, double grid)
{
    switch (operation) {
    case PolygonOperation::Klip:
        return grid > 0 ? GEOSDifferencePrec_r(handle, a, b, grid) : GEOSDifference_r(handle, a, b);
    case PolygonOperation::Faelles:
        return grid > 0 ? GEOSIntersectionPrec_r(handle, a, b, grid) : GEOSIntersection_r(handle, a, b);
    case PolygonOperation::IkkeFaelles:
        return grid > 0 ? GEOSSymDifferencePrec_r(handle, a, b, grid) : GEOSSymDifference_r(handle, a, b);
    case PolygonOperation::Samlet: break;
    }
    return grid > 0 ? GEOSUnionPrec_r(handle, a, b, grid) : GEOSUnion_r(handle, a, b);
}

// The thread kept for the checks beside the operations (a thread started
// for every operation would cost a percent of a 100k-vertex overlay).
KeptThread *geosOpsChecker()
{
    static KeptThread *const checker = new KeptThread;
    return checker;
}

// Whether the closed operands nest validly (so that their nested areas are
// their even-odd fills), checked on another thread with geometries of its
// own while the caller goes on with the operation on its nested areas:
// the check would otherwise come first. wait() gives the answer; without a
// thread the check runs there.
class GeosOpsCheck {
public:
    GeosOpsCheck(std::vector<const std::vector<PlaneRing> *> operands, PlanePoint centre)
        : m_operands(std::move(operands)), m_centre(centre),
          m_answer(startBeside(*geosOpsChecker(), [this] { return check(); }))
    {
    }
    ~GeosOpsCheck()
    {
        if (m_answer.valid())
            m_answer.wait();
    }
    GeosOpsCheck(const GeosOpsCheck &) = delete;
    GeosOpsCheck &operator=(const GeosOpsCheck &) = delete;

    bool wait() { return m_answer.valid() ? m_answer.get() : check(); }

private:
    bool check() const
    {
        GeosOpsFrame frame(geosOpsHandle(), m_centre);
        return std::all_of(m_operands.begin(), m_operands.end(),
                           [&](const std::vector<PlaneRing> *rings) { return frame.nestsValidly(*rings); });
    }

    std::vector<const std::vector<PlaneRing> *> m_operands;
    PlanePoint m_centre;
    std::future<bool> m_answer;
};

// The subject's lines as one geometry (lines of one distinct position are
// left out: they have no piece); null when a position is bad.
GeosOpsGeom geosOpsLines(GeosOpsFrame &frame, GEOSContextHandle_t handle, const std::vector<PlaneRing> &rings)
{
    std::vector<GEOSGeometry *> lines;
    for (const PlaneRing &ring : rings) {
        const bool anyApart = std::any_of(ring.begin(), ring.end(), [&](const PlanePoint &p) {
            return p.x != ring.front().x || p.y != ring.front().y;
        });
        if (!anyApart)
            continue;
        GEOSCoordSequence *seq = frame.sequence(ring, ring.size(), false);
        GEOSGeometry *line = seq ? GEOSGeom_createLineString_r(handle, seq) : nullptr;
        if (!line)
            break;
        lines.push_back(line);
    }
    if (frame.bad()) {
        for (GEOSGeometry *g : lines)
            GEOSGeom_destroy_r(handle, g);
        return frame.own(nullptr);
    }
    return frame.own(GEOSGeom_createCollection_r(handle, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size())));
}

// Spreads the low 16 bits of v over the even bits of the result.
std::uint64_t geosOpsSpreadBits(std::uint32_t v)
{
    std::uint64_t x = v & 0xffffu;
    x = (x | (x << 8)) & 0x00ff00ffu;
    x = (x | (x << 4)) & 0x0f0f0f0fu;
    x = (x | (x << 2)) & 0x33333333u;
    x = (x | (x << 1)) & 0x55555555u;
    return x;
}

// The parts of a geometry in groups of parts that lie near each other: the
// parts in the order of their boxes' centres along a Z curve over the
// whole box, cut into runs of about bufferGroupVertices vertices.
std::vector<std::vector<int>> geosOpsPartGroups(GEOSContextHandle_t handle, const GEOSGeometry *geometry)
{
    const int n = GEOSGetNumGeometries_r(handle, geometry);
    std::vector<PlanePoint> centres(std::size_t(std::max(n, 0)));
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < n; ++i) {
        const GEOSGeometry *part = GEOSGetGeometryN_r(handle, geometry, i);
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (GEOSisEmpty_r(handle, part) == 0 && GEOSGeom_getXMin_r(handle, part, &x0) &&
            GEOSGeom_getXMax_r(handle, part, &x1) && GEOSGeom_getYMin_r(handle, part, &y0) &&
            GEOSGeom_getYMax_r(handle, part, &y1)) {
            centres[std::size_t(i)] = {0.5 * (x0 + x1), 0.5 * (y0 + y1)};
        }
        minX = std::min(minX, centres[std::size_t(i)].x);
        maxX = std::max(maxX, centres[std::size_t(i)].x);
        minY = std::min(minY, centres[std::size_t(i)].y);
        maxY = std::max(maxY, centres[std::size_t(i)].y);
    }
    const double side = std::max(maxX - minX, maxY - minY);
    const double scale = side > 0 ? 65535.0 / side : 0.0;
    std::vector<std::pair<std::uint64_t, int>> order(centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const auto cell = [&](double v, double low) { return std::uint32_t(std::clamp((v - low) * scale, 0.0, 65535.0)); };
        order[i] = {geosOpsSpreadBits(cell(centres[i].x, minX)) | (geosOpsSpreadBits(cell(centres[i].y, minY)) << 1),
                    int(i)};
    }
    std::sort(order.begin(), order.end());
    std::vector<std::vector<int>> groups;
    int vertices = bufferGroupVertices;
    for (const auto &[key, index] : order) {
        if (vertices >= bufferGroupVertices) {
            groups.emplace_back();
            vertices = 0;
        }
        groups.back().push_back(index);
        vertices += std::max(1, GEOSGetNumCoordinates_r(handle, GEOSGetGeometryN_r(handle, geometry, index)));
    }
    return groups;
}

// The buffer of a geometry of many parts (geosBufferRings): each group of
// parts near each other (geosOpsPartGroups) buffered alone, then the
// groups' buffers taken together by their union in rounds, neighbours
// first, so that each round goes through the positions once. Each buffer
// and each union is a step of the share. Null once polygonWorkStopped(),
// or where GEOS fails.
GeosOpsGeom geosOpsBufferInGroups(const GeosOpsFrame &frame, GEOSContextHandle_t handle, const GEOSGeometry *source,
                                  const GEOSBufferParams *params, double distance, ShareSpan share)
{
    const std::vector<std::vector<int>> groups = geosOpsPartGroups(handle, source);
    if (groups.empty())
        return frame.own(GEOSBufferWithParams_r(handle, source, params, distance));
    const int type = GEOSGeomTypeId_r(handle, source);
    const int groupType = type == GEOS_MULTIPOLYGON      ? GEOS_MULTIPOLYGON
                          : type == GEOS_MULTILINESTRING ? GEOS_MULTILINESTRING
                                                         : GEOS_GEOMETRYCOLLECTION;
    const auto positionsOf = [handle](const GEOSGeometry *g) {
        return std::size_t(std::max(0, GEOSGetNumCoordinates_r(handle, g)));
    };
    PairRoundsTally tally(share, positionsOf(source), groups.size());
    std::vector<GeosOpsGeom> parts;
    parts.reserve(groups.size());
    for (const std::vector<int> &group : groups) {
        if (polygonWorkStopped())
            return {};
        std::vector<GEOSGeometry *> clones;
        clones.reserve(group.size());
        for (const int index : group) {
            GEOSGeometry *clone = GEOSGeom_clone_r(handle, GEOSGetGeometryN_r(handle, source, index));
            if (!clone) {
                for (GEOSGeometry *made : clones)
                    GEOSGeom_destroy_r(handle, made);
                return {};
            }
            clones.push_back(clone);
        }
        GeosOpsGeom together =
            frame.own(GEOSGeom_createCollection_r(handle, groupType, clones.data(), unsigned(clones.size())));
        if (!together)
            return {};
        GeosOpsGeom grown = frame.own(GEOSBufferWithParams_r(handle, together.get(), params, distance));
        if (!grown)
            return {};
        parts.push_back(std::move(grown));
        tally.add(positionsOf(together.get()));
    }
    while (parts.size() > 1) {
        std::vector<GeosOpsGeom> next;
        next.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            if (polygonWorkStopped())
                return {};
            GeosOpsGeom both = frame.own(GEOSUnion_r(handle, parts[i].get(), parts[i + 1].get()));
            if (!both && !polygonWorkStopped())
                both = frame.own(GEOSUnionPrec_r(handle, parts[i].get(), parts[i + 1].get(), geosOpsFallbackGrid));
            if (!both)
                return {};
            parts[i].reset();
            parts[i + 1].reset();
            next.push_back(std::move(both));
            tally.add(positionsOf(next.back().get()));
        }
        if (parts.size() % 2 == 1)
            next.push_back(std::move(parts.back()));
        parts = std::move(next);
    }
    return std::move(parts.front());
}

}  // namespace

PlanePoint ringsCentre(const std::vector<PlaneRing> &rings)
{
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

void startPolygonThreads()
{
    geosOpsChecker();
    bufferHalvesStartWorkers();
}

int geosQuadrantSegments(double distance, double tolerance)
{
    const double d = std::fabs(distance);
    if (!(d > tolerance) || !(tolerance > 0))
        return 1;
    // A chord of angle a lies d (1 - cos(a/2)) inside its arc.
    const double step = 2 * std::acos(1 - tolerance / d);
    const double segments = std::ceil((std::numbers::pi / 2) / step);
    return int(std::clamp(segments, 1.0, 10000.0));
}

PolygonOpsResult geosClipRings(const std::vector<PlaneRing> &subject, bool subjectClosed,
                            const std::vector<PlaneRing> &clip, PolygonOperation operation, PlanePoint centre,
                            PolygonWorkShare *share)
{
    PolygonOpsResult result;
    // The operands, then the overlay and its result.
    const ShareSpan whole{share, 0, polygonWorkScale};
    if (subjectClosed) {
        if (std::optional<std::vector<PlaneRing>> quick = quickRingOverlay(subject, clip, operation, centre)) {
            result.paths = std::move(*quick);
            return result;
        }
    }
    GEOSContextHandle_t handle = geosOpsHandle();
    GeosOpsFrame frame(handle, centre);
    // Lines keep their pieces inside the area for the intersection and
    // those outside it for the others.
    if (!subjectClosed && operation != PolygonOperation::Faelles)
        operation = PolygonOperation::Klip;
    auto overlay = [&](const GeosOpsGeom &a, const GeosOpsGeom &b) {
        GeosOpsGeom made = frame.own(geosOpsOverlay(handle, a.get(), b.get(), operation, 0));
        if (!made)
            made = frame.own(geosOpsOverlay(handle, a.get(), b.get(), operation, geosOpsFallbackGrid));
        return made;
    };
    GeosOpsGeom made;
    if (geosOpsVertices(subject) + geosOpsVertices(clip) < geosOpsCheckAsideVertices) {
        GeosOpsGeom a = subjectClosed ? frame.evenOddArea(subject) : geosOpsLines(frame, handle, subject);
        GeosOpsGeom b = a ? frame.evenOddArea(clip) : GeosOpsGeom();
        whole.at(1, 2);
        if (a && b && !frame.bad())
            made = overlay(a, b);
    } else {
        GeosOpsCheck check(subjectClosed ? std::vector{&subject, &clip} : std::vector{&clip}, centre);
        GeosOpsGeom a = subjectClosed ? frame.nestedArea(subject) : geosOpsLines(frame, handle, subject);
        GeosOpsGeom b = a ? frame.nestedArea(clip) : GeosOpsGeom();
        whole.at(1, 10);
        if (a && b && !frame.bad())
            made = overlay(a, b);
        whole.at(4, 10);
        if (!check.wait() && !frame.bad()) {
            // Rings that cross: the operation again on their even-odd fills.
            made.reset();
            if (subjectClosed)
                a = frame.evenOddArea(subject, whole.part(4, 6, 10));
            b = a ? frame.evenOddArea(clip, whole.part(6, 8, 10)) : GeosOpsGeom();
            if (a && b)
                made = overlay(a, b);
        }
    }
    whole.at(9, 10);
    if (!made || frame.bad()) {
        result.outOfRange = true;
        return result;
    }
    if (subjectClosed)
        frame.appendPolygons(made.get(), result.paths);
    else
        frame.appendLines(made.get(), result.paths);
    if (polygonWorkStopped()) {
        result.paths.clear();
        result.outOfRange = true;
    }
    whole.at(1, 1);
    return result;
}

PolygonOpsResult geosBufferRings(const std::vector<PlaneRing> &rings, double distance, BufferEnds ends, bool asLines,
                                 PlanePoint centre, PolygonWorkShare *share)
{
    PolygonOpsResult result;
    if (!std::isfinite(distance)) {
        result.outOfRange = true;
        return result;
    }
    const ShareSpan whole{share, 0, polygonWorkScale};
    GEOSContextHandle_t handle = geosOpsHandle();
    GeosOpsFrame frame(handle, centre);
    GEOSBufferParams *params = GEOSBufferParams_create_r(handle);
    double joinReach = 1.0;  // how many distances a join reaches at most
    switch (ends) {
    case BufferEnds::Kantet:
        // Square joins: each corner cut square at the distance itself.
        GEOSBufferParams_setJoinStyle_r(handle, params, GEOSBUF_JOIN_MITRE);
        GEOSBufferParams_setMitreLimit_r(handle, params, 1.0);
        GEOSBufferParams_setEndCapStyle_r(handle, params, GEOSBUF_CAP_SQUARE);
        break;
    case BufferEnds::Rund:
        GEOSBufferParams_setJoinStyle_r(handle, params, GEOSBUF_JOIN_ROUND);
        GEOSBufferParams_setEndCapStyle_r(handle, params, GEOSBUF_CAP_ROUND);
        break;
    case BufferEnds::Miter:
        GEOSBufferParams_setJoinStyle_r(handle, params, GEOSBUF_JOIN_MITRE);
        GEOSBufferParams_setMitreLimit_r(handle, params, 2.0);
        GEOSBufferParams_setEndCapStyle_r(handle, params, GEOSBUF_CAP_SQUARE);
        joinReach = 2.0;
        break;
    }
    GEOSBufferParams_setQuadrantSegments_r(handle, params, geosQuadrantSegments(distance, bufferArcToleranceAt(distance)));
    // Many parts in groups: GEOS's one buffer of them all sorts out the
    // depths of all their pieces together without looking at a stop.
    auto buffer = [&](const GeosOpsGeom &source, ShareSpan span) {
        if (!source || frame.bad() || polygonWorkStopped())
            return GeosOpsGeom();
        if (GEOSGetNumGeometries_r(handle, source.get()) >= bufferGroupsMinParts)
            return geosOpsBufferInGroups(frame, handle, source.get(), params, distance, span);
        GeosOpsGeom made = frame.own(GEOSBufferWithParams_r(handle, source.get(), params, distance));
        span.at(1, 1);
        return made;
    };
    GeosOpsGeom made;
    if (asLines) {
        std::vector<GEOSGeometry *> parts;
        for (const PlaneRing &ring : rings) {
            if (ring.empty())
                continue;
            const bool anyApart = std::any_of(ring.begin(), ring.end(), [&](const PlanePoint &p) {
                return p.x != ring.front().x || p.y != ring.front().y;
            });
            GEOSCoordSequence *seq = frame.sequence(ring, anyApart ? ring.size() : 1, false);
            GEOSGeometry *part = !seq ? nullptr
                                 : anyApart ? GEOSGeom_createLineString_r(handle, seq)
                                            : GEOSGeom_createPoint_r(handle, seq);
            if (!part)
                break;
            parts.push_back(part);
        }
        if (!frame.bad()) {
            made = buffer(frame.own(GEOSGeom_createCollection_r(handle, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                                unsigned(parts.size()))),
                          whole);
        } else {
            for (GEOSGeometry *g : parts)
                GEOSGeom_destroy_r(handle, g);
        }
    } else {
        // The nested area buffered only once it is known to be valid: GEOS's
        // buffer of rings that cross is wasted work, and in parts it looks at
        // no stop (the depths of its pieces take it many seconds on a few
        // hundred thousand positions), so that "Afbryd" would wait for it.
        if (geosOpsVertices(rings) < geosOpsCheckAsideVertices) {
            made = buffer(frame.evenOddArea(rings), whole);
        } else {
            GeosOpsCheck check({&rings}, centre);
            const bool valid = check.wait();
            whole.at(1, 10);
            // Rings that cross are taken together first (their even-odd fill).
            GeosOpsGeom area = valid ? frame.nestedArea(rings) : frame.crossingArea(rings, whole.part(1, 5, 10));
            if (valid && area && !frame.bad() && GEOSGetNumGeometries_r(handle, area.get()) < bufferGroupsMinParts &&
                bufferHalvesPay(geosOpsVertices(rings))) {
                // Big areas of few parts in two halves on two threads, each
                // with a GEOS context of its own (the parameters are only
                // read); the one buffer of the whole when the halves do not
                // meet.
                std::optional<std::vector<PlaneRing>> halves =
                    bufferInHalves(rings, distance, joinReach, [&](const std::vector<PlaneRing> &half) {
                        PolygonOpsResult part;
                        GEOSContextHandle_t own = geosOpsHandle();
                        GeosOpsFrame halfFrame(own, centre);
                        GeosOpsGeom halfArea = halfFrame.nestedArea(half);
                        GeosOpsGeom grown = halfArea && !halfFrame.bad()
                                                ? halfFrame.own(GEOSBufferWithParams_r(own, halfArea.get(), params, distance))
                                                : GeosOpsGeom();
                        if (!grown || halfFrame.bad())
                            part.outOfRange = true;
                        else
                            halfFrame.appendPolygons(grown.get(), part.paths);
                        return part;
                    });
                if (halves && !polygonWorkStopped()) {
                    GEOSBufferParams_destroy_r(handle, params);
                    result.paths = std::move(*halves);
                    whole.at(1, 1);
                    return result;
                }
            }
            if (!frame.bad())
                made = buffer(area, whole.part(valid ? 1 : 5, 10, 10));
        }
    }
    GEOSBufferParams_destroy_r(handle, params);
    if (!made || frame.bad() || polygonWorkStopped()) {
        result.outOfRange = true;
        return result;
    }
    frame.appendPolygons(made.get(), result.paths);
    if (polygonWorkStopped()) {
        result.paths.clear();
        result.outOfRange = true;
    }
    whole.at(1, 1);
    return result;
}

GeosStop::GeosStop() { installGeosStopCheck(); }

GeosStop::~GeosStop()
{
    if (m_asked && --geosStopsAsked == 0)
        GEOS_interruptCancel();
}

bool polygonWorkStopped() { return geosStopsAsked.load(std::memory_order_relaxed) > 0; }

void GeosStop::ask()
{
    if (m_asked.exchange(true))
        return;
    ++geosStopsAsked;
}
