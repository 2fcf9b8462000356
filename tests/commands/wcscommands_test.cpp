// The WCS commands against the test server: menu "W&CS (DTM)" shows the
// list window; "Opdater WCS" and a picked area load the coverage as the
// terrain model with heights to read; a failed download loads nothing, not
// even an older file of the same name, and says so.
#include "support/wmsfixture.h"

#include "support/scripteddialogs.h"

#include "commands/web/wcscommands.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "mainwindow/mapimage.h"
#include "params/servicelists.h"
#include "terrain/elevationgrid.h"
#include "webservices/activityindicator.h"
#include "webservices/downloadbatches.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

class WcsCommands : public qeltest::WmsMapTest {
protected:
    void TearDown() override
    {
        if (TWCSListF *w = wcsWindow())
            delete w;
        WmsMapTest::TearDown();
    }
    static WCS_Type demService(const QString &url, const QString &coverage)
    {
        WCS_Type s;
        s.Navn = QStringLiteral("Test DHM");
        s.URL = url;
        s.Layers = coverage;
        s.imageType = QStringLiteral("GTiff");
        s.CellSize = QStringLiteral("10");
        s.Aktiv = true;
        return s;
    }
    static TWCSListF *wcsWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<TWCSListF *>(w))
                return list;
        return nullptr;
    }
    TWCSListF &openWcsList(TTyxMainForm &main, const QList<WCS_Type> &services)
    {
        wcsHigh = int(services.size()) - 1;
        for (int i = 0; i < services.size(); ++i)
            wcsServices[std::size_t(i)] = services.at(i);
        wcsSelected = 0;
        wcsListLoaded = true;
        QAction *admin = main.menus.item(QStringLiteral("WCSadmin1"));
        EXPECT_TRUE(admin);
        admin->trigger();
        TWCSListF *w = wcsWindow();
        EXPECT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        return *w;
    }
    static bool waitForWcs()
    {
        return QTest::qWaitFor([] { return !wcsCommandBatches().isRunning(BatchKind::WCS); }, qeltest::generousMs);
    }
};

TEST_F(WcsCommands, TheMapWindowsGridLoadsWithHeights)
{
    TTyxMainForm &main = windowWith({});
    TWCSListF &w = openWcsList(main, {demService(serverUrl, QStringLiteral("dem"))});
    ASSERT_TRUE(w.SpeedButton3->isEnabled());
    qeltest::ScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("dhm vindue.tif"));
    dialogs.answerFiles({file});
    w.SpeedButton3->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, QStringLiteral("Gem WCS-data"));
    ASSERT_TRUE(waitForWcs());
    QCoreApplication::processEvents();
    ASSERT_TRUE(dtmLoaded) << trace().join(u'\n').toStdString();
    EXPECT_EQ(dtmGrid->fname, path(QStringLiteral("dhm_vindue.tif")));  // blanks become "_"
    double z = 0;
    int err = terrainHeightMissing;
    getTerrainHeight(5600500, -500500, z, err);
    EXPECT_EQ(err, terrainHeightFound);
    EXPECT_FALSE(w.ActivityIndicator1->animate());
    EXPECT_TRUE(main.statusPanelText(1).startsWith(QStringLiteral("OK"))) << main.statusPanelText(1).toStdString();
}

TEST_F(WcsCommands, APickedAreaLoadsAtTheCellSizeAsked)
{
    TTyxMainForm &main = windowWith({});
    TWCSListF &w = openWcsList(main, {demService(serverUrl + QStringLiteral("?map=x"), QStringLiteral("none")),
                                      demService(serverUrl, QStringLiteral("dem"))});
    w.CListBox1->setCurrentRow(1);
    EXPECT_EQ(wcsSelected, 1);
    w.SpeedButton4->click();
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::wcsArea);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // the cell size: 10 m as proposed
    const QString file = path(QStringLiteral("omraade.tif"));
    dialogs.answerFiles({file});
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500200, 5600800, x1, y1);
    worldToScreen(-500800, 5600200, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_TRUE(waitForWcs());
    QCoreApplication::processEvents();
    ASSERT_TRUE(dtmLoaded) << trace().join(u'\n').toStdString();
    EXPECT_EQ(dtmGrid->fname, file);
    EXPECT_TRUE(trace().contains(QStringLiteral("WCSUpdateAreaThrd ") + file));
}

TEST_F(WcsCommands, AFailedDownloadLoadsNoOlderGridAndSaysSo)
{
    TTyxMainForm &main = windowWith({});
    TWCSListF &w = openWcsList(main, {demService(serverUrl, QStringLiteral("nosuchcoverage"))});
    const QString file = path(QStringLiteral("gammel.tif"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older grid");
    }
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    w.SpeedButton3->click();
    ASSERT_TRUE(waitForWcs());
    QCoreApplication::processEvents();
    EXPECT_FALSE(dtmLoaded);
    EXPECT_FALSE(main.statusPanelText(1).startsWith(QStringLiteral("OK"))) << main.statusPanelText(1).toStdString();
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older grid"));

    // Cancelling the file dialog fetches nothing.
    dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
    w.SpeedButton3->click();
    EXPECT_FALSE(wcsCommandBatches().isRunning(BatchKind::WCS));
}

// A service set up with the settings' defaults (no CellSize, no largest
// width or height): the grid of the map window keeps within the window's
// pixels, so the server (MAXSIZE 4096) delivers it, and the status says
// which cell size was chosen. Where the coverage has no data the grid is
// transparent: what lay under it still shows.
TEST_F(WcsCommands, TheSettingsDefaultsFetchAGridWithinTheWindowAndNoDataIsTransparent)
{
    TTyxMainForm &main = windowWith({});
    WCS_Type s = demService(serverUrl, QStringLiteral("dem"));
    s.CellSize.clear();
    s.maxWidth = s.maxHeight = QStringLiteral("0");
    // Wider than the coverage: the grid reaches beyond it to the east and west.
    view_type &v = curView();
    v.xmin = -503000;
    v.xmax = -498000;
    main.redrawMap();
    QCoreApplication::processEvents();
    double west = 0, north = 0, east = 0, south = 0;
    screenToWorld(0, 0, west, north);
    screenToWorld(drawXMax, drawYMax, east, south);
    ASSERT_LT(-west, 499900.0);
    const QImage before = main.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto pixelAt = [](const QImage &image, double e, double n) {
        int px = 0, py = 0;
        worldToScreen(-e, n, px, py);
        return image.pixelColor(px, py);
    };

    TWCSListF &w = openWcsList(main, {s});
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path(QStringLiteral("standard.tif"))});
    w.SpeedButton3->click();
    ASSERT_TRUE(waitForWcs());
    QCoreApplication::processEvents();
    ASSERT_TRUE(dtmLoaded) << main.statusPanelText(1).toStdString();
    const auto &grid = static_cast<const TGrd &>(*dtmGrid);
    EXPECT_LE(grid.width, drawXMax + 1);
    EXPECT_LE(grid.height, drawYMax + 1);
    EXPECT_GT(grid.width, (drawXMax + 1) / 2);
    const QString status = main.statusPanelText(1);
    EXPECT_TRUE(status.startsWith(QStringLiteral("OK...WCS-kort hentet..."))) << status.toStdString();
    // The cell size chosen, in few words at the end: the panel shows them
    // whole at its width.
    const QString note = QStringLiteral(" Cellestørrelse %1 m").arg(double(grid.cellsize), 0, 'f', 2);
    EXPECT_TRUE(status.endsWith(note)) << status.toStdString() << " / " << note.toStdString();
    const QLabel *panel = main.statusPanels[1];
    const int room = panel->sizeHint().width() - (panel->width() - panel->contentsRect().width());
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(status), room) << status.toStdString();

    main.redrawMap();
    QCoreApplication::processEvents();
    const QImage after = main.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // West of the coverage the grid holds no data: the map is as it was.
    for (const double e : {(-west + 500000) / 2, 499950.0})
        EXPECT_EQ(pixelAt(after, e, 5600700), pixelAt(before, e, 5600700)) << e;
    EXPECT_NE(pixelAt(after, 499950, 5600700), QColor(Qt::black));
    // On the coverage the relief is grey.
    const QColor relief = pixelAt(after, 500450, 5600750);
    EXPECT_EQ(relief.red(), relief.green());
    EXPECT_EQ(relief.green(), relief.blue());
    EXPECT_NE(relief, pixelAt(before, 500450, 5600750));
}

}  // namespace
