#include "ogctestserver.h"

#include "hostileserver.h"
#include "support/filebytes.h"

#include "core/planecoords.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "pictures/worldfiles.h"
#include "calc/resultprotocol.h"
#include "core/tracelog.h"
#include "webservices/clearlogin.h"
#include "webservices/httpdownload.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmsstate.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

namespace {

class WmsFetch : public qeltest::OgcServerTest {
protected:
    void SetUp() override
    {
        OgcServerTest::SetUp();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        axisOrder = QStringLiteral("NE");
        fileDirs[13] = scratch.path() + QLatin1Char('/');
        WMS_Type s;
        s.Navn = QStringLiteral("Test kort");
        s.URL = server.url;
        s.Wmtver = QStringLiteral("VERSION=1.1.1");
        s.Layers = QStringLiteral("polygons,lines,points");
        s.Aktiv = true;
        wmsServices[0] = s;
        wmsHigh = 0;
        wmsSelected = 0;
        wmsListLoaded = true;
    }
    void TearDown() override { resetWmsState(); }
};

// The 3D view's drape: the file name of the first active service's area,
// then the area fetched on this thread into that file with its world file.
TEST_F(WmsFetch, AreaArrivesWithItsWorldFile)
{
    QString fname;
    int idx = -1;
    getWMSFileName(fname, idx, -501000, 5600000, -500000, 5601000);
    EXPECT_EQ(fname, QStringLiteral("-"));  // no media type yet: nothing to name
    EXPECT_EQ(idx, 0);

    QString refusal;
    fname = QStringLiteral("drape.png");
    ASSERT_TRUE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5, &refusal)) << refusal.toStdString();
    EXPECT_EQ(wmsServices[0].imageType, QStringLiteral("image/png"));
    EXPECT_EQ(fname, scratchFile(QStringLiteral("drape.png")));
    const QImage image(fname);
    ASSERT_EQ(image.size(), QSize(400, 400));
    EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 0, 0));  // P2 in the middle
    view_type rect;
    ASSERT_EQ(readWorldFile(findWorldFile(fname), image.width(), image.height(), rect), WorldFileRead::Placed);
    EXPECT_NEAR(rect.xmin, -501000, 0.01);
    EXPECT_NEAR(rect.xmax, -500000, 0.01);
    EXPECT_NEAR(rect.ymin, 5600000, 0.01);
    EXPECT_NEAR(rect.ymax, 5601000, 0.01);

    getWMSFileName(fname, idx, -501000, 5600000, -500000, 5601000);
    EXPECT_EQ(fname, scratchFile(QStringLiteral("Test_kort_5600000_500000.png")));
    EXPECT_EQ(idx, 0);
}

TEST_F(WmsFetch, AreaBeyondTheSizeLimitIsRefusedAndNothingIsWritten)
{
    wmsServices[0].maxWidth = QStringLiteral("300");
    QString fname = QStringLiteral("drape.png");
    QString refusal;
    EXPECT_FALSE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5, &refusal));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Kortvinduets bredde er for stor.")));
    EXPECT_FALSE(QFile::exists(scratchFile(QStringLiteral("drape.png"))));
    EXPECT_FALSE(QFile::exists(scratchFile(QStringLiteral("drape.pgw"))));
    wmsListLoaded = false;
    wmsServices[0].maxWidth.clear();
    EXPECT_FALSE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5));
}

// The 3D view's drape waits for its download on the GUI thread, which goes
// on serving events meanwhile: "Afbryd hentning" (cancelWebDownloads) ends
// it long before its time limit, and nothing is left of the image.
TEST_F(WmsFetch, AreaDownloadCanBeCancelledFromTheGui)
{
    qeltest::HostileHttpServer trickle(qeltest::HostileHttpServer::Behaviour::Trickle);
    ASSERT_GT(trickle.port(), 0);
    wmsServices[0].URL = trickle.url();
    QTimer::singleShot(300, [] { cancelWebDownloads(); });
    QElapsedTimer clock;
    clock.start();
    QString fname = QStringLiteral("drape.png");
    EXPECT_FALSE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(QFile::exists(scratchFile(QStringLiteral("drape.png"))));
}

// The area request's trace line, the result file and the clipboard (the
// list's "Log") show its address without the service's secrets: neither the
// login parameters nor a user and password written into the base address.
TEST_F(WmsFetch, AreaAddressIsShownWithoutSecrets)
{
    qeltest::writeBytes(scratchFile(QStringLiteral("tyx_debug.txt")), {});
    ASSERT_EQ(openTraceLog(QStringLiteral("tyx_debug.txt"), scratch.path()), TraceStart::On);
    result_open();
    wmsLog = true;
    WMS_Type &s = wmsServices[0];
    s.URL = QString(server.url).replace(QStringLiteral("http://"), QStringLiteral("http://ann:geheim1@"));
    s.loginString = QStringLiteral("apikey=geheim2");
    s.passwordString = QStringLiteral("token=geheim3");
    setLoginInClearAllowed(s.URL, true);

    QString fname = QStringLiteral("drape.png");
    QString refusal;
    EXPECT_TRUE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5, &refusal)) << refusal.toStdString();
    QCoreApplication::processEvents();  // the result lines and the clipboard come through the GUI thread
    const QString trace = QString::fromLatin1(qeltest::fileBytes(scratchFile(QStringLiteral("tyx_debug.txt"))));
    closeTraceLog();
    EXPECT_TRUE(trace.contains(QStringLiteral("apikey=***&token=***"))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("http://***@127.0.0.1"))) << trace.toStdString();
    for (const QString &shown : {trace, resultList.join(QLatin1Char('\n')), QGuiApplication::clipboard()->text()}) {
        EXPECT_FALSE(shown.contains(QStringLiteral("geheim"))) << shown.toStdString();
        EXPECT_FALSE(shown.isEmpty());
    }

    // Without the permission for http nothing is sent, and the refusal says why.
    setLoginInClearAllowed(s.URL, false);
    fname = QStringLiteral("drape2.png");
    EXPECT_FALSE(WMSUpdateArea(fname, -501000, 5600000, -500000, 5601000, 2.5, &refusal));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Login og adgangskode sendes kun over https"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("geheim")));
}

}  // namespace
