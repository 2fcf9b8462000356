// The pixels of a prepared segment of the line painter, row by row: each
// row is scanned over the columns where the segment can paint, and every
// pixel there is tested and blended on its own, so that rows come out the
// same in any split into bands.
//
// The pen blends through one of two writers: a solid, opaque pmCopy pen on
// 32-bit pixels (every line and outline of the map) blends the pen's
// channels straight into the pixel word, and any other pen goes through
// the dash pattern, the opacity and the raster operation byte by byte.
// Both give the same bytes where both apply.
//
// Where the processor has AVX2, the first writer paints eight pixels at a
// time: the middle rows of a sloping segment as fixed runs around the
// band's middle, and long middles of other rows as runs. They work out
// every pixel with the pixel loop's operations and give its bytes.
//
// Painted band by band, a segment may leave alone the pixels that a later
// segment of its batch covers whole (markSegmentCovered finds them): such a
// segment sets their colour whatever they held, so they come out the same.

#include "render/ezlinerows.h"

#include "core/fastsincos.h"
#include "render/linecoverage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The share of the pen at the position q along the line (pixels from the
// start of the dash pattern), for each dashed style.
template <Qt::PenStyle Style>
__attribute__((always_inline)) inline double dashFactorOf(double q)
{
    if constexpr (Style == Qt::DashLine) {
        return std::clamp(std::fabs(3.0 * tableSin(q / 4.0)) - 0.5, 0.0, 1.0);
    } else if constexpr (Style == Qt::DotLine) {
        return std::clamp(2.0 * tableSin(q), 0.0, 1.0);
    } else if constexpr (Style == Qt::DashDotLine) {
        const double s2 = std::min(3.0 * tableSin(q / 3.0), 1.0);
        return s2 > 0.0 ? s2 : std::max(tableSin(q), 0.0);
    } else {
        static_assert(Style == Qt::DashDotDotLine);
        const double s2 = std::min(3.0 * tableSin(q / 4.0), 1.0);
        return s2 > 0.0 ? s2 : std::max(tableSin(q - 2.0), 0.0);
    }
}

double dashFactor(Qt::PenStyle style, double q)
{
    switch (style) {
    case Qt::SolidLine: return 1.0;
    case Qt::DashLine: return dashFactorOf<Qt::DashLine>(q);
    case Qt::DotLine: return dashFactorOf<Qt::DotLine>(q);
    case Qt::DashDotLine: return dashFactorOf<Qt::DashDotLine>(q);
    case Qt::DashDotDotLine: return dashFactorOf<Qt::DashDotDotLine>(q);
    default: return 0.0;
    }
}

// The stretches of a dash pattern, in one period of it, where its share is
// 1 (whole) or 0 (not whole): where the sine the share is made of lies 0.01
// beyond its threshold (see dashFactorOf).
//   dash          1 where |sin(q/4)| >= 1/2, 0 where |sin(q/4)| <= 1/6;
//   dot           1 where sin q >= 1/2, 0 where sin q <= 0;
//   dash-dot      1 where sin(q/3) >= 1/3, 0 where sin(q/3) and sin q <= 0;
//   dash-dot-dot  1 where sin(q/4) >= 1/3, 0 where sin(q/4) and
//                 sin(q - 2) <= 0.
// A stretch may reach beyond the period; repeated every period they cover
// every place of those shares.
struct DashStretch {
    double from = 0.0, to = -1.0;
    bool whole = false;
};
struct DashPattern {
    double period = 0.0;
    int count = 0;
    DashStretch stretches[3];
    double perPeriod = 0.0;  // 1 / period
};

std::array<DashPattern, 4> makeDashPatterns()
{
    constexpr double pi = std::numbers::pi;
    const double half = std::asin(0.51), sixth = std::asin(0.156), third = std::asin(0.35);
    const double zero = std::asin(0.01);
    std::array<DashPattern, 4> patterns{};
    patterns[0] = {4.0 * pi, 2, {{4.0 * half, 4.0 * pi - 4.0 * half, true}, {-4.0 * sixth, 4.0 * sixth, false}, {}}};
    patterns[1] = {2.0 * pi, 2, {{half, pi - half, true}, {pi + zero, 2.0 * pi - zero, false}, {}}};
    patterns[2] = {6.0 * pi,
                   3,
                   {{3.0 * third, 3.0 * pi - 3.0 * third, true},
                    {3.0 * pi + 3.0 * zero, 4.0 * pi - zero, false},
                    {5.0 * pi + zero, 6.0 * pi - 3.0 * zero, false}}};
    // (Its gap from 7 pi + 2 to the end of the period is left to the sine.)
    patterns[3] = {8.0 * pi,
                   3,
                   {{4.0 * third, 4.0 * pi - 4.0 * third, true},
                    {4.0 * pi + 4.0 * zero, 4.0 * pi + 2.0 - zero, false},
                    {5.0 * pi + 2.0 + zero, 6.0 * pi + 2.0 - zero, false}}};
    for (DashPattern &pattern : patterns)
        pattern.perPeriod = 1.0 / pattern.period;
    return patterns;
}

// The pattern of a dashed style; nullptr for any other.
const DashPattern *dashPatternOf(Qt::PenStyle style)
{
    static const std::array<DashPattern, 4> patterns = makeDashPatterns();
    switch (style) {
    case Qt::DashLine: return &patterns[0];
    case Qt::DotLine: return &patterns[1];
    case Qt::DashDotLine: return &patterns[2];
    case Qt::DashDotDotLine: return &patterns[3];
    default: return nullptr;
    }
}

// The stretches of the pattern that meet the places q0 to q1, when that is
// no more than a few periods (and lies where the periods are counted
// exactly): at most `room`, in `out`; how many.
constexpr double farAlongLine = 1e9;

// Every stretch lies from before one period back to within the next (from
// above -period, to below period), so the periods k0 - 1 to k0 + 2 about
// the one of q0 hold all that meet the places; k0 is found by a product
// (a stretch found is compared with the places as it is, so a k0 that is
// one off loses no pixel, at most the use of a stretch).
inline int stretchesOver(const DashPattern &pattern, double q0, double q1, DashStretch *out, int room)
{
    if (!(q0 <= q1 && std::fabs(q0) < farAlongLine && std::fabs(q1) < farAlongLine) || q1 - q0 > pattern.period)
        return 0;
    // Truncated towards minus infinity without the library floor (a call
    // where the processor has no rounding instruction of its own).
    const double t = q0 * pattern.perPeriod;
    const double whole = double(std::int64_t(t));
    const double k0 = whole > t ? whole - 1.0 : whole;
    int n = 0;
    for (double k = k0 - 1.0; k <= k0 + 2.0; k += 1.0) {
        const double shift = k * pattern.period;
        for (int i = 0; i < pattern.count; ++i) {
            const DashStretch &s = pattern.stretches[i];
            const double from = s.from + shift, to = s.to + shift;
            if (to < q0 || from > q1)
                continue;
            if (n == room)
                return 0;
            out[n++] = {from, to, s.whole};
        }
    }
    return n;
}

}  // namespace

DashShare dashShareOver(Qt::PenStyle style, double q0, double q1)
{
    const DashPattern *pattern = dashPatternOf(style);
    DashStretch stretches[8];
    const int n = pattern ? stretchesOver(*pattern, q0, q1, stretches, 8) : 0;
    for (int i = 0; i < n; ++i)
        if (stretches[i].from <= q0 && q1 <= stretches[i].to)
            return stretches[i].whole ? DashShare::All : DashShare::None;
    return DashShare::Some;
}

namespace {

// The raster result of pen byte q on pixel byte p.
inline int rasterOp(RasterPenMode mode, int q, int p)
{
    switch (mode) {
    case RasterPenMode::pmBlack: return 0;
    case RasterPenMode::pmWhite: return 255;
    case RasterPenMode::pmNop: return p;
    case RasterPenMode::pmNot: return 255 - p;
    case RasterPenMode::pmCopy: return q;
    case RasterPenMode::pmNotCopy: return 255 - q;
    case RasterPenMode::pmMergePenNot: return q | (255 - p);
    case RasterPenMode::pmMaskPenNot: return q & (255 - p);
    case RasterPenMode::pmMergeNotPen: return (255 - q) | p;
    case RasterPenMode::pmMaskNotPen: return (255 - q) & p;
    case RasterPenMode::pmMerge: return q | p;
    case RasterPenMode::pmNotMerge: return 255 - (q | p);
    case RasterPenMode::pmMask: return q & p;
    case RasterPenMode::pmNotMask: return 255 - (q & p);
    case RasterPenMode::pmXor: return q ^ p;
    case RasterPenMode::pmNotXor: return 255 - (q ^ p);
    }
    return p;
}

// Whole columns of values held near the image, without a call of the
// library's floor and ceil: the value lifted by an offset above every
// column, truncated, and the offset taken off again. The lifted value is
// exact to 2.4e-7 of a pixel, well within the hair the spans are widened
// by.
constexpr double columnOffset = 1073741824.0;  // 2^30
inline int floorColumn(double v) { return int(v + columnOffset) - int(columnOffset); }
inline int ceilColumn(double v) { return int(columnOffset) - int(columnOffset - v); }

// Segments with an end this far off the picture take the pixel loop
// (render/ezlinerows.h).
constexpr double farEnd = farSegmentEnd;

// Which pixels a segment paints: every one it reaches, or only those that
// no later step of its batch covers whole.
struct PaintEvery {
    static constexpr bool skips = false;
    bool later(int, int) const { return false; }
    const std::int32_t *row(int) const { return nullptr; }
    std::int32_t step() const { return 0; }
};

struct SkipCovered {
    static constexpr bool skips = true;
    explicit SkipCovered(const LaterCover &cover) : cover(cover) {}
    const std::int32_t *row(int py) const { return cover.lastCover + qsizetype(py - cover.rowFrom) * cover.stride; }
    bool later(int px, int py) const { return row(py)[px] > cover.step; }
    std::int32_t step() const { return cover.step; }

private:
    LaterCover cover;
};

// The columns [lo, hi] of each row where a pixel of the segment can lie:
// its distance from the segment's line at most half the band, and its
// projection at most half the band before the start or beyond the end.
// Both limits are straight lines in the rows, worked out once per segment;
// a line along a row (or a column) limits the rows instead. Widened by a
// hair, so that rounding never loses a pixel; the pixels themselves are
// tested one by one.
class RowColumns {
public:
    explicit RowColumns(const PreparedSegment &p)
        : x1(p.x1), y1(p.y1), halfB(p.halfB), colLo(p.colLo), colHi(p.colHi), point(p.point)
    {
        if (point)
            return;
        const double Xba = p.x2 - p.x1, Yba = p.y2 - p.y1, L = p.L;
        alongRow = Yba == 0.0;
        alongColumn = Xba == 0.0;
        XbaByL = p.XbaByL;
        YbaBySqrL = p.YbaBySqrL;
        capShare = halfB / L;
        if (!alongRow) {
            middlePerRow = Xba / Yba;
            bandHalf = std::fabs(halfB * L / Yba);
        }
        if (!alongColumn) {
            endsPerRow = -Yba / Xba;
            const double before = -halfB * L / Xba, beyond = (L * L + halfB * L) / Xba;
            endsLow = std::min(before, beyond);
            endsHigh = std::max(before, beyond);
            // A millionth of the segment in from either end: far more than
            // r, or the rounding of these limits, can be off by.
            const double start = middleMargin * L * L / Xba, end = (1.0 - middleMargin) * L * L / Xba;
            middleLow = std::min(start, end);
            middleHigh = std::max(start, end);
        }
    }

    // The columns of a row: [from, to] where the segment can paint, and
    // within them [middleFrom, middleTo] (empty when middleFrom >
    // middleTo), where a pixel's projection surely lies on the segment
    // itself (0 <= r <= 1 however it is rounded), so that its distance is
    // that from the segment's line.
    struct Span {
        int from, to, middleFrom, middleTo;
    };

    // The span of row py; false when the segment paints nothing there.
    bool operator()(int py, Span &span) const
    {
        span.from = colLo;
        span.to = colHi;
        span.middleFrom = colHi + 1;
        span.middleTo = colHi;
        if (point)
            return colLo <= colHi;
        const double dy1 = py - y1;
        const double lowest = colLo - 1.0, highest = colHi + 1.0;
        double a = lowest, b = highest, middleA = lowest, middleB = highest;
        if (alongRow) {
            const double rowPdis = -dy1 * XbaByL;
            if (rowPdis < -halfB || rowPdis > halfB)
                return false;
        } else {
            const double middle = x1 + dy1 * middlePerRow;
            a = std::max(a, middle - bandHalf);
            b = std::min(b, middle + bandHalf);
        }
        if (alongColumn) {
            const double rowR = dy1 * YbaBySqrL;
            if (rowR < -capShare || rowR > 1.0 + capShare)
                return false;
            if (!(rowR >= 0.0 && rowR <= 1.0))
                middleB = middleA - 1.0;
        } else {
            const double ends = x1 + dy1 * endsPerRow;
            a = std::max(a, ends + endsLow);
            b = std::min(b, ends + endsHigh);
            middleA = std::clamp(ends + middleLow, lowest, highest);
            middleB = std::clamp(ends + middleHigh, lowest, highest);
        }
        if (!(a <= b))
            return false;
        const double hair = 1e-6 * (std::fabs(a) + std::fabs(b) + 1.0);
        span.from = std::max(colLo, ceilColumn(a - hair));
        span.to = std::min(colHi, floorColumn(b + hair));
        if (middleA <= middleB) {
            span.middleFrom = std::max(span.from, ceilColumn(middleA));
            span.middleTo = std::min(span.to, floorColumn(middleB));
        }
        return span.from <= span.to;
    }

private:
    double x1, y1, halfB;
    int colLo, colHi;
    bool point;
    bool alongRow = false, alongColumn = false;
    double XbaByL = 0.0, YbaBySqrL = 0.0, capShare = 0.0;
    // The middle of the band in a row moves middlePerRow columns a row and
    // reaches bandHalf columns either way.
    double middlePerRow = 0.0, bandHalf = 0.0;
    // The columns whose projection lies within reach of the segment move
    // endsPerRow a row, from endsLow to endsHigh off its column at x1.
    double endsPerRow = 0.0, endsLow = 0.0, endsHigh = 0.0;
    // The same for the projections within the segment itself.
    static constexpr double middleMargin = 1e-6;
    double middleLow = 0.0, middleHigh = 0.0;
};

// A solid, opaque pmCopy pen on 32-bit pixels: each byte becomes
// (Q x a + P x (255 - a)) div 256 as with any pen, red and blue worked out
// in one product of the word (each lane holds at most 255 x 255, which
// never reaches the lane above it), green in another. Alpha is kept.
class CopyOnWords {
public:
    static constexpr bool usesPosition = false;

    explicit CopyOnWords(const PreparedSegment &p)
        : redBlue(quint32(p.penRed) << 16 | quint32(p.penBlue)), green(quint32(p.penGreen) << 8)
    {
    }

    quint32 redBlueChannels() const { return redBlue; }
    quint32 greenChannel() const { return green; }

    void operator()(uchar *row, int px, int a, double) const
    {
        quint32 *word = reinterpret_cast<quint32 *>(row) + px;
        const quint32 v = *word, coverage = quint32(a), rest = quint32(255 - a);
        const quint32 rb = ((redBlue * coverage + (v & 0xFF00FFu) * rest) >> 8) & 0xFF00FFu;
        const quint32 g = ((green * coverage + (v & 0xFF00u) * rest) >> 8) & 0xFF00u;
        *word = (v & 0xFF000000u) | rb | g;
    }

private:
    quint32 redBlue, green;
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QEL_WORD_KERNELS 1

// The middle rows of a sloping segment in a CopyOnWords pen, where the
// processor has AVX2: rows where every pixel within two columns of the
// band lies over the segment itself (0 <= r <= 1 however it is rounded),
// so that its distance is that from the segment's line. Each such row is
// painted as a fixed number of runs of eight columns from just left of its
// band, with no test of the row's own: the same double operations in the
// same order as the pixel loop (no fused multiply-add), the coverage looked
// up in the same cells, and only the pixels with coverage within the scan's
// columns written, so that the bytes are those of the pixel loop.
struct MiddleRows {
    int rowFirst = 0, rowLast = -1;
    // The band's middle moves columnsPerRow a row; pixels of coverage lie
    // less than bandHalf columns from it, within `runs` runs of eight
    // columns from half a column left of the band.
    double columnsPerRow = 0.0, bandHalf = 0.0;
    int runs = 0;
    // Four columns from the first one within fourColumnsSlack of the band
    // hold a row's pixels of coverage.
    bool fourColumns = false;
};

// A pixel of coverage lies at least leastCoveredEdge / 2 inside the band,
// which is at least as many columns; the four columns start at the first
// one within that less a thousandth (for rounding) of the band's edge.
// They hold every column of coverage while the band is narrower than four
// columns less that depth on either side and the thousandth.
constexpr double fourColumnsSlack = EdgeCoverage::leastCoveredEdge / 2.0 - 0.001;
constexpr double mostBandHalfInFourColumns = 2.0 + fourColumnsSlack - 0.001;

// Rows wider than this many runs of eight are left to the pixel loop (a
// segment that nearly follows a row has few of them).
constexpr int mostRunsInARow = 8;

// The middle rows of a segment; none where it has none.
MiddleRows middleRowsOf(const PreparedSegment &p)
{
    MiddleRows rows;
    const double Xba = p.x2 - p.x1, Yba = p.y2 - p.y1, L = p.L;
    if (p.point || !p.freeStart || !p.freeEnd || !(Yba > 0.0) || !std::isfinite(L))
        return rows;
    if (!(std::fabs(p.x1) < farEnd && std::fabs(p.x2) < farEnd && std::fabs(p.y1) < farEnd && std::fabs(p.y2) < farEnd))
        return rows;
    const double bandHalf = p.halfB * L / Yba;
    // From half a column left of the band, 2 x bandHalf + 2 columns reach
    // half a column beyond it.
    const double columns = 2.0 * bandHalf + 2.0;
    if (!(columns <= 8.0 * mostRunsInARow))
        return rows;
    // A column off the middle moves r by Xba / L²; the columns painted
    // and a millionth of the segment stay within it.
    const double spare = 1e-6 + (bandHalf + 2.0) * std::fabs(Xba) / (L * L);
    if (!(spare < 0.25))
        return rows;
    rows.rowFirst = std::max(p.rowFirst, int(std::ceil(p.y1 + Yba * spare)) + 1);
    rows.rowLast = std::min(p.rowLast, int(std::floor(p.y1 + Yba * (1.0 - spare))) - 1);
    // Only rows whose band reaches the scan's columns: a long segment that
    // runs off the picture leaves its other rows to the pixel loop, which
    // passes them at once.
    const double left = p.colLo - bandHalf - 1.0, right = p.colHi + bandHalf + 1.0;
    if (Xba == 0.0) {
        if (!(p.x1 >= left && p.x1 <= right))
            return MiddleRows{};
    } else {
        // The rows where the band's middle passes the two limits, held
        // within the segment's rows before they are made whole.
        const double atLeft = p.y1 + (left - p.x1) * Yba / Xba, atRight = p.y1 + (right - p.x1) * Yba / Xba;
        const double lowest = p.rowFirst - 1.0, highest = p.rowLast + 1.0;
        const double from = std::clamp(std::floor(std::min(atLeft, atRight)) - 1.0, lowest, highest);
        const double to = std::clamp(std::ceil(std::max(atLeft, atRight)) + 1.0, lowest, highest);
        rows.rowFirst = std::max(rows.rowFirst, int(from));
        rows.rowLast = std::min(rows.rowLast, int(to));
    }
    rows.columnsPerRow = Xba / Yba;
    rows.bandHalf = bandHalf;
    rows.runs = int(std::ceil(columns / 8.0));
    rows.fourColumns = bandHalf <= mostBandHalfInFourColumns;
    return rows;
}

std::atomic<bool> wordKernelsWanted{true};

bool hasWordKernels()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wordKernelsWanted.load(std::memory_order_relaxed);
}

// What eight columns of a CopyOnWords pen need, in vector lanes.
struct WordLanes {
    __m256d x1, slope, band, two, zero, signBit, tableEdge, cellsPerEdge;
    __m256i lanes, evenHalves, redBlue, green, redBlueMask, greenMask, alphaMask, full;
    __m256i packedBase, thresholdBits, one;
    const std::uint64_t *cells;
};

__attribute__((target("avx2"), always_inline)) inline WordLanes wordLanesOf(const PreparedSegment &p,
                                                                           const CopyOnWords &pen)
{
    return {_mm256_set1_pd(p.x1),
            _mm256_set1_pd(p.YbaByL),
            _mm256_set1_pd(p.B),
            _mm256_set1_pd(2.0),
            _mm256_setzero_pd(),
            _mm256_set1_pd(-0.0),
            _mm256_set1_pd(EdgeCoverage::tableEdge),
            _mm256_set1_pd(EdgeCoverage::cellsPerEdge),
            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
            _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6),
            _mm256_set1_epi32(int(pen.redBlueChannels())),
            _mm256_set1_epi32(int(pen.greenChannel())),
            _mm256_set1_epi32(0xFF00FF),
            _mm256_set1_epi32(0xFF00),
            _mm256_set1_epi32(int(0xFF000000u)),
            _mm256_set1_epi32(255),
            _mm256_set1_epi64x(std::int64_t(EdgeCoverage::packedBase)),
            _mm256_set1_epi64x(std::int64_t(EdgeCoverage::packedNever)),
            _mm256_set1_epi64x(1),
            edgeCoverage().packedCells()};
}

// The coverage of four columns (as doubles) of a row, in 64-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m256i coverageOf(const WordLanes &k, __m256d columns,
                                                                         __m256d rowPdis)
{
    const __m256d dx1 = _mm256_sub_pd(columns, k.x1);
    const __m256d distance = _mm256_andnot_pd(k.signBit, _mm256_add_pd(_mm256_mul_pd(dx1, k.slope), rowPdis));
    const __m256d edge = _mm256_sub_pd(k.band, _mm256_mul_pd(k.two, distance));
    // e > 0 ? (e < tableEdge ? e : tableEdge) : 0, as the table holds it.
    const __m256d held = _mm256_and_pd(_mm256_cmp_pd(edge, k.zero, _CMP_GT_OQ), _mm256_min_pd(edge, k.tableEdge));
    const __m128i cell = _mm256_cvttpd_epi32(_mm256_mul_pd(held, k.cellsPerEdge));
    const __m256i word = _mm256_i32gather_epi64(reinterpret_cast<const long long *>(k.cells), cell, 8);
    const __m256i unreached = _mm256_cmpgt_epi64(_mm256_and_si256(word, k.thresholdBits),
                                              _mm256_sub_epi64(_mm256_castpd_si256(held), k.packedBase));
    // below + 1, less one where the threshold is not reached.
    return _mm256_add_epi64(_mm256_add_epi64(_mm256_srli_epi64(word, 56), k.one), unreached);
}

// The coverage of eight columns whose pixels all lie over the segment
// itself, four and four in one row or in two (the first four with
// lowPdis, the other four with highPdis: the line value of their row), and
// which of them are painted: those with a coverage within (lowest,
// highest). The same double operations in the same order as the pixel
// loop (no fused multiply-add) and the coverage looked up in the same
// cells, so that the bytes are those of the pixel loop.
struct EightColumns {
    __m256i coverage, painted;
};

__attribute__((target("avx2"), always_inline)) inline EightColumns eightColumns(const WordLanes &k, __m256i columns,
                                                                              __m256d lowPdis, __m256d highPdis,
                                                                              __m256i lowest, __m256i highest)
{
    const __m256i low = coverageOf(k, _mm256_cvtepi32_pd(_mm256_castsi256_si128(columns)), lowPdis);
    const __m256i high = coverageOf(k, _mm256_cvtepi32_pd(_mm256_extracti128_si256(columns, 1)), highPdis);
    const __m256i coverage = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(low, k.evenHalves))),
        _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(high, k.evenHalves)), 1);
    const __m256i painted =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(columns, lowest), _mm256_cmpgt_epi32(highest, columns)),
                         _mm256_cmpgt_epi32(coverage, _mm256_setzero_si256()));
    return {coverage, painted};
}

// Pixel words v blended with their coverage, alpha kept.
__attribute__((target("avx2"), always_inline)) inline __m256i blendWords(const WordLanes &k, __m256i v,
                                                                        __m256i coverage)
{
    const __m256i rest = _mm256_sub_epi32(k.full, coverage);
    const __m256i rb = _mm256_and_si256(
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(k.redBlue, coverage),
                                           _mm256_mullo_epi32(_mm256_and_si256(v, k.redBlueMask), rest)),
                          8),
        k.redBlueMask);
    const __m256i g = _mm256_and_si256(
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(k.green, coverage),
                                           _mm256_mullo_epi32(_mm256_and_si256(v, k.greenMask), rest)),
                          8),
        k.greenMask);
    return _mm256_or_si256(_mm256_and_si256(v, k.alphaMask), _mm256_or_si256(rb, g));
}

// The cells of lastCover of eight columns from `start` (masked: only those
// within (lowest, highest) are read), compared with the step: all ones
// where the column is within and no later step covers it.
__attribute__((target("avx2"), always_inline)) inline __m256i uncoveredEight(const std::int32_t *coverRow, int start,
                                                                            __m256i columns, __m256i lowest,
                                                                            __m256i highest, __m256i stepPlusOne)
{
    const __m256i within = _mm256_and_si256(_mm256_cmpgt_epi32(columns, lowest), _mm256_cmpgt_epi32(highest, columns));
    const __m256i cover = _mm256_maskload_epi32(coverRow + start, within);
    return _mm256_and_si256(within, _mm256_cmpgt_epi32(stepPlusOne, cover));
}

// Eight columns from `start` of a row: the painted ones blended with their
// coverage, the others masked off, never read nor written.
template <class Cover>
__attribute__((target("avx2"), always_inline)) inline void paintEight(const WordLanes &k, uchar *row, int start,
                                                                      __m256d rowPdis, __m256i lowest,
                                                                      __m256i highest, const std::int32_t *coverRow,
                                                                      __m256i stepPlusOne)
{
    const __m256i columns = _mm256_add_epi32(_mm256_set1_epi32(start), k.lanes);
    __m256i open = _mm256_set1_epi32(-1);
    if constexpr (Cover::skips) {
        open = uncoveredEight(coverRow, start, columns, lowest, highest, stepPlusOne);
        if (_mm256_testz_si256(open, open))
            return;
    }
    const EightColumns e = eightColumns(k, columns, rowPdis, rowPdis, lowest, highest);
    const __m256i painted = _mm256_and_si256(e.painted, open);
    int *at = reinterpret_cast<int *>(row) + start;
    _mm256_maskstore_epi32(at, painted, blendWords(k, _mm256_maskload_epi32(at, painted), e.coverage));
}

// Four columns from `upperStart` of one row and four from `lowerStart` of
// the next, painted as paintEight paints eight.
template <class Cover>
__attribute__((target("avx2"), always_inline)) inline void paintFourAndFour(
    const WordLanes &k, uchar *upperRow, int upperStart, __m256d upperPdis, uchar *lowerRow, int lowerStart,
    __m256d lowerPdis, __m256i lowest, __m256i highest, const std::int32_t *upperCover,
    const std::int32_t *lowerCover, __m256i stepPlusOne)
{
    const __m256i columns = _mm256_add_epi32(
        _mm256_inserti128_si256(_mm256_set1_epi32(upperStart), _mm_set1_epi32(lowerStart), 1),
        _mm256_and_si256(k.lanes, _mm256_set1_epi32(3)));
    __m256i open = _mm256_set1_epi32(-1);
    if constexpr (Cover::skips) {
        const __m256i within =
            _mm256_and_si256(_mm256_cmpgt_epi32(columns, lowest), _mm256_cmpgt_epi32(highest, columns));
        const __m256i cover = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_maskload_epi32(upperCover + upperStart, _mm256_castsi256_si128(within))),
            _mm_maskload_epi32(lowerCover + lowerStart, _mm256_extracti128_si256(within, 1)), 1);
        open = _mm256_and_si256(within, _mm256_cmpgt_epi32(stepPlusOne, cover));
        if (_mm256_testz_si256(open, open))
            return;
    }
    EightColumns e = eightColumns(k, columns, upperPdis, lowerPdis, lowest, highest);
    e.painted = _mm256_and_si256(e.painted, open);
    int *upper = reinterpret_cast<int *>(upperRow) + upperStart;
    int *lower = reinterpret_cast<int *>(lowerRow) + lowerStart;
    const __m128i upperMask = _mm256_castsi256_si128(e.painted), lowerMask = _mm256_extracti128_si256(e.painted, 1);
    const __m256i v =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_maskload_epi32(upper, upperMask)),
                                _mm_maskload_epi32(lower, lowerMask), 1);
    const __m256i blended = blendWords(k, v, e.coverage);
    _mm_maskstore_epi32(upper, upperMask, _mm256_castsi256_si128(blended));
    _mm_maskstore_epi32(lower, lowerMask, _mm256_extracti128_si256(blended, 1));
}

// The rows [first, last] of a segment's middle rows. The runs beyond the
// band (up to seven columns of the last run) have no coverage, as their
// distance from the line is more than half the band, and are masked off.
// Where four columns hold a row's pixels of coverage, two rows are painted
// at once.
template <class Cover>
__attribute__((target("avx2"))) void paintMiddleRows(const PreparedSegment &p, int first, int last,
                                                    const MiddleRows &rows, const CopyOnWords &pen, const Cover &cover)
{
    const WordLanes k = wordLanesOf(p, pen);
    const __m256i stepPlusOne = _mm256_set1_epi32(cover.step() + 1);
    const __m256i lowest = _mm256_set1_epi32(p.colLo - 1), highest = _mm256_set1_epi32(p.colHi + 1);
    const double x1 = p.x1, y1 = p.y1, XbaByL = p.XbaByL, columnsPerRow = rows.columnsPerRow;
    const double bandHalf = rows.bandHalf;
    const auto rowAt = [&p](int py) { return p.bits + qsizetype(py) * p.bytesPerLine; };
    int py = first;
    if (rows.fourColumns) {
        for (; py < last; py += 2) {
            const double upper = py - y1, lower = py + 1 - y1;
            paintFourAndFour<Cover>(
                k, rowAt(py), ceilColumn(x1 + upper * columnsPerRow - bandHalf + fourColumnsSlack),
                _mm256_set1_pd(-upper * XbaByL), rowAt(py + 1),
                ceilColumn(x1 + lower * columnsPerRow - bandHalf + fourColumnsSlack), _mm256_set1_pd(-lower * XbaByL),
                lowest, highest, cover.row(py), cover.row(py + 1), stepPlusOne);
        }
    }
    const int runs = rows.runs;
    for (; py <= last; ++py) {
        const double dy1 = py - y1;
        const int start = floorColumn(x1 + dy1 * columnsPerRow - bandHalf - 0.5);
        const __m256d rowPdis = _mm256_set1_pd(-dy1 * XbaByL);
        for (int run = 0; run < runs; ++run)
            paintEight<Cover>(k, rowAt(py), start + 8 * run, rowPdis, lowest, highest, cover.row(py), stepPlusOne);
    }
}

// The columns [from, to] of row py, all over the segment itself, eight at
// a time.
template <class Cover>
__attribute__((target("avx2"))) void paintMiddleRun(const PreparedSegment &p, uchar *row, int py, int from, int to,
                                                   const CopyOnWords &pen, const Cover &cover)
{
    const WordLanes k = wordLanesOf(p, pen);
    const __m256i lowest = _mm256_set1_epi32(from - 1), highest = _mm256_set1_epi32(to + 1);
    const __m256d rowPdis = _mm256_set1_pd(-(py - p.y1) * p.XbaByL);
    const __m256i stepPlusOne = _mm256_set1_epi32(cover.step() + 1);
    for (int start = from; start <= to; start += 8)
        paintEight<Cover>(k, row, start, rowPdis, lowest, highest, cover.row(py), stepPlusOne);
}
#endif

// Any pen: the coverage scaled by the dash pattern at the pixel's position
// along the line (r, its share of the segment from the first end) and by
// the opacity, and each byte blended with the raster result of the pen
// byte on it.
class AnyPen {
public:
    static constexpr bool usesPosition = true;

    explicit AnyPen(const PreparedSegment &p) : p(p) {}

    void operator()(uchar *row, int px, int coverage, double r) const
    {
        int a = coverage;
        if (!p.plainPen) {
            const double Rdis = p.exchanged ? p.L * (1.0 - r) : p.L * r;
            const double f = p.style == Qt::SolidLine ? 1.0 : dashFactor(p.style, Rdis + p.D);
            a = int(std::clamp(f * coverage * p.opacity, 0.0, 255.0));
            if (a <= 0)
                return;
        }
        const RasterPenMode mode = p.mode;
        // The pixel byte blended with the raster result of pen byte q.
        const auto blend = [mode, a](int q, int px8) {
            const int R = mode == RasterPenMode::pmCopy ? q : rasterOp(mode, q, px8);
            return (R * a + px8 * (255 - a)) >> 8;
        };
        if (p.wordPixels) {
            auto *word = reinterpret_cast<quint32 *>(row) + px;
            const quint32 v = *word;
            *word = (v & 0xFF000000u) | quint32(blend(p.penRed, int(v >> 16) & 0xFF)) << 16 |
                    quint32(blend(p.penGreen, int(v >> 8) & 0xFF)) << 8 | quint32(blend(p.penBlue, int(v) & 0xFF));
        } else {
            uchar *pixel = row + qsizetype(px) * 3;
            pixel[p.blue] = uchar(blend(p.penBlue, pixel[p.blue]));
            pixel[p.green] = uchar(blend(p.penGreen, pixel[p.green]));
            pixel[p.red] = uchar(blend(p.penRed, pixel[p.red]));
        }
    }

private:
    const PreparedSegment &p;
};

// A dashed, opaque pmCopy pen on 32-bit pixels: the coverage scaled by the
// dash pattern as AnyPen scales it (the opacity factor is 1), and the word
// blended as CopyOnWords blends it, which gives AnyPen's bytes.
template <Qt::PenStyle Style>
class DashOnWords {
public:
    static constexpr bool usesPosition = true;

    // The stretches of the pattern over the places the segment's pixels
    // lie at (from halfB before its start to halfB beyond its end), where
    // the share needs no sine.
    explicit DashOnWords(const PreparedSegment &p) : words(p), L(p.L), D(p.D), exchanged(p.exchanged)
    {
        const double slack = 1e-6 * (std::fabs(D) + L + p.halfB + 1.0);
        count = stretchesOver(*dashPatternOf(Style), D - p.halfB - slack, D + L + p.halfB + slack, stretches,
                              maxStretches);
    }

    __attribute__((always_inline)) void operator()(uchar *row, int px, int coverage, double r) const
    {
        const double Rdis = exchanged ? L * (1.0 - r) : L * r;
        const double q = Rdis + D;
        int stretch = 0;
        while (stretch < count && !(q >= stretches[stretch].from && q <= stretches[stretch].to))
            ++stretch;
        const double f = stretch < count ? (stretches[stretch].whole ? 1.0 : 0.0) : dashFactorOf<Style>(q);
        const int a = int(std::clamp(f * coverage, 0.0, 255.0));
        if (a > 0)
            words(row, px, a, r);
    }

private:
    static constexpr int maxStretches = 8;
    CopyOnWords words;
    double L, D;
    bool exchanged;
    int count = 0;
    DashStretch stretches[maxStretches];
};

// Narrows the columns [lo, hi] of a row to those that pass a joint line's
// test; false when none does. Along a row the joint line's value is
// monotone in the column (each step of it is, rounding included), so its
// side flag changes at most twice (to the hair around the line, then to
// the other side), and the columns a joint leaves to the segment (one side
// with the hair) are a run at one end of the row: both ends of [lo, hi] are
// tested, and where they differ the border is found by halving.
template <class Passes>
bool narrowToJoint(int &lo, int &hi, const Passes &passes)
{
    const bool atLo = passes(lo), atHi = passes(hi);
    if (atLo && atHi)
        return true;
    if (!atLo && !atHi)
        return false;
    int a = lo, b = hi;  // passes(a) == atLo, passes(b) == atHi
    while (b - a > 1) {
        const int m = a + (b - a) / 2;
        if (passes(m) == atLo)
            a = m;
        else
            b = m;
    }
    if (atLo)
        hi = a;
    else
        lo = b;
    return true;
}

// Whether a joint line's value is monotone along a row however it is
// rounded: every number in it finite.
bool rowMonotone(const JointLine &joint)
{
    return std::isfinite(joint.jx) && std::isfinite(joint.jy) && std::isfinite(joint.m) && std::isfinite(joint.scale);
}

// The segment's pixels in the rows [first, last], each blended by the pen.
// How a pixel is painted: its distance d from the segment (from the nearer
// end point beyond the ends) gives its coverage, a pixel on the wrong side
// of a joint line is left to the neighbouring segment, and the pen blends
// the rest. The joint lines cut each row to a run of columns before its
// pixels are painted, so that the pixels of the run need no joint test.
template <class Pen, class Cover>
void paintRowsWith(const PreparedSegment &p, int first, int last, const Pen &pen, const Cover &cover)
{
    const EdgeCoverage &coverageAt = edgeCoverage();
    const RowColumns columns(p);
    // Held here, not read through p: the pixel writes could alias it.
    uchar *const bits = p.bits;
    const qsizetype bytesPerLine = p.bytesPerLine;
    const double x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2, B = p.B, halfB = p.halfB, sqrHalfB = p.sqrHalfB;
    const double YbaByL = p.YbaByL, XbaByL = p.XbaByL, XbaBySqrL = p.XbaBySqrL, YbaBySqrL = p.YbaBySqrL;
    const bool point = p.point, freeStart = p.freeStart, freeEnd = p.freeEnd, exchangedForm = p.exchangedForm;
    const JointLine startJoint = p.startJoint, endJoint = p.endJoint;
    // A joint whose value could be out of order along a row (a number in it
    // not finite) is tested pixel by pixel.
    const bool startPerPixel = !freeStart && !rowMonotone(startJoint);
    const bool endPerPixel = !freeEnd && !rowMonotone(endJoint);
    // The distance from an end point; false when it lies beyond the band.
    const auto endDistance = [sqrHalfB](double dx, double dy, double &d) {
        const double sq = dx * dx + dy * dy;
        if (sq > sqrHalfB)
            return false;
        d = std::sqrt(sq);
        return true;
    };
    // A pixel of the row by the whole test: its distance from the segment
    // or from an end point, and the joint lines that were not cut off
    // beforehand.
    const auto paintPixel = [&](uchar *row, int px, int py) __attribute__((always_inline)) {
        if (cover.later(px, py))
            return;
        const double dx1 = px - x1, dy1 = py - y1;
        double d = 0.0, r = 0.0;
        if (point) {
            if (!endDistance(dx1, dy1, d))
                return;
        } else {
            const double Pdis = dx1 * YbaByL - dy1 * XbaByL;
            if (std::fabs(Pdis) > halfB)
                return;
            r = dx1 * XbaBySqrL + dy1 * YbaBySqrL;
            if (r < 0.0) {
                if (!endDistance(dx1, dy1, d))
                    return;
            } else if (r > 1.0) {
                if (!endDistance(px - x2, py - y2, d))
                    return;
            } else {
                d = std::fabs(Pdis);
            }
        }
        const int coverage = coverageAt(B - 2.0 * d);
        if (coverage <= 0)
            return;
        if (endPerPixel && endJoint.flag(px, py, exchangedForm))
            return;
        if (startPerPixel && !startJoint.flag(px, py, exchangedForm))
            return;
        pen(row, px, coverage, r);
    };
    const bool cutEnd = !freeEnd && !endPerPixel, cutStart = !freeStart && !startPerPixel;

    for (int py = first; py <= last; ++py) {
        RowColumns::Span span{};
        if (!columns(py, span))
            continue;
        int colFrom = span.from, colTo = span.to;
        if (cutEnd && !narrowToJoint(colFrom, colTo, [&](int px) { return !endJoint.flag(px, py, exchangedForm); }))
            continue;
        if (cutStart && !narrowToJoint(colFrom, colTo, [&](int px) { return startJoint.flag(px, py, exchangedForm); }))
            continue;
        uchar *row = bits + qsizetype(py) * bytesPerLine;
        // Where a pixel's distance is that from the segment's line, the
        // middle of the row is painted by a loop of its own.
        const int middleFrom = std::max(span.middleFrom, colFrom), middleTo = std::min(span.middleTo, colTo);
        if (startPerPixel || endPerPixel || middleFrom > middleTo) {
            for (int px = colFrom; px <= colTo; ++px)
                paintPixel(row, px, py);
            continue;
        }
        for (int px = colFrom; px < middleFrom; ++px)
            paintPixel(row, px, py);
#ifdef QEL_WORD_KERNELS
        if constexpr (std::is_same_v<Pen, CopyOnWords>) {
            if (middleTo - middleFrom >= 7 && hasWordKernels()) {
                paintMiddleRun(p, row, py, middleFrom, middleTo, pen, cover);
                for (int px = middleTo + 1; px <= colTo; ++px)
                    paintPixel(row, px, py);
                continue;
            }
        }
#endif
        const double dy1 = py - y1;
        const double rowPdis = -dy1 * XbaByL, rowR = dy1 * YbaBySqrL;
        for (int px = middleFrom; px <= middleTo; ++px) {
            // A pixel beyond half the band has a negative edge, and no
            // coverage.
            if (cover.later(px, py))
                continue;
            const double dx1 = px - x1;
            const int coverage = coverageAt(B - 2.0 * std::fabs(dx1 * YbaByL + rowPdis));
            if (coverage <= 0)
                continue;
            pen(row, px, coverage, Pen::usesPosition ? dx1 * XbaBySqrL + rowR : 0.0);
        }
        for (int px = middleTo + 1; px <= colTo; ++px)
            paintPixel(row, px, py);
    }
}

}  // namespace

void setVectorLinePainting(bool on)
{
#ifdef QEL_WORD_KERNELS
    wordKernelsWanted.store(on, std::memory_order_relaxed);
#else
    (void)on;
#endif
}

bool vectorLinePainting()
{
#ifdef QEL_WORD_KERNELS
    return hasWordKernels();
#else
    return false;
#endif
}

namespace {

template <class Cover>
void paintRowsUnder(const PreparedSegment &p, int rowFrom, int rowTo, const Cover &cover)
{
    const int first = std::max(rowFrom, p.rowFirst), last = std::min(rowTo, p.rowLast);
    if (first > last)
        return;
    if (p.wordPixels && p.plainPen && p.mode == RasterPenMode::pmCopy) {
        const CopyOnWords pen(p);
#ifdef QEL_WORD_KERNELS
        const MiddleRows rows = hasWordKernels() ? middleRowsOf(p) : MiddleRows{};
        const int middleFirst = std::max(first, rows.rowFirst), middleLast = std::min(last, rows.rowLast);
        if (middleFirst <= middleLast) {
            if (first < middleFirst)
                paintRowsWith(p, first, middleFirst - 1, pen, cover);
            paintMiddleRows(p, middleFirst, middleLast, rows, pen, cover);
            if (middleLast < last)
                paintRowsWith(p, middleLast + 1, last, pen, cover);
            return;
        }
#endif
        paintRowsWith(p, first, last, pen, cover);
        return;
    }
    // Dashed lines and outlines of the map.
    if (p.wordPixels && p.mode == RasterPenMode::pmCopy && p.opacity == 1.0) {
        switch (p.style) {
        case Qt::DashLine: paintRowsWith(p, first, last, DashOnWords<Qt::DashLine>(p), cover); return;
        case Qt::DotLine: paintRowsWith(p, first, last, DashOnWords<Qt::DotLine>(p), cover); return;
        case Qt::DashDotLine: paintRowsWith(p, first, last, DashOnWords<Qt::DashDotLine>(p), cover); return;
        case Qt::DashDotDotLine: paintRowsWith(p, first, last, DashOnWords<Qt::DashDotDotLine>(p), cover); return;
        default: break;
        }
    }
    paintRowsWith(p, first, last, AnyPen(p), cover);
}

// Pixels covered whole have their projection at least this share of the segment in from its ends.
constexpr double coveredEndMargin = 1e-6;

}  // namespace

void paintSegmentRows(const PreparedSegment &p, int rowFrom, int rowTo)
{
    paintRowsUnder(p, rowFrom, rowTo, PaintEvery{});
}

void paintSegmentRows(const PreparedSegment &p, int rowFrom, int rowTo, const LaterCover &later)
{
    paintRowsUnder(p, rowFrom, rowTo, SkipCovered(later));
}

std::size_t markSegmentCovered(const PreparedSegment &p, int rowFrom, int rowTo, std::int32_t *cells,
                               qsizetype stride, int width, std::int32_t step)
{
    std::size_t marked = 0;
    const int first = std::max(rowFrom, p.rowFirst), last = std::min(rowTo, p.rowLast);
    if (first > last || !segmentCoversWhole(p))
        return marked;
    // Full coverage where the band's edge B - 2d is beyond fullEdge: the
    // distance from the segment's line at most `reach`, the projection
    // within the segment. Both limits move by a fixed number of columns a
    // row.
    const double reach = (p.B - EdgeCoverage::fullEdge - coveredEdgeMargin) / 2.0;
    const double Xba = p.x2 - p.x1, Yba = p.y2 - p.y1;
    const double rLow = coveredEndMargin, rHigh = 1.0 - coveredEndMargin;
    const double lowest = p.colLo, highest = std::min(p.colHi, width - 1);
    const double middlePerRow = Yba == 0.0 ? 0.0 : Xba / Yba, half = Yba == 0.0 ? 0.0 : reach * p.L / std::fabs(Yba);
    const double endsPerRow = Xba == 0.0 ? 0.0 : -Yba / Xba;
    const double lowEnd = Xba == 0.0 ? 0.0 : rLow / p.XbaBySqrL;
    const double highEnd = Xba == 0.0 ? 0.0 : rHigh / p.XbaBySqrL;
    const double endLow = std::min(lowEnd, highEnd), endHigh = std::max(lowEnd, highEnd);
    if (!std::isfinite(p.x1 + p.y1 + half + endLow + endHigh + middlePerRow + endsPerRow))
        return marked;
    const double hair = 1e-6 * (2.0 * std::max(std::fabs(lowest), std::fabs(highest)) + 1.0);
    for (int py = first; py <= last; ++py) {
        const double dy1 = py - p.y1;
        double a = lowest, b = highest;
        if (Yba == 0.0) {
            if (!(std::fabs(dy1 * p.XbaByL) <= reach))
                continue;
        } else {
            const double middle = p.x1 + dy1 * middlePerRow;
            a = std::max(a, middle - half);
            b = std::min(b, middle + half);
        }
        if (Xba == 0.0) {
            const double rowR = dy1 * p.YbaBySqrL;
            if (!(rowR >= rLow && rowR <= rHigh))
                continue;
        } else {
            const double ends = p.x1 + dy1 * endsPerRow;
            a = std::max(a, ends + endLow);
            b = std::min(b, ends + endHigh);
        }
        if (!(a <= b))
            continue;
        // a and b lie within the scan's columns (every limit is finite); a
        // hair in from each.
        const int lo = ceilColumn(a + hair), hi = floorColumn(b - hair);
        std::int32_t *row = cells + qsizetype(py - rowFrom) * stride;
        for (int px = lo; px <= hi; ++px)
            if (row[px] < 0) {
                row[px] = step;
                ++marked;
            }
    }
    return marked;
}
