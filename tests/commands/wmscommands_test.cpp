// The WMS commands of the main window against the OGC test server (a
// MapServer WMS on loopback, tools/with-test-servers.sh): the maps arrive
// in the background and lie where the data is, and a service's error answer
// is shown and not reported as a success (the feature information and the
// capabilities: tests/commands/wmsinfocommands_test.cpp). Without the server
// these tests fail.

#include "support/wmsfixture.h"

#include "commands/web/wmscommands.h"
#include "core/errorwindow.h"
#include "commands/view/zoomcommands.h"
#include "mainwindow/mapimage.h"
#include "support/appendpoint.h"
#include "support/scripteddialogs.h"
#include "params/servicelists.h"
#include "pictures/picturetable.h"
#include "pictures/worldfiles.h"
#include "webservices/downloadbatches.h"
#include "webservices/resultlists.h"
#include "webservices/txtform.h"
#include "webservices/clearlogin.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace {

using qeltest::generousMs;
using qeltest::p2East;
using qeltest::p2North;

class WmsCommands : public qeltest::WmsMapTest {};

struct WmsWorldFile {
    double pixel = 0, centreX = 0, centreY = 0;
};

WmsWorldFile readWmsWorld(const QString &imageFile)
{
    QStringList lines;
    platform::readTextLines(findWorldFile(imageFile), lines);
    WmsWorldFile w;
    if (lines.size() == 6) {
        w.pixel = lines.at(0).toDouble();
        w.centreX = lines.at(4).toDouble();
        w.centreY = lines.at(5).toDouble();
    }
    return w;
}

TEST_F(WmsCommands, MapOfEachVersionArrivesAndLiesUnderTheData)
{
    for (const char *version : {"VERSION=1.1.1", "VERSION=1.3.0"}) {
        SCOPED_TRACE(version);
        TTyxMainForm &main = windowWith({mapService(serverUrl, QString::fromLatin1(version),
                                                    QStringLiteral("polygons,lines,points"))});
        QAction *update = main.menus.item(QStringLiteral("WMSUpdate1"));
        ASSERT_TRUE(update && update->isEnabled());
        update->trigger();
        EXPECT_FALSE(update->isEnabled());  // greyed while the batch runs
        ASSERT_TRUE(waitForBatchEnd());
        EXPECT_TRUE(update->isEnabled());
        EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));

        const QList<WmsImageFile_Type> entries = WmsImageFiles.entries();
        ASSERT_EQ(entries.size(), 1);
        const WmsImageFile_Type image = entries.first();
        ASSERT_TRUE(image.ok);
        EXPECT_TRUE(image.fileName.startsWith(wmsImageFolder()));
        EXPECT_EQ(image.Width, main.Image1->width());
        EXPECT_EQ(image.Height, main.Image1->height());

        // GDAL reads the image at the size asked for.
        QProcess gdalinfo;
        gdalinfo.start(QStringLiteral("gdalinfo"), {image.fileName});
        ASSERT_TRUE(gdalinfo.waitForFinished(generousMs));
        EXPECT_EQ(gdalinfo.exitCode(), 0);
        EXPECT_TRUE(QString::fromLocal8Bit(gdalinfo.readAllStandardOutput())
                        .contains(QStringLiteral("Size is %1, %2").arg(image.Width).arg(image.Height)));

        // The world file's corners are those of the map window.
        const WmsWorldFile w = readWmsWorld(image.fileName);
        ASSERT_GT(w.pixel, 0.0);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        screenToWorld(0, 0, x1, y1);
        screenToWorld(drawXMax, drawYMax, x2, y2);
        const double left = w.centreX - w.pixel / 2, top = w.centreY + w.pixel / 2;
        EXPECT_NEAR(left, -x1, 0.002);
        EXPECT_NEAR(top, y1, 0.002);
        EXPECT_NEAR(left + image.Width * w.pixel, -x2, 0.002);
        EXPECT_NEAR(top - image.Height * w.pixel, y2, w.pixel);

        // The picture is open, and P2 is red where the world file puts it.
        bool opened = false;
        for (int i = 1; i <= numPict; ++i)
            opened = opened || (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].FileName == image.fileName);
        EXPECT_TRUE(opened);
        const QImage picture(image.fileName);
        const int col = int((p2East - left) / w.pixel), row = int((top - p2North) / w.pixel);
        EXPECT_EQ(picture.pixelColor(col, row), QColor(255, 0, 0)) << col << "," << row;
        form.reset();
    }
}

TEST_F(WmsCommands, ErrorAnswerIsShownAndNothingSaysOk)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("nosuchlayer"))});
    ASSERT_TRUE(wmsUpdateMaps(main.commandContext()));
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_FALSE(main.statusPanelText(0).contains(QStringLiteral("OK")));
    EXPECT_TRUE(main.statusPanelText(0).startsWith(QStringLiteral("Fejl")));
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("Fejl"));
    // The service's own words: its exception names the layers asked for.
    const QString shown = TxtForm().Memo1->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("fejlmelding"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("layer"), Qt::CaseInsensitive)) << shown.toStdString();
    for (int i = 1; i <= numPict; ++i)
        EXPECT_FALSE(pictures[std::size_t(i)].Used) << i;
}

TEST_F(WmsCommands, AutoUpdateFollowsTheViewButNeverTwiceAtOnce)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    zoomInAtMouse(main.commandContext());
    EXPECT_EQ(tracedBatches(), 0);  // auto update is off
    wmsAutoUpdate = true;
    zoomOutAtMouse(main.commandContext());
    EXPECT_TRUE(wmsCommandBatches().isRunning(BatchKind::WMS));
    zoomInAtMouse(main.commandContext());  // the update is greyed while the first runs
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_EQ(tracedBatches(), 1);
    EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));
}

TEST_F(WmsCommands, NothingStartsWithoutListOrActiveService)
{
    WMS_Type inactive = mapService(serverUrl, QString(), QStringLiteral("points"));
    inactive.Aktiv = false;
    TTyxMainForm &main = windowWith({inactive});
    EXPECT_FALSE(wmsUpdateMaps(main.commandContext()));
    wmsServices[0].Aktiv = true;
    wmsListLoaded = false;
    EXPECT_FALSE(wmsUpdateMaps(main.commandContext()));
    EXPECT_EQ(tracedBatches(), 0);
}

// Three selected closed areas, one of them only 5 map units wide: two
// images, fetched and recorded without being opened ("N").
TEST_F(WmsCommands, SelectedAreasLargerThanTenUnitsAreFetched)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    const double areas[3][4] = {{500000, 5600000, 500400, 5600400},
                                {500500, 5600500, 500505, 5600550},
                                {500600, 5600600, 501000, 5601000}};
    for (const auto &a : areas) {
        const double corners[5][2] = {{a[0], a[1]}, {a[2], a[1]}, {a[2], a[3]}, {a[0], a[3]}, {a[0], a[1]}};
        for (int i = 0; i < 5; ++i)
            insAfter = qeltest::appendPoint(QStringLiteral("9%1").arg(numPkt), i < 4 ? QStringLiteral("K1.1") : QStringLiteral("K1.8"),
                                            -corners[i][0], corners[i][1]);
    }
    numSel = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        p->selected = p->pktnr != QLatin1String("2");
        numSel += p->selected ? 1 : 0;
    }
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &d) {  // the pixel size
        if (auto *edit = d.findChild<QLineEdit *>())
            edit->setText(QStringLiteral("10"));
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });  // " Vis WMS-kort J/N ?": no
    main.menus.item(QStringLiteral("Opdatrvalgteomrder1"))->trigger();
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_TRUE(dialogs.allAnswered());
    const QList<WmsImageFile_Type> entries = WmsImageFiles.entries();
    ASSERT_EQ(entries.size(), 2);
    for (const WmsImageFile_Type &e : entries) {
        EXPECT_TRUE(e.ok) << e.fileName.toStdString();
        EXPECT_EQ(e.Width, 40);
        EXPECT_EQ(e.Height, 40);
        EXPECT_TRUE(QFile::exists(e.fileName));
    }
    for (int i = 1; i <= numPict; ++i)
        EXPECT_FALSE(pictures[std::size_t(i)].Used) << i;
}

}  // namespace

namespace {

// "O&pdatér om&råde": two picks, a pixel size and a file; the image of the
// rectangle arrives in that file and opens where the rectangle is.
TEST_F(WmsCommands, PickedRectangleIsFetchedAtTheTypedPixelSize)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.3.0"), QStringLiteral("points"))});
    const QString target = path(QStringLiteral("omraade.png"));
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &d) {  // the pixel size
        if (auto *edit = d.findChild<QLineEdit *>())
            edit->setText(QStringLiteral("5"));
        return int(QDialog::Accepted);
    });
    dialogs.answerFiles({target});
    main.menus.item(QStringLiteral("WMSOpdatromrde1"))->trigger();
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::wmsArea);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500200, 5600800, x1, y1);
    worldToScreen(-500800, 5600200, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    EXPECT_EQ(nextPick(), 2);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);

    const QList<WmsImageFile_Type> entries = WmsImageFiles.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().ok);
    EXPECT_EQ(entries.first().fileName, target);
    // The corners as picked: no point of the document lies under them.
    double ax = 0, ay = 0, bx = 0, by = 0;
    screenToWorldGrid(x1, y1, ax, ay);
    screenToWorldGrid(x2, y2, bx, by);
    const double width = std::abs(bx - ax), height = std::abs(by - ay);
    EXPECT_EQ(entries.first().Width, int(std::nearbyint(width / 5)));
    EXPECT_EQ(entries.first().Height, int(std::nearbyint(height / 5)));
    const QImage image(target);
    EXPECT_EQ(image.width(), entries.first().Width);
    // P2 in the middle of the rectangle.
    const WmsWorldFile w = readWmsWorld(target);
    const double left = w.centreX - w.pixel / 2, top = w.centreY + w.pixel / 2;
    EXPECT_NEAR(left, -std::max(ax, bx), 0.002);
    EXPECT_NEAR(top, std::max(ay, by), 0.002);
    EXPECT_EQ(image.pixelColor(int((p2East - left) / w.pixel), int((top - p2North) / w.pixel)), QColor(255, 0, 0));
    EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));
}

// A pixel size that would make a picture beyond the largest the program
// makes is refused by the field's name before a file is asked for.
TEST_F(WmsCommands, APickedRectangleRefusesAPixelSizeBeyondTheLargestPicture)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.3.0"), QStringLiteral("points"))});
    resetErrorWindow();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &d) {  // the pixel size
        if (auto *edit = d.findChild<QLineEdit *>())
            edit->setText(QStringLiteral("0.001"));
        return int(QDialog::Accepted);
    });
    main.menus.item(QStringLiteral("WMSOpdatromrde1"))->trigger();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(-500200, 5600800, x1, y1);
    worldToScreen(-500800, 5600200, x2, y2);
    main.Image1MouseDown(Qt::LeftButton, {}, x1, y1);
    main.Image1MouseDown(Qt::LeftButton, {}, x2, y2);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(dialogs.fileRequests().empty());
    // About 600 m a side: at least 0.03 m a pixel.
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Pixelstørrelse: Der skal indtastes et tal fra 0.03")))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral(" (billedet må højst have 20000 pixels på hver led)")));
    EXPECT_TRUE(WmsImageFiles.entries().isEmpty());
    EXPECT_FALSE(wmsCommandBatches().isRunning(BatchKind::WMS));
}

TEST_F(WmsCommands, FitToTheServiceShowsItsBoxAndFetchesIt)
{
    TTyxMainForm &main = windowWith({mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"))});
    view_type &v = curView();
    v.xmin = -400000;
    v.xmax = -399000;
    v.ymin = 6000000;
    v.ymax = 6001000;
    wmsCurrent = wmsServices[0];
    wmsCurrent.minx = 500000;
    wmsCurrent.miny = 5600000;
    wmsCurrent.maxx = 501000;
    wmsCurrent.maxy = 5601000;
    wmsFitMap(main.commandContext(), 0);
    EXPECT_LT(curView().xmin, -500999);
    EXPECT_LT(curView().ymin, 5600000);
    EXPECT_GT(curView().ymax, 5601000);
    ASSERT_TRUE(waitForBatchEnd());
    ASSERT_EQ(WmsImageFiles.count(), 1);
    EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));

    // A service without a box is not fitted to.
    wmsCurrent.minx = wmsCurrent.maxx = wmsCurrent.miny = wmsCurrent.maxy = 0;
    const view_type before = curView();
    wmsFitMap(main.commandContext(), 0);
    EXPECT_EQ(curView().xmin, before.xmin);
    EXPECT_FALSE(wmsCommandBatches().isRunning(BatchKind::WMS));
}

TEST_F(WmsCommands, ExtensionIsTypedInPercent)
{
    TTyxMainForm &main = windowWith({});
    qeltest::ScriptedDialogs dialogs;
    for (const char *typed : {"50", "-10"}) {
        dialogs.onModal([typed](QDialog &d) {
            if (auto *edit = d.findChild<QLineEdit *>())
                edit->setText(QString::fromLatin1(typed));
            return int(QDialog::Accepted);
        });
    }
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });  // asked again, cancelled
    main.menus.item(QStringLiteral("UdvidWMS1"))->trigger();
    EXPECT_DOUBLE_EQ(wmsExtendFactor, 1.5);
    main.menus.item(QStringLiteral("UdvidWMS1"))->trigger();  // refused
    EXPECT_DOUBLE_EQ(wmsExtendFactor, 1.5);
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace

namespace {

// The colour of the polygons of the test server's map; its first polygon
// covers E 500100-500400, N 5600600-5600900, its second E 500600-500950,
// N 5600100-5600450.
const QColor wmsPolygonFill(200, 230, 180);

// A new user's way (the settings dialog does not exist yet): the list
// written by hand into the project, read at start-up, the service ticked
// and "&Opdatér". The map that the service draws must be on the map window
// where its data lies: the fill of both polygons where they are.
TEST_F(WmsCommands, HandWrittenListShowsTheMapOnTheMapWindow)
{
    const struct {
        const char *name;
        const char *version;
        const char *transparent;
    } cases[] = {{"1.1.1", "VERSION=1.1.1", "0"}, {"1.3.0 transparent", "VERSION=1.3.0", "1"}, {"no version", "", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeLines(path(QStringLiteral("tyxwms.par")),
                   {QStringLiteral("Test kort; %1; EPSG:25832; ; polygons,lines,points; %2; 0; 0; %3; 1; image/png; "
                                   "0; 0; ; ; 0;0;0;0;0;0;0;0; ; ")
                        .arg(serverUrl, QLatin1String(c.version), QLatin1String(c.transparent))});
        TTyxMainForm &main = createForm();
        main.show();
        main.resize(700, 560);
        QCoreApplication::processEvents();
        ASSERT_TRUE(wmsListLoaded);
        ASSERT_EQ(wmsHigh, 0);
        view_type &v = curView();
        v.xmin = -501000;
        v.xmax = -500000;
        v.ymin = 5600000;
        v.ymax = 5601000;
        main.redrawMap();
        main.menus.item(QStringLiteral("WMSUpdate1"))->trigger();
        ASSERT_TRUE(waitForBatchEnd());
        EXPECT_EQ(main.statusPanelText(0), QStringLiteral("OK...WMS-kort hentet..."));
        QCoreApplication::processEvents();

        const QImage shown = main.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto pixelAt = [&shown](double east, double north) {
            int px = 0, py = 0;
            worldToScreen(-east, north, px, py);
            return shown.pixelColor(px, py);
        };
        EXPECT_EQ(pixelAt(500250, 5600750), wmsPolygonFill);
        EXPECT_EQ(pixelAt(500640, 5600400), wmsPolygonFill);
        form.reset();
        releasePictures(false);
        resetWmsState();
    }
}

// "&Info" traces the service's address and shows it in the info window's
// memo: neither holds the login parameters nor a user and password written
// into the base address, nor does the clipboard.
}  // namespace

namespace {

// A service whose login goes as query parameters, over http and without
// the user's permission for its address: nothing is sent, the batch says it
// failed, and the info window says why, without the secret.
TEST_F(WmsCommands, LoginOverHttpWithoutPermissionIsRefusedWithAMessage)
{
    WMS_Type s = mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("points"));
    s.loginString = QStringLiteral("apikey=geheim");
    TTyxMainForm &main = windowWith({s});
    ASSERT_TRUE(wmsUpdateMaps(main.commandContext()));
    ASSERT_TRUE(waitForBatchEnd());
    EXPECT_TRUE(main.statusPanelText(0).startsWith(QStringLiteral("Fejl"))) << main.statusPanelText(0).toStdString();
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("Fejl"));
    const QString shown = TxtForm().Memo1->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Login og adgangskode sendes kun over https"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("geheim")));
    for (int i = 1; i <= numPict; ++i)
        EXPECT_FALSE(pictures[std::size_t(i)].Used) << i;
}

}  // namespace
