#include "pictures/bitmapfiles.h"

#include "core/errorwindow.h"
#include "pictures/picturefixture.h"

namespace {

using BitmapFiles = qeltest::PictureTest;

TEST_F(BitmapFiles, OnlyTheFiveExtensionsAreAccepted)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    for (const char *name : {"a.png", "b.BMP", "d.Tif", "e.jpg"}) {
        const QString file = path(QString::fromLatin1(name));
        ASSERT_TRUE(saveBitmapByExt(file, image)) << name;
        const QImage back = loadBitmap32(file);
        EXPECT_FALSE(bitmapLoadError) << name;
        EXPECT_EQ(back.size(), QSize(3, 2)) << name;
        EXPECT_EQ(back.format(), pictureBitmapFormat) << name;
    }
    // .JPEG is refused both ways, with the message.
    const int before = int(errWinShownMessages().size());
    QString error;
    EXPECT_FALSE(saveBitmapByExt(path("f.jpeg"), image, &error));
    EXPECT_FALSE(QFile::exists(path("f.jpeg")));
    ASSERT_TRUE(QFile::copy(path("e.jpg"), path("g.JPEG")));
    EXPECT_TRUE(loadBitmap32(path("g.JPEG")).isNull());
    EXPECT_TRUE(bitmapLoadError);
    const QStringList shown = errWinShownMessages().mid(before);
    // Qt has no GIF encoder: the save says so instead of pretending.
    EXPECT_FALSE(saveBitmapByExt(path("c.gif"), image, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path("c.gif")));
    EXPECT_EQ(shown, QStringList({"Vælg et gyldigt bitmap format..", "Vælg et gyldigt bitmap format.."}));
}

TEST_F(BitmapFiles, FailuresAreReported)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // A folder that does not exist: nothing written, the reason given.
    QString error;
    EXPECT_FALSE(saveBitmapByExt(path("mangler/a.png"), image, &error));
    EXPECT_FALSE(error.isEmpty());
    // A file that is not a picture: "Fejl i fil:" and the name.
    writeLines(path("tekst.png"), {"ikke et billede"});
    EXPECT_TRUE(loadBitmap32(path("tekst.png")).isNull());
    EXPECT_TRUE(bitmapLoadError);
    EXPECT_EQ(errWinShownMessages().last(), "Fejl i fil:\n\r" + path("tekst.png"));
    // A missing file: no message.
    const int before = int(errWinShownMessages().size());
    EXPECT_TRUE(loadBitmap32(path("mangler.png")).isNull());
    EXPECT_TRUE(bitmapLoadError);
    EXPECT_EQ(errWinShownMessages().size(), before);
}

}  // namespace
