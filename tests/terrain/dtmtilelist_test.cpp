// The tile list dtm.par and its dialog, the footprints of tiles, the relief
// picture of a grid and the import of a grid's cells as points.

#include "pictures/gridfootprints.h"
#include "terrain/dtmfilesdialog.h"
#include "terrain/dtmtilelist.h"
#include "terrain/elevationgrid.h"
#include "terrain/gridcellpoints.h"
#include "terrain/terrainrelief.h"
#include "terrainfixture.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/projectdirs.h"
#include "core/records.h"
#include "engine/dtmtiles.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"

#include <cpl_string.h>
#include <gdal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qeltest {
namespace {

// A 4 × 2 float GeoTIFF with cells of 10 whose top-left corner is
// (originX, topY).
void writeTile(const QString &file, double originX, double topY)
{
    // The GTiff driver can be looked up once GDAL's drivers are registered, so this comes first;
    // calling it again for a later tile does no harm.
    GDALAllRegister();
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 4, 2, 1, GDT_Float32, nullptr);
    // A failed ASSERT leaves this helper, not the test that called it, so the test would run on
    // without its tile.
    ASSERT_NE(dataset, nullptr);
    // The order is left edge, cell width, 0, top edge, 0, cell height, with the height negative
    // because raster rows run southwards. From (600000, 6100020) the 4 × 2 cells reach right to
    // 600040 and down to 6100000.
    double transform[6] = {originX, 10.0, 0.0, topY, 0.0, -10.0};
    GDALSetGeoTransform(dataset, transform);
    // Closing writes the file out; until then a reader could meet an incomplete tile.
    GDALClose(dataset);
}

// The expected text of a converted list line. The order is bottom, left, top, right, so each
// northing stands before its easting; swapping a pair here would still compile.
QString line(const char *name, double bottom, double left, double top, double right)
{
    return QString::fromLatin1(name) + "," + fmtXY(bottom) + "," + fmtXY(left) + "," + fmtXY(top) + ","
           + fmtXY(right);
}

using DtmTileList = TerrainTest;

TEST_F(DtmTileList, TheListIsNamedInsideTheFolderWithOrWithoutSeparator)
{
    EXPECT_EQ(dtmParFile("/data/dtm"), "/data/dtm/dtm.par");
    EXPECT_EQ(dtmParFile("/data/dtm/"), "/data/dtm/dtm.par");
}

TEST_F(DtmTileList, TileLinesGiveTheExtentOfTiffAndAsciiTiles)
{
    QTemporaryDir dir;
    writeTile(dir.filePath("a.tif"), 600000, 6100020);
    // The centre 1005 less half a cell gives the left edge 1000, and three columns of 10 give the
    // right edge 1030. In the same way the bottom is 2000 and two rows reach 2020.
    qeltest::writeBytes(dir.filePath("b.asc"), "ncols 3\nnrows 2\nxllcenter 1005\nyllcenter 2005\ncellsize 10\n1 2 3\n4 5 6\n");
    qeltest::writeBytes(dir.filePath("c.tif"), "not a raster");
    EXPECT_EQ(dtmTileLine(dir.path(), "a.tif"), line("a.tif", 6100000, 600000, 6100020, 600040));
    // Centres in the header: half a cell down and to the left.
    EXPECT_EQ(dtmTileLine(dir.path(), "b.asc"), line("b.asc", 2000, 1000, 2020, 1030));
    // No extent: the bare name, never another tile's values.
    EXPECT_EQ(dtmTileLine(dir.path(), "c.tif"), "c.tif");
    EXPECT_EQ(dtmTileLine(dir.path(), "gone.tif"), "gone.tif");
    // A line already converted names no file and stays as it is.
    const QString converted = dtmTileLine(dir.path(), "a.tif");
    EXPECT_EQ(dtmTileLine(dir.path(), converted), converted);
    // The search goes by name pattern and not by content, so the unreadable c.tif is listed as
    // well.
    EXPECT_EQ(platform::filesInFolder(dir.path(), "*.tif"), QStringList({"a.tif", "c.tif"}));
    EXPECT_EQ(platform::filesInFolder(dir.path(), "*.asc"), QStringList({"b.asc"}));
}

TEST_F(DtmTileList, TheDialogWritesAListThatFindsTilesAndKeepsItWhenPressedTwice)
{
    QTemporaryDir dir;
    writeTile(dir.filePath("t1.tif"), 600000, 6100020);
    writeTile(dir.filePath("t2.tif"), 600040, 6100020);
    // This name sorts before t1.tif, so the tile without an extent becomes the first line of the
    // list and the first row of the list box.
    qeltest::writeBytes(dir.filePath("broken.tif"), "x");
    TdtmFiles window;
    window.setFolder(dir.path());
    EXPECT_EQ(window.ListBox1->count(), 3);
    EXPECT_EQ(window.lblNumberFound->text(), "3 filer.");
    EXPECT_EQ(window.opretButton->text(), "&Opret");
    EXPECT_TRUE(errWinShownMessages().contains("Tryk Opret for danne DTM parameter-fil."));

    ASSERT_TRUE(window.opretButtonClick());
    QStringList first;
    ASSERT_TRUE(platform::readTextLines(dir.filePath("dtm.par"), first));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], "broken.tif");
    EXPECT_EQ(first[2], line("t2.tif", 6100000, 600040, 6100020, 600080));
    // The second press must leave the file unchanged: no extent is appended twice and no line is
    // lost or added.
    ASSERT_TRUE(window.opretButtonClick());
    QStringList second;
    ASSERT_TRUE(platform::readTextLines(dir.filePath("dtm.par"), second));
    EXPECT_EQ(second, first);

    QString tile;
    // The northing is passed before the easting. Easting 600050 lies outside t1 (600000 to 600040)
    // and inside t2 (600040 to 600080). The search must also get past the first line, broken.tif,
    // which has no extent.
    EXPECT_EQ(findDtmFile(dtmParFile(dir.path() + "/"), 6100010, 600050, tile), dtmTileFound);
    EXPECT_EQ(tile, "t2.tif");

    // A file taken off the list; opening again finds the list out of date.
    window.ListBox1->item(0)->setSelected(true);
    window.Fjernfraliste1Click();
    EXPECT_EQ(window.lblNumberFound->text(), "2 filer.");
    // The folder now holds four tif files, while dtm.par still has the three lines written before
    // t3.tif existed.
    writeTile(dir.filePath("t3.tif"), 600080, 6100020);
    window.ComboBox1Change();
    EXPECT_TRUE(errWinShownMessages().contains("DTM parameter-fil bør opdateres."));
    EXPECT_EQ(window.opretButton->text(), "Opdatér");

    // A listed name's facts; a name without its file shows nothing.
    qeltest::ScriptedDialogs dialogs;
    // The answer is set up before the double-click, because a modal dialog holds up the caller
    // until it is closed.
    dialogs.onModal([&](QDialog &shown) {
        auto *info = dynamic_cast<TfrFileInfo *>(&shown);
        EXPECT_NE(info, nullptr);
        // EXPECT does not stop the callback, and ASSERT cannot be used in a lambda that returns a
        // value, so the null pointer needs its own way out.
        if (!info)
            return int(QDialog::Rejected);
        EXPECT_EQ(info->lblName->text(), "t2.tif");
        // The size is read from disk, so the test does not depend on how many bytes GDAL writes.
        EXPECT_EQ(info->lblSize->text(), QStringLiteral("%1 bytes").arg(QFileInfo(dir.filePath("t2.tif")).size()));
        return int(QDialog::Accepted);
    });
    window.ListBox1DblClick("t2.tif");
    EXPECT_TRUE(dialogs.allAnswered());
    window.ListBox1DblClick("mangler.tif");
}

// The folder as the user types it in the window: a bare name lies in the
// project folder whatever the program's current folder is; a full path is
// kept.
TEST_F(DtmTileList, ATypedFolderLiesInTheProjectFolderAndAFullPathIsKept)
{
    // Three separate folders, so that a list written relative to the wrong one shows up.
    QTemporaryDir project;
    QTemporaryDir full;
    QTemporaryDir elsewhere;  // the program's current folder
    ASSERT_TRUE(QDir(project.path()).mkdir("dhm"));
    writeTile(project.filePath("dhm/t1.tif"), 600000, 6100020);
    writeTile(full.filePath("t1.tif"), 600000, 6100020);
    QelPrjDir = project.path();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    struct Case {
        QString typed;
        QString folder;  // where the list is written
    };
    for (const Case &c : {Case{"dhm", project.filePath("dhm")}, Case{full.path(), full.path()}}) {
        SCOPED_TRACE(c.typed.toStdString());
        TdtmFiles window;
        // The window must be shown and active for the simulated keys and the change of focus to
        // work as they do for a user.
        window.show();
        QApplication::setActiveWindow(&window);
        // Typed keys are added to what the field already holds, so any starting text has to go
        // first.
        window.Edit1->clear();
        QTest::keyClicks(window.Edit1, c.typed);
        QTest::keyClick(window.Edit1, Qt::Key_Tab);  // left: the folder is listed
        EXPECT_EQ(window.ListBox1->count(), 1);
        QTest::mouseClick(window.opretButton, Qt::LeftButton);
        QStringList written;
        EXPECT_TRUE(platform::readTextLines(c.folder + "/dtm.par", written));
        EXPECT_EQ(written, QStringList{line("t1.tif", 6100000, 600000, 6100020, 600040)});
    }
    // A bare name resolved against the current folder would have left something here.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(DtmTileList, AFootprintIsAnOpenLineOfFiveVerticesAndANameGrowingWithTheTile)
{
    // The line carries no height, so the vertices take theirs from defaultZ; an unusual value
    // makes that visible.
    defaultZ = 7.5;
    const int before = numPkt;
    // The field readers read each number 1e-13 larger than its text.
    ASSERT_TRUE(addBitmapFootprint(line("/x/t1.tif", 100, 200, 140, 260), "K9"));
    ASSERT_EQ(numPkt, before + 5);
    std::vector<punkttype *> vertices;
    for (punkttype *p = pktFirst; p; p = p->next)
        vertices.push_back(p);
    ASSERT_EQ(vertices.size(), 5u);
    // Points hold the easting with its sign reversed: left 200 becomes xp -200, while bottom 100
    // stays yp 100. Vertex 0 is thus the south-west corner and vertex 2 the opposite one, right
    // 260 and top 140.
    EXPECT_NEAR(vertices[0]->xp, -200, 1e-9);
    EXPECT_NEAR(vertices[0]->yp, 100, 1e-9);
    EXPECT_NEAR(vertices[2]->xp, -260, 1e-9);
    EXPECT_NEAR(vertices[2]->yp, 140, 1e-9);
    // The fifth vertex repeats the first, so the outline meets itself although the line is not
    // marked as closed.
    EXPECT_NEAR(vertices[4]->xp, vertices[0]->xp, 1e-9);
    EXPECT_NEAR(vertices[4]->yp, vertices[0]->yp, 1e-9);
    EXPECT_NEAR(vertices[1]->zp, 7.5, 1e-9);
    EXPECT_TRUE(vertices[4]->pkode.endsWith("9")) << vertices[4]->pkode.toStdString();
    ASSERT_EQ(numTxt, 1);
    EXPECT_EQ(txtLast->txt, "t1.tif");
    EXPECT_EQ(txtLast->size, 200);
    // The name stands at the middle of the tile: (200 + 260) / 2 = 230 with the sign reversed, and
    // (100 + 140) / 2 = 120.
    EXPECT_NEAR(txtLast->xp, -230, 1e-9);
    EXPECT_NEAR(txtLast->yp, 120, 1e-9);
    EXPECT_NEAR(txtLast->rot, 180, 1e-9);
    EXPECT_EQ(txtLast->just, 7);
    EXPECT_TRUE(txtLast->pkode.startsWith("K9")) << txtLast->pkode.toStdString();

    // A bare name and a line with a field that is no number are both refused before any vertex is
    // added, so no half outline is left behind.
    EXPECT_FALSE(addBitmapFootprint("t9.tif", "K9"));
    EXPECT_FALSE(addBitmapFootprint("t9.tif, 1, 2, x, 4", "K9"));
    EXPECT_EQ(numPkt, before + 5);
}

TEST_F(DtmTileList, TheFootprintsOfAListStopAtABadLineAndKeepTheActiveCode)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("pict.par");
    // The bare name c.tif is the bad line. A good line follows it, so skipping the bad line
    // instead of stopping would give 15 points, not 10.
    ASSERT_TRUE(platform::writeTextLines(
        list, {line("a.tif", 0, 0, 10, 10), line("b.tif", 10, 0, 20, 10), "c.tif", line("d.tif", 0, 10, 10, 20)}));
    // A code other than the K7 passed below, so that a failure to put the active code back can be
    // seen.
    aktKode = "K4";
    // Stopping at a bad line still counts as success; the two footprints before it stay.
    ASSERT_TRUE(gridfilPlacering2(list, "K7"));
    EXPECT_EQ(numPkt, 10);
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(aktKode, "K4");
    EXPECT_TRUE(pktFirst->pkode.startsWith("K7"));

    EXPECT_FALSE(gridfilPlacering2(dir.filePath("none.par"), "K7"));
    EXPECT_EQ(errWinShownMessages().last(), "DHM parameterfil findes ikke.");
}

// A grid of the given heights, rows from the south.
TGrd gridOf(const std::vector<std::vector<float>> &rows, float null = -9999.0f)
{
    TGrd grid;
    grid.height = int(rows.size());
    grid.width = int(rows[0].size());
    grid.cellsize = 2.0f;
    grid.cellsizeY = 2.0f;
    grid.originX = 100.0;
    grid.OriginY = 200.0;
    grid.null = null;
    // The array has one column and one row more than the grid has cells. Filling it with the
    // no-data value first keeps that margin from passing as heights.
    grid.pts.assign(std::size_t(grid.width + 1) * (grid.height + 1), null);
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            grid.cell(r, c) = rows[r][c];
            // No-data cells stay out of the range; otherwise -9999 would become the lowest height
            // and spoil the grey scale. The result also rests on the values minz and maxz have in
            // a new TGrd.
            if (rows[r][c] != null) {
                grid.minz = std::min(grid.minz, rows[r][c]);
                grid.maxz = std::max(grid.maxz, rows[r][c]);
            }
        }
    return grid;
}

TEST_F(DtmTileList, TheReliefIsGreyByHeightWithTheNorthOnTop)
{
    // South row 0 .. 10, north row 5 and no data.
    const TGrd grid = gridOf({{0, 10}, {5, -9999}});
    // 256 grey steps over a range of 10 give 25.6 per unit of height, so height 5 becomes grey
    // 128.
    EXPECT_DOUBLE_EQ(reliefScale(grid), 25.6);
    const QImage relief = terrainRelief(grid);
    ASSERT_EQ(relief.size(), QSize(2, 2));
    // Image rows count from the top and grid rows from the south, so grid row 0 is image row 1
    // here.
    EXPECT_EQ(relief.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(relief.pixel(1, 1), qRgb(255, 255, 255)); // 256 clamped
    EXPECT_EQ(relief.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(relief.pixel(1, 0), qRgba(0, 0, 0, 0));   // no data: transparent

    // A no-data value above every height is transparent too.
    const QImage high = terrainRelief(gridOf({{0, 9999}, {5, 10}}, 9999));
    EXPECT_EQ(high.pixel(1, 1), qRgba(0, 0, 0, 0));
    // The cell beside it, with height 0, stays opaque.
    EXPECT_EQ(qAlpha(high.pixel(0, 1)), 255);

    // No height range: mid grey, no data transparent.
    const TGrd flat = gridOf({{3, 3}, {3, -9999}});
    // With equal heights the range is zero, and a scale of 0 stands in for a division by it.
    EXPECT_DOUBLE_EQ(reliefScale(flat), 0.0);
    const QImage plain = terrainRelief(flat);
    EXPECT_EQ(plain.pixel(0, 1), qRgb(128, 128, 128));
    EXPECT_EQ(plain.pixel(1, 0), qRgba(0, 0, 0, 0));
}

TEST_F(DtmTileList, CellsBecomePointsFromTheSouthWestInSteps)
{
    // The height r * 100 + c tells which cell a point came from. Ten rows by nine columns also
    // catches rows and columns being swapped.
    std::vector<std::vector<float>> rows(10, std::vector<float>(9));
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            rows[r][c] = float(r * 100 + c);
    rows[8][8] = -9999;
    const TGrd grid = gridOf(rows);
    const struct {
        int step;
        long long points;
    } cases[] = {{1, 90}, {2, 25}, {4, 9}, {8, 4}};
    // Cells are taken from index 0 in both directions, and a partial step at the end still counts.
    // Step 4 takes rows 0, 4, 8 and columns 0, 4, 8, which makes 9; step 8 takes 0 and 8 both
    // ways, which makes 4.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        // The points of the previous step must be gone, since the count, the first point and the
        // numbering from 1 are checked afresh.
        resetBaseLayer();
        aktKode = "K4";
        EXPECT_EQ(addGridCellPoints(grid, c.step), c.points);
        EXPECT_EQ(numPkt, c.points);
        EXPECT_EQ(pktFirst->pktnr, "1");
        // The point lies at the cell's centre: origin 100 plus half of the cell size 2 is 101,
        // with the sign reversed; the northing is 200 + 1.
        EXPECT_DOUBLE_EQ(pktFirst->xp, -101);
        EXPECT_DOUBLE_EQ(pktFirst->yp, 201);
        EXPECT_DOUBLE_EQ(pktFirst->zp, 0);
        EXPECT_EQ(pktFirst->pkode, "K4.0");
        // Columns run before rows, so the second point is one step east in the same row. With step
        // 4 it has xp -109 and height 4.
        EXPECT_DOUBLE_EQ(pktFirst->next->xp, -(101 + 2 * c.step));
        EXPECT_DOUBLE_EQ(pktFirst->next->zp, c.step);
    }
    // At 12.5 % the last point is row 8, column 8: no data.
    EXPECT_DOUBLE_EQ(pktLast->zp, undefReal);
    // The cell without data still becomes a point with its own number; leaving it out would end
    // the numbering at 3.
    EXPECT_EQ(pktLast->pktnr, "4");
}

}  // namespace
}  // namespace qeltest
