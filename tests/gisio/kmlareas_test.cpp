// Areas as a virtual globe and GIS tools take them from the KML export:
// every area of tests/gisio/areaexportcases.h (the areas the GIS export is
// tried on), written to KML and read back by OGR, taken to UTM 32 by OGR,
// is a valid polygon or multipolygon of the right area with the right
// number of outer rings.

#include "gisio/kmlwriter.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "tests/gisio/areaexportcases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace qeltest;

// The KML export writes arcs as chords at most a centimetre inside them.
constexpr double kmlChordDepth = 0.01;
// Positions go out as degrees of 15 significant digits, about 10 nm, and
// come back through two conversions: a ring of a kilometre may gain or
// lose some square millimetres.
constexpr double kmlAreaSlack = 1e-3;

class KmlAreaExport : public GuiLayerTest {
protected:
    KmlAreaExport()
    {
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        axisOrder = QStringLiteral("NE");
    }

    QTemporaryDir dir;
};

TEST_F(KmlAreaExport, EveryAreaReadsBackValidWithItsArea)
{
    ASSERT_TRUE(meridexLoaded);
    int file = 0;
    for (const AreaExportCase &c : areaExportCases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        c.make();
        // The export writes every selected object: the operands of a
        // polygon operation are left out as the GIS export leaves out
        // other codes.
        for (punkttype *p = pktFirst; p; p = p->next)
            p->selected = baseKode(p->pkode) == "700";
        KmlExportOptions options;
        options.fileName = dir.filePath(QStringLiteral("flade%1.kml").arg(++file));
        options.docName = QStringLiteral("Test");
        options.iconHref = defaultKmlIconHref();
        const KmlExportResult result = writeKml(options);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.placemarks, 1);
        const ReadBackAreas back = readBackAreas(options.fileName, 25832);
        ASSERT_TRUE(back.opened);
        EXPECT_EQ(back.features, 1);
        EXPECT_TRUE(back.valid) << back.wkt.toStdString();
        EXPECT_NEAR(back.area, c.area, kmlAreaSlack + kmlChordDepth * c.curvedLength) << back.wkt.toStdString();
        EXPECT_EQ(back.outerRings, c.outerRings) << back.wkt.toStdString();
    }
}

}  // namespace
