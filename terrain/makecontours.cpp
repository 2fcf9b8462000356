#include "terrain/makecontours.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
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

}  // namespace

SelectedTriangles::SelectedTriangles()
{
    // The last vertices first (one pass over the list), then the corners
    // copied out beside each other, on several threads when there are many.
    std::vector<const punkttype *> lastVertices;
    lastVertices.reserve(std::size_t(std::max(numSel, 0)) / 3);  // whole triangles selected
    for (const punkttype *r = pktFirst; r != nullptr; r = r->next) {
        if (!r->selected || r->gkod != gkClosedEnd || r->prev == nullptr || r->prev->prev == nullptr)
            continue;
        if (!isUndef(r->zp) && !isUndef(r->prev->zp) && !isUndef(r->prev->prev->zp))
            lastVertices.push_back(r);
    }
    if (lastVertices.empty())
        return;
    const ContourTriangle *first = m_pool.makeSideBySide(lastVertices.size(), [&](ContourTriangle *triangles) {
        forEachRecordPiece(lastVertices.size(), [&](std::size_t from, std::size_t count) {
            for (std::size_t i = from; i < from + count; ++i) {
                const punkttype *r = lastVertices[i];
                const punkttype *corners[3] = {r->prev->prev, r->prev, r};
                ContourTriangle *tri = new (triangles + i) ContourTriangle;
                for (int c = 0; c < 3; ++c) {
                    tri->x[c] = corners[c]->xp;
                    tri->y[c] = corners[c]->yp;
                    tri->z[c] = corners[c]->zp;
                }
            }
        });
    });
    m_all = {first, lastVertices.size()};
}

namespace {

// The selection's height range, asked once of the point list.
struct SelectionHeights {
    double zmin = 0, zmax = 0;
    bool any = false;
};

SelectionHeights selectionHeights()
{
    SelectionHeights h;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    getSelExtents(xmin, ymin, h.zmin, xmax, ymax, h.zmax, h.any);
    return h;
}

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
    // QString::number(n), without its locale machinery.
    static QString decimal(qint64 n)
    {
        char16_t digits[24];
        char16_t *end = digits + 24, *p = end;
        std::uint64_t u = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
        do {
            *--p = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0)
            *--p = u'-';
        return QString(reinterpret_cast<const QChar *>(p), end - p);
    }

    bool m_counting = false;
    qint64 m_last = 0;
};

void appendContoursBetween(const ContourRequest &request, const SelectionHeights &heights)
{
    if (!heights.any)
        return;
    const double zmin = heights.zmin, zmax = heights.zmax;
    const std::vector<double> levels = contourLevels(zmin, zmax, request.interval, request.subdivisions);
    const std::vector<std::vector<ContourLine>> lines = traceContours(SelectedTriangles().all(), levels);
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
            for (std::size_t v = 0; v < line.vertices.size(); ++v) {
                point.kode = v + 1 == line.vertices.size() ? endKode : vertexKode;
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

void appendContours(const ContourRequest &request) { appendContoursBetween(request, selectionHeights()); }

void makeContours()
{
    ContourRequest request;
    if (!askCodes(request))
        return;
    const SelectionHeights heights = selectionHeights();
    const double zmin = heights.zmin, zmax = heights.zmax;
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
    if (heights.any && contourLevelCount(zmin, zmax, request.interval, request.subdivisions) > maxLevels) {
        err_win(QStringLiteral("For mange kurve-niveauer !"));
        return;
    }
    // Nothing has changed the list since the heights were asked.
    appendContoursBetween(request, heights);
}
