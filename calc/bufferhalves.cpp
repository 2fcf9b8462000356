#include "calc/bufferhalves.h"

#include "calc/keptthread.h"
#include "calc/simplerings.h"
#include "engine/ringinterior.h"
#include "platform/usablecpus.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// Where the segment a-b crosses x = limit (its ends lie on either side),
// the same bit for bit whichever way the segment runs.
PlanePoint bufferHalvesCrossingPoint(PlanePoint a, PlanePoint b, double limit)
{
    if (b.x < a.x)
        std::swap(a, b);
    return {limit, a.y + (limit - a.x) * (b.y - a.y) / (b.x - a.x)};
}

// The work here looks whether to stop once every so many rings.
constexpr std::size_t bufferHalvesStopLookMask = 1023;

enum class BufferHalvesClipFault { None, OnLine, Unusable };

// A run of a ring's positions inside the kept side, from where the ring
// enters it to where it leaves.
struct BufferHalvesRun {
    const PlaneRing *ring;
    std::size_t length;  // the ring's positions
    std::size_t first;   // the run's first position
    std::size_t count;
    PlanePoint entry, exit;
    std::size_t entryAt = 0, exitAt = 0;  // their places along the line
};

struct BufferHalvesCrossing {
    double y;
    std::size_t run;
    bool entry;
};

std::optional<std::vector<PlaneRing>> bufferHalvesClipRings(const std::vector<PlaneRing> &rings, double limit,
                                                            bool keepBelow, BufferHalvesClipFault &fault)
{
    fault = BufferHalvesClipFault::None;
    std::vector<PlaneRing> out;
    std::vector<BufferHalvesRun> runs;
    std::vector<BufferHalvesCrossing> crossings;
    std::vector<unsigned char> in;
    std::size_t looked = 0;
    for (const PlaneRing &ring : rings) {
        if ((++looked & bufferHalvesStopLookMask) == 0 && polygonWorkStopped()) {
            fault = BufferHalvesClipFault::Unusable;
            return std::nullopt;
        }
        const std::size_t n = closedRingLength(ring);
        if (n == 0)
            continue;
        in.resize(n);
        std::size_t inside = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const PlanePoint &p = ring[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                fault = BufferHalvesClipFault::Unusable;
                return std::nullopt;
            }
            if (p.x == limit) {
                fault = BufferHalvesClipFault::OnLine;
                return std::nullopt;
            }
            in[i] = keepBelow ? p.x < limit : p.x > limit;
            inside += in[i];
        }
        if (inside == n) {
            out.emplace_back(ring.begin(), ring.begin() + std::ptrdiff_t(n));
            continue;
        }
        if (inside == 0)
            continue;
        // Begin where the ring enters the kept side.
        std::size_t start = 0;
        while (!(in[start] && !in[(start + n - 1) % n]))
            ++start;
        for (std::size_t k = 0; k < n;) {
            const std::size_t i = (start + k) % n;
            if (!in[i]) {
                ++k;
                continue;
            }
            BufferHalvesRun run{&ring, n, i, 0, {}, {}};
            run.entry = bufferHalvesCrossingPoint(ring[(i + n - 1) % n], ring[i], limit);
            while (k < n && in[(start + k) % n]) {
                ++run.count;
                ++k;
            }
            const std::size_t last = (i + run.count - 1) % n;
            run.exit = bufferHalvesCrossingPoint(ring[last], ring[(last + 1) % n], limit);
            crossings.push_back({run.entry.y, runs.size(), true});
            crossings.push_back({run.exit.y, runs.size(), false});
            runs.push_back(run);
        }
    }
    if (runs.empty())
        return out;
    // Along the line the fill is inside between the first and second
    // crossing, the third and fourth, and so on: the rings do not cross.
    std::sort(crossings.begin(), crossings.end(),
              [](const BufferHalvesCrossing &a, const BufferHalvesCrossing &b) { return a.y < b.y; });
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        if (k > 0 && crossings[k].y == crossings[k - 1].y) {
            fault = BufferHalvesClipFault::Unusable;
            return std::nullopt;
        }
        BufferHalvesRun &run = runs[crossings[k].run];
        (crossings[k].entry ? run.entryAt : run.exitAt) = k;
    }
    std::vector<unsigned char> used(runs.size(), 0);
    std::vector<std::pair<std::size_t, bool>> joined;  // a piece's runs in order, and which way each runs
    for (std::size_t r0 = 0; r0 < runs.size(); ++r0) {
        if (used[r0])
            continue;
        joined.clear();
        std::size_t size = 0;
        std::size_t r = r0;
        bool forward = true;
        for (;;) {
            used[r] = 1;
            const BufferHalvesRun &run = runs[r];
            joined.emplace_back(r, forward);
            size += run.count + 2;
            const std::size_t arrive = (forward ? run.exitAt : run.entryAt) ^ 1;
            const BufferHalvesCrossing &next = crossings[arrive];
            if (next.run == r0 && arrive == runs[r0].entryAt)
                break;
            if (used[next.run]) {
                fault = BufferHalvesClipFault::Unusable;
                return std::nullopt;
            }
            r = next.run;
            forward = next.entry;
        }
        // Filled at its final size: growing a piece of a million positions
        // step by step would copy it and touch fresh pages twice over.
        PlaneRing piece;
        piece.reserve(size);
        std::size_t firstAt = std::numeric_limits<std::size_t>::max();
        for (const auto &[index, ahead] : joined) {
            const BufferHalvesRun &run = runs[index];
            piece.push_back(ahead ? run.entry : run.exit);
            for (std::size_t k = 0; k < run.count; ++k) {
                const std::size_t i = (run.first + (ahead ? k : run.count - 1 - k)) % run.length;
                if (i == 0 && firstAt == std::numeric_limits<std::size_t>::max())
                    firstAt = piece.size();
                piece.push_back((*run.ring)[i]);
            }
            piece.push_back(ahead ? run.exit : run.entry);
        }
        if (firstAt != std::numeric_limits<std::size_t>::max())
            std::rotate(piece.begin(), piece.begin() + std::ptrdiff_t(firstAt), piece.end());
        out.push_back(std::move(piece));
    }
    return out;
}

// A segment of a result ring that crosses the cut, as it runs.
struct BufferHalvesSegment {
    PlanePoint a, b;
    bool operator==(const BufferHalvesSegment &o) const
    {
        return a.x == o.a.x && a.y == o.a.y && b.x == o.b.x && b.y == o.b.y;
    }
};

struct BufferHalvesSegmentHash {
    std::size_t operator()(const BufferHalvesSegment &s) const
    {
        // + 0.0 makes a negative zero hash as the zero it equals.
        std::uint64_t h = 0x9e3779b97f4a7c15ULL;
        for (const double v : {s.a.x, s.a.y, s.b.x, s.b.y}) {
            h ^= std::bit_cast<std::uint64_t>(v + 0.0);
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
        }
        return std::size_t(h);
    }
};

// A run of a result ring's positions on its half's own side of the cut.
struct BufferHalvesChain {
    const PlaneRing *ring;
    std::size_t first, count;
    BufferHalvesSegment entry, exit;
};

// Splits one half's result rings: rings wholly on its side go to whole,
// rings that cross the cut give their runs on its side.
void bufferHalvesSplit(const std::vector<PlaneRing> &rings, double cut, bool left, std::vector<PlaneRing> &whole,
                       std::vector<BufferHalvesChain> &chains)
{
    auto own = [&](const PlanePoint &p) { return left ? p.x < cut : p.x >= cut; };
    for (const PlaneRing &ring : rings) {
        const std::size_t n = ring.size();
        std::size_t owned = 0;
        for (const PlanePoint &p : ring)
            owned += own(p);
        if (owned == n) {
            whole.push_back(ring);
            continue;
        }
        if (owned == 0)
            continue;
        std::size_t start = 0;
        while (!(own(ring[start]) && !own(ring[(start + n - 1) % n])))
            ++start;
        for (std::size_t k = 0; k < n;) {
            const std::size_t i = (start + k) % n;
            if (!own(ring[i])) {
                ++k;
                continue;
            }
            BufferHalvesChain chain{&ring, i, 0, {ring[(i + n - 1) % n], ring[i]}, {}};
            while (k < n && own(ring[(start + k) % n])) {
                ++chain.count;
                ++k;
            }
            const std::size_t last = (i + chain.count - 1) % n;
            chain.exit = {ring[last], ring[(last + 1) % n]};
            chains.push_back(chain);
        }
    }
}

// Which run of the other side each run of one side goes on with: run k
// leaves its side by the segment from[k].exit (its own position a, then b
// beyond the cut) and the other side's run j enters by to[j].entry (u, then
// its own position v). They are one segment of the whole when a == u or
// u lies beyond the other side's band (farTo), and b == v or b lies beyond
// this side's band (farFrom); one position at least must be shared, else
// both ends lie beyond the bands (a segment longer than the bands) and the
// segments pair by where they cross the cut, which must agree to a
// micrometre and leave no doubt. nullopt when any run has no partner or more
// than one.
template <typename FarFrom, typename FarTo>
std::optional<std::vector<std::size_t>> bufferHalvesMatch(const std::vector<BufferHalvesChain> &from,
                                                          const std::vector<BufferHalvesChain> &to, double cut,
                                                          FarFrom farFrom, FarTo farTo)
{
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    struct PointHash {
        std::size_t operator()(const PlanePoint &p) const
        {
            return BufferHalvesSegmentHash()({p, p});
        }
    };
    struct PointEqual {
        bool operator()(const PlanePoint &a, const PlanePoint &b) const { return a.x == b.x && a.y == b.y; }
    };
    std::unordered_map<PlanePoint, std::size_t, PointHash, PointEqual> byFirst, bySecond;
    byFirst.reserve(to.size());
    bySecond.reserve(to.size());
    for (std::size_t j = 0; j < to.size(); ++j) {
        if (!farTo(to[j].entry.a) && !byFirst.emplace(to[j].entry.a, j).second)
            return std::nullopt;
        if (!bySecond.emplace(to[j].entry.b, j).second)
            return std::nullopt;
    }
    std::vector<std::size_t> partner(from.size(), none);
    std::vector<unsigned char> taken(to.size(), 0);
    std::vector<std::pair<double, std::size_t>> looseFrom, looseTo;
    for (std::size_t k = 0; k < from.size(); ++k) {
        const PlanePoint &a = from[k].exit.a, &b = from[k].exit.b;
        const auto first = byFirst.find(a);
        const auto second = farFrom(b) ? bySecond.end() : bySecond.find(b);
        std::size_t j = none;
        if (first != byFirst.end() && second != bySecond.end() && first->second != second->second)
            return std::nullopt;
        if (first != byFirst.end())
            j = first->second;
        else if (second != bySecond.end())
            j = second->second;
        if (j == none) {
            if (!farFrom(b))
                return std::nullopt;
            looseFrom.push_back({bufferHalvesCrossingPoint(a, b, cut).y, k});
            continue;
        }
        const PlanePoint &u = to[j].entry.a, &v = to[j].entry.b;
        const bool sameStart = a.x == u.x && a.y == u.y, sameEnd = b.x == v.x && b.y == v.y;
        if (taken[j] || !(sameStart || farTo(u)) || !(sameEnd || farFrom(b)))
            return std::nullopt;
        taken[j] = 1;
        partner[k] = j;
    }
    for (std::size_t j = 0; j < to.size(); ++j) {
        if (taken[j])
            continue;
        if (!farTo(to[j].entry.a))
            return std::nullopt;
        looseTo.push_back({bufferHalvesCrossingPoint(to[j].entry.a, to[j].entry.b, cut).y, j});
    }
    if (looseFrom.size() != looseTo.size())
        return std::nullopt;
    std::sort(looseFrom.begin(), looseFrom.end());
    std::sort(looseTo.begin(), looseTo.end());
    constexpr double agree = 1e-6, apart = 1e-4;
    for (std::size_t i = 0; i < looseFrom.size(); ++i) {
        if (std::fabs(looseFrom[i].first - looseTo[i].first) > agree)
            return std::nullopt;
        if (i > 0 && (looseFrom[i].first - looseFrom[i - 1].first < apart ||
                      looseTo[i].first - looseTo[i - 1].first < apart))
            return std::nullopt;
        partner[looseFrom[i].second] = looseTo[i].second;
    }
    return partner;
}

// GEOS simplifies a buffer's input first, dropping shallow corners that turn
// away from the side the buffer grows to, in sweeps along each ring that
// carry over from one corner to the next; a corner it never drops starts
// the sweeps afresh. Near the cut the halves and the whole agree only where
// the sweeps arrive afresh: a ring that enters a half across its clipping
// line must pass such a corner before it reaches the cut. These are the
// corners taken as such: a corner sharper than the simplification could
// drop, or one amid a run of corners that turn towards the growing side.
class BufferHalvesCutChooser {
public:
    BufferHalvesCutChooser(const std::vector<PlaneRing> &rings, double distance)
        : m_rings(rings), m_tolerance(4 * 0.01 * std::fabs(distance)), m_growing(distance > 0)
    {
        for (const PlaneRing &ring : rings)
            m_lengths.push_back(closedRingLength(ring));
    }

    // How far (in x) every ring that crosses x = cut must be followed back
    // from each crossing to pass a fresh corner; infinity beyond `cap`.
    double reachNeeded(double cut, double cap) const
    {
        // The crossings along the line, lowest first: the area lies above
        // the first, below the second, and so on (the rings nest validly),
        // which tells each crossing ring the side its area lies on.
        struct Crossing {
            double y;
            std::size_t ring, edge;
            bool rightwards;
        };
        std::vector<Crossing> crossings;
        for (std::size_t r = 0; r < m_rings.size(); ++r) {
            const PlaneRing &ring = m_rings[r];
            const std::size_t n = m_lengths[r];
            for (std::size_t i = 0; i < n; ++i) {
                const PlanePoint &a = ring[i], &b = ring[i + 1 == n ? 0 : i + 1];
                if ((a.x < cut) != (b.x < cut))
                    crossings.push_back({bufferHalvesCrossingPoint(a, b, cut).y, r, i, b.x > a.x});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing &a, const Crossing &b) { return a.y < b.y; });
        std::size_t budget = 0;
        for (const std::size_t n : m_lengths)
            budget += n;
        budget = 4 * budget + 100000;
        double needed = 0;
        for (std::size_t c = 0; c < crossings.size(); ++c) {
            const std::size_t r = crossings[c].ring, i = crossings[c].edge, n = m_lengths[r];
            const PlaneRing &ring = m_rings[r];
            const bool areaLeft = (c % 2 == 0) == crossings[c].rightwards;
            // Growing keeps the corners that turn towards the area,
            // shrinking those that turn away from it.
            const bool keepLeftTurns = areaLeft == m_growing;
            // Back from the crossing along the side it comes from.
            const bool below = ring[i].x < cut;
            std::size_t run = 0, k = i;
            double far = 0;
            bool found = false;
            for (std::size_t step = 0; step < n; ++step, k = (k + n - 1) % n) {
                if (budget-- == 0 || ((budget & 0xffff) == 0 && polygonWorkStopped()))
                    return INFINITY;
                const PlanePoint &p = ring[k];
                if ((p.x < cut) != below) {
                    found = true;  // back across the cut: a path of its own
                    break;
                }
                far = std::max(far, std::fabs(p.x - cut));
                if (far > cap)
                    return INFINITY;
                const int turn = this->turn(ring, n, k, keepLeftTurns);
                run = turn == 1 ? run + 1 : 0;
                if (turn == 2 || run >= freshRun) {
                    found = true;
                    break;
                }
            }
            if (!found)
                return INFINITY;
            needed = std::max(needed, far);
        }
        return needed;
    }

private:
    static constexpr std::size_t freshRun = 64;

    // 2: a corner too sharp to drop, 1: one that turns the kept way, 0 else.
    int turn(const PlaneRing &ring, std::size_t n, std::size_t k, bool keepLeftTurns) const
    {
        const PlanePoint &a = ring[(k + n - 1) % n], &b = ring[k], &c = ring[(k + 1) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double cross = ux * vy - uy * vx;
        const double wx = c.x - a.x, wy = c.y - a.y, chord = std::hypot(wx, wy);
        // The corner's distance from the chord of its neighbours.
        if (chord > 0 && std::fabs(cross) / chord > m_tolerance)
            return 2;
        const double bound = 1e-9 * (std::fabs(ux * vy) + std::fabs(uy * vx));
        if (keepLeftTurns ? cross > bound : cross < -bound)
            return 1;
        return 0;
    }

    const std::vector<PlaneRing> &m_rings;
    std::vector<std::size_t> m_lengths;
    double m_tolerance;
    bool m_growing;
};

// The threads kept for the two halves. A thread started for each buffer
// finds its heap cold and waits on fresh pages for a fifth of a
// million-vertex half's time; these keep their heaps and GEOS contexts.
// Neither half runs on the caller's thread: its heap holds the document and
// whatever the program did before it, scattered, and a half made there
// measured up to half as slow again as on a heap of its own.
KeptThread &bufferHalvesWorker(bool left)
{
    static KeptThread *const workers[2] = {new KeptThread, new KeptThread};
    return *workers[left ? 0 : 1];
}

}  // namespace

void bufferHalvesStartWorkers()
{
    bufferHalvesWorker(true);
    bufferHalvesWorker(false);
}

bool bufferHalvesPay(std::size_t vertices)
{
    return vertices >= bufferHalvesMinVertices && platform::usableCpus() >= 2;
}

std::optional<std::vector<PlaneRing>> bufferHalvesClip(const std::vector<PlaneRing> &rings, double limit,
                                                       bool keepBelow)
{
    BufferHalvesClipFault fault;
    return bufferHalvesClipRings(rings, limit, keepBelow, fault);
}

std::optional<std::vector<PlaneRing>> bufferHalvesStitch(const std::vector<PlaneRing> &left,
                                                         const std::vector<PlaneRing> &right, double cut, double band)
{
    std::vector<PlaneRing> rings;
    std::vector<BufferHalvesChain> leftChains, rightChains;
    bufferHalvesSplit(left, cut, true, rings, leftChains);
    bufferHalvesSplit(right, cut, false, rings, rightChains);
    if (leftChains.size() != rightChains.size() || polygonWorkStopped())
        return std::nullopt;
    // Each run of one side goes on with the run of the other side that
    // begins with the segment it ends with; a segment that reaches beyond
    // the band on a side ends there at a position of that side's clipping,
    // and only its position within the band is the true one.
    const std::optional<std::vector<std::size_t>> toRight = bufferHalvesMatch(
        leftChains, rightChains, cut, [&](const PlanePoint &p) { return p.x >= cut + band; },
        [&](const PlanePoint &p) { return p.x <= cut - band; });
    const std::optional<std::vector<std::size_t>> toLeft = bufferHalvesMatch(
        rightChains, leftChains, cut, [&](const PlanePoint &p) { return p.x <= cut - band; },
        [&](const PlanePoint &p) { return p.x >= cut + band; });
    if (!toRight || !toLeft || polygonWorkStopped())
        return std::nullopt;
    auto append = [](PlaneRing &out, const BufferHalvesChain &chain) {
        const PlaneRing &ring = *chain.ring;
        const std::size_t n = ring.size();
        const std::size_t head = std::min(chain.count, n - chain.first);
        out.insert(out.end(), ring.begin() + std::ptrdiff_t(chain.first),
                   ring.begin() + std::ptrdiff_t(chain.first + head));
        out.insert(out.end(), ring.begin(), ring.begin() + std::ptrdiff_t(chain.count - head));
    };
    std::vector<unsigned char> leftUsed(leftChains.size(), 0), rightUsed(rightChains.size(), 0);
    std::vector<std::pair<std::size_t, std::size_t>> joined;  // a ring's left and right runs, in order
    for (std::size_t l0 = 0; l0 < leftChains.size(); ++l0) {
        if (leftUsed[l0])
            continue;
        joined.clear();
        std::size_t size = 0;
        std::size_t l = l0;
        for (;;) {
            leftUsed[l] = 1;
            const std::size_t r = (*toRight)[l];
            if (rightUsed[r])
                return std::nullopt;
            rightUsed[r] = 1;
            joined.emplace_back(l, r);
            size += leftChains[l].count + rightChains[r].count;
            const std::size_t next = (*toLeft)[r];
            if (next == l0)
                break;
            if (leftUsed[next])
                return std::nullopt;
            l = next;
        }
        // The joined ring made at its size, as the clipped pieces are.
        PlaneRing ring;
        ring.reserve(size);
        for (const auto &[left, right] : joined) {
            append(ring, leftChains[left]);
            append(ring, rightChains[right]);
        }
        rings.push_back(std::move(ring));
    }
    // Outer rings run counter-clockwise, holes clockwise. Each hole goes to
    // the smallest outer ring larger than it around a position strictly
    // inside it (engine/ringinterior.h; an island in the hole may hold that
    // position too, but it is smaller).
    std::vector<std::size_t> shells, holes;
    std::vector<double> areas(rings.size());
    std::size_t vertices = 0;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        areas[k] = 2 * ringSignedArea(rings[k]);
        (areas[k] > 0 ? shells : holes).push_back(k);
        vertices += rings[k].size();
    }
    // The shells whose boxes hold the probe come from a tree of the boxes,
    // in the order of the shells.
    std::vector<RingBox> boxes(shells.size());
    for (std::size_t i = 0; i < shells.size(); ++i)
        boxes[i] = RingBox::of(rings[shells[i]]);
    const RingBoxTree tree(boxes);
    std::vector<std::vector<std::size_t>> holesOf(rings.size());
    std::size_t budget = 8 * vertices + 100000;
    std::vector<std::size_t> candidates;
    std::size_t looked = 0;
    for (const std::size_t h : holes) {
        if ((++looked & bufferHalvesStopLookMask) == 0 && polygonWorkStopped())
            return std::nullopt;
        const PlaneRing &hole = rings[h];
        if (budget < hole.size())
            return std::nullopt;
        budget -= hole.size();
        const std::optional<PlanePoint> inside = ringInteriorPoint(hole);
        if (!inside)
            return std::nullopt;
        const PlanePoint probe = *inside;
        candidates.clear();
        tree.stab(probe, [&](std::size_t i) {
            if (areas[shells[i]] > -areas[h])
                candidates.push_back(i);
        });
        std::sort(candidates.begin(), candidates.end());
        for (std::size_t &i : candidates)
            i = shells[i];
        std::size_t owner = std::numeric_limits<std::size_t>::max();
        if (candidates.size() == 1) {
            owner = candidates.front();
        } else {
            for (const std::size_t s : candidates) {
                if (budget < rings[s].size())
                    return std::nullopt;
                budget -= rings[s].size();
                if ((owner == std::numeric_limits<std::size_t>::max() || areas[s] < areas[owner]) &&
                    ringHolds(probe, rings[s]))
                    owner = s;
            }
        }
        if (owner == std::numeric_limits<std::size_t>::max())
            return std::nullopt;
        holesOf[owner].push_back(h);
    }
    std::vector<PlaneRing> out;
    out.reserve(rings.size());
    for (const std::size_t s : shells) {
        out.push_back(std::move(rings[s]));
        for (const std::size_t h : holesOf[s])
            out.push_back(std::move(rings[h]));
    }
    return out;
}

std::optional<std::vector<PlaneRing>> bufferInHalves(const std::vector<PlaneRing> &rings, double distance,
                                                     double joinReach, const BufferHalfFunction &bufferHalf)
{
    if (!std::isfinite(distance) || !std::isfinite(joinReach))
        return std::nullopt;
    // How far a join reaches, and the margin beyond the cut each half holds:
    // far enough that the clipping's own corners stay clear of the cut.
    const double reach = std::fabs(distance) * std::max(joinReach, 1.0);
    double margin = 2 * reach + 1;
    // The cut at the median x of a sample of the positions.
    std::size_t total = 0;
    for (const PlaneRing &ring : rings)
        total += ring.size();
    const std::size_t stride = std::max<std::size_t>(1, total / 4096);
    std::vector<double> xs;
    xs.reserve(total / stride + rings.size() + 1);
    std::size_t counter = 0;
    for (const PlaneRing &ring : rings) {
        for (const PlanePoint &p : ring) {
            if (counter++ % stride == 0)
                xs.push_back(p.x);
        }
    }
    if (xs.empty() || !std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); }))
        return std::nullopt;
    // The median, or of a few cuts around it the one where the rings come
    // through fresh corners nearest before they cross it, the margin
    // widened to hold those corners.
    std::sort(xs.begin(), xs.end());
    double cut = xs[xs.size() / 2];
    {
        const BufferHalvesCutChooser chooser(rings, distance);
        const double cap = 0.1 * (xs.back() - xs.front());
        double best = INFINITY;
        for (const double share : {0.5, 0.46, 0.54, 0.42, 0.58, 0.38, 0.62, 0.34, 0.66}) {
            const double candidate = xs[std::min(xs.size() - 1, std::size_t(share * double(xs.size())))];
            const double needed = chooser.reachNeeded(candidate, std::min(best, cap));
            if (needed < best) {
                best = needed;
                cut = candidate;
            }
            // A margin of a few hundredths of the width costs less than
            // looking further.
            if (best <= std::max(reach, 0.02 * (xs.back() - xs.front())))
                break;
        }
        if (std::isfinite(best))
            margin = std::max(margin, 2 * best + reach + 1);
    }
    const double band = margin - reach - 0.5;
    if (!std::isfinite(cut + margin) || !std::isfinite(cut - margin))
        return std::nullopt;

    // One half: the rings clipped beyond the cut by the margin (moved off
    // any position that lies on that line), then buffered.
    auto half = [&](double limit, bool keepBelow) -> std::optional<PolygonOpsResult> {
        const double step = keepBelow ? 1e-6 : -1e-6;
        for (int attempt = 0; attempt < 16; ++attempt) {
            BufferHalvesClipFault fault;
            const std::optional<std::vector<PlaneRing>> part = bufferHalvesClipRings(rings, limit, keepBelow, fault);
            if (part) {
                PolygonOpsResult made = bufferHalf(*part);
                if (made.outOfRange)
                    return std::nullopt;
                return made;
            }
            if (fault != BufferHalvesClipFault::OnLine)
                return std::nullopt;
            const double moved = limit + step;
            limit = moved != limit ? moved : std::nextafter(limit, step * INFINITY);
        }
        return std::nullopt;
    };
    // Each half on its kept thread; when a job waits there already (another
    // thread's buffer), the left one on a thread of its own and the right one
    // here. The right one then waits for the left and stitches the two where
    // it runs, so that the rings of the whole come from a kept thread's heap
    // too, not from the caller's. Both are waited for whatever happens here,
    // as they read this function's data.
    std::future<std::optional<PolygonOpsResult>> leftHalf =
        startBeside(bufferHalvesWorker(true), [&half, limit = cut + margin] { return half(limit, true); });
    if (!leftHalf.valid())
        return std::nullopt;  // no thread to be had
    struct Waiter {
        std::future<std::optional<PolygonOpsResult>> &future;
        ~Waiter()
        {
            if (future.valid())
                future.wait();
        }
    };
    // Once the whole has been made, it has taken the left half's result.
    const Waiter leftWaiter{leftHalf};
    const auto wholeOfHalves = [&]() -> std::optional<std::vector<PlaneRing>> {
        const std::optional<PolygonOpsResult> rightPart = half(cut - margin, false);
        const std::optional<PolygonOpsResult> leftPart = leftHalf.get();
        return leftPart && rightPart ? bufferHalvesStitch(leftPart->paths, rightPart->paths, cut, band)
                                     : std::nullopt;
    };
    std::future<std::optional<std::vector<PlaneRing>>> whole = bufferHalvesWorker(false).post(wholeOfHalves);
    return whole.valid() ? whole.get() : wholeOfHalves();
}
