// The KML, CityGML and web-map menu items of the main window: export of the
// selection and its hand-off to the associated viewer, the import back as
// one undo step, the CityGML import with its theme and 3D code table, and
// the web map page of the map window's area; the zoom level and address.
#include "commands/exchange/kmlcommands.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "gisio/kmlexportdialog.h"
#include "gisio/webmappage.h"
#include "params/zupopar.h"
#include "platform/process.h"
#include "support/mainwindowfixture.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

namespace {

using qeltest::ScriptedDialogs;

// Fixture of the menu item tests: a test sets up the document, scripts its dialogs in order,
// triggers the item on the form and then looks at the point list, the written files, the error
// window and the addresses caught in opened. The point list, numSel and the system name are
// globals, so a test sets them before it triggers the item.
class KmlCommands : public qeltest::MainWindowTest {
protected:
    // Puts the form in UTM zone 32, a system that converts to latitude and longitude. createForm
    // alone leaves one that does not, which the web map test at the end of this fixture relies on.
    void startInUtm()
    {
        createForm();
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        opened.clear();
        // Addresses are collected instead of opened, and true tells the caller that the opening
        // succeeded. The handler holds a pointer to this fixture, so TearDown has to take it out
        // again before the fixture is gone.
        previousHandler = platform::setOpenUrlHandler([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        platform::setOpenUrlHandler(previousHandler);
        MainWindowTest::TearDown();
    }

    // The flags and numSel are two records of one selection and have to agree, so the count starts
    // again from zero.
    static void selectEverything()
    {
        numSel = 0;
        for (punkttype *p = pktFirst; p; p = p->next) {
            p->selected = true;
            ++numSel;
        }
    }

    // One punkttype is one vertex, not one object: a line of three vertices counts as three.
    static int countPoints()
    {
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            ++n;
        return n;
    }

    QList<QUrl> opened;
    platform::OpenUrlHandler previousHandler;
};

// The whole round: the menu item writes the selection and hands the file to the viewer, then the
// import item reads the same file into the same document.
TEST_F(KmlCommands, ExportOpensTheFileAndImportBringsTheObjectsBack)
{
    startInUtm();
    // The codes 0, 1 and 9 make one open line of three vertices; 9 is the end without which the
    // export leaves the line out.
    addShapePoint(QStringLiteral("K1"), 0, 500000.0, 6200000.0, 5.0, QStringLiteral("a"), true, false, false);
    addShapePoint(QStringLiteral("K1"), 1, 500010.0, 6200000.0, 5.0, QStringLiteral("a"), true, false, false);
    addShapePoint(QStringLiteral("K1"), 9, 500010.0, 6200020.0, 5.0, QStringLiteral("a"), true, false, false);
    selectEverything();
    // Taken after our line is added, so it covers just what is exported and a full import must
    // double it.
    const int before = countPoints();
    const QString kml = path(QStringLiteral("valgte.kml"));

    ScriptedDialogs dialogs;
    // The script stands in for the user, and its return value is the dialog's answer. ASSERT_NE
    // cannot be used in a lambda that returns int, because it returns without a value, so the null
    // case is expected and then handled by hand.
    dialogs.onModal([&](QDialog &dialog) {
        auto *options = qobject_cast<Tkml1Frm *>(&dialog);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        // The window comes up with the name Opgave 7 in both fields; the test then puts its own
        // path in Edit1.
        EXPECT_EQ(options->Edit2->text(), QStringLiteral("Opgave 7"));
        EXPECT_TRUE(options->Edit1->text().endsWith(QStringLiteral("/Opgave 7.kml")));
        options->Edit1->setText(kml);
        return int(QDialog::Accepted);
    });
    form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), kml);
    QFile written(kml);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_GE(text.count("<Placemark>"), 2);
    EXPECT_EQ(text.count("<LineString>"), 2);  // the fixture's line and ours

    // Cleared so that it is the import that must have set it when it is checked below.
    dataChanged = false;
    dialogs.answerFiles({kml});
    form->menus.item(QStringLiteral("KMLformat1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    // The import adds to the document and does not replace it, so the number of vertices is
    // doubled.
    EXPECT_EQ(countPoints(), 2 * before);
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
}

// A line without its end is not written: the export says so in the error
// window, which waits until the user closes it.
TEST_F(KmlCommands, ALineWithoutItsEndIsToldInTheWindowThatWaits)
{
    startInUtm();
    // Empties the document, so the unfinished line is its sole object and the count in the message
    // is 1.
    clearDocumentLists();
    addShapePoint(QStringLiteral("K1"), 0, 500000.0, 6200000.0, 5.0, QStringLiteral("a"), true, false, false);
    addShapePoint(QStringLiteral("K1"), 1, 500010.0, 6200000.0, 5.0, QStringLiteral("a"), true, false, false);
    selectEverything();
    const QString kml = path(QStringLiteral("uden_slut.kml"));
    resetErrorWindow();
    // The closing delay is cut to 20 ms; the window is expected to wait for the user all the same.
    errWinCloseDelayMs = 20;
    ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog &dialog) {
        auto *options = qobject_cast<Tkml1Frm *>(&dialog);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        options->Edit1->setText(kml);
        return int(QDialog::Accepted);
    });
    form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    TerrFrm *window = TerrFrm::current();
    // The window is asked for its text next, so it must exist; if it does not, the messages shown
    // are printed as the explanation.
    ASSERT_NE(window, nullptr) << errWinShownMessages().join(u'|').toStdString();
    EXPECT_EQ(window->lastMessage(), QStringLiteral("uden_slut.kml: 1 linie/flade uden slutpunkt er ikke medtaget."));
    EXPECT_TRUE(window->waitsForUser());
}

// In a block export the main file holds the links, and a block gets a file of its own, named by
// the main file's name, an underscore and the block key: block 10 of blokke.kml is blokke_10.kml.
TEST_F(KmlCommands, RegionWithNetworkLinksWritesTheBlockFiles)
{
    startInUtm();
    int n = 0;
    // Each point gets a block number of its own, 10, 11 and so on, and n ends as the number of
    // points, which is then also the number of blocks.
    for (punkttype *p = pktFirst; p; p = p->next)
        p->bloknr = 10 + n++;
    const QString kml = path(QStringLiteral("blokke.kml"));
    ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog &dialog) {
        auto *options = qobject_cast<Tkml1Frm *>(&dialog);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        options->Edit1->setText(kml);
        // Both boxes are checked before ComboBox1 is looked at, whose list is expected to be
        // filled by then.
        options->CheckBox4->setChecked(true);
        options->CheckBox5->setChecked(true);
        EXPECT_EQ(options->ComboBox1->count(), n);  // the block list of level 4
        // With this box cleared the test expects that the export opens no address.
        options->CheckBox7->setChecked(false);
        return int(QDialog::Accepted);
    });
    form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(opened.isEmpty());
    QFile written(kml);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("<NetworkLink>"), n);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("blokke_10.kml"))));
}

// The one file holds the selection: with nothing selected the dialog is
// answered, then the export is refused, no file is written and nothing is
// opened. (The block export, above, chooses its objects itself.)
TEST_F(KmlCommands, OneFileWithNothingSelectedIsRefusedAfterTheDialog)
{
    startInUtm();
    // The points stay in the document; only the selection goes, count and flags together.
    numSel = 0;
    for (punkttype *p = pktFirst; p; p = p->next)
        p->selected = false;
    const QString kml = path(QStringLiteral("tom.kml"));
    ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog &dialog) {
        auto *options = qobject_cast<Tkml1Frm *>(&dialog);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        options->Edit1->setText(kml);
        return int(QDialog::Accepted);
    });
    form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
    EXPECT_FALSE(QFile::exists(kml));
    EXPECT_TRUE(opened.isEmpty());
}

// The file name as the user types it in the window: a bare name (or one
// with a folder under the project's) lies in the project folder whatever
// the program's current folder is; a full path is written where it points.
TEST_F(KmlCommands, ATypedNameLiesInTheProjectFolderAndAFullPathIsKept)
{
    startInUtm();
    selectEverything();
    QTemporaryDir elsewhere;  // the program's current folder, and a full path's folder
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ud"))));
    // The current folder is moved away from the project folder, so a name resolved against the
    // wrong one would leave its file here and be caught by the last check.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString fullPath = elsewhere.path() + QStringLiteral("/fuld.kml");
    struct Case {
        QString typed;
        QString written;
    };
    // The second name is typed with blanks around it and must end as ud/typet.kml under the
    // project folder, the blanks gone. The third is already a full path and stays as it is.
    const Case cases[] = {
        {QStringLiteral("typet.kml"), projectDir + QStringLiteral("/typet.kml")},
        {QStringLiteral("  ud/typet.kml "), projectDir + QStringLiteral("/ud/typet.kml")},
        {fullPath, fullPath},
    };
    for (const Case &c : cases) {
        // Emptied for each round, since one export must open exactly one address.
        opened.clear();
        ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            auto *options = qobject_cast<Tkml1Frm *>(&dialog);
            EXPECT_NE(options, nullptr);
            if (!options)
                return int(QDialog::Rejected);
            // The name goes in as key presses and OK as a mouse click, so the dialog is shown and
            // made active first.
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            // The field comes with a proposed path, which must not be mixed with the typed text.
            options->Edit1->clear();
            QTest::keyClicks(options->Edit1, c.typed);
            QTest::mouseClick(options->OkButton, Qt::LeftButton);
            const int result = dialog.result();
            dialog.hide();
            return result;
        });
        form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
        ASSERT_TRUE(dialogs.allAnswered()) << c.typed.toStdString();
        EXPECT_TRUE(QFile::exists(c.written)) << c.typed.toStdString();
        ASSERT_EQ(opened.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(opened[0].toLocalFile(), c.written);
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
    }
    // Nothing went to the current folder but the full path's file.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("fuld.kml")});
}

TEST_F(KmlCommands, CancelledExportWritesNothing)
{
    startInUtm();
    ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    form->menus.item(QStringLiteral("VisiGoogleEarth1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(opened.isEmpty());
    // This is the name the window proposes, so a file written in spite of the cancel would be
    // found here.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Opgave 7.kml"))));
}

// The answers are queued in the order the command asks: the file, the theme, the question about a
// code table, the table's file name and the message that it is saved.
TEST_F(KmlCommands, CityGmlImportWithThemeAndCodeTable)
{
    startInUtm();
    const QString gml = path(QStringLiteral("by.gml"));
    {
        QFile out(gml);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // One polygon of four positions, the last repeating the first. The texture's target #p1 is
        // the polygon's gml:id, which ties the image name to that polygon.
        out.write("<CityModel xmlns:gml=\"http://www.opengis.net/gml\" xmlns:app=\"a\" xmlns:bldg=\"b\">"
                  "<app:ParameterizedTexture><app:imageURI>t/Tag 1.png</app:imageURI>"
                  "<app:target uri=\"#p1\"/></app:ParameterizedTexture>"
                  "<cityObjectMember><bldg:Building><gml:Polygon gml:id=\"p1\"><gml:exterior><gml:LinearRing>"
                  "<gml:posList>500000 6200000 10 500010 6200000 10 500010 6200010 12 500000 6200000 10</gml:posList>"
                  "</gml:LinearRing></gml:exterior></gml:Polygon></bldg:Building></cityObjectMember></CityModel>");
    }
    const QString table = path(QStringLiteral("by3d.kod"));
    const int before = countPoints();
    ScriptedDialogs dialogs;
    dialogs.answerFiles({gml});
    dialogs.onModal([](QDialog &dialog) {
        auto *input = qobject_cast<TinputFrm *>(&dialog);
        EXPECT_NE(input, nullptr);
        // The theme is given in lower case although the file writes bldg:Building; the import has
        // to find it all the same.
        if (input)
            input->RzMRUComboBox1->setEditText(QStringLiteral("bldg:building"));
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &dialog) {
        qobject_cast<TacceptForm *>(&dialog)->JaButton->click();
        return dialog.result();
    });
    dialogs.answerFiles({table});
    dialogs.answerMessage(QMessageBox::Ok);
    form->menus.item(QStringLiteral("CityGML1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    // Three and not four: the closing position is not stored again, and the last stored vertex
    // carries the closing code instead.
    EXPECT_EQ(countPoints(), before + 3);
    EXPECT_EQ(pktLast->gkod, gkClosedEnd);
    // xp is the easting with its sign turned, so 500010 is held as -500010. The last vertex is the
    // third position of the ring, with the height 12.
    EXPECT_NEAR(pktLast->xp, -500010.0, 1e-6);
    EXPECT_NEAR(pktLast->zp, 12.0, 1e-6);
    QFile written(table);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // From t/Tag 1.png the folder is dropped, the letters become lower case and the blank becomes
    // #. The blanks around the name in the check show that it stands as a field of its own.
    EXPECT_TRUE(written.readAll().contains(" tag#1.png "));
    EXPECT_TRUE(dialogs.messages().size() == 1 && dialogs.messages()[0].text.contains(QStringLiteral("gemt !")));
}

// A CityGML file with a position of no number: the rest comes in, and the
// error window tells what was left out and waits until the user closes it
// (no message box).
TEST_F(KmlCommands, CityGmlPositionsLeftOutAreToldInTheWindowThatWaits)
{
    startInUtm();
    const QString gml = path(QStringLiteral("hul.gml"));
    {
        QFile out(gml);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<CityModel xmlns:gml=\"http://www.opengis.net/gml\" xmlns:bldg=\"b\">\n"
                  "<cityObjectMember><bldg:Building><gml:Polygon><gml:exterior><gml:LinearRing>\n"
                  "<gml:posList>500000 6200000 10 500010 6200000 10 nan 6200005 11 500010 6200010 12 "
                  "500000 6200000 10</gml:posList>\n"
                  "</gml:LinearRing></gml:exterior></gml:Polygon></bldg:Building></cityObjectMember></CityModel>");
    }
    const int before = countPoints();
    resetErrorWindow();
    errWinCloseDelayMs = 20;
    {
        ScriptedDialogs dialogs;
        dialogs.answerFiles({gml});
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // the theme "-"
        // No to the code table ends the questions, so neither a file name nor a closing message
        // follows.
        dialogs.onModal([](QDialog &dialog) {
            qobject_cast<TacceptForm *>(&dialog)->NejButton->click();
            return dialog.result();
        });
        form->menus.item(QStringLiteral("CityGML1"))->trigger();
        ASSERT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(dialogs.messages().empty());
    }
    // The ring's four corners, its closing position not repeated, less
    // the one left out.
    EXPECT_EQ(countPoints(), before + 3);
    TerrFrm *window = TerrFrm::current();
    ASSERT_NE(window, nullptr) << errWinShownMessages().join(u'|').toStdString();
    EXPECT_TRUE(window->waitsForUser());
    EXPECT_EQ(window->lastMessage(),
              QStringLiteral("hul.gml: 3 punkter indlæst.\n1 koordinat udenfor det tilladte område (fra -100000000 "
                             "til 100000000) er udeladt: linie 3: nan."));
}

// The theme is asked for after the file is chosen; cancelling it leaves the document alone and
// gives one message, with no complaint about the chosen file.
TEST_F(KmlCommands, CityGmlThemeCancelledIsAUserAbort)
{
    startInUtm();
    const int before = countPoints();
    ScriptedDialogs dialogs;
    dialogs.answerFiles({path(QStringLiteral("data.pkt"))});
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    form->menus.item(QStringLiteral("CityGML1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(countPoints(), before);
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Brugerafbrydelse")});
}

// The test works out the centre by itself from two opposite corners of the drawing area and
// compares it with the ll value of the opened address.
TEST_F(KmlCommands, WebMapPageShowsTheMapWindowsCentre)
{
    startInUtm();
    form->menus.item(QStringLiteral("GoogleMaps1"))->trigger();
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("maps.google.com"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("t")), QStringLiteral("k"));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    screenToWorld(0, 0, x1, y1);
    screenToWorld(drawXMax, drawYMax, x2, y2);
    double latitude = 0, longitude = 0, h = 0;
    // World x is the negative easting, so the mean is turned to give the easting; sysToGeo takes
    // the northing first.
    ASSERT_TRUE(sysToGeo((y1 + y2) / 2, -(x1 + x2) / 2, 0.0, latitude, longitude, h));
    const QStringList ll = query.queryItemValue(QStringLiteral("ll")).split(QLatin1Char(','));
    ASSERT_EQ(ll.size(), 2);
    // 1e-4 degrees is about 11 m of latitude.
    EXPECT_NEAR(ll[0].toDouble(), latitude, 1e-4);
    EXPECT_NEAR(ll[1].toDouble(), longitude, 1e-4);
}

TEST_F(KmlCommands, WebMapPageNeedsAConvertibleSystem)
{
    createForm();
    QList<QUrl> urls;
    // startInUtm is not called here, so the test sets a handler of its own.
    const auto previous = platform::setOpenUrlHandler([&](const QUrl &url) {
        urls.append(url);
        return true;
    });
    form->menus.item(QStringLiteral("GoogleMaps1"))->trigger();  // S34J has no EPSG code
    // Put back before urls goes out of scope, since the handler refers to it.
    platform::setOpenUrlHandler(previous);
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_EQ(errWinShownMessages().size(), 1);
}

class WebMapPage : public qeltest::GuiLayerTest {};

TEST_F(WebMapPage, ZoomLevelAndAddress)
{
    struct Case {
        double km;
        int width;
        int level;
    };
    // One level up halves the ground shown, so ten times the distance costs a little over three
    // levels: 1 km gives 17 and 10 km gives 14. A distance or width of zero gives level 0, and a
    // tiny distance stops at 21.
    for (const Case &c : {Case{1.0, 1000, 17}, Case{10.0, 1000, 14}, Case{5000.0, 1000, 5}, Case{0.0, 1000, 0},
                          Case{1e-9, 1000, 21}, Case{1.0, 0, 0}})
        EXPECT_EQ(webMapZoomLevel(c.km, c.width), c.level) << c.km << " " << c.width;
    // Sets the three decimals the expected address is written with; latitude comes first in ll.
    fixedDecimals.coord = 3;
    EXPECT_EQ(webMapAddress(55.676, 12.568, 17), QStringLiteral("https://maps.google.com/maps?ll=55.676,12.568&t=k&z=17"));
}

}  // namespace
