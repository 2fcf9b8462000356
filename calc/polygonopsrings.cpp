/*
 * Collects vertices of the point list into rings and writes computed rings back as coded points.
 * PolygonRingReader is filled through add or addObject; strokeArcs then swaps curved rings for
 * straight-edged ones, and after that the accessors give the rings to compute with. Three vectors
 * run in parallel with one entry per ring: the corners, their geometry codes and whether the ring
 * ended closed. appendPolygonResult goes the other way and shares no state with the reader.
 */
#include "calc/polygonopsrings.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/blocknumbers.h"
#include "engine/objectcreation.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

#include <algorithm>

void PolygonRingReader::add(const punkttype &vertex)
{
    // Taken only while no ring exists, so the codes of later objects do not replace it.
    if (m_rings.empty())
        m_firstCode = baseKode(vertex.pkode);
    // A ring is opened by the vertex that follows an end, not by the end itself, so no empty ring
    // is left behind after the last object.
    if (!m_ringOpen) {
        m_rings.emplace_back();
        m_codes.emplace_back();
        m_closed.push_back(false);
        m_ringOpen = true;
    }
    m_rings.back().push_back({vertex.xp, vertex.yp});
    m_codes.back().push_back(vertex.gkod);
    switch (vertex.gkod) {
    case gkRingEnd:
    case gkClosedEnd:
        m_closed.back() = true;
        m_ringOpen = false;
        m_lastEndedOpen = false;
        break;
    case gkOpenEnd:
    case gkLonePoint:
        m_ringOpen = false;
        m_lastEndedOpen = vertex.gkod == gkOpenEnd;
        break;
    default: break;
    }
}

void PolygonRingReader::addObject(punkttype *start)
{
    if (!start)
        return;
    for (const punkttype *p : objectPoints(start))
        add(*p);
}

void PolygonRingReader::strokeArcs(double tolerance)
{
    for (std::size_t i = 0; i < m_rings.size(); ++i) {
        const std::vector<int> &codes = m_codes[i];
        if (std::find(codes.begin(), codes.end(), int(gkArcVertex)) == codes.end())
            continue;
        std::vector<CurveVertex> vertices;
        vertices.reserve(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k)
            vertices.push_back({m_rings[i][k].x, m_rings[i][k].y, codes[k]});
        PlaneRing stroked;
        for (const QPointF &p : strokeOutline(vertices, m_closed[i], tolerance))
            stroked.push_back({p.x(), p.y()});
        m_rings[i] = std::move(stroked);
        // The stroked ring has a new length, so its codes are rebuilt to match and the two vectors
        // stay in step.
        m_codes[i].assign(m_rings[i].size(), int(gkVertex));
    }
}

bool PolygonRingReader::hasLine() const
{
    for (const PlaneRing &ring : m_rings) {
        if (ring.size() >= 2)
            return true;
    }
    return false;
}

std::vector<PlaneRing> PolygonRingReader::closedRings() const
{
    std::vector<PlaneRing> closed;
    for (std::size_t i = 0; i < m_rings.size(); ++i) {
        if (m_closed[i] && m_rings[i].size() >= 3)
            closed.push_back(m_rings[i]);
    }
    return closed;
}

int appendPolygonResult(const std::vector<PlaneRing> &paths, const QString &code, PolygonResultShape shape)
{
    // Counts one extra point per path for the repeated first vertex. Paths of 4 and 3 vertices
    // give 5 + 4 = 9, which AreaClosedByFirst uses in full while the other shapes make 7.
    std::size_t expected = 0;
    for (const PlaneRing &path : paths)
        expected += path.size() + 1;
    if (expected == 0)
        return 0;
    getOprind(curOprind);
    NewPoint point = activeNewPoint();
    point.oprind = QStringLiteral("clp_") + curOprind;
    point.z = defaultZ;
    auto coded = [&code](const char *digit) {
        QString kode;
        makeKode(kode, code, QString::fromLatin1(digit), QStringLiteral("0"));
        return kode;
    };
    const QString vertexCode = coded("1");
    PktAppender appender(expected);
    int made = 0;
    auto append = [&](const PlanePoint &at, const QString &kode) {
        point.x = at.x;
        point.y = at.y;
        point.kode = kode;
        appendNumberedPoint(appender, point);
        ++made;
    };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PlaneRing &path = paths[i];
        const bool lastPath = i + 1 == paths.size();
        // Paths of 4 and 3 vertices get the digits 1 1 1 6, 1 1 8 with AreaEndingOnLast, 1 1 1 1
        // 6, 1 1 1 8 with AreaClosedByFirst and 1 1 1 9, 1 1 9 with Lines.
        const QString ringEnd = coded(lastPath ? "8" : "6");
        for (std::size_t k = 0; k < path.size(); ++k) {
            const bool lastVertex = k + 1 == path.size();
            if (lastVertex && shape == PolygonResultShape::Lines)
                append(path[k], coded("9"));
            else if (lastVertex && shape == PolygonResultShape::AreaEndingOnLast)
                append(path[k], ringEnd);
            else
                append(path[k], vertexCode);
        }
        if (shape == PolygonResultShape::AreaClosedByFirst)
            append(path.front(), ringEnd);
    }
    rebuildBlocksIfLarge();
    return made;
}

QString polygonRangeMessage() { return QStringLiteral("Koordinater uden for tilladt område"); }
