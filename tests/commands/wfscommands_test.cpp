#include "support/wmsfixture.h"

#include "engine/screentransform.h"
#include "commands/mousestate.h"

#include "commands/wfscommands.h"
#include "core/pointfilelines.h"
#include "engine/objectlists.h"
#include "params/servicelists.h"
#include "webservices/wfsrequests.h"
#include "webservices/wfsstate.h"

#include <QAction>
#include <QHash>

namespace {

class WfsCommands : public qeltest::WmsMapTest {
protected:
    void TearDown() override
    {
        WmsMapTest::TearDown();
        resetWfsState();
    }
    static WFS_Type featureService(const QString &url, const QString &version)
    {
        WFS_Type s;
        s.Navn = QStringLiteral("Test WFS");
        s.URL = url;
        s.Wmtver = version;
        s.Layers = QStringLiteral("points,lines,polygons");
        s.sepLayers = true;
        s.GeomFields = QStringLiteral("msGeometry");
        s.kode = QStringLiteral("K1");
        s.Aktiv = true;
        return s;
    }
    // Undeleted points by origin.
    static QHash<QString, int> wfsPointsByOrigin()
    {
        QHash<QString, int> counts;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0)
                ++counts[p->oprind];
        return counts;
    }
    // The info lines a save writes, with how often each stands there.
    static QHash<QString, int> wfsSavedInfoLines()
    {
        QHash<QString, int> counts;
        for (const QString &line : pointFileLines(saveMethodWhole))
            if (line.startsWith(QStringLiteral("80")))
                ++counts[line];
        return counts;
    }
    static bool waitForWfsBatch()
    {
        return QTest::qWaitFor([] { return !wfsCommandBatches().isRunning(BatchKind::WFS); }, qeltest::generousMs);
    }
};

// Fetched twice with "Slet før opdatering": the second fetch replaces the
// first, whatever the service's place in the list, and the objects that
// came from elsewhere stay.
TEST_F(WfsCommands, FetchingTwiceWithDeleteBeforeReplacesOnlyItsOwnObjects)
{
    TTyxMainForm &main = windowWith({});
    WFS_Type other = featureService(serverUrl + QStringLiteral("?map=other"), QStringLiteral("VERSION=1.1.0"));
    other.Aktiv = false;
    const WFS_Type service = featureService(serverUrl, QStringLiteral("VERSION=1.1.0"));
    wfsServices[0] = service;
    wfsServices[1] = other;
    wfsHigh = 1;
    wfsListLoaded = true;
    wfsDeleteBefore = true;
    const QHash<QString, int> before = wfsPointsByOrigin();
    ASSERT_FALSE(before.isEmpty());

    QAction *update = main.menus.item(QStringLiteral("WFSUpdate1"));
    ASSERT_TRUE(update);
    update->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    const QHash<QString, int> first = wfsPointsByOrigin();
    const QHash<QString, int> firstInfo = wfsSavedInfoLines();
    ASSERT_FALSE(firstInfo.isEmpty());
    for (const char *type : {"points", "lines", "polygons"})
        EXPECT_GT(first.value(wfsOrigin(service, QString::fromLatin1(type))), 0)
            << type << " " << QStringList(first.keys()).join(u' ').toStdString() << " " << trace().join(u'\n').toStdString();

    // The list reordered: the service now stands second.
    std::swap(wfsServices[0], wfsServices[1]);
    update->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    EXPECT_EQ(wfsPointsByOrigin(), first);
    // The attributes of the replaced objects went with them.
    EXPECT_EQ(wfsSavedInfoLines(), firstInfo);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(first.value(it.key()), it.value()) << it.key().toStdString();
}

// A rectangle around P2 only: of the points layer, only P2 comes in.
TEST_F(WfsCommands, PickedRectangleFetchesWhatLiesInIt)
{
    TTyxMainForm &main = windowWith({});
    WFS_Type service = featureService(serverUrl, QStringLiteral("VERSION=1.0.0"));
    service.Layers = QStringLiteral("points");
    wfsServices[0] = service;
    wfsHigh = 0;
    wfsListLoaded = true;
    main.menus.item(QStringLiteral("WFSOpdatromrde1"))->trigger();
    EXPECT_EQ(cmdState, 1);
    EXPECT_EQ(cmdSubState, 9);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500400, 5600600, x1, y1);
    worldToScreen(-500600, 5600400, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(cmdState, idleState);
    ASSERT_TRUE(waitForWfsBatch());
    const QString origin = wfsOrigin(service, QStringLiteral("points"));
    int fetched = 0;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0 || p->oprind != origin)
            continue;
        ++fetched;
        EXPECT_NEAR(-p->xp, 500500, 1e-6);
        EXPECT_NEAR(p->yp, 5600500, 1e-6);
    }
    EXPECT_EQ(fetched, 1);
}

TEST_F(WfsCommands, NothingStartsWithoutAList)
{
    TTyxMainForm &main = windowWith({});
    wfsServices[0] = featureService(serverUrl, QString());
    wfsHigh = 0;
    wfsListLoaded = false;
    main.menus.item(QStringLiteral("WFSUpdate1"))->trigger();
    EXPECT_FALSE(wfsCommandBatches().isRunning(BatchKind::WFS));
    QCoreApplication::processEvents();
    EXPECT_EQ(WfsImageFiles.count(), 0);
}

}  // namespace
