// The WMS list window as the main window has it: shown by WMS > "&Admin",
// its buttons greyed and its activity indicator turning while a WMS batch
// runs, and its "Auto opdatering" box making every pan fetch the maps of
// the active services again (against the OGC test server; without it these
// cases fail).

#include "support/wmsfixture.h"

#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/view/zoomcommands.h"
#include "commands/web/wmscommands.h"
#include "mainwindow/mapimage.h"
#include "pictures/picturetable.h"
#include "pictures/worldfiles.h"
#include "webservices/activityindicator.h"
#include "webservices/wmslistwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The list window as WMS > "&Admin" shows it.
TWMSListF &shownWmsList(TTyxMainForm &main)
{
    QAction *admin = main.menus.item(QStringLiteral("WEBMapServer1"));
    EXPECT_TRUE(admin && admin->isEnabled());
    if (admin)
        admin->trigger();
    EXPECT_TRUE(wmsListWindow() && wmsListWindow()->isVisible());
    return *wmsListWindow();
}

bool wmsListBusy(const TWMSListF &list)
{
    return list.ActivityIndicator1->animate() && !list.SpeedButton3->isEnabled() && !list.SpeedButton4->isEnabled() &&
           !list.SpeedButton5->isEnabled() && !list.SpeedButton6->isEnabled();
}

bool wmsListIdle(const TWMSListF &list)
{
    return !list.ActivityIndicator1->animate() && list.SpeedButton3->isEnabled() && list.SpeedButton4->isEnabled() &&
           list.SpeedButton5->isEnabled() && list.SpeedButton6->isEnabled();
}

// Without a server: the window and its switches.
class WmsListAdmin : public qeltest::MainWindowTest {
protected:
    TTyxMainForm &shownWith(const QStringList &names)
    {
        TTyxMainForm &main = createForm();
        main.show();
        wmsHigh = int(names.size()) - 1;
        for (int i = 0; i < names.size(); ++i) {
            wmsServices[std::size_t(i)].Navn = names.at(i);
            wmsServices[std::size_t(i)].Aktiv = i == 0;
        }
        wmsSelected = 0;
        wmsListLoaded = true;
        return main;
    }
};

TEST_F(WmsListAdmin, AdminShowsTheListOfTheServices)
{
    TTyxMainForm &main = shownWith({QStringLiteral("Punkter"), QStringLiteral("Linjer")});
    ASSERT_TRUE(wmsListWindow());
    EXPECT_FALSE(wmsListWindow()->isVisible());  // made at start-up, shown on demand
    TWMSListF &list = shownWmsList(main);
    ASSERT_EQ(list.CListBox1->count(), 2);
    EXPECT_EQ(list.CListBox1->item(1)->text(), QStringLiteral("Linjer"));
    EXPECT_EQ(list.CListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list.CListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(wmsListIdle(list));
    EXPECT_TRUE(list.item(QStringLiteral("Egenskaber1"))->isEnabled());

    // The main window greys and enables the list's update buttons with its own.
    main.commandContext().enableWebMapCommands(false);
    EXPECT_FALSE(list.SpeedButton3->isEnabled());
    EXPECT_FALSE(list.SpeedButton6->isEnabled());
    // "&Admin" enables them again when no batch runs.
    main.menus.item(QStringLiteral("WEBMapServer1"))->trigger();
    EXPECT_TRUE(wmsListIdle(list));
}

TEST_F(WmsListAdmin, LogSwitchesTheResultFileOn)
{
    TTyxMainForm &main = shownWith({});
    TWMSListF &list = shownWmsList(main);
    ASSERT_FALSE(resultActive);
    QTest::mouseClick(list.CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(wmsLog);
    EXPECT_TRUE(resultActive);
    // Unticked and ticked again, the active file stays active.
    QTest::mouseClick(list.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(list.CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(resultActive);
}

class WmsListCommands : public qeltest::WmsMapTest {
protected:
    // The newest image lies under the map window as it is now.
    static void expectImageUnderTheView()
    {
        const QList<WmsImageFile_Type> entries = WmsImageFiles.entries();
        ASSERT_EQ(entries.size(), 1);
        ASSERT_TRUE(entries.first().ok);
        QStringList world;
        ASSERT_TRUE(platform::readTextLines(findWorldFile(entries.first().fileName), world));
        ASSERT_EQ(world.size(), 6);
        const double pixel = world.at(0).toDouble();
        const double left = world.at(4).toDouble() - pixel / 2, top = world.at(5).toDouble() + pixel / 2;
        double x1 = 0, y1 = 0;
        screenToWorld(0, 0, x1, y1);
        EXPECT_NEAR(left, -x1, 0.002);
        EXPECT_NEAR(top, y1, 0.002);
        bool opened = false;
        for (int i = 1; i <= numPict; ++i)
            opened = opened || (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].FileName == entries.first().fileName);
        EXPECT_TRUE(opened);
    }
};

// The list's button fetches the maps of the active services; meanwhile its
// buttons are greyed and the indicator turns.
TEST_F(WmsListCommands, TheUpdateButtonFetchesTheActiveServices)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    TWMSListF &list = shownWmsList(main);
    list.SpeedButton3->click();
    EXPECT_TRUE(wmsCommandBatches().isRunning(BatchKind::WMS));
    EXPECT_TRUE(wmsListBusy(list));
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_TRUE(wmsListIdle(list));
    EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));
    expectImageUnderTheView();
}

// "Auto opdatering" is the switch of the update after each navigation: a
// pan with the mouse and one with an arrow key each fetch the maps for the
// view they lead to; unticked, a pan fetches nothing.
TEST_F(WmsListCommands, AutoUpdateFetchesTheMapsAfterEachPan)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    TWMSListF &list = shownWmsList(main);
    ASSERT_FALSE(list.CheckBox2->isChecked());
    QTest::mouseClick(list.CheckBox2, Qt::LeftButton);
    EXPECT_TRUE(wmsAutoUpdate);

    ASSERT_TRUE(startPan(main.commandContext()));
    const view_type before = curView();
    main.Image1MouseDown(Qt::LeftButton, {}, 200, 200);
    main.Image1MouseUp(Qt::LeftButton, {}, 260, 230);
    EXPECT_NE(curView().xmin, before.xmin);
    EXPECT_TRUE(wmsCommandBatches().isRunning(BatchKind::WMS));
    EXPECT_TRUE(wmsListBusy(list));
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_TRUE(wmsListIdle(list));
    EXPECT_EQ(tracedBatches(), 1);
    expectImageUnderTheView();

    main.InfoState();
    ASSERT_TRUE(main.FormKeyDown(Qt::Key_Left, {}));
    EXPECT_TRUE(wmsCommandBatches().isRunning(BatchKind::WMS));
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_EQ(tracedBatches(), 2);
    expectImageUnderTheView();

    QTest::mouseClick(list.CheckBox2, Qt::LeftButton);
    EXPECT_FALSE(wmsAutoUpdate);
    ASSERT_TRUE(main.FormKeyDown(Qt::Key_Right, {}));
    EXPECT_FALSE(wmsCommandBatches().isRunning(BatchKind::WMS));
    EXPECT_EQ(tracedBatches(), 2);
}

}  // namespace
