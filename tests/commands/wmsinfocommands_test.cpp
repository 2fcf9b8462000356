// "&Info" of the WMS menu and the capabilities documents against the OGC
// test server (tools/with-test-servers.sh): the feature information names
// the clicked feature, and the info window and the trace show the addresses
// without their secrets. Without the server these tests fail.

#include "support/wmsfixture.h"

#include "commandfacets/commandstate.h"
#include "commands/web/wmsinfocommands.h"
#include "engine/screentransform.h"
#include "params/servicelists.h"
#include "webservices/clearlogin.h"
#include "webservices/txtform.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>

namespace {

using qeltest::generousMs;
using qeltest::p2East;
using qeltest::p2North;

class WmsInfoCommands : public qeltest::WmsMapTest {};

// Takes the command through a full round: menu item, left click on the map, the answer that
// arrives later, and the right click that ends the state.
TEST_F(WmsInfoCommands, FeatureInfoNamesTheClickedFeature)
{
    WMS_Type s = mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"));
    // Both fields are set before windowWith({s}), because the braces copy s and a later change
    // would not reach that copy.
    s.queryable = true;
    s.infoFormat = 0;
    TTyxMainForm &main = windowWith({s});
    main.menus.item(QStringLiteral("WMSInfo1"))->trigger();
    EXPECT_EQ(runningCommand.cmdState, wmsInfoState);
    int px = 0, py = 0;
    // World x runs against the easting, hence the minus sign. The pixel is worked out for the view
    // in force, so the click meets the point wherever the map lies.
    worldToScreen(-p2East, p2North, px, py);
    bool arrived = false;
    // Connected before the click, so that no answer can slip by unnoticed.
    QObject::connect(&TxtForm(), &TTxtForm::answerArrived, [&arrived] { arrived = true; });
    main.Image1MouseDown(Qt::LeftButton, {}, px, py);
    // Keeps the event loop running until the flag is set or the time is up. A timeout ends the
    // test here, before an older text could be read as the answer.
    ASSERT_TRUE(QTest::qWaitFor([&arrived] { return arrived; }, generousMs));
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WMS FeatureInfo"));
    const QString answer = TxtForm().WebBrowser1->toPlainText();
    EXPECT_TRUE(answer.contains(QStringLiteral("Höhenpunkt"))) << answer.toStdString();
    EXPECT_EQ(runningCommand.cmdState, wmsInfoState);  // every further click asks again
    main.Image1MouseDown(Qt::RightButton, {}, px, py);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(WmsInfoCommands, CapabilitiesOfTheChosenServiceAreShown)
{
    windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    // showWmsCapabilities() takes no argument; the service is handed over in this global.
    wmsCurrent = wmsServices[0];
    bool arrived = false;
    QObject::connect(&TxtForm(), &TTxtForm::answerArrived, [&arrived] { arrived = true; });
    showWmsCapabilities();
    ASSERT_TRUE(QTest::qWaitFor([&arrived] { return arrived; }, generousMs));
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WMS Info"));
    // This is the root element of a WMS 1.1.1 capabilities document, matching the VERSION given
    // above; 1.3.0 names it differently.
    EXPECT_TRUE(TxtForm().WebBrowser1->toPlainText().contains(QStringLiteral("WMT_MS_Capabilities")));
}

TEST_F(WmsInfoCommands, FeatureInfoShowsTheAddressWithoutSecrets)
{
    // replace() changes the string it is called on, so it works on a temporary copy of serverUrl.
    // The secrets share one stem and differ in their last digit: one search finds them all, and
    // the digit tells which one was shown.
    WMS_Type s = mapService(QString(serverUrl).replace(QStringLiteral("http://"), QStringLiteral("http://ann:geheim1@")),
                            QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"));
    s.queryable = true;
    s.loginString = QStringLiteral("apikey=geheim2");
    s.passwordString = QStringLiteral("token=geheim3");
    setLoginInClearAllowed(s.URL, true);
    TTyxMainForm &main = windowWith({s});
    // Emptied first, so that older clipboard text cannot decide the check below.
    QGuiApplication::clipboard()->clear();
    main.menus.item(QStringLiteral("WMSInfo1"))->trigger();
    int px = 0, py = 0;
    worldToScreen(-p2East, p2North, px, py);
    bool arrived = false;
    QObject::connect(&TxtForm(), &TTxtForm::answerArrived, [&arrived] { arrived = true; });
    main.Image1MouseDown(Qt::LeftButton, {}, px, py);
    ASSERT_TRUE(QTest::qWaitFor([&arrived] { return arrived; }, generousMs));
    // The feature in the answer shows that the request went through, so the checks below judge the
    // traces of a real query.
    EXPECT_TRUE(TxtForm().WebBrowser1->toPlainText().contains(QStringLiteral("Höhenpunkt")));
    const QString memo = TxtForm().Memo1->toPlainText();
    // The parameter names stay readable and only their values become stars, login string first,
    // then password string.
    EXPECT_TRUE(memo.contains(QStringLiteral("apikey=***&token=***"))) << memo.toStdString();
    const QString traced = trace().join(QLatin1Char('\n'));
    // User name and password together shrink to one group of stars before the @.
    EXPECT_TRUE(traced.contains(QStringLiteral("WMSInfo http://***@127.0.0.1"))) << traced.toStdString();
    for (const QString &shown : {memo, traced, QGuiApplication::clipboard()->text()})
        EXPECT_FALSE(shown.contains(QStringLiteral("geheim"))) << shown.toStdString();

    // The same for the capabilities of a coverage service.
    wcsCurrent.URL = s.URL;
    wcsCurrent.loginString = QStringLiteral("apikey=geheim4");
    wcsListLoaded = true;
    showWcsCapabilities();
    // Memo and trace are read without waiting, so showWcsCapabilities() has to write both before
    // it returns.
    const QString wcsMemo = TxtForm().Memo1->toPlainText();
    const QString wcsTrace = trace().join(QLatin1Char('\n'));
    EXPECT_TRUE(wcsMemo.contains(QStringLiteral("apikey=***"))) << wcsMemo.toStdString();
    EXPECT_TRUE(wcsTrace.contains(QStringLiteral("WCSIndhold1Click url: http://***@127.0.0.1"))) << wcsTrace.toStdString();
    for (const QString &shown : {wcsMemo, wcsTrace})
        EXPECT_FALSE(shown.contains(QStringLiteral("geheim"))) << shown.toStdString();
    // The answer itself is not checked; the wait only keeps the request from running on past the
    // end of the test.
    ASSERT_TRUE(QTest::qWaitFor([] { return !TxtForm().isFetching(); }, generousMs));
}

}  // namespace
