// The WCS commands against the test server: menu "W&CS (DTM)" shows the
// list window; "Opdater WCS" and a picked area load the coverage as the
// terrain model with heights to read; a failed download loads nothing, not
// even an older file of the same name, and says so.
#include "support/wmsfixture.h"

#include "support/scripteddialogs.h"

#include "commands/wcscommands.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "commands/mousestate.h"
#include "params/servicelists.h"
#include "terrain/elevationgrid.h"
#include "webservices/activityindicator.h"
#include "webservices/downloadbatches.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QApplication>
#include <QFile>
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
    EXPECT_EQ(cmdState, 1);
    EXPECT_EQ(cmdSubState, 12);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // the cell size: 10 m as proposed
    const QString file = path(QStringLiteral("omraade.tif"));
    dialogs.answerFiles({file});
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500200, 5600800, x1, y1);
    worldToScreen(-500800, 5600200, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(cmdState, idleState);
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

}  // namespace
