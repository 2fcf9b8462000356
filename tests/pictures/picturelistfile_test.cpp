/*
 * Checks that the table of open pictures and the list of photos survive being written to a file
 * and read back. The picture cases put small images in a temporary folder, open and place them in
 * the global table pictures, write the list with writePictlist, and read a list into the table
 * with getPictlist. The round trip empties the table in between, so that what is compared can come
 * only from the file. Other cases write a list by hand to fix how missing files, old encodings,
 * short lines and values out of range are treated.
 */
#include "pictures/picturelistfile.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "pictures/picturefixture.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/textfile.h"
#include "support/scripteddialogs.h"

#include <QFile>

namespace {

// Adds to the picture fixture a way to open a picture at a chosen place and a way to look at the
// raw bytes of a written list.
class PictureList : public qeltest::PictureTest {
protected:
    // Opens the file and then overrides whatever placement it got. The result is its index in
    // pictures, taken from curPict, which the next opening changes; a caller that needs the entry
    // later must keep the index.
    int openAt(const QString &file, double xmin, double ymin, double xmax, double ymax)
    {
        bool geoLoc = false;
        EXPECT_EQ(openPicture(file, {}, geoLoc), pictOk);
        placePicture(pictures[curPict], xmin, ymin, xmax, ymax);
        return curPict;
    }
    // Reads without text conversion, so a comparison also covers the \r\n line end and the UTF-8
    // encoding.
    QByteArray bytes(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(PictureList, LineLayout)
{
    const QString file = writePicture("a.png", 4, 4);
    openAt(file, -600000.0, 6100000.0, -599000.0, 6101000.0);
    QString error;
    ASSERT_TRUE(writePictlist(path("data.lis"), error)) << error.toStdString();
    // After the corner count come the corners with y before x: (xmin, ymin), (xmin, ymax), (xmax,
    // ymax), (xmax, ymin). Eight settings follow; the first is AlphaPct, the fourth Mono and the
    // last the transparent colour, here white.
    EXPECT_EQ(bytes(path("data.lis")),
              (file + "; 4, 6100000.000, -600000.000, 6101000.000, -600000.000, 6101000.000, -599000.000, "
                      "6100000.000, -599000.000,0,0,0,0,0,0,1,16777215\r\n")
                  .toUtf8());
}

TEST_F(PictureList, RoundTripKeepsPlacementAndSettings)
{
    const QString a = writePicture("Kort æøå.png", 4, 4);
    const QString b = writePicture("b.png", 2, 2);
    Picture_type &pa = pictures[openAt(a, 10.5, 20.25, 110.5, 70.25)];
    pa.AlphaPct = 35;
    pa.Contrast = -40;
    pa.Light = 60;
    pa.Mono = true;
    pa.TransP = true;
    pa.onTop = true;
    pa.Vis = false;
    pa.TransPColor = 65280;
    // b keeps the settings of a freshly opened picture, so changed and unchanged values are both
    // compared.
    openAt(b, -5, -6, 7, 8);
    // The terrain relief is never listed.
    pictures[3].Used = true;
    pictures[3].PictName = terrainReliefName;
    QString error;
    ASSERT_TRUE(writePictlist(path("data.lis"), error));

    // Copies, not references, because releasing the pictures clears the table entries they are
    // compared with.
    const Picture_type wroteA = pictures[1], wroteB = pictures[2];
    releasePictures(false);
    EXPECT_FALSE(anyPictureUsed());
    getPictlist(path("data.lis"));
    ASSERT_TRUE(pictures[1].Used && pictures[2].Used);
    EXPECT_FALSE(pictures[3].Used);
    for (const auto &[read, wrote] : {std::pair{pictures[1], wroteA}, std::pair{pictures[2], wroteB}}) {
        EXPECT_EQ(read.FileName, wrote.FileName);
        EXPECT_NEAR(read.Rect.xmin, wrote.Rect.xmin, 1e-9);
        EXPECT_NEAR(read.Rect.ymin, wrote.Rect.ymin, 1e-9);
        EXPECT_NEAR(read.Rect.xmax, wrote.Rect.xmax, 1e-9);
        EXPECT_NEAR(read.Rect.ymax, wrote.Rect.ymax, 1e-9);
        EXPECT_TRUE(read.located);
        EXPECT_EQ(read.AlphaPct, wrote.AlphaPct);
        EXPECT_EQ(read.Contrast, wrote.Contrast);
        EXPECT_EQ(read.Light, wrote.Light);
        EXPECT_EQ(read.Mono, wrote.Mono);
        EXPECT_EQ(read.TransP, wrote.TransP);
        EXPECT_EQ(read.onTop, wrote.onTop);
        EXPECT_EQ(read.Vis, wrote.Vis);
        EXPECT_EQ(read.TransPColor, wrote.TransPColor);
    }
}

TEST_F(PictureList, ReadingIsTolerant)
{
    // With this axis order the internal x is the negated east coordinate for a world file, which
    // the expected xmin below depends on.
    axisOrder = QStringLiteral("NE");
    const QString placedByWorld = writePicture("verden.png", 10, 10);
    writeLines(path("verden.pgw"), {"1", "0", "0", "-1", "100.5", "199.5"});
    const QString old = writePicture(QStringLiteral("gammel_å.png"), 2, 2);
    const QString plain = writePicture("plain.png", 2, 2);
    QByteArray content;
    // A picture with its own world file keeps that placement; its settings apply.
    content += (placedByWorld + "; 4, 0, 0, 1, 0, 1, 1, 0, 1,10,0,0,1,0,0,1,255\r\n").toUtf8();
    // A missing picture is skipped, the next line read.
    content += (path("mangler.png") + "; 4, 0, 0, 1, 0, 1, 1, 0, 1,0,0,0,0,0,0,1,0\r\n").toUtf8();
    // An older list in Windows-1252; a flag of 2 is false; a line that
    // ends early keeps the fresh values.
    content += platform::encodeWindows1252(old + "; 4, 5, 1, 6, 1, 6, 2, 5, 2,20,0,0,2\r\n");
    // A name that is not a plain local path is refused.
    content += "/vsicurl/http://example.com/x.tif; 4, 0, 0, 1, 0, 1, 1, 0, 1,0,0,0,0,0,0,1,0\r\n";
    // Transparency beyond 100 % is clamped.
    content += (plain + "; 4, 0, 0, 1, 0, 1, 1, 0, 1,250,0,0,0,0,0,1,0").toUtf8();
    // The content is written as raw bytes because its lines mix UTF-8 and Windows-1252, which
    // writeLines could not produce. The last line also has no line end.
    QFile f(path("x.lis"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    getPictlist(path("x.lis"));
    const Picture_type &w = pictures[1];
    EXPECT_EQ(w.FileName, placedByWorld);
    // The world file gives the centre of the first pixel as (100.5, 199.5) with pixels of 1 unit,
    // so the ten columns span east 100 to 110. Negated, the east edge 110 becomes xmin -110, and
    // the top is 199.5 + 0.5 = 200.
    EXPECT_NEAR(w.Rect.xmin, -110.0, 1e-9);
    EXPECT_NEAR(w.Rect.ymax, 200.0, 1e-9);
    EXPECT_EQ(w.AlphaPct, 10);
    EXPECT_TRUE(w.Mono);
    EXPECT_EQ(w.TransPColor, 255);
    const Picture_type &o = pictures[2];
    EXPECT_EQ(o.FileName, old);
    EXPECT_NEAR(o.Rect.xmin, 1.0, 1e-9);
    EXPECT_NEAR(o.Rect.xmax, 2.0, 1e-9);
    EXPECT_NEAR(o.Rect.ymin, 5.0, 1e-9);
    EXPECT_NEAR(o.Rect.ymax, 6.0, 1e-9);
    EXPECT_EQ(o.AlphaPct, 20);
    EXPECT_FALSE(o.Mono);
    EXPECT_FALSE(o.TransP);
    EXPECT_TRUE(o.Vis);
    EXPECT_EQ(o.TransPColor, whiteRgb);
    // The two refused lines take no entry, so the fifth line of the file lands in entry 3.
    EXPECT_EQ(pictures[3].FileName, plain);
    EXPECT_EQ(pictures[3].AlphaPct, 100);
    EXPECT_FALSE(pictures[4].Used);
}

TEST_F(PictureList, NameWithSemicolonIsRefusedWithAMessage)
{
    const QString odd = writePicture("a;b.png", 2, 2);
    const QString fine = writePicture("c.png", 2, 2);
    openAt(odd, 0, 0, 1, 1);
    openAt(fine, 0, 0, 1, 1);
    QString error;
    EXPECT_FALSE(writePictlist(path("d.lis"), error));
    // The semicolon ends the name in a list line, so such a name cannot be written. The call
    // reports failure and names the file, yet the other picture is still listed.
    EXPECT_TRUE(error.contains(odd)) << error.toStdString();
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(path("d.lis"), lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(fine + "; 4,"));
}

TEST_F(PictureList, UnreadableListSaysSo)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    getPictlist(path("mangler.lis"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + path("mangler.lis") + " kan ikke læses !");
    EXPECT_FALSE(anyPictureUsed());
}

TEST_F(PictureList, PhotoListRoundTrip)
{
    // The sun sign does not exist in Windows-1252, so the list must be stored in an encoding that
    // can hold it.
    fotoList = {QStringLiteral("/foto/a.jpg"), QStringLiteral("/foto/Ærø ☀.jpg")};
    QString error;
    ASSERT_TRUE(writeFotoList(path("data.fli"), error));
    fotoList.clear();
    ASSERT_TRUE(loadFotoList(path("data.fli")));
    EXPECT_EQ(fotoList, QStringList({"/foto/a.jpg", "/foto/Ærø ☀.jpg"}));
    EXPECT_FALSE(loadFotoList(path("mangler.fli")));
    // The list was filled by the load before, so a failed load must have emptied it.
    EXPECT_TRUE(fotoList.isEmpty());
}

}  // namespace
