/*
 * Appends the geometries of a KML file to the document's point list. readKml opens a DocumentBuild
 * around readKmlFile, which checks the coordinate system and the file, then pulls XML tokens one
 * by one. The text of a coordinates element is gathered, converted by readKmlCoordinates and held
 * until the geometry's end tag, when KmlImporter appends it or accounts for it as left out.
 * Because objects are appended while reading goes on, an ordinary error keeps the earlier ones,
 * whereas a refusal leaves the build uncommitted and clears the counts.
 */
#include "gisio/kmlreader.h"

#include "core/importedcoordinates.h"
#include "core/records.h"
#include "engine/epsgcodes.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "gisio/ogrreader.h"
#include "gisio/xmltokenizer.h"
#include "params/tyxpar.h"

#include <QFile>

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A position converted into the project's system.
struct KmlVertex {
    // undefReal marks a vertex without a height, which is not the same as a height of 0.
    double east = 0.0, north = 0.0, height = undefReal;
};

struct KmlRing {
    std::vector<KmlVertex> vertices;
    bool inner = false;
    bool leftOut = false;  // positions of it were left out
};

// The end code goes on the last vertex alone and finishes the object: four vertices with gkOpenEnd
// get gkVertex three times, then gkOpenEnd. An empty list appends nothing.
void appendKmlVertices(const std::vector<KmlVertex> &vertices, int endCode, const QString &oprind)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int gkod = i + 1 == vertices.size() ? endCode : gkVertex;
        addShapePoint(aktKode, gkod, vertices[i].east, vertices[i].north, vertices[i].height, oprind, true, false,
                      false);
    }
}

// Compares the converted positions exactly and ignores heights. A, B, C, A becomes A, B, C; a ring
// of one vertex is kept as it is.
void dropKmlClosingVertex(std::vector<KmlVertex> &ring)
{
    if (ring.size() > 1 && ring.front().east == ring.back().east && ring.front().north == ring.back().north)
        ring.pop_back();
}

bool isKmlSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The tuples of one coordinates text, which began on line firstLine, read
// one by one as they stand and converted into vertices. A position or
// height that the document cannot hold is left out and told to outside
// (leftOut set for a position). False when a tuple is no position (not two
// or three numbers) or cannot be converted.
bool readKmlCoordinates(std::string_view text, qint64 firstLine, std::vector<KmlVertex> &vertices, bool &leftOut,
                        OutsideCoordinates &outside)
{
    vertices.clear();
    leftOut = false;
    qint64 line = firstLine;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (;;) {
        // A tuple ends at white space, so line feeds can occur only here, and counting them in
        // this loop alone keeps the line right for the messages.
        for (; i < n && isKmlSpace(text[i]); ++i)
            if (text[i] == '\n')
                ++line;
        // Text of nothing but white space also ends here, as success with no vertices; KmlImporter
        // decides what an empty geometry means.
        if (i >= n)
            return true;
        std::size_t end = i;
        while (end < n && !isKmlSpace(text[end]))
            ++end;
        const std::string_view tuple = text.substr(i, end - i);
        i = end;
        std::string_view fields[3];
        int count = 0;
        for (std::size_t from = 0;;) {
            // Reached with three fields when a third comma followed them, so "1,2,3,4" and
            // "1,2,3," are both refused.
            if (count == 3)
                return false;
            const std::size_t comma = tuple.find(',', from);
            // Without a further comma the length is npos, which takes the rest: "9.5,55.2" gives
            // "9.5" up to index 3, then "55.2" from index 4.
            fields[count++] = tuple.substr(from, comma == std::string_view::npos ? comma : comma - from);
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        if (count < 2)
            return false;
        double values[3] = {0.0, 0.0, undefReal};
        for (int k = 0; k < count; ++k) {
            const OutsideNumber number = readOutsideNumber(fields[k]);
            if (!number.read)
                return false;
            values[k] = number.value;
        }
        const double longitude = values[0], latitude = values[1];
        // KML puts longitude first, while isOnGlobe and geoToSys take latitude first. A position
        // off the globe is passed over with continue, so the rest of the geometry survives.
        if (!isOnGlobe(latitude, longitude)) {
            outside.position(OutsideCoordinates::line(line), OutsideCoordinates::shown(tuple));
            leftOut = true;
            continue;
        }
        // A third number equal to undefReal counts as no height and is not reported.
        bool hasHeight = count == 3 && values[2] != undefReal;
        if (hasHeight && !isAcceptedHeight(values[2])) {
            outside.height(OutsideCoordinates::line(line), OutsideCoordinates::shown(fields[2]));
            hasHeight = false;
        }
        double north = 0.0, east = 0.0, h = 0.0;
        // A missing height goes in as 0.0, so undefReal never enters the conversion; the h that
        // comes back is then ignored. A failure here gives up the whole geometry, not just this
        // position.
        if (!geoToSys(latitude, longitude, hasHeight ? values[2] : 0.0, north, east, h))
            return false;
        // Tested again after the conversion, since a position on the globe may still give
        // coordinates the document does not accept.
        if (!isAcceptedCoordinate(east) || !isAcceptedCoordinate(north)) {
            outside.position(OutsideCoordinates::line(line), OutsideCoordinates::shown(tuple));
            leftOut = true;
            continue;
        }
        if (hasHeight && !isAcceptedHeight(h)) {
            outside.height(OutsideCoordinates::line(line), OutsideCoordinates::shown(fields[2]));
            hasHeight = false;
        }
        vertices.push_back({east, north, hasHeight ? h : undefReal});
    }
}

// Applies the least sizes: one vertex for a point, two for a line, three for a ring. A geometry
// too small as it was written counts as skipped; one that shrank because positions were left out
// is told to outside instead.
class KmlImporter {
public:
    KmlImporter(KmlImportResult &result, OutsideCoordinates &outside) : m_result(result), m_outside(outside)
    {
        getOprind(m_oprind);
    }

    void point(const std::vector<KmlVertex> &vertices, bool leftOut)
    {
        // The lost position has already been reported by its line, so a point without it needs no
        // further count.
        if (vertices.empty()) {
            if (!leftOut)
                ++m_result.skipped;
            return;
        }
        // Of several tuples in a Point the first is used; the one-element list makes it the last
        // vertex, so it gets gkLonePoint.
        appendKmlVertices({vertices.front()}, gkLonePoint, m_oprind);
        ++m_result.points;
        ++m_result.vertices;
    }

    void line(const std::vector<KmlVertex> &vertices, bool leftOut)
    {
        if (vertices.size() < 2) {
            if (leftOut)
                m_outside.object();
            else
                ++m_result.skipped;
            return;
        }
        appendKmlVertices(vertices, gkOpenEnd, m_oprind);
        ++m_result.lines;
        m_result.vertices += int(vertices.size());
    }

    void polygon(std::vector<KmlRing> &rings)
    {
        // The pointers refer into rings, which must not grow or shrink until the loops below are
        // done. Nothing is appended before every ring has been checked, so an early return leaves
        // no half-written area.
        std::vector<const KmlRing *> inner, outer;
        for (KmlRing &ring : rings) {
            // Must come before the size test: A, B, A has three positions but only two corners,
            // and would otherwise pass as a ring.
            dropKmlClosingVertex(ring.vertices);
            if (ring.vertices.size() >= 3) {
                (ring.inner ? inner : outer).push_back(&ring);
                continue;
            }
            // A hole that lost positions is left out alone; any other ring
            // too small leaves out the polygon.
            if (ring.leftOut && ring.inner) {
                m_outside.object();
                continue;
            }
            if (ring.leftOut)
                m_outside.object();
            else
                ++m_result.skipped;
            return;
        }
        // Also reached by a Polygon with no coordinates at all, or with holes alone.
        if (outer.empty()) {
            ++m_result.skipped;
            return;
        }
        // One area per outer ring; the holes go with the first.
        for (const KmlRing *hole : inner) {
            // gkRingEnd ends the ring but not the object, so the holes must be appended before the
            // outer ring whose gkClosedEnd completes the area. A hole of 4 and an outer ring of 5
            // add 9 vertices and one area.
            appendKmlVertices(hole->vertices, gkRingEnd, m_oprind);
            m_result.vertices += int(hole->vertices.size());
        }
        for (const KmlRing *ring : outer) {
            appendKmlVertices(ring->vertices, gkClosedEnd, m_oprind);
            m_result.vertices += int(ring->vertices.size());
            ++m_result.areas;
        }
    }

private:
    KmlImportResult &m_result;
    OutsideCoordinates &m_outside;
    QString m_oprind;
};

// Folds the letters A to Z alone, so the result does not depend on the locale.
bool kmlNameIs(std::string_view name, std::string_view wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(name[i]) != lower(wanted[i]))
            return false;
    }
    return true;
}

QString kmlTooLargeMessage(const QString &fileName, std::string_view element)
{
    return QStringLiteral("Elementet <%1> i filen %2 er større end %3 MB og kan ikke indlæses; intet af filen er "
                          "indlæst.")
        .arg(QString::fromUtf8(element.data(), qsizetype(element.size())), fileName)
        .arg(kmlMaxTextBytes / (1024 * 1024));
}

KmlImportResult readKmlFile(const QString &fileName, OutsideCoordinates &outside)
{
    KmlImportResult result;
    std::int32_t code = 0;
    // Tested before the file is opened, since no position could be converted without it.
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

    KmlImporter importer(result, outside);
    XmlTokenizer xml(&file);
    // This limits a single token; the sum of several pieces of one coordinates text is checked
    // where they are joined.
    xml.setMaxTokenBytes(kmlMaxTextBytes);
    enum class Shape { None, Point, Line, Polygon } shape = Shape::None;
    bool innerBoundary = false;
    bool bad = false;
    bool inCoordinates = false;
    // The text of the coordinates at hand (it may come in pieces around a
    // comment), and the line it began on.
    std::string text;
    qint64 textLine = 1;
    std::vector<KmlVertex> vertices;
    bool leftOut = false;
    std::vector<KmlRing> rings;
    for (XmlTokenizer::Token token = XmlTokenizer::None;
         token != XmlTokenizer::EndDocument && token != XmlTokenizer::Invalid;) {
        token = xml.next();
        if (token == XmlTokenizer::DocType) {
            result.error = QStringLiteral("Filen indeholder en DTD og læses ikke: ") + fileName;
            return result;
        }
        if (token == XmlTokenizer::StartElement) {
            const std::string_view name = xml.localName();
            // Each start tag clears what the previous geometry left, so one without coordinates
            // cannot take over its vertices.
            if (kmlNameIs(name, "Point")) {
                shape = Shape::Point;
                vertices.clear();
                leftOut = false;
                bad = false;
            } else if (kmlNameIs(name, "LineString")) {
                shape = Shape::Line;
                vertices.clear();
                leftOut = false;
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
                inCoordinates = true;
                text.clear();
            }
        } else if (token == XmlTokenizer::Characters) {
            if (!inCoordinates)
                continue;
            // Checked before joining, so text never grows past the limit; exactly kmlMaxTextBytes
            // is still accepted.
            if (text.size() + xml.text().size() > std::size_t(kmlMaxTextBytes)) {
                result.refused = true;
                result.error = kmlTooLargeMessage(fileName, xml.openElement());
                return result;
            }
            // The first piece sets the line; readKmlCoordinates counts on from there.
            if (text.empty())
                textLine = xml.lineNumber();
            text += xml.text();
        } else if (token == XmlTokenizer::EndElement) {
            const std::string_view name = xml.localName();
            if (inCoordinates && kmlNameIs(name, "coordinates")) {
                inCoordinates = false;
                std::vector<KmlVertex> read;
                bool readLeftOut = false;
                // bad stays set until the next geometry starts, so one unreadable ring skips its
                // whole polygon. The vertices read before the fault are still stored below but
                // never reach the importer.
                if (!readKmlCoordinates(text, textLine, read, readLeftOut, outside))
                    bad = true;
                if (shape == Shape::Polygon) {
                    rings.push_back({std::move(read), innerBoundary, readLeftOut});
                } else {
                    vertices = std::move(read);
                    leftOut = readLeftOut;
                }
                continue;
            }
            // The end tag must match the open shape, so the ends of LinearRing or a boundary
            // element pass without effect.
            const bool ends = (shape == Shape::Point && kmlNameIs(name, "Point")) ||
                              (shape == Shape::Line && kmlNameIs(name, "LineString")) ||
                              (shape == Shape::Polygon && kmlNameIs(name, "Polygon"));
            if (!ends)
                continue;
            if (bad)
                ++result.skipped;
            else if (shape == Shape::Point)
                importer.point(vertices, leftOut);
            else if (shape == Shape::Line)
                importer.line(vertices, leftOut);
            else
                importer.polygon(rings);
            // Coordinates met outside a geometry are ignored until the next start tag sets a
            // shape.
            shape = Shape::None;
        }
    }
    // Asked before hasError, because this branch sets refused, which makes readKml take the
    // records back.
    if (xml.tokenTooLarge()) {
        result.refused = true;
        result.error = kmlTooLargeMessage(fileName, xml.tooLargeElement());
        return result;
    }
    // refused stays false here, so readKml commits the geometries appended before the fault.
    if (xml.hasError()) {
        result.error = QStringLiteral("Fejl i KML-filen, linie %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

KmlImportResult readKml(const QString &fileName)
{
    // A file refused whole leaves nothing behind: its records are taken
    // back unless kept.
    std::optional<DocumentBuild> build(std::in_place, DocumentBuild::Kind::Append);
    KmlImportResult result;
    OutsideCoordinates outside(globeRangeText());
    try {
        result = readKmlFile(fileName, outside);
        result.outside = outside.message();
    } catch (const std::bad_alloc &) {
        // A fresh result drops the counts and any text gathered before memory ran out.
        result = KmlImportResult{};
        result.refused = true;
        result.error = noMemoryToLoadMessage(fileName);
    }
    // The test is refused, not ok: a file that is not well formed has ok false but keeps its
    // records.
    if (!result.refused)
        build->commit();
    // Ends the build here, before the result is adjusted; without the commit above, this takes the
    // records back.
    build.reset();
    if (result.refused) {
        // The counts would describe records that are gone; error is kept for the caller to show.
        result.points = result.lines = result.areas = result.skipped = result.vertices = 0;
        result.outside.clear();
    }
    return result;
}
