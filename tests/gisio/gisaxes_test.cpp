// The coordinates of the GIS export and import in the three axis orders: the
// written layer holds easting and northing (as ogrinfo reads it), and what
// is written reads back onto the same place, whatever the dialogs' choices.
// The export dialog's EPSG code starts at the project's own.

#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/gisexportdialog.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrwriter.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "tests/gisio/ogrfixtures.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

// A vertex as a record line of the project holds it: (first, second) in
// the axis order's file order.
struct RecordVertex {
    int gkod;
    double first, second;
};

class GisAxes : public qeltest::GuiLayerTest {
protected:
    void useOrder(const char *order, const char *system)
    {
        axisOrder = QString::fromLatin1(order);
        systemName = QString::fromLatin1(system);
    }
    // Appends the vertices, selected, under code; returns their internal
    // positions in list order.
    std::vector<std::pair<double, double>> add(const QString &code, const std::vector<RecordVertex> &vertices)
    {
        std::vector<std::pair<double, double>> internal;
        for (const RecordVertex &v : vertices) {
            double x = 0, y = 0;
            fileToInternal(axisOrder, v.first, v.second, x, y);
            QString kode;
            makeKode(kode, code, QString::number(v.gkod), QStringLiteral("0"));
            insAfter = qeltest::appendPoint(QString::number(numPkt + 1), kode, x, y, 5.0);
            pktNew->selected = true;
            ++numSel;
            internal.emplace_back(x, y);
        }
        return internal;
    }
    ShapeWriteRequest exportRequest(const QString &code, int kind, const QString &name, int epsg)
    {
        ShapeWriteRequest r;
        r.code = code;
        r.kind = kind;
        r.layerName = name;
        r.dsName = dir.filePath(name + QStringLiteral(".gml"));
        r.driver = QStringLiteral("GML");
        r.epsg = epsg;
        return r;
    }
    // Imports the layer into an empty point list.
    void importBack(const ShapeWriteRequest &written)
    {
        resetObjectLists();
        ShapeReadRequest back;
        back.dsName = written.dsName;
        back.layerName = written.layerName;
        back.code = written.code;
        back.dataType = written.driver;
        back.swapXY = written.swapXY;
        back.negateFirst = written.negateFirst;
        back.negateSecond = written.negateSecond;
        ASSERT_TRUE(getShapeFile(back));
    }
    std::vector<std::pair<double, double>> pointList() const
    {
        std::vector<std::pair<double, double>> read;
        for (const punkttype *p = pktFirst; p; p = p->next)
            read.emplace_back(p->xp, p->yp);
        return read;
    }
    QTemporaryDir dir;
};

// Point 78 of the sample at E 556830.275, N 1169644.584 in DKTM2; the same
// survey in the two other orders; an area with a hole in each.
TEST_F(GisAxes, ExportWritesEastingAndNorthingAndImportBringsEveryPointBack)
{
    struct Order {
        const char *order, *system;
        int epsg;
        RecordVertex point;
        double east, north;  // what the layer must hold for the point
        std::vector<RecordVertex> area;
    } orders[] = {
        {"EN", "DKTM2", 4094, {0, 556830.275, 1169644.584}, 556830.275, 1169644.584,
         {{1, 556800.0, 1169600.0}, {1, 556810.0, 1169600.0}, {1, 556810.0, 1169610.0}, {6, 556800.0, 1169600.0},
          {1, 556700.0, 1169500.0}, {1, 556900.0, 1169500.0}, {1, 556900.0, 1169700.0}, {8, 556700.0, 1169500.0}}},
        {"NE", "UTM", 25832, {0, 6169644.584, 556830.275}, 556830.275, 6169644.584,
         {{1, 6169600.0, 556800.0}, {1, 6169600.0, 556810.0}, {1, 6169610.0, 556810.0}, {6, 6169600.0, 556800.0},
          {1, 6169500.0, 556700.0}, {1, 6169500.0, 556900.0}, {1, 6169700.0, 556900.0}, {8, 6169500.0, 556700.0}}},
        // West values: the easting written for outside tools is negated.
        {"NW", "S34J", 25832, {0, 169644.584, 256830.275}, -256830.275, 169644.584,
         {{1, 169600.0, 256800.0}, {1, 169600.0, 256810.0}, {1, 169610.0, 256810.0}, {6, 169600.0, 256800.0},
          {1, 169500.0, 256700.0}, {1, 169500.0, 256900.0}, {1, 169700.0, 256900.0}, {8, 169500.0, 256700.0}}},
    };
    for (const Order &o : orders) {
        SCOPED_TRACE(o.order);
        resetObjectLists();
        useOrder(o.order, o.system);
        const auto point = add(QStringLiteral("200"), {o.point});
        const auto area = add(QStringLiteral("300"), o.area);

        const ShapeWriteRequest points =
            exportRequest(QStringLiteral("200"), slkPoints, QStringLiteral("punkt"), o.epsg);
        ASSERT_TRUE(putShapeFile(points).ok);
        const QString info = qeltest::ogrinfoAll(points.dsName);
        const QString expected =
            QStringLiteral("POINT (%1 %2)").arg(o.east, 0, 'f', 3).arg(o.north, 0, 'f', 3);
        EXPECT_TRUE(info.contains(expected)) << expected.toStdString() << "\n" << info.toStdString();
        const ShapeWriteRequest areas = exportRequest(QStringLiteral("300"), slkAreas, QStringLiteral("flade"), o.epsg);
        ASSERT_TRUE(putShapeFile(areas).ok);

        importBack(points);
        const auto pointBack = pointList();
        ASSERT_EQ(pointBack.size(), 1u);
        EXPECT_NEAR(pointBack[0].first, point[0].first, 1e-6);
        EXPECT_NEAR(pointBack[0].second, point[0].second, 1e-6);

        // The area comes back ring by ring, vertex by vertex.
        importBack(areas);
        const auto areaBack = pointList();
        ASSERT_EQ(areaBack.size(), area.size());
        for (std::size_t i = 0; i < area.size(); ++i) {
            EXPECT_NEAR(areaBack[i].first, area[i].first, 1e-6) << i;
            EXPECT_NEAR(areaBack[i].second, area[i].second, 1e-6) << i;
        }
    }
}

// Whatever the export's choices of swap and signs, the import with the
// same choices puts the point where it was.
TEST_F(GisAxes, EveryChoiceOfSwapAndSignsReadsBackWithTheSameChoice)
{
    for (const char *order : {"NE", "EN", "NW"}) {
        for (int choice = 0; choice < 8; ++choice) {
            SCOPED_TRACE(std::string(order) + " " + std::to_string(choice));
            resetObjectLists();
            useOrder(order, "LOK");
            const auto point = add(QStringLiteral("200"), {{0, 6100123.25, 550456.5}});
            ShapeWriteRequest r = exportRequest(QStringLiteral("200"), slkPoints, QStringLiteral("valg"), 25832);
            r.swapXY = (choice & 1) != 0;
            r.negateFirst = (choice & 2) != 0;
            r.negateSecond = (choice & 4) != 0;
            ASSERT_TRUE(putShapeFile(r).ok);
            importBack(r);
            const auto back = pointList();
            ASSERT_EQ(back.size(), 1u);
            EXPECT_NEAR(back[0].first, point[0].first, 1e-6);
            EXPECT_NEAR(back[0].second, point[0].second, 1e-6);
        }
    }
}

TEST_F(GisAxes, TheExportDialogStartsAtTheProjectsEpsgCode)
{
    const struct {
        const char *system, *zone;
        const char *code;
    } cases[] = {
        {"DKTM2", "", "4094"},   {"UTM", "33", "25833"}, {"UTM", "32", "25832"}, {"KP2000J", "", "2196"},
        {"GEO", "", "4326"},     {"EPSG:3857", "", "3857"},
        // No EPSG code of its own: the usual one.
        {"S34J", "", "25832"},   {"LOK", "", "25832"},
    };
    for (const auto &c : cases) {
        systemName = QString::fromLatin1(c.system);
        utmZone = QString::fromLatin1(c.zone);
        RecordingContext context;
        Tqel2shpF dialog(context);
        EXPECT_EQ(dialog.EpsgEdit->text(), QString::fromLatin1(c.code)) << c.system << " " << c.zone;
    }
}

}  // namespace
