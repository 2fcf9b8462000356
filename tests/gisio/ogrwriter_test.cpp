// Writing the selection as GIS layers: geometry of points, lines, areas
// with holes and texts, the fields and their widths, running numbers in new
// and appended layers, coordinates, and what ogrinfo reads back.

#include "gisio/ogrwriter.h"

#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "support/appendpoint.h"
#include "support/flatarcs.h"
#include "support/guilayer.h"
#include "support/memorylimit.h"
#include "tests/gisio/ogrfixtures.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <csignal>
#include <numbers>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Appends a selected vertex.
void vertex(const QString &pktnr, const QString &code, int gkod, double east, double north, double z = 10.5)
{
    QString kode;
    makeKode(kode, code, QString::number(gkod), QStringLiteral("0"));
    insAfter = qeltest::appendPoint(pktnr, kode, -east, north, z, QStringLiteral("opr") + pktnr);
    pktNew->selected = true;
    ++numSel;
}

void text(const QString &code, const QString &content, double rot)
{
    makeKode(newTxt.pkode, code, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.txt = content;
    newTxt.rot = rot;
    newTxt.xp = -1000;
    newTxt.yp = 2000;
    newTxt.size = 250;
    newTxt.just = 3;
    addTxt();
    txtLast->selected = true;
}

// The area of code 300: a hole ending with 6, the outer ring ending with 8.
void areaWithHole()
{
    const double hole[][2] = {{2, 2}, {3, 2}, {3, 3}, {2, 2}};
    const double outer[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    int n = 1;
    for (int i = 0; i < 4; ++i)
        vertex(QString::number(n++), QStringLiteral("300"), i == 3 ? 6 : 1, hole[i][0], hole[i][1]);
    for (int i = 0; i < 4; ++i)
        vertex(QString::number(n++), QStringLiteral("300"), i == 3 ? 8 : 1, outer[i][0], outer[i][1]);
}

class OgrWriterTest : public qeltest::GuiLayerTest {
protected:
    OgrWriterTest() { axisOrder = QStringLiteral("NE"); }
    // A shapefile by default; GeoPackage where the test reads exact rings,
    // long field names or values with leading blanks (a shapefile turns its
    // outer rings clockwise, cuts names to ten characters and trims values).
    ShapeWriteRequest request(const QString &code, int kind, const QString &name = QStringLiteral("lag"),
                              bool geoPackage = false)
    {
        ShapeWriteRequest r;
        r.code = code;
        r.kind = kind;
        r.layerName = name;
        r.dsName = dir.filePath(name + (geoPackage ? QStringLiteral(".gpkg") : QStringLiteral(".shp")));
        r.driver = geoPackage ? QStringLiteral("GPKG") : QStringLiteral("ESRI Shapefile");
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(OgrWriterTest, AnAreaWithAHoleIsOnePolygonOrOneLineString)
{
    areaWithHole();
    ShapeWriteResult result = putShapeFile(request(QStringLiteral("300"), slkAreas, QStringLiteral("lag"), true));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.features, 1);
    const QString polygon = qeltest::ogrinfoAll(dir.filePath("lag.gpkg"));
    EXPECT_TRUE(polygon.contains("POLYGON ((0 0,10 0,10 10,0 0),(2 2,3 2,3 3,2 2))")) << polygon.toStdString();
    EXPECT_TRUE(polygon.contains("OBJNO (String) = 0"));

    result = putShapeFile(request(QStringLiteral("300"), slkLines, QStringLiteral("linje")));
    ASSERT_TRUE(result.ok);
    const QString line = qeltest::ogrinfoAll(dir.filePath("linje.shp"));
    EXPECT_TRUE(line.contains("LINESTRING (2 2,3 2,3 3,2 2,0 0,10 0,10 10,0 0)")) << line.toStdString();
}

TEST_F(OgrWriterTest, WhatALayerKindLeavesOutAndNotes)
{
    vertex("1", "300", 0, 5, 5);  // a lone point among area vertices
    areaWithHole();
    ShapeWriteResult result = putShapeFile(request(QStringLiteral("300"), slkAreas));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.features, 1);
    EXPECT_EQ(result.note, "Punkter kan ikke konverteres til linie-/flade-filer");
}

// The rings of the first POLYGON ogrinfo prints, as (east, north).
std::vector<std::vector<QPointF>> ogrPolygonRings(const QString &info)
{
    std::vector<std::vector<QPointF>> rings;
    const qsizetype start = info.indexOf(QStringLiteral("POLYGON (("));
    const qsizetype end = info.indexOf(QStringLiteral("))"), start);
    if (start < 0 || end < 0)
        return rings;
    for (const QString &ring : info.mid(start + 10, end - start - 10).split(QStringLiteral("),("))) {
        rings.emplace_back();
        for (const QString &pair : ring.split(QLatin1Char(','))) {
            const QStringList xy = pair.trimmed().split(QLatin1Char(' '));
            rings.back().emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
        }
    }
    return rings;
}

TEST_F(OgrWriterTest, ArcsAreWrittenAlongTheirCircles)
{
    // A 20 x 20 area whose north side is the half circle of r = 10 about
    // (0, 0) through (0, 10), closed by "3,3,8" — 400 + 50π — and, as a
    // second object, the circle "3,3,8" of r = 10 about (100, 0): 100π.
    const double pi = std::numbers::pi;
    vertex("1", "400", 1, -10, -20);
    vertex("2", "400", 1, 10, -20);
    vertex("3", "400", 3, 10, 0);
    vertex("4", "400", 3, 0, 10);
    vertex("5", "400", 8, -10, 0);
    vertex("6", "400", 3, 110, 0);
    vertex("7", "400", 3, 100, 10);
    vertex("8", "400", 8, 90, 0);
    const ShapeWriteResult result = putShapeFile(request(QStringLiteral("400"), slkAreas, QStringLiteral("bue"), true));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.features, 2);
    const QString info = qeltest::ogrinfoAll(dir.filePath("bue.gpkg"));
    const qsizetype second = info.indexOf(QStringLiteral("POLYGON"), info.indexOf(QStringLiteral("POLYGON")) + 1);
    struct Case {
        const char *what;
        QString text;
        double area, arcLength;
        QPointF centre;
        double northAbove;  // positions north of this lie on the circle
    };
    const Case cases[] = {
        {"area with an arc side", info.left(second), 400 + 50 * pi, 10 * pi, {0, 0}, 1e-6},
        {"circle", info.mid(second), 100 * pi, 20 * pi, {100, 0}, -11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto rings = ogrPolygonRings(c.text);
        ASSERT_EQ(rings.size(), 1u) << info.toStdString();
        double twice = 0;
        int onCircle = 0;
        for (std::size_t i = 0; i < rings[0].size(); ++i) {
            const QPointF a = rings[0][i], b = rings[0][(i + 1) % rings[0].size()];
            twice += a.x() * b.y() - b.x() * a.y();
            if (a.y() > c.northAbove) {
                EXPECT_NEAR(std::hypot(a.x() - c.centre.x(), a.y() - c.centre.y()), 10, 1e-6);
                ++onCircle;
            }
        }
        // Chords within a millimetre of the arc.
        EXPECT_LE(std::fabs(twice) / 2, c.area + 1e-6);
        EXPECT_GE(std::fabs(twice) / 2, c.area - 0.001 * c.arcLength);
        EXPECT_GT(onCircle, 20);
    }
    EXPECT_TRUE(result.note.isEmpty()) << result.note.toStdString();
}

TEST_F(OgrWriterTest, FlatArcsAreWrittenWithinAMillimetreOfTheirCircles)
{
    // A c x 10 area whose north side is a flat arc over its chord c
    // ("3,3,8"), read back through OGR: the vertices along the arc on its
    // circle, every chord between them within a millimetre of it, and the
    // area 10 c + r²/2 (θ - sin θ) less at most a millimetre along the arc.
    int layer = 0;
    for (const qeltest::FlatArc &arc : qeltest::flatArcs) {
        SCOPED_TRACE(arc.what);
        const qeltest::FlatArcCircle k = qeltest::flatArcCircle(arc);
        clearPktList();
        numSel = 0;
        vertex("1", "500", 1, k.a.x(), k.a.y() - 10);
        vertex("2", "500", 1, k.c.x(), k.c.y() - 10);
        vertex("3", "500", 3, k.c.x(), k.c.y());
        vertex("4", "500", 3, k.b.x(), k.b.y());
        vertex("5", "500", 8, k.a.x(), k.a.y());
        const QString name = QStringLiteral("flad%1").arg(++layer);
        ASSERT_TRUE(putShapeFile(request(QStringLiteral("500"), slkAreas, name, true)).ok);

        GDALDatasetH dataset = GDALOpenEx(dir.filePath(name + ".gpkg").toUtf8().constData(),
                                          GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
        ASSERT_NE(dataset, nullptr);
        OGRLayerH read = GDALDatasetGetLayer(dataset, 0);
        OGR_L_ResetReading(read);
        OGRFeatureH feature = OGR_L_GetNextFeature(read);
        ASSERT_NE(feature, nullptr);
        OGRGeometryH ring = OGR_G_GetGeometryRef(OGR_F_GetGeometryRef(feature), 0);
        std::vector<QPointF> points;
        for (int i = 0; ring && i < OGR_G_GetPointCount(ring); ++i)
            points.emplace_back(OGR_G_GetX(ring, i), OGR_G_GetY(ring, i));
        OGR_F_Destroy(feature);
        GDALClose(dataset);
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        ASSERT_GE(points.size(), 5u);

        const qeltest::FlatArcFit fit = qeltest::flatArcFit(points, true, k, -1e-9);
        EXPECT_LE(fit.vertexOff, 1e-6);
        EXPECT_LE(fit.chordInside, 0.001 + 1e-9);
        const double exact = 10 * (k.c.x() - k.a.x()) + k.segment();
        EXPECT_LE(fit.area, exact + 1e-6 * (1 + exact));
        EXPECT_GE(fit.area, exact - 0.001 * k.length());
    }
}

TEST_F(OgrWriterTest, ALineAsPointsNumbersItsVerticesAndAppendingContinues)
{
    for (int i = 0; i < 4; ++i)
        vertex(QString::number(100 + i), "200", i == 3 ? 9 : 1, 700000 + i, 6200000);
    ShapeWriteRequest r = request(QStringLiteral("200"), slkPoints);
    r.pnrField = true;
    ShapeWriteResult result = putShapeFile(r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.features, 4);
    EXPECT_EQ(result.note, "Alle data konverteres til punkter.");
    r.append = true;
    ASSERT_TRUE(putShapeFile(r).ok);
    const QString info = qeltest::ogrinfoAll(r.dsName);
    for (int n = 0; n < 8; ++n)
        EXPECT_TRUE(info.contains(QStringLiteral("OBJNO (String) = %1\n").arg(n))) << n;
    EXPECT_EQ(info.count("PNR (String) = 103"), 2);
}

TEST_F(OgrWriterTest, AppendingMatchesFieldsByNameAndWidensThem)
{
    // A layer of two features whose fields stand in another order.
    qeltest::writeOgrLayer(dir.filePath("lag.shp"), "ESRI Shapefile", "lag", {"PNR", "OBJNO"},
                           {{"POINT(1 1)", {"p1", "0"}}, {"POINT(2 2)", {"p2", "1"}}}, wkbPoint);
    const QString longNumber = QStringLiteral("1234567890123456789012345678901234567890-45");
    vertex(longNumber, "200", 0, 5, 6);
    ShapeWriteRequest r = request(QStringLiteral("200"), slkPoints);
    r.append = true;
    r.pnrField = true;
    r.oprField = true;
    ASSERT_TRUE(putShapeFile(r).ok);
    const QString info = qeltest::ogrinfoAll(r.dsName);
    EXPECT_TRUE(info.contains("PNR (String) = " + longNumber + "\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("OBJNO (String) = 2\n"));
    EXPECT_TRUE(info.contains("OPR (String) = opr" + longNumber));
}

TEST_F(OgrWriterTest, TextsOfTheRowsCodeWithTheirFields)
{
    text("400", "Søndergade", 123.456);
    text("401", "anden kode", 0);
    const ShapeWriteResult result = putShapeFile(request(QStringLiteral("400"), slkTexts, QStringLiteral("lag"), true));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.features, 1);
    const QString info = qeltest::ogrinfoAll(dir.filePath("lag.gpkg"));
    EXPECT_TRUE(info.contains("ANGLE (String) = 123.46")) << info.toStdString();
    EXPECT_TRUE(info.contains("SIZE (String) = 250"));
    EXPECT_TRUE(info.contains("JUSTIFICATION (String) = 3"));
    EXPECT_TRUE(info.contains("TEXT (String) = Søndergade"));
    EXPECT_TRUE(info.contains("POINT (1000 2000)"));
}

TEST_F(OgrWriterTest, AShapefileShortensLongFieldNamesAndStillGetsTheirValues)
{
    text("400", "Vej", 90);
    ShapeWriteRequest r = request(QStringLiteral("400"), slkTexts);
    ASSERT_TRUE(putShapeFile(r).ok);
    EXPECT_TRUE(qeltest::ogrinfoAll(r.dsName).contains("JUSTIFICAT (String) = 3"));
    text("400", "Sti", 0);
    r.append = true;
    ASSERT_TRUE(putShapeFile(r).ok);
    const QString info = qeltest::ogrinfoAll(r.dsName);
    EXPECT_EQ(info.count("JUSTIFICAT (String) = 3"), 3) << info.toStdString();
    EXPECT_FALSE(info.contains("JUSTIFIC_1"));
}

TEST_F(OgrWriterTest, InfoLinesBecomeFields)
{
    addInfoLine(80, "CAD/GIS Import");
    addInfoLine(80, "Data: x");
    addInfoLine(80, "Layer: y");
    vertex("1", "200", 0, 1, 1);
    addInfoLine(80, "Data: kun data");
    vertex("2", "200", 0, 2, 2);
    ShapeWriteRequest r = request(QStringLiteral("200"), slkPoints, QStringLiteral("lag"), true);
    r.infoFields = true;
    ASSERT_TRUE(putShapeFile(r).ok);
    const QString info = qeltest::ogrinfoAll(r.dsName);
    EXPECT_TRUE(info.contains("DATA (String) =  x\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("LAYER (String) =  y\n"));
    EXPECT_TRUE(info.contains("DATA (String) =  kun data\n"));
    EXPECT_TRUE(info.contains("LAYER (String) = -\n"));
}

TEST_F(OgrWriterTest, CoordinateOptions)
{
    struct Case {
        bool swap, negFirst, negSecond;
        const char *point;
    } cases[] = {
        {true, false, false, "POINT (700000 6200000)"},
        // Without the swap the northing comes first, as the import reads it.
        {false, false, false, "POINT (6200000 700000)"},
        {true, true, false, "POINT (700000 -6200000)"},
    };
    vertex("1", "200", 0, 700000, 6200000);
    for (const Case &c : cases) {
        ShapeWriteRequest r = request(QStringLiteral("200"), slkPoints);
        r.swapXY = c.swap;
        r.negateFirst = c.negFirst;
        r.negateSecond = c.negSecond;
        ASSERT_TRUE(putShapeFile(r).ok);
        EXPECT_TRUE(qeltest::ogrinfoAll(r.dsName).contains(c.point)) << c.point;
    }
}

TEST_F(OgrWriterTest, EveryDriverWritesWhatReadsBackTheSame)
{
    areaWithHole();
    vertex("9", "500", 0, 700000.25, 6200000.5, 12.125);
    struct Format {
        const char *driver, *extension;
    } formats[] = {{"ESRI Shapefile", ".shp"}, {"GML", ".gml"}, {"GPKG", ".gpkg"}};
    for (const Format &f : formats) {
        ShapeWriteRequest r = request(QStringLiteral("500"), slkPoints3D, QStringLiteral("punkter"));
        r.driver = f.driver;
        r.dsName = dir.filePath(QStringLiteral("punkter") + f.extension);
        r.zField = true;
        r.oprField = true;
        ASSERT_TRUE(putShapeFile(r).ok) << f.driver;
        const QString info = qeltest::ogrinfoAll(r.dsName);
        EXPECT_TRUE(info.contains("POINT Z (700000.25 6200000.5 12.125)")) << f.driver << info.toStdString();
        EXPECT_TRUE(info.contains("OPR (String) = opr9")) << f.driver;

        // And the reader takes it back to the same point.
        resetObjectLists();
        ShapeReadRequest back;
        back.dsName = r.dsName;
        back.layerName = QStringLiteral("punkter");
        back.code = QStringLiteral("500");
        back.dataType = f.driver;
        ASSERT_TRUE(getShapeFile(back)) << f.driver;
        ASSERT_EQ(numPkt, 1) << f.driver;
        EXPECT_DOUBLE_EQ(pktFirst->xp, -700000.25);
        EXPECT_DOUBLE_EQ(pktFirst->yp, 6200000.5);
        EXPECT_DOUBLE_EQ(pktFirst->zp, 12.125);
        areaWithHole();
        vertex("9", "500", 0, 700000.25, 6200000.5, 12.125);
    }
    // Nothing is left of the folders the files were made in.
    EXPECT_TRUE(QDir(dir.path()).entryList({".qelgis-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // It ends at once; a wait that outlasts ten seconds fails the case.
    QElapsedTimer waited;
    waited.start();
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (waited.elapsed() > 10000) {
            ADD_FAILURE() << "a child that ends at once had not ended within 10 s";
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            break;
        }
        QThread::msleep(1);
    }
    return qint64(child);
}

// An export killed half-way leaves its work folder beside the target; the
// next export into that folder removes it, and only folders whose process
// no longer runs and that hold no old files put aside.
TEST_F(OgrWriterTest, WorkFoldersOfEndedExportsGoAtTheNextExport)
{
    const QDir folder(dir.path());
    const auto makeFolder = [&](const QString &name, const QString &file) {
        ASSERT_TRUE(folder.mkpath(name + QStringLiteral("/") + QFileInfo(file).path()));
        QFile f(folder.filePath(name + QStringLiteral("/") + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    };
    const QString ended = QStringLiteral(".qelgis-%1-aBc123").arg(endedProcessId());
    const QString endedWithOldFiles = QStringLiteral(".qelgis-%1-dEf456").arg(endedProcessId());
    const QString running = QStringLiteral(".qelgis-%1-gHi789").arg(qint64(::getppid()));
    const QString unnamed = QStringLiteral(".qelgis-XyZ012");
    makeFolder(ended, QStringLiteral("lag.shp"));
    makeFolder(endedWithOldFiles, QStringLiteral("old/lag.shp"));
    makeFolder(running, QStringLiteral("lag.shp"));
    makeFolder(unnamed, QStringLiteral("lag.shp"));

    areaWithHole();
    ASSERT_TRUE(putShapeFile(request(QStringLiteral("300"), slkAreas)).ok);
    QStringList left = folder.entryList({".qelgis-*"}, QDir::Dirs | QDir::Hidden);
    QStringList kept{endedWithOldFiles, running, unnamed};
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(QFile::exists(folder.filePath(endedWithOldFiles + QStringLiteral("/old/lag.shp"))));
}

TEST_F(OgrWriterTest, ReplacingKeepsOtherLayersOfAGeoPackage)
{
    vertex("1", "200", 0, 1, 1);
    ShapeWriteRequest r = request(QStringLiteral("200"), slkPoints, QStringLiteral("a"));
    r.driver = QStringLiteral("GPKG");
    r.dsName = dir.filePath("samlet.gpkg");
    ASSERT_TRUE(putShapeFile(r).ok);
    r.layerName = QStringLiteral("b");
    ASSERT_TRUE(putShapeFile(r).ok);
    ASSERT_TRUE(putShapeFile(r).ok);
    QStringList layers;
    ASSERT_TRUE(getShapeLayers(r.dsName, layers));
    layers.sort();
    EXPECT_EQ(layers, QStringList({"a", "b"}));
}

// The resident peak of the process (VmHWM) since the last resetResidentPeak,
// and its resident size now (VmRSS), in bytes.
double residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return -1.0;
}

bool resetResidentPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// An export writes each feature as it is made, in transactions of a bounded
// size: what it holds does not grow with its features. The export of 40 000
// points with their fields rises no more above the memory it starts from
// than one of 4 000; every feature reads back, numbered in order across
// the transactions, the widest value last and not cut.
TEST_F(OgrWriterTest, AnExportHoldsNoMoreForMoreFeatures)
{
    // The sanitizer's allocator keeps what is freed aside: what a process
    // holds no longer tells what the export holds.
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    constexpr int few = 4000, many = 40000;
    QString widest;
    for (int i = 0; i < few + many; ++i) {
        const bool large = i >= few;
        const QString number = i + 1 == few + many ? (widest = QStringLiteral("sidste-punkt-med-et-langt-nummer-%1").arg(i))
                                                   : QString::number(i);
        vertex(number, large ? "501" : "500", 0, 700000 + (i % 1000) * 0.5, 6200000 + (i / 1000) * 0.5);
    }
    // The first export also sets up what GDAL keeps for the program: it is
    // made once before the two that are compared.
    std::vector<double> rises;
    for (const auto &[code, count] : {std::pair{"500", few}, std::pair{"500", few}, std::pair{"501", many}}) {
        const QString layer = QStringLiteral("lag%1").arg(rises.size());
        ShapeWriteRequest r = request(QString::fromLatin1(code), slkPoints3D, layer, true);
        r.pnrField = r.codeField = r.oprField = r.zField = true;
        ASSERT_TRUE(resetResidentPeak());
        const double before = residentBytes("VmRSS");
        const ShapeWriteResult result = putShapeFile(r);
        rises.push_back(residentBytes("VmHWM") - before);
        ASSERT_TRUE(result.ok) << code;
        EXPECT_EQ(result.features, count) << code;
        const QString counted = qeltest::ogrinfoAll(
            r.dsName, {QStringLiteral("-sql"),
                       QStringLiteral("SELECT COUNT(*) AS n, MAX(CAST(OBJNO AS INTEGER)) AS last FROM ") + layer});
        EXPECT_TRUE(counted.contains(QStringLiteral("n (Integer) = %1\n").arg(count))) << counted.toStdString();
        EXPECT_TRUE(counted.contains(QStringLiteral("last (Integer) = %1\n").arg(count - 1))) << counted.toStdString();
    }
    const QString last = qeltest::ogrinfoAll(dir.filePath("lag2.gpkg"),
                                             {QStringLiteral("-where"), QStringLiteral("OBJNO = '%1'").arg(many - 1)});
    EXPECT_TRUE(last.contains("PNR (String) = " + widest + "\n")) << last.toStdString();
    // Each point held until all were written takes some hundreds of bytes:
    // 36 000 more of them over 10 MiB.
    EXPECT_LT(rises[2] - rises[1], 4.0 * 1024 * 1024) << "rises " << rises[1] << " and " << rises[2] << " bytes";
}

TEST(ExportNames, ThemesStayOneNameInsideTheFolder)
{
    EXPECT_EQ(safeFileNameComponent("../../etc/passwd", "100"), "_.._etc_passwd");
    EXPECT_EQ(safeFileNameComponent("  ..  ", "100"), "100");
    EXPECT_EQ(safeFileNameComponent("Vej/Sti", "100"), "Vej_Sti");
    EXPECT_EQ(exportPath("/tmp/ud", "..", "100", ".shp"), "/tmp/ud/100.shp");
    EXPECT_EQ(exportPath("/tmp/ud", "a\\b", "100", ".shp"), "/tmp/ud/a_b.shp");
    EXPECT_EQ(shapeLayerKind(3, true), slkAreas3D);
    EXPECT_EQ(shapeLayerKind(4, true), slkTexts);
    EXPECT_EQ(shapeLayerKind(5, false), 0);
}

}  // namespace
