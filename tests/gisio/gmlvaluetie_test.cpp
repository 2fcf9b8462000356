// A GML file read through GDAL, whose coordinate texts hold a value of no
// number ("nan") beside a real 0: GDAL reads both as 0. Whatever the file's
// layout, the "nan" is left out and named and the real 0 stays; where the
// file's texts cannot be tied to GDAL's features and vertices, nothing of
// the file is read and its lines are named.

#include "gisio/ogrreader.h"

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

// Two kinds of feature that a .gfs renames both: which layer holds the one
// with "nan" GDAL does not say, so the file is not read, and the lines of
// its texts are named; a text outside every feature is named as well.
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
                  QStringList{path + QStringLiteral(" er ikke indlæst: 2 koordinater, der ikke er tal, kan ikke knyttes "
                                                    "sikkert til deres objekt og punkt, og GDAL ville læse dem som 0 "
                                                    "(linie 4: nan, linie 5: -inf).")});
    }
}

}  // namespace
