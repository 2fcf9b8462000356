// The feature types of a WFS answer whose names hold a geometry's name
// ("points", "polygons"): the geometry inside a feature is read as its
// geometry, not taken for a feature of its own.
#include "gisio/gmlreader.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/guilayer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs each case through one path: a one-feature WFS answer is written to disk, read by getGMLFile
// as that feature type, and judged by the returned count and by the origin on the points in the
// global list from pktFirst.
class GmlTypeNames : public qeltest::GuiLayerTest {
protected:
    QTemporaryDir typeNamesDir;
};

TEST_F(GmlTypeNames, TypeNamesHoldingGeometryNamesKeepTheirGeometry)
{
    struct {
        const char *type;
        const char *member;
        // Points expected, not features: the polygon's posList has four positions, the last
        // repeating the first, and counts as 3.
        int count;
    } cases[] = {
        {"points", "<ms:points><ms:msGeometry><gml:Point><gml:pos>500500 5600500</gml:pos></gml:Point>"
                   "</ms:msGeometry></ms:points>",
         1},
        {"ms:polygons", "<ms:polygons><ms:msGeometry><gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>"
                        "0 0 10 0 10 10 0 0</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>"
                        "</ms:msGeometry></ms:polygons>",
         3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Both cases run inside one test, so the fixture's own per-test setup does not come
        // between them.
        qeltest::resetGuiLayer();
        const QString path = typeNamesDir.filePath(QStringLiteral("t.gml"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray("<wfs:FeatureCollection xmlns:wfs='http://www.opengis.net/wfs' "
                             "xmlns:gml='http://www.opengis.net/gml' xmlns:ms='urn:ms'><gml:featureMember>") +
                  c.member + "</gml:featureMember></wfs:FeatureCollection>");
        // The reader opens the file by name while this QFile is still in scope; without closing,
        // buffered bytes might not be on disk yet.
        out.close();
        GmlReadRequest r;
        r.fileName = path;
        r.typeName = QString::fromLatin1(c.type);
        r.d3 = false;
        r.featureNameToCode = false;
        r.kode = QStringLiteral("300");
        r.fromWfs = true;
        r.wfsOrigin = QStringLiteral("wfs1234567");
        const GmlReadResult result = getGMLFile(r);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.count, c.count);
        // An empty list would pass this loop unnoticed, so it relies on the count check before it.
        for (const punkttype *p = pktFirst; p; p = p->next)
            EXPECT_EQ(p->oprind, QStringLiteral("wfs1234567"));
    }
}

}  // namespace
