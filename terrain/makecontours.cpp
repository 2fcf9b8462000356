#include "terrain/makecontours.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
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
        closingVertices.reserve(std::size_t(std::max(numSel, 0)) / 3);  // whole triangles selected
        // Whether the two points before r (its prev and the one before)
        // have heights: each height is looked at once.
        bool prevDefined = false, secondDefined = false;
        for (const punkttype *r = pktFirst; r != nullptr; r = r->next) {
            const bool defined = !isUndef(r->zp);
            if (r->selected) {
                if (defined && r->slettet == 0 && !r->orto) {
                    if (r->zp < zmin)
                        zmin = r->zp;
                    if (r->zp > zmax)
                        zmax = r->zp;
                }
                if (r->gkod == gkClosedEnd && defined && prevDefined && secondDefined && r->prev != nullptr &&
                    r->prev->prev != nullptr)
                    closingVertices.push_back(r);
            }
            secondDefined = prevDefined;
            prevDefined = defined;
        }
    }

    // Nothing has freed, deleted or recoded points since the walk.
    bool current() const { return generation == documentGeneration && edits == pointListEdits; }

    double zmin = emptyExtMin, zmax = emptyExtMax;
    bool any = false;
    std::vector<const punkttype *> closingVertices;
    unsigned generation = documentGeneration, edits = pointListEdits;
};

// Numbers the points appended one after another at the tail, each after
// the one before (nextPktnr, engine/pointnumbers.h): once the last one is
// a whole number n, the next ones are n + 1, n + 2 and so on, counted on
// without reading the last number again.
class FollowingNumbers {
public:
    void append(PktAppender &appender, NewPoint &point)
    {
        // The largest number has no whole number after it.
        if (m_counting && m_last < std::numeric_limits<qint64>::max()) {
            point.pktnr = decimal(++m_last);
            appender.append(point);
            return;
        }
        appendNumberedPoint(appender, point);
        bool whole = false;
        m_last = pktLast->pktnr.toLongLong(&whole);
        m_counting = whole && QString::number(m_last) == pktLast->pktnr;
    }

private:
    // QString::number(n), without its locale machinery, its characters
    // kept beside those of the numbers before it.
    QString decimal(qint64 n)
    {
        char digits[24];
        char *end = digits + 24, *p = end;
        std::uint64_t u = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
        do {
            *--p = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0)
            *--p = '-';
        return m_arena.text(QLatin1StringView(p, end - p));
    }

    TextArena m_arena;
    bool m_counting = false;
    qint64 m_last = 0;
};

void appendContoursOf(const ContourRequest &request, const SelectedSurface &surface)
{
    if (!surface.any)
        return;
    const std::vector<double> levels =
        contourLevels(surface.zmin, surface.zmax, request.interval, request.subdivisions);
    const std::vector<std::vector<ContourLine>> lines =
        traceContours(ContourTriangles(surface.closingVertices), levels);
    getOprind(curOprind);
    const bool labels = request.labelCode != QLatin1String("-");
    std::size_t vertices = 0;
    for (const std::vector<ContourLine> &level : lines)
        for (const ContourLine &line : level)
            vertices += line.vertices.size();
    PktAppender appender(vertices);
    FollowingNumbers numbers;
    NewPoint point = activeNewPoint();
    point.oprind = curOprind;
    QString vertexKode, endKode;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool main = isMainContour(levels[i], request.interval);
        const QString &levelCode = main ? request.contourCode : request.subdivisionCode;
        makeKode(vertexKode, levelCode, QStringLiteral("2"), QStringLiteral("0"));
        makeKode(endKode, levelCode, QStringLiteral("9"), QStringLiteral("0"));
        for (const ContourLine &line : lines[i]) {
            // The code changes only at the line's last vertex.
            point.kode = vertexKode;
            for (std::size_t v = 0; v < line.vertices.size(); ++v) {
                if (v + 1 == line.vertices.size())
                    point.kode = endKode;
                point.x = line.vertices[v].x();
                point.y = line.vertices[v].y();
                point.z = levels[i];
                numbers.append(appender, point);
            }
            if (main && labels)
                appendLabel(line, levels[i], request.labelCode);
        }
    }
}

}  // namespace

void appendContours(const ContourRequest &request) { appendContoursOf(request, SelectedSurface()); }

void makeContours()
{
    ContourRequest request;
    if (!askCodes(request))
        return;
    SelectedSurface surface;
    const double zmin = surface.zmin, zmax = surface.zmax;
    bool ok = false;
    inputReal(request.interval, 1.0,
              QStringLiteral("Interval (min=") + fmtZ(zmin) + QStringLiteral(", max=") + fmtZ(zmax) + u')', 8, 3, ok);
    if (!ok)
        return;
    // Typed as "0.005" the value may come out a trace above it.
    if (isUndef(request.interval) || request.interval < smallestInterval + 1e-9) {
        err_win(QStringLiteral("Ugyldigt kurve-interval !"));
        return;
    }
    inputInt(request.subdivisions, 0, QStringLiteral("Underinddeling (antal)"), ok);
    if (!ok)
        return;
    if (request.subdivisions < 0) {
        err_win(QStringLiteral("Ugyldig underinddeling !"));
        return;
    }
    // The triangles are held by their records: walked again should the
    // list have changed while a question was open.
    if (!surface.current())
        surface = SelectedSurface();
    if (surface.any &&
        contourLevelCount(surface.zmin, surface.zmax, request.interval, request.subdivisions) > maxLevels) {
        err_win(QStringLiteral("For mange kurve-niveauer !"));
        return;
    }
    appendContoursOf(request, surface);
}
