// The import dialog's listing of data sources: each source opened once for
// all its layers, as the kernel (the opens of a file) and the network (the
// connections to the database) see it, under a progress that the user can
// stop, leaving the list and the code table as they were.

#include "commands/exchange/giscommands.h"
#include "core/codetable.h"
#include "gisio/gisimportdialog.h"
#include "gisio/gisimporttask.h"
#include "gisio/layerchoicedialog.h"
#include "gisio/ogrsource.h"
#include "support/countingrelay.h"
#include "support/fileopens.h"
#include "support/mainwindowfixture.h"
#include "support/postgisserver.h"
#include "support/scripteddialogs.h"
#include "support/scriptedprogress.h"

#include <QListWidget>
#include <QStringList>
#include <QTableWidget>

#include <gdal.h>
#include <ogr_api.h>

#include <vector>

namespace {

using qeltest::ScriptedDialogs;

// One layer of a listing fixture: its name, geometry type and how many
// points (or squares) it holds.
struct FixtureLayer {
    QString name;
    OGRwkbGeometryType type;
    int features;
};

// A GeoPackage of these layers, written through GDAL.
void writeListingLayers(const QString &file, const std::vector<FixtureLayer> &layers)
{
    registerOgrDrivers();
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GPKG"), file.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    ASSERT_NE(dataset, nullptr);
    for (const FixtureLayer &l : layers) {
        OGRLayerH layer = GDALDatasetCreateLayer(dataset, l.name.toUtf8().constData(), nullptr, l.type, nullptr);
        ASSERT_NE(layer, nullptr);
        for (int i = 0; i < l.features; ++i) {
            const QByteArray wkt = wkbFlatten(l.type) == wkbPoint
                                       ? QStringLiteral("POINT (%1 6200000)").arg(700000 + i).toUtf8()
                                       : QStringLiteral("POLYGON Z ((%1 0 1,%1 1 1,%2 1 1,%1 0 1))")
                                             .arg(i)
                                             .arg(i + 1)
                                             .toUtf8();
            char *text = const_cast<char *>(wkt.constData());
            OGRGeometryH geometry = nullptr;
            ASSERT_EQ(OGR_G_CreateFromWkt(&text, nullptr, &geometry), OGRERR_NONE);
            OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
            OGR_F_SetGeometryDirectly(feature, geometry);
            ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
            OGR_F_Destroy(feature);
        }
    }
    GDALClose(dataset);
}

// The opens of the file by one open of it through GDAL, closed again: the
// kernel's count of what opening it once takes.
int opensOfOneGdalOpen(const QString &file)
{
    qeltest::FileOpens opens(file);
    EXPECT_TRUE(opens.watching());
    GDALDatasetH dataset =
        GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    EXPECT_NE(dataset, nullptr);
    GDALClose(dataset);
    return opens.take();
}

// Answers "Vælg lag/tema" by checking the named layers (every layer when
// none is named); what it offered goes to offered.
ScriptedDialogs::ModalAnswer chooseLayers(QStringList names = {}, QStringList *offered = nullptr)
{
    return [names, offered](QDialog &d) {
        auto *choice = qobject_cast<TselLayerF *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        for (int i = 0; i < choice->CheckListBox1->count(); ++i) {
            QListWidgetItem *item = choice->CheckListBox1->item(i);
            if (offered)
                *offered << item->text();
            if (names.isEmpty() || names.contains(item->text()))
                item->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    };
}

// The listed rows: code, source, driver, layer, geometry type, count.
QList<QStringList> listedRows(const Tqel3shpF &dialog)
{
    QList<QStringList> rows;
    for (int r = 0; r < dialog.dataRows(); ++r) {
        QStringList row;
        for (int column = 0; column < importColumns; ++column)
            row << dialog.cell(r, column);
        rows << row;
    }
    return rows;
}

class GisListingTest : public qeltest::MainWindowTest {
protected:
    Tqel3shpF &listingDialog()
    {
        createForm();
        openGisImport(form->commandContext());
        EXPECT_NE(gisImportDialog(), nullptr);
        return *gisImportDialog();
    }
};

// Every file of a listing is opened once, however many of its layers are
// listed: the kernel sees as many opens of it as one open through GDAL
// takes. The rows still show each layer's own type and count.
TEST_F(GisListingTest, EachFileIsOpenedOnceForTheRowsOfAllItsLayers)
{
    const QString many = path(QStringLiteral("mange.gpkg"));
    writeListingLayers(many, {{"d", wkbPoint, 0}, {"a", wkbPoint, 3}, {"c", wkbPoint, 1}, {"b", wkbPoint, 2}});
    const QString single = path(QStringLiteral("enkelt.gpkg"));
    writeListingLayers(single, {{"e", wkbPoint, 4}});
    const int onceMany = opensOfOneGdalOpen(many);
    const int onceSingle = opensOfOneGdalOpen(single);
    ASSERT_GT(onceMany, 0);
    ASSERT_GT(onceSingle, 0);
    Tqel3shpF &dialog = listingDialog();
    ScriptedDialogs dialogs;
    dialogs.onModal(chooseLayers());
    qeltest::FileOpens opensMany(many);
    qeltest::FileOpens opensSingle(single);
    ASSERT_TRUE(dialog.listFiles({many, single}));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(opensMany.take(), onceMany);
    EXPECT_EQ(opensSingle.take(), onceSingle);
    ASSERT_EQ(dialog.dataRows(), 5);
    const struct {
        const char *layer;
        const char *count;
        const QString &file;
    } expected[] = {{"a", "3", many}, {"b", "2", many}, {"c", "1", many}, {"d", "0", many}, {"e", "4", single}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(dialog.cell(r, icLayer), expected[r].layer);
        EXPECT_EQ(dialog.cell(r, icCount), expected[r].count) << expected[r].layer;
        EXPECT_EQ(dialog.cell(r, icSource), expected[r].file);
        EXPECT_EQ(dialog.cell(r, icDriver), "GPKG");
        EXPECT_EQ(dialog.cell(r, icGeomType), "Point");
    }
}

// "Åbn database": one connection for the names, the geometry types of the
// choice and the rows of the tables chosen, as the network sees it (one
// open through GDAL takes as many).
TEST_F(GisListingTest, ADatabaseIsConnectedOnceForItsListing)
{
    const PgConnection server = qeltest::postgisTestServer();
    qeltest::CountingTcpRelay relay(server.host, server.port.toInt());
    ASSERT_NE(relay.port(), 0);
    PgConnection viaRelay = server;
    viaRelay.port = QString::number(relay.port());
    const QString source = pgDataSourceName(viaRelay);
    {
        registerOgrDrivers();
        GDALDatasetH dataset = GDALOpenEx(openText(source).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                          nullptr, nullptr);
        ASSERT_NE(dataset, nullptr) << "the test server does not answer through the relay";
        GDALClose(dataset);
    }
    const int once = relay.connections();
    ASSERT_GT(once, 0);
    Tqel3shpF &dialog = listingDialog();
    ScriptedDialogs dialogs;
    QStringList offered;
    dialogs.onModal(chooseLayers({"skel", "flader"}, &offered));
    dialog.getDBLayers(source);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(relay.connections() - once, once);
    for (const char *table : {"skel", "veje", "flader", "Maalte Punkter"})
        EXPECT_TRUE(offered.contains(table)) << table;
    const QList<QStringList> rows = listedRows(dialog);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(icDriver, 4), (QStringList{"PostgreSQL", "flader", "Polygon", "1"}));
    EXPECT_EQ(rows[1].mid(icDriver, 4), (QStringList{"PostgreSQL", "skel", "Point", "3"}));
    EXPECT_EQ(rows[1][icSource], source);
}

// A listing reports its progress, by its window's caption, to the end of
// it; stopped while its source opens or among its layers, by a file or as
// a database source, it leaves the list and the code table as they were.
TEST_F(GisListingTest, AListingShowsItsProgressAndAStopLeavesTheListAsItWas)
{
    const QString first = path(QStringLiteral("foerst.gpkg"));
    writeListingLayers(first, {{"foerst", wkbPoint, 1}});
    const QString many = path(QStringLiteral("lag.gpkg"));
    writeListingLayers(many, {{"l1", wkbPoint, 1}, {"l2", wkbPoint, 2}, {"l3", wkbPoint, 3}, {"l4", wkbPoint, 4},
                              {"l5", wkbPoint, 5}, {"flade", wkbPolygon25D, 2}});
    enum class Stop { Never, WhileOpening, AmongLayers };
    enum class Routine { Files, Database };
    Tqel3shpF &dialog = listingDialog();
    for (const Routine routine : {Routine::Files, Routine::Database}) {
        for (const Stop stop : {Stop::Never, Stop::WhileOpening, Stop::AmongLayers}) {
            SCOPED_TRACE(testing::Message() << "routine " << int(routine) << ", stop " << int(stop));
            ASSERT_TRUE(dialog.listFiles({first}));
            const QList<QStringList> rowsBefore = listedRows(dialog);
            const int codeRowsBefore = numKode;
            ScriptedDialogs dialogs;
            QStringList offered;
            if (stop != Stop::WhileOpening)
                dialogs.onModal(chooseLayers({}, &offered));
            qeltest::ScriptedProgress progress;
            if (stop == Stop::WhileOpening)
                progress.stopAtReport(2);  // the first while the open runs
            else if (stop == Stop::AmongLayers)
                progress.stopAt(0.75);
            bool listed = true;
            if (routine == Routine::Files)
                listed = dialog.listFiles({many});
            else
                dialog.getDBLayers(many);
            EXPECT_TRUE(dialogs.allAnswered());
            ASSERT_FALSE(progress.reports().empty());
            for (const platform::ProgressReport &report : progress.reports()) {
                EXPECT_EQ(report.title, "GIS --> Qel");
                EXPECT_GT(report.total, 0);
            }
            for (std::size_t i = 1; i < progress.reports().size(); ++i)
                EXPECT_GE(progress.reports()[i].done, progress.reports()[i - 1].done);
            if (stop == Stop::Never) {
                EXPECT_TRUE(listed);
                EXPECT_EQ(progress.reports().back().done, progress.reports().back().total);
                // A database listing marks a layer of 3D polygons in the choice.
                EXPECT_TRUE(offered.contains(routine == Routine::Files ? "flade" : "flade(3D P)"));
                const QList<QStringList> rows = listedRows(dialog);
                const int added = routine == Routine::Files ? 0 : 1;
                ASSERT_EQ(rows.size(), 6 + added);
                EXPECT_EQ(rows[added].mid(icLayer, 3), (QStringList{"flade", "3D Polygon", "2"}));
                EXPECT_EQ(rows[added + 5].mid(icLayer, 3), (QStringList{"l5", "Point", "5"}));
                continue;
            }
            EXPECT_TRUE(progress.stopped());
            if (routine == Routine::Files) {
                EXPECT_FALSE(listed);
            }
            EXPECT_EQ(listedRows(dialog), rowsBefore);
            EXPECT_EQ(numKode, codeRowsBefore);
        }
    }
}

}  // namespace
