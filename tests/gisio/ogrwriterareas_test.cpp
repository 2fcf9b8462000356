// Areas as GIS tools take them: every area exported to GeoPackage, GML and
// a shapefile reads back through OGR as valid polygons of the right area,
// whatever order its rings are stored in — hand-keyed with the outer ring
// first or last, an island in a hole, a round hole, and the results of the
// polygon operations (outer rings first, then their holes).

#include "gisio/ogrwriter.h"

#include "calc/polygonops.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "tests/gisio/ogrfixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <cpl_conv.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Where the test areas lie: UTM 32 magnitudes.
constexpr double areaEast = 700000, areaNorth = 6200000;

// Appends a selected vertex at (east, north) from the corner above.
punkttype *areaVertex(const QString &code, int gkod, double east, double north, double z = 12.5)
{
    static int number = 0;
    QString kode;
    makeKode(kode, code, QString::number(gkod), QStringLiteral("0"));
    insAfter = qeltest::appendPoint(QString::number(++number), kode, -(areaEast + east), areaNorth + north, z);
    pktNew->selected = true;
    ++numSel;
    return pktNew;
}

// A rectangle's ring, counter-clockwise from its south-west corner, its
// last corner ending the ring with gkod; closedByFirst repeats the first
// corner at the end. The ring's first vertex.
punkttype *areaRectangle(const QString &code, int gkod, double east, double north, double width, double height,
                         bool closedByFirst = false)
{
    const double corners[][2] = {{east, north}, {east + width, north}, {east + width, north + height}, {east, north + height}};
    punkttype *first = nullptr;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3 && !closedByFirst;
        punkttype *p = areaVertex(code, last ? gkod : gkVertex, corners[i][0], corners[i][1]);
        first = first ? first : p;
    }
    if (closedByFirst)
        areaVertex(code, gkod, east, north);
    return first;
}

// The objects the polygon operation gives of the first objects of codes
// "701" and "702", with the code "700" and selected.
void operationResult(PolygonOperation operation)
{
    punkttype *first = nullptr, *second = nullptr;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!first && baseKode(p->pkode) == "701")
            first = p;
        if (!second && baseKode(p->pkode) == "702")
            second = p;
    }
    ASSERT_TRUE(first && second);
    const punkttype *last = pktLast;
    ASSERT_GT(poly_opr_clipper(first, second, QStringLiteral("700"), operation), 0);
    for (punkttype *p = last->next; p; p = p->next) {
        p->selected = true;
        ++numSel;
    }
}

// What OGR reads back of the first layer of a data source.
struct ReadBackAreas {
    bool opened = false;
    int features = 0;
    int outerRings = 0;
    double area = 0;  // OGR_G_Area: the outer rings less their holes
    bool valid = true;
    // Every geometry is of the layer's declared type or a kind of it, as a
    // GeoPackage must hold.
    bool ofDeclaredType = true;
    QString wkt;  // the first feature's geometry
};

ReadBackAreas readBackAreas(const QString &path)
{
    ReadBackAreas back;
    registerOgrDrivers();
    GDALDatasetH source = GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                     nullptr, nullptr);
    if (!source)
        return back;
    back.opened = true;
    OGRLayerH layer = GDALDatasetGetLayer(source, 0);
    const OGRwkbGeometryType declared = OGR_L_GetGeomType(layer);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        ++back.features;
        if (!geometry) {
            back.valid = false;
        } else {
            if (back.wkt.isEmpty()) {
                char *wkt = nullptr;
                OGR_G_ExportToIsoWkt(geometry, &wkt);
                back.wkt = QString::fromUtf8(wkt);
                CPLFree(wkt);
            }
            back.valid = back.valid && OGR_G_IsValid(geometry);
            back.area += OGR_G_Area(geometry);
            const OGRwkbGeometryType type = OGR_G_GetGeometryType(geometry);
            back.outerRings += wkbFlatten(type) == wkbMultiPolygon ? OGR_G_GetGeometryCount(geometry) : 1;
            back.ofDeclaredType = back.ofDeclaredType && OGR_GT_IsSubClassOf(type, declared);
        }
        OGR_F_Destroy(feature);
    }
    GDALClose(source);
    return back;
}

struct AreaExportCase {
    const char *what;
    std::function<void()> make;  // selected objects of code "700"
    double area;                 // by formula
    double areaTolerance;
    int outerRings;
};

const double roundHoleRadius = 10;

const AreaExportCase areaExportCases[] = {
    {"keyed outer ring first",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaRectangle("700", gkClosedEnd, 30, 30, 40, 30);
     },
     100.0 * 100.0 - 40.0 * 30.0, 1e-6, 1},
    {"keyed hole first",
     [] {
         areaRectangle("700", gkRingEnd, 30, 30, 40, 30);
         areaRectangle("700", gkClosedEnd, 0, 0, 100, 100);
     },
     100.0 * 100.0 - 40.0 * 30.0, 1e-6, 1},
    {"keyed outer ring first, each ring closed by its first vertex again",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100, true);
         areaRectangle("700", gkClosedEnd, 30, 30, 40, 30, true);
     },
     100.0 * 100.0 - 40.0 * 30.0, 1e-6, 1},
    {"an island in a hole, keyed island, outer ring, hole",
     [] {
         areaRectangle("700", gkRingEnd, 40, 40, 20, 20);
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaRectangle("700", gkClosedEnd, 20, 20, 60, 60);
     },
     100.0 * 100.0 - 60.0 * 60.0 + 20.0 * 20.0, 1e-6, 2},
    {"a square in the notch of an L, within the L's bounds but outside it, keyed first",
     [] {
         areaRectangle("700", gkRingEnd, 60, 60, 30, 30);
         const double corners[][2] = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
         for (int i = 0; i < 6; ++i)
             areaVertex("700", i == 5 ? gkClosedEnd : gkVertex, corners[i][0], corners[i][1]);
     },
     100.0 * 100.0 - 60.0 * 60.0 + 30.0 * 30.0, 1e-6, 2},
    {"four hundred holes keyed before the outer ring",
     [] {
         for (int i = 0; i < 400; ++i)
             areaRectangle("700", gkRingEnd, 1 + (i % 20) * 10, 1 + (i / 20) * 10, 5, 4);
         areaRectangle("700", gkClosedEnd, 0, 0, 200, 200);
     },
     200.0 * 200.0 - 400 * 5.0 * 4.0, 1e-6, 1},
    {"a hole touching the outer ring at one corner, keyed outer ring first",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaVertex("700", gkVertex, 0, 50);
         areaVertex("700", gkVertex, 30, 40);
         areaVertex("700", gkClosedEnd, 30, 60);
     },
     100.0 * 100.0 - 0.5 * 20.0 * 30.0, 1e-6, 1},
    {"a round hole keyed after the outer ring",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaVertex("700", gkArcVertex, 50 + roundHoleRadius, 50);
         areaVertex("700", gkArcVertex, 50, 50 + roundHoleRadius);
         areaVertex("700", gkClosedEnd, 50 - roundHoleRadius, 50);
     },
     // Chords a millimetre inside the circle at most leave the hole that
     // much smaller along its circumference.
     100.0 * 100.0 - std::numbers::pi * roundHoleRadius * roundHoleRadius,
     0.001 * 2 * std::numbers::pi * roundHoleRadius, 1},
    {"the union of two overlapping squares",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 50, 50, 100, 100);
         operationResult(PolygonOperation::Samlet);
     },
     2 * 100.0 * 100.0 - 50.0 * 50.0, 1e-6, 1},
    {"the difference that leaves a hole",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 30, 30, 40, 30);
         operationResult(PolygonOperation::Klip);
     },
     100.0 * 100.0 - 40.0 * 30.0, 1e-6, 1},
    {"the union of two separate squares",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 200, 0, 50, 50);
         operationResult(PolygonOperation::Samlet);
     },
     100.0 * 100.0 + 50.0 * 50.0, 1e-6, 2},
};

struct AreaExportFormat {
    const char *driver, *extension;
};
const AreaExportFormat areaExportFormats[] = {{"GPKG", ".gpkg"}, {"GML", ".gml"}, {"ESRI Shapefile", ".shp"}};

class OgrAreaExport : public qeltest::GuiLayerTest {
protected:
    OgrAreaExport() { axisOrder = QStringLiteral("NE"); }

    ShapeWriteRequest areaRequest(const AreaExportFormat &format, int kind, const QString &name)
    {
        ShapeWriteRequest r;
        r.code = QStringLiteral("700");
        r.kind = kind;
        r.layerName = name;
        r.driver = QString::fromLatin1(format.driver);
        r.dsName = dir.filePath(name + QString::fromLatin1(format.extension));
        r.pnrField = true;
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(OgrAreaExport, EveryAreaReadsBackValidWithItsAreaInEveryFormat)
{
    int file = 0;
    for (const AreaExportCase &c : areaExportCases) {
        resetObjectLists();
        c.make();
        for (const AreaExportFormat &format : areaExportFormats) {
            for (const int kind : {int(slkAreas), int(slkAreas3D)}) {
                SCOPED_TRACE(testing::Message() << c.what << ", " << format.driver << ", kind " << kind);
                const ShapeWriteRequest r = areaRequest(format, kind, QStringLiteral("flade%1").arg(++file));
                const ShapeWriteResult result = putShapeFile(r);
                ASSERT_TRUE(result.ok);
                EXPECT_EQ(result.features, 1);
                const ReadBackAreas back = readBackAreas(r.dsName);
                ASSERT_TRUE(back.opened);
                EXPECT_EQ(back.features, 1);
                EXPECT_TRUE(back.valid) << back.wkt.toStdString();
                EXPECT_NEAR(back.area, c.area, c.areaTolerance) << back.wkt.toStdString();
                EXPECT_EQ(back.outerRings, c.outerRings) << back.wkt.toStdString();
                if (format.driver == QLatin1String("GPKG")) {
                    EXPECT_TRUE(back.ofDeclaredType) << back.wkt.toStdString();
                }
            }
        }
    }
}

// Appending takes the kind of polygon the layer holds: a polygon layer of
// an earlier export keeps polygons, a multipolygon layer gets multipolygons.
TEST_F(OgrAreaExport, AppendedAreasTakeTheLayersPolygonKind)
{
    struct Case {
        const char *what;
        OGRwkbGeometryType layer;
        const char *existing;
    } cases[] = {
        {"polygon layer", wkbPolygon, "POLYGON((0 0,1 0,1 1,0 0))"},
        {"multipolygon layer", wkbMultiPolygon, "MULTIPOLYGON(((0 0,1 0,1 1,0 0)),((5 5,6 5,6 6,5 5)))"},
    };
    areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
    areaRectangle("700", gkClosedEnd, 30, 30, 40, 30);
    int file = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShapeWriteRequest r = areaRequest(areaExportFormats[0], slkAreas, QStringLiteral("lag%1").arg(++file));
        qeltest::writeOgrLayer(r.dsName, "GPKG", r.layerName, {"OBJNO", "PNR"}, {{c.existing, {"0", "p"}}},
                               c.layer);
        r.append = true;
        ASSERT_TRUE(putShapeFile(r).ok);
        const ReadBackAreas back = readBackAreas(r.dsName);
        EXPECT_EQ(back.features, 2);
        EXPECT_TRUE(back.valid);
        EXPECT_TRUE(back.ofDeclaredType) << back.wkt.toStdString();
        const double existingArea = c.layer == wkbPolygon ? 0.5 : 1.0;
        EXPECT_NEAR(back.area, existingArea + 100.0 * 100.0 - 40.0 * 30.0, 1e-6);
    }
}

// An area of two outer rings, one with a hole, goes out as a multipolygon
// and comes back as the one area it was: every ring with its vertices, the
// hole still a hole (a ring that ends with 6, not an area of its own).
TEST_F(OgrAreaExport, AnAreaOfSeveralOuterRingsReadsBackAsOneArea)
{
    areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
    areaRectangle("700", gkRingEnd, 30, 30, 40, 30);
    areaRectangle("700", gkClosedEnd, 200, 0, 50, 50);
    // The rings as they were written: their vertices' positions by ring.
    using Ring = std::vector<std::pair<double, double>>;
    // A ring without its closing vertex, from its least vertex on and in
    // the direction of its lesser neighbour: a shapefile turns rings its
    // own way.
    const auto canonical = [](Ring ring) {
        if (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
        if (ring.size() > 2 && ring.back() < ring[1])
            std::reverse(ring.begin() + 1, ring.end());
        return ring;
    };
    const auto ringsOfList = [&canonical] {
        std::vector<Ring> rings(1);
        int closedEnds = 0;
        for (const punkttype *p = pktFirst; p; p = p->next) {
            rings.back().emplace_back(p->xp, p->yp);
            if (p->gkod == gkRingEnd || p->gkod == gkClosedEnd) {
                closedEnds += p->gkod == gkClosedEnd;
                rings.back() = canonical(rings.back());
                rings.emplace_back();
            }
        }
        rings.pop_back();
        std::sort(rings.begin(), rings.end());
        EXPECT_EQ(rings.size(), 3u);
        EXPECT_EQ(closedEnds, 1) << "one area, its last ring ending it";
        return rings;
    };
    const std::vector<Ring> written = ringsOfList();
    for (const AreaExportFormat &format : areaExportFormats) {
        SCOPED_TRACE(format.driver);
        const ShapeWriteRequest r = areaRequest(format, slkAreas, QStringLiteral("tilbage"));
        QFile::remove(r.dsName);
        ASSERT_TRUE(putShapeFile(r).ok);
        resetObjectLists();
        ShapeReadRequest back;
        back.dsName = r.dsName;
        back.layerName = r.layerName;
        back.code = QStringLiteral("700");
        back.dataType = r.driver;
        back.swapXY = r.swapXY;
        back.negateFirst = r.negateFirst;
        back.negateSecond = r.negateSecond;
        ASSERT_TRUE(getShapeFile(back));
        EXPECT_EQ(ringsOfList(), written);
        resetObjectLists();
        areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
        areaRectangle("700", gkRingEnd, 30, 30, 40, 30);
        areaRectangle("700", gkClosedEnd, 200, 0, 50, 50);
    }
}

}  // namespace
