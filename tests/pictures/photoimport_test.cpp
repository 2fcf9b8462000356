// Geotagged photos: EXIF GPS positions written with exiv2 (minutes with
// decimals, seconds with decimals, every hemisphere reference) read back
// and converted to the project's system, compared with the figures of
// PROJ's cs2cs; the import of photos as points with their photo list; the
// dialog "Foto Import" and the viewer's "Redigér".

#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "params/zupopar.h"
#include "pictures/photoexif.h"
#include "pictures/photoimport.h"
#include "pictures/photoimportform.h"
#include "pictures/photoviewer.h"
#include "pictures/picturetable.h"
#include "support/geotaggedphoto.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class PhotoImport : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        loadMeridex();
        ASSERT_TRUE(meridexLoaded);
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(PhotoImport, GpsDegreesAreExactAndFollowTheReference)
{
    struct Case {
        std::array<GpsRational, 3> dms;
        const char *reference;
        bool ok;
        double degrees;
    } cases[] = {
        {{{{55, 1}, {40, 1}, {309, 10}}}, "N", true, 55 + 40 / 60.0 + 30.9 / 3600.0},  // the 0.9 s stay
        {{{{55, 1}, {4051, 100}, {0, 1}}}, "N", true, 55 + 40.51 / 60.0},               // minutes with decimals
        {{{{33, 1}, {52, 1}, {408, 100}}}, "S", true, -(33 + 52 / 60.0 + 4.08 / 3600.0)},
        {{{{43, 1}, {116, 10}, {0, 1}}}, "w", true, -(43 + 11.6 / 60.0)},
        {{{{12, 1}, {0, 1}, {0, 1}}}, "E", true, 12.0},
        {{{{12, 1}, {0, 0}, {0, 1}}}, "E", false, 0.0},  // a zero denominator
        {{{{12, 1}, {0, 1}, {0, 1}}}, "", false, 0.0},   // no reference
        {{{{12, 1}, {0, 1}, {0, 1}}}, "X", false, 0.0},
    };
    for (const Case &c : cases) {
        double degrees = 0.0;
        EXPECT_EQ(gpsDegrees(c.dms, QString::fromLatin1(c.reference), degrees), c.ok) << c.reference;
        if (c.ok) {
            EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.reference;
        }
    }
}

TEST_F(PhotoImport, PositionsMatchThoseOfCs2cs)
{
    // Easting and northing by `echo "<lat> <lon>" | cs2cs -f %.4f EPSG:4326 <target>`.
    struct Case {
        const char *system, *zone;
        qeltest::PhotoGeotag tag;
        double easting, northing;
    } cases[] = {
        // 55° 40.515' N, 12° 34' 12.5" E in UTM 32 (EPSG:25832).
        {"UTM", "32", {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E"}, 724472.3625, 6175715.4444},
        // 64° 10.75' N, 51° 44.1' W in UTM 24 (EPSG:32624).
        {"UTM", "24", {"64/1 1075/100 0/1", "N", "51/1 441/10 0/1", "W"}, -115719.4089, 7178926.8620},
        // 33° 52' 4.08" S, 151° 12' 36" E in EPSG:3857.
        {"EPSG:3857", "", {"33/1 52/1 408/100", "S", "151/1 12/1 36/1", "E"}, 16832620.2029, -4011064.5792},
        // 22° 54.5' S, 43° 11.6' W in EPSG:3857.
        {"EPSG:3857", "", {"22/1 545/10 0/1", "S", "43/1 116/10 0/1", "W"}, -4808259.8723, -2620936.8626},
    };
    int n = 0;
    for (const Case &c : cases) {
        systemName = QString::fromLatin1(c.system);
        utmZone = QString::fromLatin1(c.zone);
        const QString photo = qeltest::writeGeotaggedPhoto(path(QStringLiteral("p%1.jpg").arg(++n)), c.tag);
        double north = 0, east = 0, z = -1;
        QString dato;
        ASSERT_EQ(getExifCoord(photo, north, east, z, dato), photoPositionOk) << c.system << ' ' << n;
        EXPECT_NEAR(east, c.easting, 1e-3) << n;
        EXPECT_NEAR(north, c.northing, 1e-3) << n;
        EXPECT_EQ(z, 0.0);
        EXPECT_EQ(dato, QStringLiteral("2026:12:14 10:11:12"));
    }
}

TEST_F(PhotoImport, ImportAppendsPointsThatNameTheirPhotos)
{
    const QString first = qeltest::writeGeotaggedPhoto(
        path(QStringLiteral("a.jpg")), {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E", "123/10", "0"});
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(Qt::white);
    const QString untagged = path(QStringLiteral("b.jpg"));
    ASSERT_TRUE(plain.save(untagged, "JPG"));
    const QString third = qeltest::writeGeotaggedPhoto(
        path(QStringLiteral("c.jpg")), {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E", "5/2", "1"});
    double north = 0, east = 0, z = 0;
    QString dato;
    EXPECT_EQ(getExifCoord(untagged, north, east, z, dato), photoNoExif);
    EXPECT_EQ(getExifCoord(path(QStringLiteral("none.jpg")), north, east, z, dato), photoNoExif);

    fotoList = QStringList{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"};
    EXPECT_EQ(importPhotoPoints({first, untagged, third}, QStringLiteral("PIC")), 2);
    ASSERT_EQ(numPkt, 2);
    QString code;
    makeKode(code, QStringLiteral("PIC"), QStringLiteral("0"), QStringLiteral("0"));
    const punkttype *p = pktFirst;
    ASSERT_TRUE(p && p->next);
    EXPECT_EQ(p->pktnr, QStringLiteral("1"));
    EXPECT_EQ(p->next->pktnr, QStringLiteral("2"));
    EXPECT_EQ(p->oprind, QStringLiteral("0"));
    EXPECT_EQ(p->next->oprind, QStringLiteral("2"));  // its index in the list; the untagged photo is skipped
    EXPECT_EQ(p->pkode, code);
    EXPECT_NEAR(p->xp, -724472.3625, 1e-3);
    EXPECT_NEAR(p->yp, 6175715.4444, 1e-3);
    EXPECT_DOUBLE_EQ(p->zp, 12.3);
    EXPECT_DOUBLE_EQ(p->next->zp, -2.5);  // below sea level
    EXPECT_EQ(p->photoIdx, 6);
    EXPECT_EQ(p->next->photoIdx, 7);
    EXPECT_EQ(fotoList.value(5), first);
    EXPECT_EQ(fotoList.value(6), third);
    EXPECT_TRUE(photosLoaded);
}

// GPS positions beyond the globe (a latitude of 91 or 95.5 degrees, a
// longitude of 200) give no point, and an altitude the document cannot hold
// (4000000000 m, beyond what exiv2 reads as a signed number) gives a point
// without a height, not one at 0: the message names each photo and what its
// tags say, and the dialog tells it for the photo shown.
TEST_F(PhotoImport, PositionsOffTheGlobeAndAltitudesOutOfRangeAreNamed)
{
    const struct {
        const char *name;
        qeltest::PhotoGeotag tag;
    } photos[] = {
        {"a.jpg", {"91/1 0/1 0/1", "N", "12/1 0/1 0/1", "E"}},
        {"b.jpg", {"95/1 30/1 0/1", "N", "12/1 0/1 0/1", "E"}},
        {"c.jpg", {"55/1 30/1 0/1", "N", "200/1 0/1 0/1", "E"}},
        {"d.jpg", {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E", "4000000000/1", "0"}},
        {"e.jpg", {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E", "123/10", "0"}},
    };
    QStringList files;
    for (const auto &photo : photos)
        files << qeltest::writeGeotaggedPhoto(path(QString::fromLatin1(photo.name)), photo.tag);

    // What the tags say, read back by exiv2 as they are.
    EXPECT_EQ(readPhotoExif(files[1]).latitude, 95.5);
    EXPECT_EQ(readPhotoExif(files[2]).longitude, 200.0);
    EXPECT_TRUE(readPhotoExif(files[3]).hasAltitude);
    EXPECT_EQ(readPhotoExif(files[3]).altitude, 4000000000.0);

    double north = 0, east = 0, z = 0;
    QString dato;
    for (int i : {0, 1, 2})
        EXPECT_EQ(getExifCoord(files[i], north, east, z, dato), photoOffGlobe) << i;
    bool heightLeftOut = false;
    ASSERT_EQ(getExifCoord(files[3], north, east, z, dato, &heightLeftOut), photoPositionOk);
    EXPECT_EQ(z, undefReal);
    EXPECT_TRUE(heightLeftOut);

    QString leftOut;
    EXPECT_EQ(importPhotoPoints(files, QStringLiteral("PIC"), &leftOut), 2);
    ASSERT_EQ(numPkt, 2);
    EXPECT_EQ(pktFirst->oprind, QStringLiteral("3"));
    EXPECT_EQ(pktFirst->zp, undefReal);
    EXPECT_DOUBLE_EQ(pktLast->zp, 12.3);
    for (const punkttype *p = pktFirst; p; p = p->next) {
        EXPECT_NEAR(p->xp, -724472.3625, 1e-3);
        EXPECT_NEAR(p->yp, 6175715.4444, 1e-3);
    }
    EXPECT_EQ(leftOut,
              QStringLiteral("3 GPS-positioner udenfor det tilladte område (længdegrad fra -180 til 180, breddegrad "
                             "fra -90 til 90) er udeladt, billederne er ikke indlæst: a.jpg: breddegrad 91 længdegrad "
                             "12, b.jpg: breddegrad 95.5 længdegrad 12, c.jpg: breddegrad 55.5 længdegrad 200.\n"
                             "1 kote udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, punkterne "
                             "er indlæst uden kote: d.jpg: 4000000000."));

    // The dialog: the photo off the globe says so and gets no marker; the
    // one with its altitude left out shows its position without a height.
    RecordingContext map;
    TFotoImportF dialog(map);
    dialog.addFiles(files);
    dialog.selectRow(1);
    ASSERT_EQ(dialog.ListBox2->count(), 2);
    EXPECT_EQ(dialog.ListBox2->item(1)->text(),
              QStringLiteral("GPS-positionen ligger udenfor kloden (længdegrad fra -180 til 180, breddegrad fra -90 "
                             "til 90)"));
    EXPECT_TRUE(map.markers.isEmpty());
    dialog.selectRow(3);
    ASSERT_EQ(dialog.ListBox2->count(), 4);
    EXPECT_EQ(dialog.ListBox2->item(3)->text(), QStringLiteral("Højden kan ikke bruges"));
    EXPECT_EQ(map.markers.size(), 1);

    // "&Indlæs" tells what was left out in the error window, which waits
    // for the user beside its closing window.
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &info) {
        auto *window = qobject_cast<TinfoFrm *>(&info);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_EQ(window->Memo1->toPlainText().trimmed(), QStringLiteral("Indlæsning afsluttet..."));
        }
        return int(QDialog::Accepted);
    });
    dialog.importClick();
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_EQ(TerrFrm::current()->lastMessage(), QStringLiteral("Fotoimporten: ") + leftOut);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    EXPECT_EQ(numPkt, 4);
    dialog.accept();
}

TEST_F(PhotoImport, TheDialogShowsTheSelectedPhotoAndImports)
{
    const QString tagged =
        qeltest::writeGeotaggedPhoto(path(QStringLiteral("t.jpg")), {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E"});
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(Qt::white);
    const QString untagged = path(QStringLiteral("u.png"));
    ASSERT_TRUE(plain.save(untagged));

    RecordingContext map;
    TFotoImportF dialog(map);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("PIC"));
    // Only plain local names join the list.
    dialog.addFiles({tagged, untagged, QStringLiteral("/vsicurl/http://x/y.jpg"), QStringLiteral("http://x/y.jpg"),
                     path(QStringLiteral("gone.jpg"))});
    ASSERT_EQ(dialog.ListBox1->count(), 3);

    dialog.selectRow(0);
    ASSERT_EQ(dialog.ListBox2->count(), 4);
    EXPECT_EQ(dialog.ListBox2->item(0)->text(), QStringLiteral("2026:12:14 10:11:12"));
    EXPECT_NEAR(dialog.ListBox2->item(1)->text().toDouble(), 6175715.4444, 1e-3);
    EXPECT_NEAR(dialog.ListBox2->item(2)->text().toDouble(), 724472.3625, 1e-3);
    // The position with the project's coordinate decimals, the height with
    // its height decimals.
    for (int decimals : {3, 2}) {
        fixedDecimals.xy = decimals;
        fixedDecimals.z = decimals;
        dialog.selectRow(0);
        const QRegularExpression shown(QStringLiteral("^-?\\d+\\.\\d{%1}$").arg(decimals));
        for (int row : {1, 2, 3})
            EXPECT_TRUE(shown.match(dialog.ListBox2->item(row)->text()).hasMatch())
                << decimals << " decimals: " << dialog.ListBox2->item(row)->text().toStdString();
    }
    ASSERT_EQ(map.markers.size(), 1);
    EXPECT_EQ(map.markers.value(1).hint, QStringLiteral("t.jpg"));
    EXPECT_NEAR(map.markers.value(1).x, -724472.3625, 1e-3);
    EXPECT_FALSE(dialog.Image1->pixmap().isNull());

    dialog.selectRow(1);
    ASSERT_EQ(dialog.ListBox2->count(), 1);
    EXPECT_EQ(dialog.ListBox2->item(0)->text(), QStringLiteral("Ingen Exif metadata"));

    dialog.selectRow(2);
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Filen findes ikke"));

    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &info) {
            auto *window = qobject_cast<TinfoFrm *>(&info);
            EXPECT_NE(window, nullptr);
            if (window) {
                EXPECT_EQ(window->Memo1->toPlainText().trimmed(), QStringLiteral("Indlæsning afsluttet..."));
            }
            return int(QDialog::Accepted);
        });
        dialog.importClick();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Only the tagged photo has a position: one point with the code.
    EXPECT_TRUE(dialog.imported());
    ASSERT_EQ(numPkt, 1);
    QString code;
    makeKode(code, QStringLiteral("PIC"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(pktFirst->pkode, code);
    EXPECT_NEAR(pktFirst->xp, -724472.3625, 1e-3);

    // "&Gem" writes the list, "&Hent" reads it back; "Åbn billeder" appends.
    const QString list = path(QStringLiteral("fotos.fli"));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({list});
        dialogs.answerFiles({list});
        dialogs.answerFiles({tagged, untagged});
        dialog.SaveButton->click();
        dialog.ListBox1->clear();
        dialog.LoadButton->click();
        EXPECT_EQ(dialog.files(), (QStringList{tagged, untagged, path(QStringLiteral("gone.jpg"))}));
        dialog.PngSpeedButton3->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(dialog.files().size(), 5);
    EXPECT_EQ(dialog.files().value(4), untagged);

    dialog.ListBox1->setCurrentRow(0);
    dialog.showInViewer();
    // The viewer belongs to the dialog, so that the modal dialog does not
    // block its "Redigér".
    TImage32ViewF &viewer = photoViewer(&dialog);
    EXPECT_EQ(viewer.parentWidget(), &dialog);
    EXPECT_EQ(viewer.photoFile(), tagged);
    EXPECT_EQ(viewer.photo().size(), QSize(32, 24));
    EXPECT_EQ(viewer.windowTitle(), tagged);

    dialog.accept();
    EXPECT_TRUE(map.markers.isEmpty());  // "&Luk" takes the marker away
}

// Records the URLs the desktop would open.
class PhotoOpenRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(PhotoImport, EditOpensOnlyExistingPictureFilesByTheirCanonicalUrl)
{
    PhotoOpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const QString photo = qeltest::writeGeotaggedPhoto(path(QStringLiteral("e d.jpg")), {"1/1 0/1 0/1", "N", "1/1 0/1 0/1", "E"});
    ASSERT_TRUE(QFile::link(photo, path(QStringLiteral("link.jpg"))));
    QFile script(path(QStringLiteral("run.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("echo x\n");
    script.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));

    EXPECT_TRUE(openPhotoForEditing(photo));
    EXPECT_TRUE(openPhotoForEditing(path(QStringLiteral("link.jpg"))));
    for (const QString &refused : {path(QStringLiteral("run.sh")), path(QStringLiteral("folder.jpg")),
                                   path(QStringLiteral("missing.jpg")), QStringLiteral("http://x/e.jpg"),
                                   QStringLiteral("/vsicurl/http://x/e.jpg"), QString()})
        EXPECT_FALSE(openPhotoForEditing(refused)) << refused.toStdString();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QUrl canonical = QUrl::fromLocalFile(QFileInfo(photo).canonicalFilePath());
    EXPECT_EQ(recorder.opened, (QList<QUrl>{canonical, canonical}));
    EXPECT_EQ(errWinShownMessages().size(), 6);

    TImage32ViewF viewer;
    ASSERT_TRUE(viewer.showPhoto(photo, QStringLiteral("e d.jpg(0)")));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    viewer.RedigerButton->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(recorder.opened.size(), 3);
}

}  // namespace

#include "photoimport_test.moc"
