#include "gisio/kmlreader.h"

#include "core/records.h"
#include "engine/epsgcodes.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"
#include "engine/pointnumbers.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <cmath>

namespace {

struct KmlRing {
    QList<KmlPosition> positions;
    bool inner = false;
};

// Converts the positions into (east, north, height); false when one fails.
bool kmlToProject(const QList<KmlPosition> &positions, QList<KmlPosition> &projected)
{
    projected.clear();
    for (const KmlPosition &p : positions) {
        const bool hasHeight = p.height != undefReal;
        double north = 0.0, east = 0.0, h = 0.0;
        if (!geoToSys(p.latitude, p.longitude, hasHeight ? p.height : 0.0, north, east, h))
            return false;
        projected.append({east, north, hasHeight ? h : undefReal});
    }
    return true;
}

void appendKmlVertices(const QList<KmlPosition> &projected, int endCode, const QString &oprind)
{
    for (qsizetype i = 0; i < projected.size(); ++i) {
        const int gkod = i + 1 == projected.size() ? endCode : gkVertex;
        addShapePoint(aktKode, gkod, projected[i].longitude, projected[i].latitude, projected[i].height, oprind, true,
                      false, false);
    }
}

void dropKmlClosingPosition(QList<KmlPosition> &ring)
{
    if (ring.size() > 1 && ring.front().longitude == ring.back().longitude &&
        ring.front().latitude == ring.back().latitude)
        ring.removeLast();
}

class KmlImporter {
public:
    explicit KmlImporter(KmlImportResult &result) : m_result(result) { getOprind(m_oprind); }

    void point(const QList<KmlPosition> &positions)
    {
        QList<KmlPosition> projected;
        if (positions.isEmpty() || !kmlToProject(positions.mid(0, 1), projected)) {
            ++m_result.skipped;
            return;
        }
        appendKmlVertices(projected, gkLonePoint, m_oprind);
        ++m_result.points;
        ++m_result.vertices;
    }

    void line(const QList<KmlPosition> &positions)
    {
        QList<KmlPosition> projected;
        if (positions.size() < 2 || !kmlToProject(positions, projected)) {
            ++m_result.skipped;
            return;
        }
        appendKmlVertices(projected, gkOpenEnd, m_oprind);
        ++m_result.lines;
        m_result.vertices += int(projected.size());
    }

    void polygon(QList<KmlRing> rings)
    {
        QList<QList<KmlPosition>> inner, outer;
        for (KmlRing &ring : rings) {
            dropKmlClosingPosition(ring.positions);
            QList<KmlPosition> projected;
            if (ring.positions.size() < 3 || !kmlToProject(ring.positions, projected)) {
                ++m_result.skipped;
                return;
            }
            (ring.inner ? inner : outer).append(projected);
        }
        if (outer.isEmpty()) {
            ++m_result.skipped;
            return;
        }
        // One area per outer ring; the holes go with the first.
        for (const QList<KmlPosition> &hole : inner) {
            appendKmlVertices(hole, gkRingEnd, m_oprind);
            m_result.vertices += int(hole.size());
        }
        for (const QList<KmlPosition> &ring : outer) {
            appendKmlVertices(ring, gkClosedEnd, m_oprind);
            m_result.vertices += int(ring.size());
            ++m_result.areas;
        }
    }

private:
    KmlImportResult &m_result;
    QString m_oprind;
};

bool kmlNameIs(QStringView name, const char *wanted) { return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0; }

}  // namespace

bool parseKmlCoordinates(const QString &text, QList<KmlPosition> &positions)
{
    positions.clear();
    const QStringList tuples = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &tuple : tuples) {
        const QStringList values = tuple.split(QLatin1Char(','));
        if (values.size() != 2 && values.size() != 3)
            return false;
        double v[3] = {0.0, 0.0, undefReal};
        for (qsizetype i = 0; i < values.size(); ++i) {
            bool ok = false;
            v[i] = values[i].toDouble(&ok);
            if (!ok || !std::isfinite(v[i]))
                return false;
        }
        if (std::fabs(v[0]) > 180.0 || std::fabs(v[1]) > 90.0)
            return false;
        positions.append({v[0], v[1], v[2]});
    }
    return true;
}

KmlImportResult readKml(const QString &fileName)
{
    KmlImportResult result;
    std::int32_t code = 0;
    if (!meridexLoaded || !systemToEpsg(projectSystemKey(), code) || code == 0) {
        result.error = QStringLiteral("Koordinatsystemet ") + projectSystemKey() +
                       QStringLiteral(" kan ikke omregnes fra geografiske koordinater.");
        return result;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Kan ikke åbne: ") + fileName;
        return result;
    }
    if (file.size() > kmlMaxFileBytes) {
        result.error = QStringLiteral("Filen er for stor: ") + fileName;
        return result;
    }

    KmlImporter importer(result);
    QXmlStreamReader xml(&file);
    enum class Shape { None, Point, Line, Polygon } shape = Shape::None;
    bool innerBoundary = false;
    bool bad = false;
    QList<KmlPosition> positions;
    QList<KmlRing> rings;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            result.error = QStringLiteral("Filen indeholder en DTD og læses ikke: ") + fileName;
            return result;
        }
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (kmlNameIs(name, "Point")) {
                shape = Shape::Point;
                positions.clear();
                bad = false;
            } else if (kmlNameIs(name, "LineString")) {
                shape = Shape::Line;
                positions.clear();
                bad = false;
            } else if (kmlNameIs(name, "Polygon")) {
                shape = Shape::Polygon;
                rings.clear();
                bad = false;
            } else if (kmlNameIs(name, "innerBoundaryIs")) {
                innerBoundary = true;
            } else if (kmlNameIs(name, "outerBoundaryIs")) {
                innerBoundary = false;
            } else if (kmlNameIs(name, "coordinates") && shape != Shape::None) {
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                QList<KmlPosition> read;
                if (!parseKmlCoordinates(text, read))
                    bad = true;
                if (shape == Shape::Polygon)
                    rings.append({read, innerBoundary});
                else
                    positions = read;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            const bool ends = (shape == Shape::Point && kmlNameIs(name, "Point")) ||
                              (shape == Shape::Line && kmlNameIs(name, "LineString")) ||
                              (shape == Shape::Polygon && kmlNameIs(name, "Polygon"));
            if (!ends)
                continue;
            if (bad)
                ++result.skipped;
            else if (shape == Shape::Point)
                importer.point(positions);
            else if (shape == Shape::Line)
                importer.line(positions);
            else
                importer.polygon(rings);
            shape = Shape::None;
        }
    }
    if (xml.hasError()) {
        result.error = QStringLiteral("Fejl i KML-filen, linie %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return result;
    }
    result.ok = true;
    return result;
}
