// Reading vector layers into the point list: geometry codes and vertex
// order of every geometry kind, coordinates, heights and origins from
// attributes, info lines, DXF layer codes, encodings and filters.

#include "gisio/ogrreader.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/ogrsource.h"
#include "support/filebytes.h"
#include "support/guilayer.h"
#include "tests/gisio/documentroundtrip.h"
#include "tests/gisio/ogrfixtures.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using qeltest::FixtureFeature;

struct Vertex {
    QString pktnr;
    QString pkode;
    int gkod;
    double x, y, z;
    QString oprind;
};

std::vector<Vertex> points()
{
    std::vector<Vertex> list;
    for (const punkttype *p = pktFirst; p; p = p->next)
        list.push_back({p->pktnr, p->pkode, p->gkod, p->xp, p->yp, p->zp, p->oprind});
    return list;
}

std::vector<int> gkods()
{
    std::vector<int> codes;
    for (const Vertex &v : points())
        codes.push_back(v.gkod);
    return codes;
}

QStringList infoLines()
{
    QStringList lines;
    for (const infotype *line = infoFirst; line; line = line->next)
        lines << line->info;
    return lines;
}

class OgrReaderTest : public qeltest::GuiLayerTest {
protected:
    // A GeoPackage of one layer "data" with the field "navn", "kote".
    QString source(const QList<FixtureFeature> &features, const QStringList &fields = {"navn", "kote"})
    {
        const QString path = dir.filePath(QStringLiteral("f%1.gpkg").arg(++count));
        qeltest::writeOgrLayer(path, "GPKG", QStringLiteral("data"), fields, features);
        return path;
    }
    ShapeReadRequest request(const QString &path, const QString &type = QStringLiteral("GPKG"))
    {
        ShapeReadRequest r;
        r.dsName = path;
        r.dataType = type;
        r.layerName = QStringLiteral("data");
        r.code = QStringLiteral("200");
        return r;
    }
    QTemporaryDir dir;
    int count = 0;
};

struct GeometryCase {
    const char *wkt;
    std::vector<int> codes;
    double firstEast, firstNorth;
};

TEST_F(OgrReaderTest, GeometriesGiveTheirVerticesInTheDocumentedOrder)
{
    const GeometryCase cases[] = {
        // Two holes: hole 2, hole 1, then the outer ring.
        {"POLYGON((0 0,10 0,10 10,0 10,0 0),(1 1,2 1,2 2,1 1),(5 5,6 5,6 6,5 5))",
         {1, 1, 1, 6, 1, 1, 1, 6, 1, 1, 1, 1, 8}, 5, 5},
        // A multipolygon whose first member has a hole: one area, each
        // member's hole before its outer ring, the hole kept a hole.
        {"MULTIPOLYGON(((0 0,10 0,10 10,0 0),(1 1,2 1,2 2,1 1)),((20 20,30 20,30 30,20 20)))",
         {1, 1, 1, 6, 1, 1, 1, 6, 1, 1, 1, 8}, 1, 1},
        // A compound curve, line then arc: the arc first.
        {"COMPOUNDCURVE((0 0,1 1),CIRCULARSTRING(1 1,2 2,3 1))", {3, 3, 9, 1, 9}, 1, 1},
        {"LINESTRING(7 8)", {9}, 7, 8},
        {"MULTILINESTRING((0 0,1 1,2 2),(5 5,6 6))", {1, 1, 9, 1, 9}, 0, 0},
        {"MULTIPOINT((1 2),(3 4))", {0, 0}, 1, 2},
        {"POINT ZM (700000 6200000 12.5 99)", {0}, 700000, 6200000},
        {"CURVEPOLYGON(COMPOUNDCURVE((0 0,1 1),CIRCULARSTRING(1 1,2 2,3 1)))", {}, 0, 0},
    };
    for (const GeometryCase &c : cases) {
        resetObjectLists();
        ASSERT_TRUE(getShapeFile(request(source({{c.wkt, {}}}))));
        EXPECT_EQ(gkods(), c.codes) << c.wkt;
        if (!c.codes.empty()) {
            EXPECT_DOUBLE_EQ(points().front().x, -c.firstEast) << c.wkt;
            EXPECT_DOUBLE_EQ(points().front().y, c.firstNorth) << c.wkt;
            QString code;
            makeKode(code, "200", QString::number(c.codes.front()), "0");
            EXPECT_EQ(points().front().pkode, code) << c.wkt;
        }
    }
    resetObjectLists();
    ASSERT_TRUE(getShapeFile(request(source({{"POINT Z (1 2 3.25)", {}}}))));
    EXPECT_DOUBLE_EQ(points().front().z, 3.25);
}

TEST_F(OgrReaderTest, SwapAndSignsGiveTheInternalCoordinates)
{
    struct Case {
        bool swap, negFirst, negSecond;
        double xp, yp;
    } cases[] = {
        {true, false, false, -700000, 6200000},
        {true, false, true, 700000, 6200000},
        {true, true, false, -700000, -6200000},
        {false, false, false, -6200000, 700000},
    };
    const QString path = source({{"POINT(700000 6200000)", {}}});
    for (const Case &c : cases) {
        resetObjectLists();
        ShapeReadRequest r = request(path);
        r.swapXY = c.swap;
        r.negateFirst = c.negFirst;
        r.negateSecond = c.negSecond;
        ASSERT_TRUE(getShapeFile(r));
        EXPECT_DOUBLE_EQ(points().front().x, c.xp);
        EXPECT_DOUBLE_EQ(points().front().y, c.yp);
    }
}

TEST_F(OgrReaderTest, NumbersOriginsAndHeightsFromAttributes)
{
    const QString path = source({{"LINESTRING(0 0,1 1)", {"A", "12.5"}}, {"POINT(5 5)", {"B", "abc"}}});
    ShapeReadRequest r = request(path);
    ASSERT_TRUE(getShapeFile(r));
    auto list = points();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].pktnr, "1");
    EXPECT_EQ(list[1].pktnr, "2");
    EXPECT_EQ(list[2].pktnr, "3");
    EXPECT_EQ(list[0].oprind, "1");
    EXPECT_EQ(list[2].oprind, "2");

    resetObjectLists();
    r.oprFromAttribute = true;
    r.oprAttribute = QStringLiteral(" NAVN ");
    r.zFromAttribute = true;
    r.zAttribute = QStringLiteral("kote");
    ASSERT_TRUE(getShapeFile(r));
    list = points();
    EXPECT_EQ(list[0].oprind, "A");
    EXPECT_NEAR(list[0].z, 12.5, 1e-9);
    EXPECT_NEAR(list[1].z, 12.5, 1e-9);
    EXPECT_EQ(list[2].oprind, "B");
    EXPECT_DOUBLE_EQ(list[2].z, undefReal);
}

// Lines come only with objects: an empty layer adds none however often it
// is read, and a feature without geometry takes its attribute lines with it
// (they would join the block of the next point).
TEST_F(OgrReaderTest, InfoLinesHeadEveryLayerAndCarryAttributesOnRequest)
{
    ShapeReadRequest r = request(source({}));
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(infoLines(), QStringList());

    resetObjectLists();
    r = request(source({{"POINT(1 1)", {"A", "1"}}, {"", {"C", "3"}}, {"POINT(2 2)", {"B", "2"}}}));
    r.attributesAsInfo = true;
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(infoLines(), QStringList({"80 CAD/GIS Import", "80 Data: " + r.dsName, "80 Type: GPKG", "80 Layer: data",
                                        "80 navn: A", "80 kote: 1", "80 navn: B", "80 kote: 2"}));
    // The second point's block holds the second feature's lines.
    ASSERT_NE(pktLast->info, nullptr);
    EXPECT_EQ(pktLast->info->info, "80 navn: B");
    EXPECT_EQ(pktFirst->info->info, "80 CAD/GIS Import");
}

// A row an import adds is one the table saves: its description is the
// layer's name cut to the column and its theme the name fitted to its
// column, and a code the file cannot carry gets no row and is told.
TEST_F(OgrReaderTest, ARowAnImportAddsIsOneTheTableSaves)
{
    const QString layer = QStringLiteral("Ω-ledninger, \"gamle\" og nye\tfra 2019");
    ASSERT_TRUE(addImportCodeRow(QStringLiteral("102"), layer, true));
    ASSERT_EQ(numKode, 1);
    EXPECT_EQ(kodeTab[1].beskriv, QStringLiteral("?-ledninger, \"gamle"));
    EXPECT_EQ(kodeTab[1].feature, QStringLiteral("?-ledninger___gamle_"));
    int idx = 0;
    bool found = false;
    findFeatureKode(importFeatureName(layer), idx, found);
    EXPECT_EQ(idx, 1);

    resetErrorWindow();
    EXPECT_TRUE(addImportCodeRow(QStringLiteral("LANGKODE"), QStringLiteral("veje"), false));
    EXPECT_EQ(numKode, 1);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Koden LANGKODE kan ikke gemmes i kodetabellen og får ingen række.")});
    EXPECT_EQ(kodeTabSaveProblems(), QStringList());
    EXPECT_TRUE(write_code_table(dir.filePath(QStringLiteral("gemt.kod")), true));
}

TEST_F(OgrReaderTest, DxfLayersGetCodesTheTableDoesNotUse)
{
    kodeLength = 3;
    numKode = 2;
    kodeTab[1].kode = QStringLiteral("101");
    kodeTab[2].kode = QStringLiteral("102");
    const QString path = dir.filePath(QStringLiteral("lag.dxf"));
    qeltest::writeOgrLayer(path, "DXF", QStringLiteral("entities"), {"Layer"},
                           {{"POINT(1 1)", {"A"}}, {"POINT(2 2)", {"B"}}, {"POINT(3 3)", {"A"}}});
    ShapeReadRequest r = request(path, QStringLiteral("DXF"));
    r.layerName = QStringLiteral("entities");
    ASSERT_TRUE(getShapeFile(r));
    QStringList codes;
    for (const Vertex &v : points())
        codes << v.pkode;
    QStringList expected;
    for (const char *code : {"103", "104", "103"}) {
        expected << QString();
        makeKode(expected.last(), code, "0", "0");
    }
    EXPECT_EQ(codes, expected);
    ASSERT_EQ(numKode, 4);
    EXPECT_EQ(kodeTab[3].beskriv, "A");
    EXPECT_EQ(kodeTab[3].feature, "A");
    EXPECT_TRUE(kodeTab[3].vis);
    EXPECT_EQ(kodeTab[4].feature, "B");
}

TEST_F(OgrReaderTest, AFullCodeTableGivesCodesWithoutRowsAndSaysSo)
{
    kodeLength = 3;
    numKode = maxKodeRows;
    for (int i = 1; i <= numKode; ++i)
        kodeTab[i].kode = QStringLiteral("X%1").arg(i);
    int counter = 100;
    EXPECT_EQ(convertLayerToCode(QStringLiteral("Nyt lag"), counter), "101");
    EXPECT_EQ(numKode, maxKodeRows);
    EXPECT_EQ(errWinShownMessages().size(), 1);
}

TEST_F(OgrReaderTest, EncodingsOfAttributeTexts)
{
    const QByteArray utf8 = QStringLiteral("Rør").toUtf8();
    const QByteArray cp1252("R\xF8r");
    // A shapefile without a code page hands its bytes over unchanged.
    const QString path = dir.filePath(QStringLiteral("tegn.shp"));
    qeltest::writeOgrLayer(path, "ESRI Shapefile", QStringLiteral("tegn"), {"navn"},
                           {{"POINT(1 1)", {utf8}}, {"POINT(2 2)", {cp1252}}}, wkbPoint, {"ENCODING="});
    ShapeReadRequest r = request(path, QStringLiteral("ESRI Shapefile"));
    r.layerName = QStringLiteral("tegn");
    r.attributesAsInfo = true;
    r.encoding = QStringLiteral("UTF-8");
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(infoLines().mid(4), QStringList({"80 navn: Rør", "80 navn: Rør"}));
    resetObjectLists();
    r.encoding = QStringLiteral("ANSI");
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(infoLines().mid(4), QStringList({"80 navn: RÃ¸r", "80 navn: Rør"}));
}

TEST_F(OgrReaderTest, FiltersByAttributeWithQuotesAndByArea)
{
    const QString path = source({{"POINT(1 1)", {"O'Brien", "1"}}, {"POINT(50 50)", {"Træ", "2"}},
                                 {"POINT(60 60)", {"O'Brien", "3"}}});
    ShapeReadRequest r = request(path);
    r.attributeFilter = QStringLiteral("(navn = 'O''Brien')");
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(numPkt, 2);
    resetObjectLists();
    r.attributeFilter = QStringLiteral("(navn = 'Træ')");
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(numPkt, 1);
    resetObjectLists();
    r.attributeFilter.clear();
    r.useArea = true;
    r.area = {40, 40, 100, 100};
    ASSERT_TRUE(getShapeFile(r));
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(points().front().oprind, "1");  // feature numbers count what the filters let through

    resetObjectLists();
    r.useArea = false;
    r.attributeFilter = QStringLiteral("navn = = 'x'");
    EXPECT_FALSE(getShapeFile(r));
    EXPECT_EQ(numPkt, 0);
}

TEST_F(OgrReaderTest, InspectionOfSourcesLayersAndFields)
{
    const QString path = source({{"POINT(3 4)", {"b", "1"}}, {"POINT(1 2)", {"A", "1"}}, {"POINT(1 2)", {"a", "1"}}});
    QStringList layers;
    ASSERT_TRUE(getShapeLayers(path, layers));
    EXPECT_EQ(layers, QStringList{"data"});
    EXPECT_FALSE(getShapeLayers(dir.filePath("findes-ikke.gpkg"), layers));
    EXPECT_TRUE(errWinShownMessages().isEmpty());

    QString driver, type;
    qint64 count = 0;
    ShapeExtent extent;
    ASSERT_TRUE(getShapeFileInfo(path, QStringLiteral("data"), driver, type, count, extent));
    EXPECT_EQ(driver, "GPKG");
    EXPECT_EQ(type, "Unknown (any)");
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(extent.minX, 1);
    EXPECT_DOUBLE_EQ(extent.maxY, 4);

    QStringList fields;
    ASSERT_TRUE(getShapeFields(path, QStringLiteral("data"), fields));
    EXPECT_EQ(fields, QStringList({"navn", "kote"}));
    int width = 0, precision = 0;
    ASSERT_TRUE(getShapeFieldType(path, QStringLiteral("data"), QStringLiteral("navn"), type, width, precision));
    EXPECT_EQ(type, "String");
    EXPECT_EQ(width, 40);
    QStringList values;
    ASSERT_TRUE(getShapeUniqValues(path, QStringLiteral("data"), QStringLiteral("navn"), driver, values));
    EXPECT_EQ(values, QStringList({"A", "b"}));

    EXPECT_FALSE(getShapeFields(path, QStringLiteral("mangler"), fields));
    EXPECT_FALSE(getShapeFileInfo(dir.filePath("x.gpkg"), QStringLiteral("data"), driver, type, count, extent));
    EXPECT_EQ(errWinShownMessages(),
              QStringList({"Kan ikke åbne layer mangler", "Kan ikke åbne: " + dir.filePath("x.gpkg")}));
}

TEST(PgNames, QuotedValuesAndNoPasswordInTheName)
{
    resetPgPasswords();
    EXPECT_EQ(pgQuoted(QStringLiteral("a b'c\\d")), QStringLiteral("'a b\\'c\\\\d'"));
    const QString name = pgDataSourceName({"db", "127.0.0.1", "5432", "bruger", "hemmelig ' kode"});
    EXPECT_EQ(name, "PG:dbname='db' host='127.0.0.1' port='5432' user='bruger'");
    EXPECT_EQ(openText(name), QByteArray("PG:dbname='db' host='127.0.0.1' port='5432' user='bruger' "
                                         "password='hemmelig \\' kode'"));
    EXPECT_EQ(openText(QStringLiteral("/data/x.shp")), QByteArray("/data/x.shp"));
    EXPECT_EQ(redactPassword(QStringLiteral("PG:dbname=x password='a \\' b' user=u")),
              "PG:dbname=x password=***** user=u");
    EXPECT_EQ(redactPassword(QStringLiteral("PG:password=abc user=u")), "PG:password=***** user=u");
    resetPgPasswords();
}

// A GeoJSON source with positions the document cannot hold (beyond +-1e8,
// too large for a double): each is left out and named by its feature, a
// line keeps its other vertices while two are left, a hole that lost too
// many is left out alone, and a height left out makes a point without a
// height. The document holds finite values only, and saved as a point
// file it reads back as it was.
TEST_F(OgrReaderTest, PositionsOutsideTheRangeAreLeftOutAndNamed)
{
    const QString path = dir.filePath(QStringLiteral("outside.geojson"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const char *const geometries[] = {
            R"({"type":"Point","coordinates":[10,20,5]})",
            R"({"type":"Point","coordinates":[-1e15,20]})",
            R"({"type":"Point","coordinates":[10,1e308]})",
            R"({"type":"Point","coordinates":[1e999,20]})",  // infinity
            R"({"type":"Point","coordinates":[10,20,1e308]})",
            R"({"type":"LineString","coordinates":[[0,0],[1e308,1],[2,2],[3,3]]})",
            R"({"type":"LineString","coordinates":[[0,0],[-100000001,1]]})",
            (R"({"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,100],[0,0]],)"
             R"([[10,10],[1e308,10],[20,20],[10,10]]]})"),
            R"({"type":"Point","coordinates":[100000000,-100000000,-100000000]})",
        };
        QByteArray text = R"({"type":"FeatureCollection","name":"data","features":[)";
        for (const char *geometry : geometries) {
            if (!text.endsWith('['))
                text += ',';
            text += QByteArray(R"({"type":"Feature","properties":{},"geometry":)") + geometry + '}';
        }
        out.write(text + "]}");
    }
    resetErrorWindow();
    ASSERT_TRUE(getShapeFile(request(path, QStringLiteral("GeoJSON"))));

    EXPECT_EQ(gkods(), (std::vector<int>{0, 0, 1, 1, 9, 1, 1, 1, 1, 8, 0}));
    const std::vector<Vertex> v = points();
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0].z, 5.0);
    EXPECT_EQ(v[1].z, undefReal);
    EXPECT_EQ(v[3].x, -2.0);  // the line's vertex after the one left out
    EXPECT_EQ(v[3].y, 2.0);
    EXPECT_EQ(v[10].x, -100000000.0);
    EXPECT_EQ(v[10].y, -100000000.0);
    EXPECT_EQ(v[10].z, -100000000.0);
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0],
              QStringLiteral("Lag data: 6 koordinater udenfor det tilladte område (fra -100000000 til 100000000) er "
                             "udeladt, de første 5: objekt 2: -1e+15, objekt 3: 1e+308, objekt 4: inf, objekt 6: 1e+308, "
                             "objekt 7: -100000001.\n"
                             "1 kote udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, punkterne "
                             "er indlæst uden kote: objekt 5: 1e+308.\n"
                             "2 linier/flader har for få punkter tilbage og er udeladt."));

    qeltest::expectFiniteDocument();
    qeltest::expectSaveAndLoadKeepTheDocument(dir.path());
}

// A GML file read through OGR: GDAL's GML reader makes 0 (or -0) of a
// coordinate text such as "nan", "inf" or "-infinity", so that a point
// would land at easting 0. The file's own texts tell those positions from a
// real 0: they are left out and named as the file writes them, with the
// line vertices beyond the range, while a point written at 0 stays.
TEST_F(OgrReaderTest, GmlPositionsOfNoNumberAreLeftOutAndNamed)
{
    const QString path = dir.filePath(QStringLiteral("nonumber.gml"));
    qeltest::writeBytes(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:boundedBy><gml:Box><gml:coord><gml:X>nan</gml:X><gml:Y>0</gml:Y></gml:coord></gml:Box></gml:boundedBy>
  <gml:featureMember><ogr:p gml:id="p.1"><ogr:geometryProperty><gml:Point><gml:pos>nan 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>1</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.2"><ogr:geometryProperty><gml:Point><gml:coordinates>inf,6200000</gml:coordinates></gml:Point></ogr:geometryProperty><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.3"><ogr:geometryProperty><gml:Point><gml:pos>0 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>3</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>NaN INF</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>4</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:coord><gml:X>1e999</gml:X><gml:Y>-inf</gml:Y></gml:coord></gml:Point></ogr:geometryProperty><ogr:n>5</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>500000 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>6</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:posList>500000 6200000 nan 6200010 1e999 6200020 500030 -infinity 500040 6200040</gml:posList></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:coordinates>500000,6200000 nan,6200010 500020,inf 500030,6200030</gml:coordinates></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
</ogr:FeatureCollection>
)");
    QStringList layers;
    ASSERT_TRUE(getShapeLayers(path, layers));
    ASSERT_EQ(layers, (QStringList{"p", "l"}));

    resetErrorWindow();
    ShapeReadRequest pointLayer = request(path, QStringLiteral("GML"));
    pointLayer.layerName = QStringLiteral("p");
    ASSERT_TRUE(getShapeFile(pointLayer));
    std::vector<Vertex> v = points();
    ASSERT_EQ(v.size(), 2u);
    // The point written at 0 stays at 0, and the sound one is where it is.
    EXPECT_EQ(v[0].oprind, QStringLiteral("3"));
    EXPECT_EQ(v[0].x, 0.0);
    EXPECT_EQ(v[0].y, 6200000.0);
    EXPECT_EQ(v[1].oprind, QStringLiteral("6"));
    EXPECT_EQ(v[1].x, -500000.0);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Lag p: 4 koordinater udenfor det tilladte område (fra -100000000 til "
                                         "100000000) er udeladt: objekt 1: nan, objekt 2: inf, objekt 4: NaN, objekt "
                                         "5: 1e999.")});

    // The lines keep the vertices that are left, each read as it stands.
    clearDocumentLists();
    resetErrorWindow();
    ShapeReadRequest lineLayer = request(path, QStringLiteral("GML"));
    lineLayer.layerName = QStringLiteral("l");
    ASSERT_TRUE(getShapeFile(lineLayer));
    v = points();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(gkods(), (std::vector<int>{1, 9, 1, 9}));
    const double kept[4][2] = {{500000, 6200000}, {500040, 6200040}, {500000, 6200000}, {500030, 6200030}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, -kept[i][0]) << i;
        EXPECT_EQ(v[i].y, kept[i][1]) << i;
    }
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Lag l: 5 koordinater udenfor det tilladte område (fra -100000000 til "
                                         "100000000) er udeladt: objekt 1: nan, objekt 1: 1e999, objekt 1: -infinity, "
                                         "objekt 2: nan, objekt 2: inf.")});
    qeltest::expectFiniteDocument();

    // Filtered, each feature is still known by its own texts.
    clearDocumentLists();
    resetErrorWindow();
    pointLayer.attributeFilter = QStringLiteral("n >= 3");
    ASSERT_TRUE(getShapeFile(pointLayer)) << errWinShownMessages().join(u'|').toStdString();
    v = points();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].x, 0.0);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Lag p: 2 koordinater udenfor det tilladte område (fra -100000000 til "
                                         "100000000) er udeladt: objekt 2: NaN, objekt 3: 1e999.")});
}

}  // namespace
