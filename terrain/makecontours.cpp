#include "terrain/makecontours.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "engine/extents.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "platform/heappolicy.h"
#include "platform/progress.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

namespace {

// The smallest interval whose hundredths still round to one.
constexpr double smallestInterval = 0.005;
// More levels than this are not made: the user asked for far too many.
constexpr double maxLevels = 100000.0;

bool askCodes(ContourRequest &request)
{
    bool ok = false;
    input_win(request.contourCode, QStringLiteral("100"), QStringLiteral("Kode for højde-kurver"), ok);
    if (!ok)
        return false;
    input_win(request.subdivisionCode, QStringLiteral("101"), QStringLiteral("Kode for under-inddeling"), ok);
    if (!ok)
        return false;
    input_win(request.labelCode, QStringLiteral("-"), QStringLiteral("Kode for tekster (kurve-tal)"), ok);
    return ok;
}

void appendLabel(const ContourLine &line, double level, const QString &labelCode)
{
    newTxt = txt_type{};
    makeKode(newTxt.pkode, labelCode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.txt = fmtZ(level);
    newTxt.xp = (line.lastFrom.x() + line.lastTo.x()) / 2.0;
    newTxt.yp = (line.lastFrom.y() + line.lastTo.y()) / 2.0;
    newTxt.zp = level;
    newTxt.size = 100;
    newTxt.just = 2;
    const double direction = bearing(line.lastTo.x() - line.lastFrom.x(), line.lastTo.y() - line.lastFrom.y());
    newTxt.rot = 360.0 - direction * 180.0 / std::numbers::pi;
    addTxt();
}

// Whether the closed object ending at r has three corners: three records,
// or four when the last repeats the first.
bool isTriangle(const punkttype &r)
{
    int records = 1;
    const punkttype *first = &r;
    while (records <= 4 && first->prev != nullptr && !endsObject(first->prev->gkod)) {
        first = first->prev;
        ++records;
    }
    return records == 3 || (records == 4 && first->xp == r.xp && first->yp == r.yp);
}

// The selection as the command sees it, from one walk over the point
// list: the height range of the selected live points (as getSelExtents
// gives it), and the selected triangles whose three heights are defined,
// each by its closing vertex, in list order.
struct SelectedSurface {
    SelectedSurface()
    {
        any = numSel != 0;
        if (!any)
            return;
        // Room for whole triangles selected, in huge pages where the system
        // gives them: a fresh small page costs a fault each.
        closingVertices.reserve(std::size_t(std::max(numSel, 0)) / 3);
        heightSpans.reserve(closingVertices.capacity());
        platform::adviseHugePages(closingVertices.data(), closingVertices.capacity() * sizeof(closingVertices[0]));
        platform::adviseHugePages(heightSpans.data(), heightSpans.capacity() * sizeof(heightSpans[0]));
        // Whether the two points before r (its prev and the one before)
        // have heights, and which: each height is looked at once.
        bool prevDefined = false, secondDefined = false;
        double prevZ = 0.0, secondZ = 0.0;
        for (const punkttype *r = pktFirst; r != nullptr; r = r->next) {
            const double z = r->zp;
            const bool defined = !isUndef(z);
            if (r->selected) {
                if (defined && isLivePoint(*r)) {
                    if (z < zmin)
                        zmin = z;
                    if (z > zmax)
                        zmax = z;
                }
                if (r->gkod == gkClosedEnd && defined && prevDefined && secondDefined && r->prev != nullptr &&
                    r->prev->prev != nullptr) {
                    closingVertices.push_back(r);
                    heightSpans.push_back(
                        ContourHeightSpan{std::min({secondZ, prevZ, z}), std::max({secondZ, prevZ, z})});
                }
                if (r->gkod == gkLonePoint && defined && isLivePoint(*r))
                    selectedLonePoints.push_back(r);
            } else if (r->gkod == gkClosedEnd && defined && prevDefined && secondDefined && isTriangle(*r) &&
                       isLivePoint(*r)) {
                unselectedClosingVertices.push_back(r);
            }
            secondDefined = prevDefined;
            prevDefined = defined;
            secondZ = prevZ;
            prevZ = z;
        }
    }

    // Nothing has freed, deleted or recoded points since the walk.
    bool current() const { return generation == documentGeneration && edits == pointListEdits; }

    double zmin = emptyExtMin, zmax = emptyExtMax;
    bool any = false;
    std::vector<const punkttype *> closingVertices;
    // The lowest and highest corner of each of those triangles, in turn.
    std::vector<ContourHeightSpan> heightSpans;
    // What tells whether triangles the user meant are left out: the
    // selected lone points with heights, and the triangles not selected.
    std::vector<const punkttype *> selectedLonePoints, unselectedClosingVertices;
    unsigned generation = documentGeneration, edits = pointListEdits;
};

// Whether a triangle that is not selected has its three corners on
// selected points: triangles just made from the selected points by "Dan
// trekanter" are not selected, and contours through the selected ones
// alone would cover only part of the terrain the points span. A corner
// meets a point within a millimetre (the triangulation may shift its
// vertices by a twentieth of one).
bool trianglesOfSelectedPointsLeftOut(const SelectedSurface &surface)
{
    if (surface.unselectedClosingVertices.empty() || surface.selectedLonePoints.empty())
        return false;
    constexpr double cell = 0.001;
    const auto key = [](double x, double y) {
        return std::pair<std::int64_t, std::int64_t>(std::llround(x / cell), std::llround(y / cell));
    };
    std::set<std::pair<std::int64_t, std::int64_t>> points;
    for (const punkttype *p : surface.selectedLonePoints)
        if (std::abs(p->xp) < 1e12 && std::abs(p->yp) < 1e12)
            points.insert(key(p->xp, p->yp));
    const auto onPoint = [&](const punkttype *corner) {
        if (!(std::abs(corner->xp) < 1e12 && std::abs(corner->yp) < 1e12))
            return false;
        const auto [kx, ky] = key(corner->xp, corner->yp);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                if (points.contains({kx + dx, ky + dy}))
                    return true;
        return false;
    };
    return std::any_of(surface.unselectedClosingVertices.begin(), surface.unselectedClosingVertices.end(),
                       [&](const punkttype *r) { return onPoint(r) && onPoint(r->prev) && onPoint(r->prev->prev); });
}

// Why the selection gives no contours over the terrain it spans, or empty.
QString missingTriangles(const SelectedSurface &surface)
{
    const QString howToSelect = QStringLiteral(" (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)");
    if (surface.closingVertices.empty())
        return QStringLiteral("Ingen valgte trekanter med koter") + howToSelect;
    if (trianglesOfSelectedPointsLeftOut(surface))
        return QStringLiteral("Trekanterne over de valgte punkter er ikke alle valgt") + howToSelect;
    return {};
}

// How many crossing segments the levels make through the selected
// triangles (a contour line has about one vertex a segment): each
// triangle is crossed by the levels from its lowest to its highest corner
// (a level through a corner counted too), so a triangle that no level
// reaches counts none. Counted from the heights alone, before anything is
// traced, in pieces side by side: each count is a whole number, so the
// sum is the same in any order.
double crossingSegments(const SelectedSurface &surface, double interval, int subdivisions)
{
    const double levels = contourLevelCount(surface.zmin, surface.zmax, interval, subdivisions);
    if (!surface.any || !(levels > 0))
        return 0.0;
    const double first = std::rint(surface.zmin / interval) * interval;
    const double step = interval / (subdivisions + 1);
    const std::vector<ContourHeightSpan> &spans = surface.heightSpans;
    std::vector<double> pieceSegments((spans.size() + recordsPerPiece - 1) / recordsPerPiece, 0.0);
    forEachRecordPiece(spans.size(), [&](std::size_t from, std::size_t count) {
        double segments = 0.0;
        for (std::size_t i = from; i < from + count; ++i) {
            // The level numbers k with lo <= first + k step <= hi.
            const double lowest = std::max(0.0, std::ceil((spans[i].lo - first) / step));
            const double highest = std::min(levels - 1.0, std::floor((spans[i].hi - first) / step));
            segments += std::max(0.0, highest - lowest + 1.0);
        }
        pieceSegments[from / recordsPerPiece] = segments;
    });
    double segments = 0.0;
    for (double piece : pieceSegments)
        segments += piece;
    return segments;
}

// The heights the selected triangles span, added up: at a level step d
// they make about spread / d segments.
double heightSpread(const SelectedSurface &surface)
{
    double spread = 0.0;
    for (const ContourHeightSpan &span : surface.heightSpans)
        spread += span.hi - span.lo;
    return spread;
}

// The end of a refusal for more contour points than one command may make.
QString contourLimitReason()
{
    return QStringLiteral(" (højdekurverne må højst give %1 punkter)").arg(maxPointsPerCommand);
}

// A text of its own, not shared with the one given: the threads that fill
// records each count their own references.
QString ownCopy(const QString &text) { return text.isEmpty() ? text : QString(text.constData(), text.size()); }

// The vertices of the lines as point records, in level and line order.
// levelCodes holds two codes a level: the one of its vertices, then the
// one of the last vertex of each line.
void appendContourPoints(const std::vector<double> &levels, const std::vector<std::vector<ContourLine>> &lines,
                         const std::vector<QString> &levelCodes)
{
    // Where each line's vertices begin among the points.
    struct LineStart {
        std::size_t point, level;
        const ContourLine *line;
    };
    std::vector<LineStart> starts;
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const ContourLine &line : lines[i])
            if (!line.vertices.empty()) {
                starts.push_back(LineStart{total, i, &line});
                total += line.vertices.size();
            }
    PktAppender appender(total);
    const FollowingNumbers numbers(total);
    NewPoint made = activeNewPoint();
    made.oprind = curOprind;
    appender.appendMany(total, levelCodes, [&](std::size_t first, std::size_t count, PktAppender::Piece &piece) {
        TextArena arena;
        const QString oprind = ownCopy(made.oprind);
        QString vertexKode, endKode;
        std::size_t level = levels.size();
        auto line = std::upper_bound(starts.begin(), starts.end(), first,
                                     [](std::size_t k, const LineStart &start) { return k < start.point; }) -
                    1;
        for (std::size_t k = first; k < first + count; ++line) {
            if (line->level != level) {
                level = line->level;
                vertexKode = ownCopy(levelCodes[2 * level]);
                endKode = ownCopy(levelCodes[2 * level + 1]);
            }
            const std::vector<QPointF> &vertices = line->line->vertices;
            for (std::size_t v = k - line->point; v < vertices.size() && k < first + count; ++v, ++k)
                piece.put(NewPoint{.pktnr = numbers.number(k, arena),
                                   .kode = v + 1 == vertices.size() ? endKode : vertexKode,
                                   .oprind = oprind,
                                   .x = vertices[v].x(),
                                   .y = vertices[v].y(),
                                   .z = levels[level],
                                   .iRot = made.iRot,
                                   .grp = made.grp,
                                   .photoIdx = made.photoIdx});
        }
    });
}

// False when the user stopped the work with progress's "Afbryd": nothing is
// appended then.
bool appendContoursOf(const ContourRequest &request, const SelectedSurface &surface,
                      platform::WorkProgress *progress = nullptr)
{
    if (!surface.any)
        return true;
    const std::vector<double> levels =
        contourLevels(surface.zmin, surface.zmax, request.interval, request.subdivisions);
    std::vector<std::vector<ContourLine>> lines;
    // The tracing reads the records and changes nothing: it runs aside
    // while the progress window answers.
    const ContourTriangles triangles(surface.closingVertices, surface.heightSpans);
    if (progress) {
        progress->runAside([&] { lines = traceContours(triangles, levels); });
        if (progress->cancelled())
            return false;
    } else {
        lines = traceContours(triangles, levels);
    }
    getOprind(curOprind);
    // The codes of each level: its vertices', then its last vertex's.
    std::vector<QString> levelCodes(2 * levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const QString &code =
            isMainContour(levels[i], request.interval) ? request.contourCode : request.subdivisionCode;
        makeKode(levelCodes[2 * i], code, QStringLiteral("2"), QStringLiteral("0"));
        makeKode(levelCodes[2 * i + 1], code, QStringLiteral("9"), QStringLiteral("0"));
    }
    appendContourPoints(levels, lines, levelCodes);
    if (request.labelCode == QLatin1String("-"))
        return true;
    qint64 labelled = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (isMainContour(levels[i], request.interval))
            for (const ContourLine &line : lines[i]) {
                appendLabel(line, levels[i], request.labelCode);
                if (progress && !progress->advance(++labelled))
                    return false;
            }
    return true;
}

}  // namespace

void appendContours(const ContourRequest &request) { appendContoursOf(request, SelectedSurface()); }

void makeContours()
{
    SelectedSurface surface;
    if (const QString missing = missingTriangles(surface); !missing.isEmpty()) {
        err_win(missing);
        return;
    }
    ContourRequest request;
    if (!askCodes(request))
        return;
    const double zmin = surface.zmin, zmax = surface.zmax;
    const std::optional<double> interval =
        inputNumber(QStringLiteral("Interval (min=") + fmtZ(zmin) + QStringLiteral(", max=") + fmtZ(zmax) + u')', 1.0,
                    NumberRange::above(smallestInterval, coordinateRange.maximum), 8, 3, QStringLiteral("Interval"));
    if (!interval)
        return;
    request.interval = *interval;
    // No more points than one command may make, at the main levels alone:
    // the least interval within it is named.
    const int most = int(std::min<qint64>(maxPointsPerCommand, std::numeric_limits<int>::max()));
    const double mainSegments = crossingSegments(surface, request.interval, 0);
    if (mainSegments > most) {
        // The least interval (in thousandths) whose levels keep within the
        // limit: about the heights spanned over the limit, counted again
        // until it keeps within.
        double smallest = std::max(std::ceil(heightSpread(surface) / most * 1000.0) / 1000.0, 0.006);
        while (crossingSegments(surface, smallest, 0) > most)
            smallest = std::ceil(smallest * 1050.0) / 1000.0;
        err_win(numberFieldMessage(QStringLiteral("Interval"), NumberRange::from(smallest)) + contourLimitReason());
        return;
    }
    const std::optional<int> subdivisions =
        inputWholeNumber(QStringLiteral("Underinddeling (antal)"), 0, NumberRange::wholeFrom(0, maxLevels));
    if (!subdivisions)
        return;
    request.subdivisions = *subdivisions;
    // The triangles are held by their records: walked again should the
    // list have changed while a question was open.
    bool walkedAgain = false;
    if (!surface.current()) {
        surface = SelectedSurface();
        walkedAgain = true;
    }
    if (surface.any &&
        contourLevelCount(surface.zmin, surface.zmax, request.interval, request.subdivisions) > maxLevels) {
        err_win(QStringLiteral("For mange kurve-niveauer !"));
        return;
    }
    // Without sub-divisions the levels are the main ones, counted already.
    const double allSegments = request.subdivisions == 0 && !walkedAgain
                                   ? mainSegments
                                   : crossingSegments(surface, request.interval, request.subdivisions);
    if (allSegments > most) {
        // At n sub-divisions the segments are about spread (n + 1) /
        // interval: the most that keep within the limit, counted again
        // until they do.
        const double spread = heightSpread(surface);
        double mostSubdivisions =
            spread > 0 ? std::clamp(std::floor(most * request.interval / spread) - 1.0, 0.0, maxLevels) : 0.0;
        while (mostSubdivisions > 0 && crossingSegments(surface, request.interval, int(mostSubdivisions)) > most)
            mostSubdivisions -= 1.0;
        err_win(numberFieldMessage(QStringLiteral("Underinddeling (antal)"),
                                   NumberRange::from(0, std::min(mostSubdivisions, maxLevels))) +
                contourLimitReason());
        return;
    }
    // The command only appends points and texts: stopped half-way, what
    // it appended goes again and the document is as it was, without a copy
    // of it.
    DocumentBuild appended(DocumentBuild::Kind::Append);
    platform::WorkProgress progress(QStringLiteral("Højdekurver"), QStringLiteral("Danner højdekurver ..."), 0,
                                    mainwin::window());
    if (appendContoursOf(request, surface, &progress) && progress.finish())
        appended.commit();
}
