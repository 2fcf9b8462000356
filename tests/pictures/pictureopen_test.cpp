/*
 * Writes small picture files on the spot, opens them and checks what openPicture leaves in the
 * global table: the placement, the pixels, the display settings and the result code. Each test
 * calls open(), which passes the fixture's geoLoc as the output argument, and then reads pictures
 * and curPict. Entries are numbered from 1, and the tests count on an empty table at the start, so
 * the first picture opened is pictures[1].
 */
#include "pictures/pictureopen.h"

#include "core/errorwindow.h"
#include "params/tyxpar.h"
#include "pictures/picturefixture.h"
#include "pictures/picturetable.h"

namespace {

class PictureOpen : public qeltest::PictureTest {
protected:
    int open(const QString &file, PictureOpenOptions options = {}) { return openPicture(file, options, geoLoc); }
    // A failed open leaves the old value here, so a test that reads it after a failure has to set
    // it first.
    bool geoLoc = false;
};

TEST_F(PictureOpen, GeoTiffIsPlacedByItsOwnGeoreference)
{
    axisOrder = QStringLiteral("NE");
    // 40 x 20 pixels of 0.5 m with the upper-left corner at E 600000, N 6200000.
    const QString file = writeGeoTiff("ortho.tif", 40, 20, 600000.0, 6200000.0, 0.5);
    // A world file beside it is not read.
    writeLines(path("ortho.tfw"), {"9", "0", "0", "-9", "1", "1"});
    ASSERT_EQ(open(file), pictOk);
    EXPECT_TRUE(geoLoc);
    ASSERT_EQ(curPict, 1);
    const Picture_type &p = pictures[1];
    EXPECT_TRUE(p.Used && p.Vis && p.located);
    // Rect holds the easting negated. The picture is 40 * 0.5 = 20 wide, so E 600000..600020
    // becomes x -600020..-600000, and the eastern edge gives xmin. The height is 20 * 0.5 = 10,
    // counted down from N 6200000.
    EXPECT_NEAR(p.Rect.xmin, -600020.0, 1e-9);
    EXPECT_NEAR(p.Rect.xmax, -600000.0, 1e-9);
    EXPECT_NEAR(p.Rect.ymin, 6199990.0, 1e-9);
    EXPECT_NEAR(p.Rect.ymax, 6200000.0, 1e-9);
    EXPECT_NEAR(p.RectOrig.xmin, p.Rect.xmin, 1e-9);
    EXPECT_EQ(p.PictName, "ortho.tif");
    EXPECT_EQ(p.Bitmap.size(), QSize(40, 20));
    EXPECT_EQ(p.Bitmap.format(), pictureBitmapFormat);
    // The left half red, the right half blue, as written.
    EXPECT_EQ(p.Bitmap.pixel(5, 5), qRgb(255, 0, 0));
    // Column 35 lies past the middle at 20. The bitmap keeps the file's column order although Rect
    // has x negated.
    EXPECT_EQ(p.Bitmap.pixel(35, 5), qRgb(0, 0, 255));
    EXPECT_TRUE(showPictures);
}

TEST_F(PictureOpen, TiffWithoutProjectionTakesItsWorldFile)
{
    axisOrder = QStringLiteral("NE");
    const QString file = writeGeoTiff("plain.TIF", 10, 10, 0.0, 0.0, 1.0, false);
    // The world file is found although its name differs in case. Its last two numbers are the
    // centre of the upper-left pixel, so with pixels of 2 the corner lies one unit further out, at
    // 100, 200. Ten pixels then cover E 100..120 and N 180..200.
    writeLines(path("PLAIN.tfw"), {"2", "0", "0", "-2", "101", "199"});
    ASSERT_EQ(open(file), pictOk);
    EXPECT_TRUE(geoLoc);
    EXPECT_NEAR(pictures[1].Rect.xmin, -120.0, 1e-9);
    EXPECT_NEAR(pictures[1].Rect.xmax, -100.0, 1e-9);
    EXPECT_NEAR(pictures[1].Rect.ymin, 180.0, 1e-9);
    EXPECT_NEAR(pictures[1].Rect.ymax, 200.0, 1e-9);
}

TEST_F(PictureOpen, PictureWithoutPlacementStartsTheTwoPicksWhenAsked)
{
    int placed = 0;
    PictureOpenHooks hooks;
    hooks.startPlacement = [&placed](int index) { placed = index; };
    setPictureOpenHooks(hooks);
    const QString file = writePicture("skitse.png", 8, 4);
    ASSERT_EQ(open(file), pictOk);
    EXPECT_FALSE(geoLoc);
    EXPECT_EQ(placed, 0);  // not asked
    PictureOpenOptions ask;
    ask.ask = true;
    ASSERT_EQ(open(file, ask), pictOk);
    // Opening the same file again gives a second entry.
    EXPECT_EQ(curPict, 2);
    // The hook receives the table index of the new entry: this is its first call, yet the value is
    // 2.
    EXPECT_EQ(placed, 2);
    EXPECT_FALSE(pictures[2].located);
}

TEST_F(PictureOpen, FailuresLeaveTheTableAsItWas)
{
    writePicture("a.png", 4, 4);
    ASSERT_EQ(open(path("a.png")), pictOk);
    writeLines(path("tekst.png"), {"ikke et billede"});
    writePicture("b.png", 4, 4);
    writeLines(path("b.pgw"), {"ikke", "et", "tal"});
    // The a.zip named below is never written, yet the expected result is pictUnreadable and not
    // pictMissing: names with such prefixes are told apart from an ordinary file that is not
    // there.
    const struct {
        QString file;
        int result;
    } cases[] = {
        {path("findes-ikke.png"), pictMissing},
        {path("tekst.png"), pictUnreadable},
        {path("b.png"), pictUnreadable},  // its world file cannot be read
        {"/vsizip/" + path("a.zip") + "/a.png", pictUnreadable},
        {"/vsicurl/http://example.com/a.tif", pictUnreadable},
        {"http://example.com/a.tif", pictUnreadable},
        {"GTIFF_DIR:1:" + path("a.png"), pictUnreadable},
    };
    for (const auto &c : cases) {
        // Both values are set afresh for each case, so that the checks can tell a reset from a
        // value left alone: curPict must go from 1 to -1, while geoLoc must stay true.
        curPict = 1;
        geoLoc = true;
        EXPECT_EQ(open(c.file), c.result) << c.file.toStdString();
        EXPECT_EQ(curPict, -1) << c.file.toStdString();
        EXPECT_TRUE(geoLoc);  // left as it was
        EXPECT_TRUE(pictures[1].Used);
        EXPECT_FALSE(pictures[2].Used) << c.file.toStdString();
    }
}

TEST_F(PictureOpen, RefusesAPictureTooLargeAndATableWithoutRoom)
{
    // One pixel over the limit in width is enough to be refused; the height of 1 keeps the file
    // small.
    const QString wide = writeGeoTiff("wide.tif", maxPicturePixels + 1, 1, 0, 0, 1, false);
    EXPECT_EQ(open(wide), pictTooLarge);
    EXPECT_FALSE(pictures[1].Used);
    EXPECT_EQ(pictureOpenMessage(pictTooLarge, wide), "Billede er for stort (max: 16000): \n\r" + wide);

    const QString small = writePicture("small.png", 2, 2);
    for (int i = 1; i <= numPict; ++i)
        pictures[i].Used = true;
    EXPECT_EQ(open(small), pictNoRoom);
    EXPECT_EQ(pictureOpenMessage(pictNoRoom, small), "For mange billeder indlæst. Max: 1024");
}

TEST_F(PictureOpen, ReplacingKeepsTheDisplaySettings)
{
    const QString file = writePicture("wms.png", 4, 4, Qt::green);
    PictureOpenOptions wms;
    wms.wms = true;
    wms.TransP = true;
    ASSERT_EQ(open(file, wms), pictOk);
    // A new web-map picture with transparency shows its map with the
    // transparent colour see-through, not the whole map hidden.
    EXPECT_EQ(pictures[1].AlphaPct, 0);
    EXPECT_TRUE(pictures[1].TransP);
    EXPECT_TRUE(pictures[1].wms);
    // The reference stays on entry 1, so the checks after the second open read the replaced entry.
    // Vis is the exception among the settings changed here: a replaced picture is shown again even
    // if it was hidden.
    Picture_type &p = pictures[1];
    p.AlphaPct = 40;
    p.Mono = true;
    p.Light = 20;
    p.Contrast = -10;
    p.onTop = true;
    p.TransPColor = 255;
    p.Vis = false;
    // The same file name now holds 6 x 3 pixels instead of 4 x 4, so the bitmap size shows that
    // the file was read again.
    writePicture("wms.png", 6, 3, Qt::blue);
    wms.replacePict = true;
    ASSERT_EQ(open(file, wms), pictOk);
    EXPECT_EQ(curPict, 1);
    EXPECT_FALSE(pictures[2].Used);
    EXPECT_EQ(p.AlphaPct, 40);
    EXPECT_TRUE(p.Mono);
    EXPECT_EQ(p.Light, 20);
    EXPECT_EQ(p.Contrast, -10);
    EXPECT_TRUE(p.onTop);
    EXPECT_EQ(p.TransPColor, 255);
    EXPECT_TRUE(p.Vis);
    EXPECT_EQ(p.Bitmap.size(), QSize(6, 3));
}

}  // namespace
