// Areas as GIS tools take them: every area exported to GeoPackage, GML and
// a shapefile reads back through OGR as valid polygons of the right area,
// whatever order its rings are stored in (the areas of
// tests/gisio/areaexportcases.h, which the KML export is tried on too).

#include "gisio/ogrwriter.h"

#include "calc/polygonops.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "tests/gisio/areaexportcases.h"
#include "tests/gisio/ogrfixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <cpl_conv.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace qeltest;

// The GIS export writes arcs as chords at most a millimetre inside them.
constexpr double ogrChordDepth = 0.001;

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
                EXPECT_NEAR(back.area, c.area, 1e-6 + ogrChordDepth * c.curvedLength) << back.wkt.toStdString();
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
