#include "support/documentstate.h"
#include "support/indexready.h"
#include "support/scriptedprogress.h"
#include "support/wmsfixture.h"

#include "engine/screentransform.h"

#include "commands/web/wfscommands.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/pointfilelines.h"
#include "params/servicelists.h"
#include "webservices/wfsrequests.h"
#include "webservices/wfsstate.h"

#include <QAction>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolTip>

#include <cmath>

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
    // The fetch brought the index up to the list: the first click on what
    // it brought finds it ready.
    ASSERT_NE(pktLast, nullptr);
    qeltest::expectIndexReadyAt(*pktLast);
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

// A fetch stopped while its files are read, after the first file came in
// and the objects of the earlier fetch were deleted, leaves the document as
// the earlier fetch left it, and no undo step.
TEST_F(WfsCommands, AnImportStoppedHalfWayLeavesTheDocumentAsItWas)
{
    TTyxMainForm &main = windowWith({});
    wfsServices[0] = featureService(serverUrl, QStringLiteral("VERSION=1.1.0"));
    wfsHigh = 0;
    wfsListLoaded = true;
    wfsDeleteBefore = true;
    QAction *update = main.menus.item(QStringLiteral("WFSUpdate1"));
    ASSERT_TRUE(update);
    update->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(2);  // the second of the three files
        update->trigger();
        ASSERT_TRUE(waitForWfsBatch());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Hent WFS data");
        EXPECT_GT(progress.reports().back().total, 0);
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(main.statusPanelText(1), "WFS-indlæsning afbrudt");
    // Not stopped, the fetch replaces the earlier one as one undo step.
    update->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(qeltest::documentState().size(), before.size());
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
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::wfsArea);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500400, 5600600, x1, y1);
    worldToScreen(-500600, 5600400, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(runningCommand.cmdState, idleState);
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

// A service of three types with the settings' defaults (one request for
// all of them, the OGC filter, no geometry name): every version brings in
// the points, the lines and the polygons.
TEST_F(WfsCommands, ThreeTypesWithTheSettingsDefaultsFetchAllThree)
{
    TTyxMainForm &main = windowWith({});
    for (const char *version : {"VERSION=1.0.0", "VERSION=1.1.0", "VERSION=2.0.0"}) {
        SCOPED_TRACE(version);
        WFS_Type service = featureService(serverUrl, QString::fromLatin1(version));
        service.GeomFields.clear();
        wfsHigh = 0;
        wfsListLoaded = true;
        wfsDeleteBefore = true;
        // What the three types bring in one by one.
        wfsServices[0] = service;
        main.menus.item(QStringLiteral("WFSUpdate1"))->trigger();
        ASSERT_TRUE(waitForWfsBatch());
        int oneByOne = 0;
        for (const QString &type : service.Layers.split(u','))
            oneByOne += wfsPointsByOrigin().value(wfsOrigin(service, type));
        ASSERT_GT(oneByOne, 0);

        service.sepLayers = false;
        wfsServices[0] = service;
        main.menus.item(QStringLiteral("WFSUpdate1"))->trigger();
        ASSERT_TRUE(waitForWfsBatch());
        EXPECT_EQ(main.statusPanelText(1), QStringLiteral("OK...WFS-data hentet..."));
        const QString origin = wfsOrigin(service, service.Layers);
        EXPECT_EQ(wfsPointsByOrigin().value(origin), oneByOne);
        const auto fetchedAt = [&origin](double east, double north) {
            for (const punkttype *p = pktFirst; p; p = p->next)
                if (p->slettet == 0 && p->oprind == origin && std::abs(-p->xp - east) < 1e-3 &&
                    std::abs(p->yp - north) < 1e-3)
                    return true;
            return false;
        };
        EXPECT_TRUE(fetchedAt(500900, 5600800));  // P3
        EXPECT_TRUE(fetchedAt(500350, 5600500));  // the bend of the brook
        EXPECT_TRUE(fetchedAt(500700, 5600300));  // a corner of the hole
    }
}

// The service's refusal reaches the user whole: the info window "Fejl"
// shows it, and the status line is short enough to read whole in its
// panel. A text longer than the panel holds is whole as its tool tip.
TEST_F(WfsCommands, ARefusalShowsTheServicesOwnWords)
{
    TTyxMainForm &main = windowWith({});
    WFS_Type service = featureService(serverUrl, QStringLiteral("VERSION=1.0.0"));
    service.Layers = QStringLiteral("nosuchtype");
    wfsServices[0] = service;
    wfsHigh = 0;
    wfsListLoaded = true;
    main.menus.item(QStringLiteral("WFSUpdate1"))->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    const QString said = QStringLiteral("TYPENAME 'nosuchtype' doesn't exist");
    const QString status = main.statusPanelText(1);
    EXPECT_EQ(status, QStringLiteral("Fejl: WFS-data ikke hentet"));
    EXPECT_TRUE(TxtForm().isVisible());
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(said));
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(QStringLiteral("HTTP/1.1 200 OK")));

    // The panel shows the status whole, on the lines it has.
    QLabel *panel = main.statusPanels[1];
    const QRect room = panel->contentsRect();
    const QRect needed =
        panel->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, status);
    EXPECT_LE(needed.height(), room.height()) << "the status reads whole";
    EXPECT_LE(needed.width(), room.width());

    // A text the panel cannot show all of is whole as its tool tip.
    const QString longText = (QStringLiteral("Tjenesten svarede med en fejlmelding: ") + said + u' ').repeated(6);
    main.wr_prompt(longText);
    const auto restOnPanel = [panel] {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, qeltest::generousMs));
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(panel, &rest);
    };
    restOnPanel();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longText);
    // A short text that fits needs no tool tip.
    main.wr_prompt(QStringLiteral("OK"));
    restOnPanel();
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

}  // namespace

namespace {

// A fetch over an area where the service has no feature brings nothing:
// the error window says so, naming each feature type, and the document is
// as unchanged as it was.
TEST_F(WfsCommands, AFetchThatBringsNothingSaysSo)
{
    TTyxMainForm &main = windowWith({});
    view_type &v = curView();
    v.xmin = -701000;
    v.xmax = -700000;
    main.redrawMap();
    wfsServices[0] = featureService(serverUrl, QStringLiteral("VERSION=1.1.0"));
    wfsHigh = 0;
    wfsListLoaded = true;
    const int before = numPkt;
    dataChanged = false;  // as saved
    resetErrorWindow();
    QAction *update = main.menus.item(QStringLiteral("WFSUpdate1"));
    ASSERT_TRUE(update);
    update->trigger();
    ASSERT_TRUE(waitForWfsBatch());
    EXPECT_EQ(numPkt, before);
    EXPECT_FALSE(dataChanged);
    // One line per answer, in the order the answers came in.
    const QStringList told = errWinShownMessages();
    ASSERT_EQ(told.size(), 1);
    QStringList lines = told[0].split(u'#');
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("Intet er indlæst fra WFS-tjenesten:"));
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("lines: tjenesten sendte ingen objekter i området."),
                                  QStringLiteral("points: tjenesten sendte ingen objekter i området."),
                                  QStringLiteral("polygons: tjenesten sendte ingen objekter i området.")}));
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

}  // namespace
