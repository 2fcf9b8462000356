/*
 * Builds small GeoTIFF grids with GDAL, runs the terrain grid commands on them and checks the
 * state they leave. A grid gets in through getDTMFile directly or through a menu item; the checks
 * then read the globals behind it: dtmGrid and dtmLoaded, the picture table, the view, the point
 * and text lists and the error window. Dialogs open inside trigger(), so their scripted answers
 * are queued before it. Map x is the easting negated, so easting 600012.5 is x = -600012.5.
 * Heights encode their cell as 10 times the row from the south plus the column, which makes an
 * expected height readable as a position.
 */
#include "support/mainwindowfixture.h"

#include "commands/dhm/dtmcommands.h"
#include "pictures/picturetable.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/radioform.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/scripteddialogs.h"
#include "terrain/elevationgrid.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <QAction>

#include <cmath>
#include <limits>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A 6 × 4 GeoTIFF with cells of 5 from (600000, 6100000) whose heights
// rise by 1 to the east and 10 to the north.
void writeDem(const QString &file)
{
    GDALAllRegister();
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 6, 4, 1, GDT_Float32, nullptr);
    ASSERT_NE(dataset, nullptr);
    double transform[6] = {600000.0, 5.0, 0.0, 6100020.0, 0.0, -5.0};
    GDALSetGeoTransform(dataset, transform);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALSetRasterNoDataValue(band, -9999.0);
    for (int r = 0; r < 4; ++r) {
        float line[6];
        for (int c = 0; c < 6; ++c)
            line[c] = float((3 - r) * 10 + c);
        // A fatal assertion leaves the function with a plain return, so this helper has to return
        // void.
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, r, 6, 1, line, 6, 1, GDT_Float32, 0, 0), CE_None);
    }
    // Closing flushes the raster to disk; the tests open the file by name right afterwards.
    GDALClose(dataset);
}

// The same 6 × 4 grid of doubles, with cells of nan, inf, -inf and 1e308
// in its first raster line (the northernmost) at columns 1 to 4.
void writeDemWithOutsideCells(const QString &file)
{
    GDALAllRegister();
    // Float64 because 1e308 does not fit in a Float32, whose largest value is about 3.4e38.
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 6, 4, 1, GDT_Float64, nullptr);
    ASSERT_NE(dataset, nullptr);
    double transform[6] = {600000.0, 5.0, 0.0, 6100020.0, 0.0, -5.0};
    GDALSetGeoTransform(dataset, transform);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALSetRasterNoDataValue(band, -9999.0);
    // Three values that are not finite and one that is finite but far beyond the limit of 1e8, so
    // a check for finiteness alone would let the last one through.
    const double outside[4] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e308};
    for (int r = 0; r < 4; ++r) {
        double line[6];
        for (int c = 0; c < 6; ++c)
            line[c] = r == 0 && c >= 1 && c <= 4 ? outside[c - 1] : double((3 - r) * 10 + c);
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, r, 6, 1, line, 6, 1, GDT_Float64, 0, 0), CE_None);
    }
    GDALClose(dataset);
}

// Rows and columns are counted from 1 in the message: the cell written at r = 0, c = 1 is "række 1
// kolonne 2". The text holds UTF-8 letters, hence the fromUtf8 where it is compared.
const char *const outsideDemMessage =
    "outside.tif: 4 celler udenfor det tilladte område (fra -100000000 til 100000000) er udeladt og har ingen data: "
    "række 1 kolonne 2: nan, række 1 kolonne 3: inf, række 1 kolonne 4: -inf, række 1 kolonne 5: 1e+308.";

class DtmCommands : public qeltest::MainWindowTest {
protected:
    // The relief picture "DHM_Pict" of the picture table; nullptr when there
    // is none.
    static const Picture_type *reliefPicture()
    {
        // The table is used from index 1 up to and including numPict, and an entry counts only
        // while its Used flag is set.
        for (int i = 1; i <= numPict; ++i) {
            if (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].PictName == terrainReliefName)
                return &pictures[std::size_t(i)];
        }
        return nullptr;
    }
};

TEST_F(DtmCommands, AGridLoadsWithReliefFootprintAndHeightsAndABadOneKeepsIt)
{
    TTyxMainForm &main = createForm();
    const QString dem = path("dem.tif");
    writeDem(dem);
    const int before = numPkt;
    // Switched off first, so that the check further down proves that loading a grid turns the
    // pictures on.
    showPictures = false;
    ASSERT_TRUE(getDTMFile(main.commandContext(), dem));
    EXPECT_TRUE(dtmLoaded);
    EXPECT_EQ(dtmGrid->fname, dem);
    // The footprint of one grid adds five points.
    EXPECT_EQ(numPkt, before + 5);
    EXPECT_TRUE(showPictures);
    // The relief is the current picture, placed on the grid.
    const Picture_type *relief = reliefPicture();
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(&pictures[std::size_t(curPict)], relief);
    EXPECT_EQ(relief->Bitmap.size(), QSize(6, 4));
    // Eastings 600000 to 600030 are negated, so the east edge becomes xmin and the west edge xmax.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<double, 4>{relief->Rect.xmin, relief->Rect.ymin, relief->Rect.xmax, relief->Rect.ymax}),
              (std::array<double, 4>{-600030, 6100000, -600000, 6100020}));
    // The north-west cell is the top-left pixel; heights 0..35.
    EXPECT_EQ(qGray(relief->Bitmap.pixel(0, 0)), qRound(30 * 256.0 / 35));
    double z = 0;
    // Starts as the opposite of the expected result, so the call itself has to set it.
    int err = terrainHeightMissing;
    // Northing comes first, then the negated easting. 7.5 north of the south edge is row 1 and
    // 12.5 east of the west edge is column 2, so the height is 1 * 10 + 2 = 12.
    getTerrainHeight(6100007.5, -600012.5, z, err);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_DOUBLE_EQ(z, 12.0);

    // A file that is no grid: "Bitmap fejl", the grid stays.
    QFile bad(path("bad.tif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no tiff");
    bad.close();
    EXPECT_FALSE(getDTMFile(main.commandContext(), path("bad.tif")));
    EXPECT_TRUE(errWinShownMessages().last().startsWith("Bitmap fejl"));
    EXPECT_TRUE(dtmLoaded);
    EXPECT_EQ(dtmGrid->fname, dem);
    // A file that does not exist: nothing.
    EXPECT_FALSE(getDTMFile(main.commandContext(), path("none.tif")));
    EXPECT_EQ(dtmGrid->fname, dem);
}

TEST_F(DtmCommands, OpeningAGridZoomsToItAndCancelKeepsTheOldOne)
{
    TTyxMainForm &main = createForm();
    writeDem(path("dem.tif"));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("dem.tif")});
    main.menus.item("bngridfil1")->trigger();
    ASSERT_TRUE(dtmLoaded);
    const view_type &view = curView();
    // The view has to contain the whole 30 by 20 footprint but may be larger; the width limit of
    // 100 shows that it really zoomed in.
    EXPECT_LE(view.xmin, -600030);
    EXPECT_GE(view.xmax, -600000);
    EXPECT_LE(view.ymin, 6100000);
    EXPECT_GE(view.ymax, 6100020);
    EXPECT_LT(view.xmax - view.xmin, 100);

    // An empty file list plays the cancelled file dialog.
    dialogs.answerFiles({});
    main.menus.item("bngridfil1")->trigger();
    EXPECT_TRUE(dtmLoaded);
    EXPECT_TRUE(dialogs.allAnswered());

    // Closing the grid also removes its relief picture and leaves no current picture, which
    // curPict shows as -1.
    main.menus.item("LukAscgridfil1")->trigger();
    EXPECT_FALSE(dtmLoaded);
    EXPECT_EQ(dtmGrid, nullptr);
    EXPECT_EQ(reliefPicture(), nullptr);
    EXPECT_EQ(curPict, -1);
}

TEST_F(DtmCommands, SavingTheGridWritesTheProjectSystemOrAnAsciiGrid)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    // No grid: nothing is asked.
    main.menus.item("Gemgridfil1")->trigger();

    writeDem(path("dem.tif"));
    ASSERT_TRUE(getDTMFile(main.commandContext(), path("dem.tif")));
    // The coordinate system of the saved file comes from these project settings, set here after
    // the grid was loaded. UTM zone 33 is expected as EPSG 25833, ETRS89 / UTM zone 33N.
    systemName = "UTM";
    utmZone = "33";
    dialogs.answerFiles({path("saved.tif")});
    main.menus.item("Gemgridfil1")->trigger();
    GDALDatasetH saved = GDALOpen(path("saved.tif").toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(saved, nullptr);
    double transform[6] = {};
    GDALGetGeoTransform(saved, transform);
    EXPECT_DOUBLE_EQ(transform[0], 600000);
    EXPECT_DOUBLE_EQ(transform[3], 6100020);
    EXPECT_DOUBLE_EQ(transform[1], 5);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(GDALGetProjectionRef(saved));
    EXPECT_STREQ(OSRGetAuthorityCode(srs, nullptr), "25833");
    // The authority code is a string owned by srs, so it is compared before srs is destroyed.
    OSRDestroySpatialReference(srs);
    int hasNoData = FALSE;
    EXPECT_DOUBLE_EQ(GDALGetRasterNoDataValue(GDALGetRasterBand(saved, 1), &hasNoData), -9999);
    EXPECT_TRUE(hasNoData);
    GDALClose(saved);

    dialogs.answerFiles({path("saved.asc")});
    main.menus.item("Gemgridfil1")->trigger();
    TGrd again;
    again.Loadfromfile(path("saved.asc"));
    EXPECT_EQ(again.width, 6);
    // The ASCII grid is placed by its south edge, whereas the GeoTIFF transform above starts at
    // the north edge, 6100020.
    EXPECT_DOUBLE_EQ(again.OriginY, 6100000);
    // Same cell as x = -600012.5 in getTerrainHeight, but TGrd itself takes the easting unnegated.
    EXPECT_DOUBLE_EQ(again.getTerrainZ(6100007.5, 600012.5), 12.0);
}

TEST_F(DtmCommands, CellsOfAGridBecomePointsAtTheChosenSampling)
{
    TTyxMainForm &main = createForm();
    writeDem(path("dem.tif"));
    const int before = numPkt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("dem.tif")});
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TradioFrm *>(&dialog);
        // The lambda returns a value, so ASSERT_NE cannot be used here; the null case is left by
        // hand with Rejected.
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->items(), QStringList({"100 %", "50%", "25%", "12.5%"}));
        window->setItemIndex(1);
        window->OKButton->click();
        return dialog.result();
    });
    main.menus.item("Ascgridpkt1")->trigger();
    // At 50% every second column and row is taken: 3 * 2 = 6 points. The last lies at the centre
    // of column 4, row 2 from the south, so its height is 2 * 10 + 4 = 24.
    EXPECT_EQ(numPkt, before + 6);
    EXPECT_FALSE(dtmLoaded);
    EXPECT_DOUBLE_EQ(pktLast->xp, -600022.5);
    EXPECT_DOUBLE_EQ(pktLast->yp, 6100012.5);
    EXPECT_DOUBLE_EQ(pktLast->zp, 24);
}

// A grid with cells that hold no height (a WCS coverage is loaded the same
// way): the grid loads and the view fits it, the cells left out give no
// height and no point a height, and the error window names them.
TEST_F(DtmCommands, CellsOutsideTheRangeAreNamedAndGiveNoHeight)
{
    TTyxMainForm &main = createForm();
    writeDemWithOutsideCells(path("outside.tif"));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("outside.tif")});
    main.menus.item("bngridfil1")->trigger();
    ASSERT_TRUE(dtmLoaded);
    EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(outsideDemMessage)});
    const view_type &view = curView();
    EXPECT_LE(view.xmin, -600030);
    EXPECT_GE(view.xmax, -600000);
    EXPECT_LT(view.xmax - view.xmin, 100);
    // The north-west corner of cells 1 and 2 of the top line: no height;
    // the south-west corner of the grid keeps its own.
    double z = 0;
    int err = terrainHeightFound;
    // Easting 600010 is the border between columns 1 and 2, which hold nan and inf, so neither
    // neighbour can supply a height.
    getTerrainHeight(6100017.5, -600010.0, z, err);
    EXPECT_NE(err, terrainHeightFound);
    getTerrainHeight(6100002.5, -600002.5, z, err);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_DOUBLE_EQ(z, 0.0);

    // Its cells as points: the cells left out give points without height.
    resetErrorWindow();
    // Counted after the first load, so that the differences below hold only the points of the
    // second command.
    const int before = numPkt;
    const auto pointsWithoutHeight = [] {
        int count = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            count += p->zp == undefReal;
        return count;
    };
    const int withoutHeightBefore = pointsWithoutHeight();
    dialogs.answerFiles({path("outside.tif")});
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TradioFrm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        window->setItemIndex(0);
        window->OKButton->click();
        return dialog.result();
    });
    main.menus.item("Ascgridpkt1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numPkt, before + 24);
    // Points without height have to pass this too, so undefReal must itself lie within the range.
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_TRUE(std::isfinite(p->zp) && std::fabs(p->zp) <= 1e8) << p->zp;
    // All 24 cells become points at 100%, and the four left out carry undefReal as their height.
    EXPECT_EQ(pointsWithoutHeight(), withoutHeightBefore + 4);
    EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(outsideDemMessage)});
}

TEST_F(DtmCommands, FootprintsOfChosenGridsShowTheFirstHeader)
{
    TTyxMainForm &main = createForm();
    writeDem(path("a.tif"));
    writeDem(path("b.tif"));
    const int before = numPkt;
    const int textsBefore = numTxt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("a.tif"), path("b.tif")});
    QString shown;
    dialogs.onModal([&shown](QDialog &dialog) {
        auto *window = qobject_cast<TinfoFrm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (window)
            shown = window->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    main.menus.item("GridfilPlacering1")->trigger();
    // Two footprints of five points each, and one text for each grid with its file name; the last
    // text belongs to the second file.
    EXPECT_EQ(numPkt, before + 10);
    EXPECT_EQ(numTxt, textsBefore + 2);
    EXPECT_EQ(txtLast->txt, "b.tif");
    EXPECT_EQ(txtLast->size, 5000);
    EXPECT_TRUE(shown.contains("bredde x højde  : 6 x 4")) << shown.toStdString();
}

}  // namespace
