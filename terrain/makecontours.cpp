#include "terrain/makecontours.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    // Every triangle ends with a live point of its own: numPkt is room
    // enough for one run.
    m_pool.reserve(std::size_t(std::max(numPkt, 1)));
    for (const punkttype *r = pktFirst; r != nullptr; r = r->next) {
        if (!r->selected || r->gkod != gkClosedEnd || r->prev == nullptr || r->prev->prev == nullptr)
            continue;
        const punkttype *corners[3] = {r->prev->prev, r->prev, r};
        ContourTriangle tri;
        bool defined = true;
        for (int c = 0; c < 3; ++c) {
            tri.x[c] = corners[c]->xp;
            tri.y[c] = corners[c]->yp;
            tri.z[c] = corners[c]->zp;
            defined = defined && !isUndef(corners[c]->zp);
        }
        if (defined)
            m_pool.make(tri);
    }
    std::size_t runs = 0;
    m_pool.forEachRun([&runs](const ContourTriangle *, std::size_t) { ++runs; });
    if (runs > 1) {
        // More than that (a deleted point left selected): one run again.
        RecordPool<ContourTriangle> whole;
        whole.reserve(m_pool.size());
        m_pool.forEachRun([&whole](const ContourTriangle *first, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                whole.make(first[i]);
        });
        m_pool = std::move(whole);
    }
    m_pool.forEachRun([this](const ContourTriangle *first, std::size_t count) { m_all = {first, count}; });
}

void appendContours(const ContourRequest &request)
{
    double xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
    bool any = false;
    getSelExtents(xmin, ymin, zmin, xmax, ymax, zmax, any);
    if (!any)
        return;
    const std::vector<double> levels = contourLevels(zmin, zmax, request.interval, request.subdivisions);
    const std::vector<std::vector<ContourLine>> lines = traceContours(SelectedTriangles().all(), levels);
    getOprind(curOprind);
    const bool labels = request.labelCode != QLatin1String("-");
    std::size_t vertices = 0;
    for (const std::vector<ContourLine> &level : lines)
        for (const ContourLine &line : level)
            vertices += line.vertices.size();
    PktAppender appender(vertices);
    QString vertexKode, endKode;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool main = isMainContour(levels[i], request.interval);
        const QString &levelCode = main ? request.contourCode : request.subdivisionCode;
        makeKode(vertexKode, levelCode, QStringLiteral("2"), QStringLiteral("0"));
        makeKode(endKode, levelCode, QStringLiteral("9"), QStringLiteral("0"));
        for (const ContourLine &line : lines[i]) {
            for (std::size_t v = 0; v < line.vertices.size(); ++v)
                appendNumberedPoint(appender, line.vertices[v].x(), line.vertices[v].y(), levels[i],
                                    v + 1 == line.vertices.size() ? endKode : vertexKode);
            if (main && labels)
                appendLabel(line, levels[i], request.labelCode);
        }
    }
}

void makeContours()
{
    ContourRequest request;
    if (!askCodes(request))
        return;
    double xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
    bool any = false;
    getSelExtents(xmin, ymin, zmin, xmax, ymax, zmax, any);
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
    if (any && contourLevelCount(zmin, zmax, request.interval, request.subdivisions) > maxLevels) {
        err_win(QStringLiteral("For mange kurve-niveauer !"));
        return;
    }
    appendContours(request);
}
