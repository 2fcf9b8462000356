// A GML file read through GDAL, whose coordinate texts hold a value of no
// number ("nan") beside a real 0: GDAL reads both as 0. Whatever the file's
// layout, the "nan" is left out and named and the real 0 stays; where the
// file's texts cannot be tied to GDAL's features and vertices, nothing of
// the file is read and its lines are named.

#include "gisio/ogrreader.h"

#include "gisio/gisimporttask.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "support/filebytes.h"
#include "support/guilayer.h"
#include "tests/gisio/documentroundtrip.h"

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

struct TiedPosition {
    double east, north;
};

struct GmlLayoutCase {
    const char *name;
    const char *gml;
    const char *gfs;  // beside the file, or nullptr
    const char *layer;
    std::vector<TiedPosition> kept;  // in the order read, easting as written
    const char *named;               // the place and text the message names
};

const char *const gmlHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
)";
const char *const gmlTail = "</ogr:FeatureCollection>\n";

const GmlLayoutCase gmlLayouts[] = {
    {"a feature with two geometries (GDAL keeps the last)",
     R"(  <gml:featureMember><ogr:p gml:id="p.1"><ogr:a><gml:Point><gml:pos>500000 6200000</gml:pos></gml:Point></ogr:a><ogr:b><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:b></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.2"><ogr:a><gml:Point><gml:pos>nan 6200002</gml:pos></gml:Point></ogr:a><ogr:b><gml:Point><gml:pos>0 6200003</gml:pos></gml:Point></ogr:b></ogr:p></gml:featureMember>
)",
     nullptr, "p", {{0, 6200003}}, "objekt 1: nan"},
    {"geometry elements without the gml prefix",
     R"(  <gml:featureMember><ogr:p><ogr:geometryProperty><Point><pos>nan 6200000</pos></Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><Point><pos>0 6200001</pos></Point></ogr:geometryProperty></ogr:p></gml:featureMember>
)",
     nullptr, "p", {{0, 6200001}}, "objekt 1: nan"},
    {"coordinates with cs and ts",
     R"(  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:coordinates cs=";" ts="|">500000;6200000|nan;6200010|0;6200020</gml:coordinates></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
)",
     nullptr, "l", {{500000, 6200000}, {0, 6200020}}, "objekt 1: nan"},
    {"one 3D point in a layer of 2D points",
     R"(  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>nan 6200000</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point srsDimension="3"><gml:pos srsDimension="3">500000 6200002 12</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>500000 nan</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
)",
     nullptr, "p", {{0, 6200001}, {500000, 6200002}}, "objekt 1: nan, objekt 4: nan"},
    {"a .gfs beside the file that renames the layer",
     R"(  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>nan 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>1</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
)",
     R"(<GMLFeatureClassList>
  <GMLFeatureClass>
    <Name>punkter</Name>
    <ElementPath>p</ElementPath>
    <GeometryType>1</GeometryType>
    <PropertyDefn><Name>n</Name><ElementPath>n</ElementPath><Type>Integer</Type></PropertyDefn>
  </GMLFeatureClass>
</GMLFeatureClassList>
)",
     "punkter", {{0, 6200001}}, "objekt 1: nan"},
};

class GmlValueTie : public qeltest::GuiLayerTest {
protected:
    QString write(const char *name, const QByteArray &gml, const char *gfs)
    {
        const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".gml"));
        qeltest::writeBytes(path, gml);
        if (gfs)
            qeltest::writeBytes(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".gfs")), gfs);
        return path;
    }
    static ShapeReadRequest layerOf(const QString &path, const QString &layer)
    {
        ShapeReadRequest r;
        r.dsName = path;
        r.dataType = QStringLiteral("GML");
        r.layerName = layer;
        r.code = QStringLiteral("200");
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(GmlValueTie, APositionOfNoNumberIsLeftOutAndARealZeroKeptInEveryLayout)
{
    int n = 0;
    for (const GmlLayoutCase &c : gmlLayouts) {
        SCOPED_TRACE(c.name);
        clearDocumentLists();
        resetErrorWindow();
        const QString path =
            write(QStringLiteral("layout%1").arg(++n).toLatin1().constData(), QByteArray(gmlHead) + c.gml + gmlTail, c.gfs);
        QStringList layers;
        ASSERT_TRUE(getShapeLayers(path, layers));
        ASSERT_EQ(layers, QStringList{QString::fromLatin1(c.layer)});
        ASSERT_TRUE(getShapeFile(layerOf(path, QString::fromLatin1(c.layer))));
        std::vector<TiedPosition> read;
        for (const punkttype *p = pktFirst; p; p = p->next)
            read.push_back({-p->xp, p->yp});  // internal x is the negated easting
        EXPECT_EQ(read.size(), c.kept.size());
        for (std::size_t i = 0; i < std::min(read.size(), c.kept.size()); ++i) {
            EXPECT_EQ(read[i].east, c.kept[i].east) << i;
            EXPECT_EQ(read[i].north, c.kept[i].north) << i;
        }
        const QStringList told = errWinShownMessages();
        EXPECT_EQ(told.size(), 1);
        if (told.size() != 1)
            continue;
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Lag %1: ").arg(QString::fromLatin1(c.layer)))) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("er udeladt: %1.").arg(QString::fromLatin1(c.named)))) << told[0].toStdString();
        qeltest::expectFiniteDocument();
    }
}

// Two kinds of feature that a .gfs renames both: the .gfs says which layer
// holds the one with "nan", but a text outside every feature belongs to
// none, so the file is not read, and the line of the text is named with
// what GDAL would read of it.
TEST_F(GmlValueTie, TextsOfNoNumberThatCannotBeTiedRefuseTheFileWhole)
{
    const QString path = write("untied",
                               QByteArray(gmlHead) + R"(  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>0 6200000</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:q><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:q></gml:featureMember>
  <ogr:loose><gml:Point><gml:pos>1 -inf</gml:pos></gml:Point></ogr:loose>
)" + gmlTail,
                               R"(<GMLFeatureClassList>
  <GMLFeatureClass><Name>a</Name><ElementPath>p</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>b</Name><ElementPath>q</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
)");
    QStringList layers;
    ASSERT_TRUE(getShapeLayers(path, layers));
    ASSERT_EQ(layers, (QStringList{"a", "b"}));
    for (const QString &layer : layers) {
        SCOPED_TRACE(layer.toStdString());
        clearDocumentLists();
        resetErrorWindow();
        EXPECT_FALSE(getShapeFile(layerOf(path, layer)));
        EXPECT_EQ(pktFirst, nullptr);
        EXPECT_EQ(infoFirst, nullptr);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{path + QStringLiteral(" er ikke indlæst: 1 koordinat, der ikke er tal, kan ikke knyttes "
                                                    "sikkert til deres objekt og punkt, og GDAL ville læse dem som tal "
                                                    "(linie 5: -inf som 0).")});
    }
}

// Where the tie would rest on an order it cannot be sure of, the file is
// refused whole and nothing of it read: read through a filter, two features
// alike in fields and geometry without gml:id (a filter on FID may pass
// either: GDAL numbers its features otherwise from read to read).
TEST_F(GmlValueTie, ATieOnANameOrAnOrderThatIsNotSureRefusesTheFileWhole)
{
    const QByteArray twins = QByteArray(gmlHead) + R"(  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>500000 6200000</gml:pos></gml:Point></ogr:g><ogr:n>1</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
)" + gmlTail;
    const struct {
        const char *name;
        QByteArray gml;
        const char *layer;
        const char *filter;
    } cases[] = {
        {"twins through a filter on FID", twins, "p", "FID = 2"},
        {"twins through a filter that passes both", twins, "p", "n >= 2"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearDocumentLists();
        resetErrorWindow();
        const QString path = write(QStringLiteral("unsure%1").arg(++n).toLatin1().constData(), c.gml, nullptr);
        ShapeReadRequest r = layerOf(path, QString::fromLatin1(c.layer));
        r.attributeFilter = QString::fromLatin1(c.filter);
        EXPECT_FALSE(getShapeFile(r));
        EXPECT_EQ(pktFirst, nullptr);
        EXPECT_EQ(infoFirst, nullptr);
        const QStringList told = errWinShownMessages();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(path + QStringLiteral(" er ikke indlæst: 1 koordinat, der ikke er tal")))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("(linie 3: nan som 0).")) ||
                    told[0].endsWith(QStringLiteral("(linie 4: nan som 0).")))
            << told[0].toStdString();
    }

    // Unfiltered, the twins are known by their order, as GDAL reads them.
    clearDocumentLists();
    resetErrorWindow();
    ASSERT_TRUE(getShapeFile(layerOf(write("twins", twins, nullptr), QStringLiteral("p"))));
    ASSERT_NE(pktLast, nullptr);
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(-pktLast->xp, 0.0);
    EXPECT_EQ(pktLast->yp, 6200001.0);
}

// Each layer is tied to the features GDAL gives it, as ogrinfo shows them:
// GDAL follows a .gfs beside the file, whose classes it finds by name
// without regard to case (of classes "A" for element b and "a" for element
// a, both layers give b's features and a's come in none); a class of the
// .gfs with no element in the file (one kept from a file of the same
// schema) is an empty layer; and GDAL reads a file whose XML declaration
// names version 2.0 as any other.
struct GdalRuleCase {
    const char *name;
    const char *gml;  // between gmlHead and gmlTail
    const char *gfs;  // beside the file, or nullptr
    const char *declaration;  // replaces the first line, or nullptr
    QStringList layers;
    const char *layer;
    std::vector<TiedPosition> kept;
    const char *named;  // the place and text the message names; nullptr for none
};

const char *const pAndQ = R"(  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:q><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g></ogr:q></gml:featureMember>
)";
const char *const swappedGfs = R"(<GMLFeatureClassList>
  <GMLFeatureClass><Name>q</Name><ElementPath>p</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>p</Name><ElementPath>q</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
)";
const char *const aAndB = R"(  <gml:featureMember><ogr:a><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:a></gml:featureMember>
  <gml:featureMember><ogr:b><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g></ogr:b></gml:featureMember>
)";
const char *const casedGfs = R"(<GMLFeatureClassList>
  <GMLFeatureClass><Name>A</Name><ElementPath>b</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>a</Name><ElementPath>a</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
)";
const char *const onlyP = R"(  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>0 6200002</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
)";
const char *const keptGfs = R"(<GMLFeatureClassList>
  <GMLFeatureClass><Name>p</Name><ElementPath>p</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>x</Name><ElementPath>x</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
)";

const char *const pGfs = R"(<GMLFeatureClassList>
  <GMLFeatureClass><Name>p</Name><ElementPath>p</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
)";

const GdalRuleCase gdalRules[] = {
    {"a .gfs that gives each of two layers the other's element: the layer of the nan", pAndQ, swappedGfs, nullptr,
     {"q", "p"}, "q", {}, "objekt 1: nan"},
    {"a .gfs that gives each of two layers the other's element: the layer of the real 0", pAndQ, swappedGfs,
     nullptr, {"q", "p"}, "p", {{0, 6200001}}, nullptr},
    {"classes that differ only in case: the layer of the first", aAndB, casedGfs, nullptr, {"A", "a"}, "A",
     {{0, 6200001}}, nullptr},
    {"classes that differ only in case: the layer of the second gives the first's features", aAndB, casedGfs,
     nullptr, {"A", "a"}, "a", {{0, 6200001}}, nullptr},
    {"a .gfs class with no element in the file: the layer of the file's features", onlyP, keptGfs, nullptr,
     {"p", "x"}, "p", {{0, 6200002}}, "objekt 1: nan"},
    {"a .gfs class with no element in the file: its layer is empty", onlyP, keptGfs, nullptr, {"p", "x"}, "x", {},
     nullptr},
    {"an XML declaration of version 2.0", onlyP, nullptr, R"(<?xml version="2.0" encoding="UTF-8"?>)", {"p"}, "p",
     {{0, 6200002}}, "objekt 1: nan"},
    {"an XML declaration of version 2.0 with the .gfs GDAL leaves beside a file it read", onlyP, pGfs,
     R"(<?xml version="2.0" encoding="UTF-8"?>)", {"p"}, "p", {{0, 6200002}}, "objekt 1: nan"},
};

TEST_F(GmlValueTie, EachLayerIsTiedToTheFeaturesGdalGivesIt)
{
    int n = 0;
    for (const GdalRuleCase &c : gdalRules) {
        SCOPED_TRACE(c.name);
        clearDocumentLists();
        resetErrorWindow();
        QByteArray gml = QByteArray(gmlHead) + c.gml + gmlTail;
        if (c.declaration)
            gml = QByteArray(c.declaration) + gml.mid(gml.indexOf('\n'));
        const QString path = write(QStringLiteral("rule%1").arg(++n).toLatin1().constData(), gml, c.gfs);
        QStringList layers;
        ASSERT_TRUE(getShapeLayers(path, layers));
        ASSERT_EQ(layers, c.layers);
        const ShapeReadOutcome outcome = getShapeFile(layerOf(path, QString::fromLatin1(c.layer)));
        EXPECT_TRUE(outcome) << outcome.whyNothing.toStdString();
        std::vector<TiedPosition> read;
        for (const punkttype *p = pktFirst; p; p = p->next)
            read.push_back({-p->xp, p->yp});
        EXPECT_EQ(read.size(), c.kept.size());
        if (read.size() != c.kept.size())
            continue;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].east, c.kept[i].east) << i;
            EXPECT_EQ(read[i].north, c.kept[i].north) << i;
        }
        const QStringList told = errWinShownMessages();
        if (!c.named) {
            EXPECT_EQ(told, QStringList());
        } else {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("Lag %1: ").arg(QString::fromLatin1(c.layer))))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].endsWith(QStringLiteral("er udeladt: %1.").arg(QString::fromLatin1(c.named))))
                << told[0].toStdString();
        }
        if (c.kept.empty() && !c.named) {
            EXPECT_EQ(outcome.whyNothing, QStringLiteral("laget har ingen objekter"));
        }
    }
}

// The refusal says what GDAL would read of each text ("1e" and "1d5" as 1,
// "1.5.5" as 1.5, "nan" as 0), names each text once although it is found
// untied twice (its feature, and a count of features GDAL ends early), and
// an import that is refused so says it once: not again inside "Intet er
// indlæst".
TEST_F(GmlValueTie, ARefusalNamesWhatGdalReadsOfEachTextOnceAndIsToldOnce)
{
    const QString path = write("gdalreads", QByteArray(gmlHead) + R"(  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>1e 6200000</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>1.5.5 6200002</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>6200003 1d5</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>7</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>8 6200005</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
)" + gmlTail, nullptr);
    const QString refusal = path + QStringLiteral(" er ikke indlæst: 4 koordinater, der ikke er tal, kan ikke knyttes "
                                                  "sikkert til deres objekt og punkt, og GDAL ville læse dem som tal "
                                                  "(linie 3: 1e som 1, linie 4: nan som 0, linie 5: 1.5.5 som 1.5, "
                                                  "linie 6: 1d5 som 1).");
    EXPECT_FALSE(getShapeFile(layerOf(path, QStringLiteral("p"))));
    EXPECT_EQ(errWinShownMessages(), QStringList{refusal});

    resetErrorWindow();
    ImportParameters p;
    QStringList row(importColumns, QString());
    row[icCode] = QStringLiteral("200");
    row[icSource] = path;
    row[icDriver] = QStringLiteral("GML");
    row[icLayer] = QStringLiteral("p");
    p.rows << row;
    QString nothingRead;
    const int rowsBefore = numKode;
    kodeTabChanged = false;
    EXPECT_EQ(importLayers(p, [](const QString &) {}, &nothingRead), QString());
    EXPECT_EQ(nothingRead, QString());
    EXPECT_EQ(errWinShownMessages(), QStringList{refusal});
    EXPECT_EQ(pktFirst, nullptr);
    // What brought nothing adds no code-table row either.
    EXPECT_EQ(numKode, rowsBefore);
    EXPECT_FALSE(kodeTabChanged);
}

}  // namespace
