// W&FS > "&Admin" of the main window: the WFS list window opens on the
// list, its update button runs the main window's fetch, and while that
// runs its update and move buttons are greyed and its indicator turns.

#include "support/wmsfixture.h"

#include "commands/web/wfscommands.h"
#include "params/servicelists.h"
#include "webservices/activityindicator.h"
#include "webservices/wfslistwindow.h"
#include "webservices/wfsrequests.h"
#include "webservices/wfsstate.h"

#include <QAction>
#include <QListWidget>
#include <QToolButton>

namespace {

class WfsListMenu : public qeltest::WmsMapTest {
protected:
    void TearDown() override
    {
        resetWfsListWindow();
        WmsMapTest::TearDown();
        resetWfsState();
        wfsHigh = -1;
        wfsListLoaded = false;
    }
};

TEST_F(WfsListMenu, AdminOpensTheListAndItsButtonFetches)
{
    TTyxMainForm &main = windowWith({});
    WFS_Type s;
    s.Navn = QStringLiteral("Test WFS");
    s.URL = serverUrl;
    s.Wmtver = QStringLiteral("VERSION=1.1.0");
    s.Layers = QStringLiteral("points");
    s.GeomFields = QStringLiteral("msGeometry");
    s.Aktiv = true;
    wfsServices[0] = s;
    wfsHigh = 0;
    wfsSelected = 0;
    wfsListLoaded = true;

    QAction *admin = main.menus.item(QStringLiteral("WFSadmin1"));
    ASSERT_TRUE(admin);
    admin->trigger();
    TWFSListF *w = wfsListWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->CListBox1->count(), 1);
    EXPECT_EQ(w->CListBox1->item(0)->text(), QStringLiteral("Test WFS"));
    ASSERT_TRUE(w->SpeedButton3->isEnabled());

    w->SpeedButton3->click();
    ASSERT_TRUE(wfsCommandBatches().isRunning(BatchKind::WFS));
    EXPECT_FALSE(w->SpeedButton3->isEnabled());
    EXPECT_FALSE(w->SpeedButton1->isEnabled());
    EXPECT_TRUE(w->ActivityIndicator1->animate());
    ASSERT_TRUE(QTest::qWaitFor([] { return !wfsCommandBatches().isRunning(BatchKind::WFS); }, qeltest::generousMs));
    EXPECT_TRUE(w->SpeedButton3->isEnabled());
    EXPECT_FALSE(w->ActivityIndicator1->animate());
    const QString origin = wfsOrigin(s, QStringLiteral("points"));
    int fetched = 0;
    for (const punkttype *p = pktFirst; p; p = p->next)
        if (p->slettet == 0 && p->oprind == origin)
            ++fetched;
    EXPECT_GT(fetched, 0);

    // Opening again shows the same window.
    w->close();
    admin->trigger();
    EXPECT_EQ(wfsListWindow(), w);
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
