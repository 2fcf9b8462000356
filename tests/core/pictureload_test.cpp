/*
 * Runs the picture loader and the picture cache against fixtures and against files written to a
 * temporary folder. loadWicBitmap answers with true and a filled QImage, or with false and the
 * QImage left alone; a file that exists but is refused also adds a message to the error window, so
 * the tests look at the result, the image and the messages together. cachedPicture stays silent on
 * failure and remembers it, as it remembers success, until resetPictureCache. The later tests
 * build SVG drawings in memory to check links, embedded pictures, and the limits of depth and size
 * at their exact edges.
 */
#include "core/pictureload.h"

#include "core/errorwindow.h"
#include "core/picturecache.h"
#include "core/svgdepth.h"
#include "support/baselayer.h"
#include "support/linkingdrawings.h"
#include "support/testdata.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {


// googletest makes a new fixture object for each test, so each test has its own empty folder and
// the file names in one cannot disturb another.
class Pictures : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test writes to the
        // path of a folder that was never made.
        ASSERT_TRUE(m_dir.isValid());
        // Ten minutes in milliseconds, far longer than a test takes.
        errWinCloseDelayMs = 600000;
    }

    // A copy of a fixture in the temporary folder, which a test may delete.
    QString copy(const char *name, const QString &as = QString())
    {
        // An empty name keeps the fixture's own; another name gives the same bytes under a
        // different case or in the place of an earlier file.
        const QString target = m_dir.filePath(as.isEmpty() ? QLatin1String(name) : as);
        // QFile::copy refuses to overwrite, so an earlier file must go first. The result is not
        // checked because there is often nothing to remove.
        QFile::remove(target);
        // This has to be EXPECT: the ASSERT macros return without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(QFile::copy(qeltest::symbolFixture(name), target));
        return target;
    }
    QString writeText(const QString &name, const QByteArray &bytes)
    {
        const QString target = m_dir.filePath(name);
        // WriteOnly empties an existing file, so a loop can reuse one name. The bytes are on disk
        // when the caller gets the path, because the QFile is closed as it goes out of scope.
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return target;
    }

    // Deletes the folder and what is in it when the fixture object is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(Pictures, PngKeepsItsAlpha)
{
    QImage bmp;
    ASSERT_TRUE(loadWicBitmap(qeltest::symbolFixture("alpha.png"), bmp));
    EXPECT_EQ(bmp.format(), pictureFormat);
    EXPECT_EQ(bmp.size(), QSize(8, 4));
    EXPECT_EQ(qAlpha(bmp.pixel(0, 0)), 0);
    EXPECT_EQ(bmp.pixel(1, 0), qRgba(255, 0, 0, 255));
    // The pixel comes back with its colours multiplied by alpha: full blue at alpha 128 is held as
    // 128. Dividing by the alpha gives 255 again, give or take the rounding, hence the tolerance
    // of 1 below. The opaque red pixel above needs no such step, as alpha 255 changes nothing.
    const QRgb blue = qUnpremultiply(bmp.pixel(6, 2));
    EXPECT_EQ(qAlpha(blue), 128);
    EXPECT_EQ(qRed(blue), 0);
    EXPECT_NEAR(qBlue(blue), 255, 1);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(Pictures, SvgIsRenderedAtItsOwnSizeOnATransparentGround)
{
    QImage bmp;
    ASSERT_TRUE(loadWicBitmap(qeltest::symbolFixture("circle.svg"), bmp));
    EXPECT_EQ(bmp.format(), pictureFormat);
    EXPECT_EQ(bmp.size(), QSize(40, 20));
    // A point near the corner lies outside the circle and must stay transparent; (20, 10) is the
    // middle of the 40 x 20 picture.
    EXPECT_EQ(qAlpha(bmp.pixel(1, 1)), 0);
    EXPECT_EQ(bmp.pixel(20, 10), qRgba(255, 0, 0, 255));
}

TEST_F(Pictures, FindsTheFileWhateverTheCaseOfItsName)
{
    // Stored as Alpha.PNG and asked for as alpha.png. Where file names are case sensitive the path
    // asked for does not exist, so the loader has to find the file by other means than opening
    // that path.
    copy("alpha.png", QStringLiteral("Alpha.PNG"));
    QImage bmp;
    EXPECT_TRUE(loadWicBitmap(m_dir.filePath(QStringLiteral("alpha.png")), bmp));
    EXPECT_EQ(bmp.size(), QSize(8, 4));
}

TEST_F(Pictures, MissingFileFailsWithoutMessage)
{
    QImage bmp(2, 2, pictureFormat);
    // QImage changes its cache key when it is altered or replaced by other data, so an equal key
    // afterwards shows that the caller's picture was not touched.
    const qint64 before = bmp.cacheKey();
    EXPECT_FALSE(loadWicBitmap(m_dir.filePath(QStringLiteral("findes-ikke.png")), bmp));
    // An empty path counts as a missing file: false, and no message.
    EXPECT_FALSE(loadWicBitmap(QString(), bmp));
    EXPECT_EQ(bmp.cacheKey(), before);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(Pictures, UnreadableFileFailsWithAMessageAndHandsNoPictureOver)
{
    // The file exists but holds plain text, which is what separates this case from the missing
    // file: here one message with the full path is due.
    const QString file = writeText(QStringLiteral("skadet.png"), "ikke et billede");
    QImage bmp(2, 2, pictureFormat);
    const qint64 before = bmp.cacheKey();
    EXPECT_FALSE(loadWicBitmap(file, bmp));
    EXPECT_EQ(bmp.cacheKey(), before);
    EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl i fil:\n" + file});
}

TEST_F(Pictures, CacheGivesTheSameImageWithoutReadingTheFileAgain)
{
    const QString png = copy("alpha.png");
    const QString svg = copy("circle.svg");
    const QImage natural = cachedPicture(png);
    // Without an aspect mode the picture is stretched to the size asked for, so 8 x 4 becomes 4 x
    // 4.
    const QImage small = cachedPicture(png, QSize(4, 4));
    const QImage icon = cachedPicture(svg, QSize(64, 64), Qt::KeepAspectRatio);
    ASSERT_FALSE(natural.isNull());
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(small.size(), QSize(4, 4));
    // The 40 x 20 drawing fits a 64 x 64 box by its width: 64 / 40 = 1.6, and 20 x 1.6 = 32.
    EXPECT_EQ(icon.size(), QSize(64, 32));

    // With both files gone, whatever the cache still hands out must come from memory.
    ASSERT_TRUE(QFile::remove(png));
    ASSERT_TRUE(QFile::remove(svg));
    // Equal keys mean the same shared image data, which is stricter than equal pixels: a second
    // scaling of the same source would get a new key.
    EXPECT_EQ(cachedPicture(png).cacheKey(), natural.cacheKey());
    EXPECT_EQ(cachedPicture(png, QSize(4, 4)).cacheKey(), small.cacheKey());
    EXPECT_EQ(cachedPicture(svg, QSize(64, 64), Qt::KeepAspectRatio).cacheKey(), icon.cacheKey());

    // New sizes are made from what was read, not from the file.
    const QImage larger = cachedPicture(svg, QSize(200, 200), Qt::KeepAspectRatio);
    // A scale of 5 gives 200 x 100. The middle must still be pure red and the corner transparent
    // at the new size.
    EXPECT_EQ(larger.size(), QSize(200, 100));
    EXPECT_EQ(larger.pixel(100, 50), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(larger.pixel(2, 2)), 0);
    EXPECT_EQ(cachedPicture(png, QSize(16, 2)).size(), QSize(16, 2));

    // Forgets what was read as well as the scaled copies; the next request goes to the file, which
    // no longer exists.
    resetPictureCache();
    EXPECT_TRUE(cachedPicture(png).isNull());
}

TEST_F(Pictures, AFileThatCannotBeReadIsNotTriedAtEveryDraw)
{
    const QString file = writeText(QStringLiteral("symbol.png"), "ikke et billede");
    EXPECT_TRUE(cachedPicture(file, QSize(8, 8)).isNull());
    // A good picture now lies at the same path, yet the answer stays null: the failure is
    // remembered, so a symbol drawn many times does not cost a read each time.
    copy("alpha.png", QStringLiteral("symbol.png"));
    EXPECT_TRUE(cachedPicture(file, QSize(8, 8)).isNull());
    EXPECT_FALSE(isCachedSvg(file));
    resetPictureCache();
    EXPECT_EQ(cachedPicture(file, QSize(8, 8)).size(), QSize(8, 8));
    // The cache reports nothing for the damaged file, while loadWicBitmap gives a message for the
    // same content.
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(Pictures, KnowsSvgFromOtherPictures)
{
    EXPECT_TRUE(isCachedSvg(qeltest::symbolFixture("square.svg")));
    EXPECT_FALSE(isCachedSvg(qeltest::symbolFixture("alpha.png")));
    // The .svg suffix is not enough; a file that cannot be read is not counted as a drawing.
    EXPECT_FALSE(isCachedSvg(m_dir.filePath(QStringLiteral("findes-ikke.svg"))));
}

// The red left half of a linking drawing, and its right half transparent
// where the link would have drawn (qeltest::linkingDrawing).
void expectDrawnWithoutItsLink(const QImage &image, const char *what)
{
    // A failed ASSERT leaves only this helper, before pixels outside a smaller image are asked
    // for; the calling loop goes on.
    ASSERT_EQ(image.size(), QSize(100, 100)) << what;
    EXPECT_EQ(image.pixel(25, 50), qRgba(255, 0, 0, 255)) << what;
    EXPECT_EQ(qAlpha(image.pixel(90, 50)), 0) << what;
}

TEST_F(Pictures, DrawingsThatLinkBackAreDrawnWithoutTheLinkAndOneNamedAsAPhotoIsRefused)
{
    for (const qeltest::LinkingPicture &picture : qeltest::writeLinkingPictures(m_dir.path())) {
        // Empties the message list, so the comparison below sees this picture's message alone.
        resetErrorWindow();
        QImage bmp;
        if (picture.drawing) {
            ASSERT_TRUE(loadWicBitmap(picture.file, bmp)) << picture.what;
            expectDrawnWithoutItsLink(bmp, picture.what);
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << picture.what;
        } else {
            EXPECT_FALSE(loadWicBitmap(picture.file, bmp)) << picture.what;
            EXPECT_TRUE(bmp.isNull());
            EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl i fil:\n" + picture.file}) << picture.what;
        }
        // The SVG symbols read the same way, through the cache.
        EXPECT_EQ(isCachedSvg(picture.file), picture.drawing) << picture.what;
        // The drawing is 100 x 100 by itself, so asking the cache for that size lets the same
        // pixel checks serve both ways of reading.
        if (picture.drawing)
            expectDrawnWithoutItsLink(cachedPicture(picture.file, QSize(100, 100)), picture.what);
    }
}

TEST_F(Pictures, APictureIsReadAsTheFormatItsNameSaysOrRefused)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Encodes the red square in memory, so that its bytes can be written under a name that says
    // another format.
    const auto encoded = [&red](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(red.save(&buffer, format));
        return bytes;
    };
    // Its left half is red, so the pixel test at (1, 1) holds for it as for the encoded squares.
    const QByteArray drawing = qeltest::linkingDrawing("#none");
    // The refused rows hold content that is valid in itself but does not match the suffix, or has
    // no suffix to match. The last three show that the case of the suffix does not matter.
    const struct {
        const char *name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"png.jpg", encoded("PNG"), false},       {"jpeg.png", encoded("JPEG"), false},
        {"drawing.png", drawing, false},          {"drawing.tif", drawing, false},
        {"bmp.gif", encoded("BMP"), false},       {"drawing.svgz", drawing, false},
        {"no-extension", encoded("PNG"), false},  {"png.PNG", encoded("PNG"), true},
        {"jpeg.JPEG", encoded("JPEG"), true},     {"drawing.Svg", drawing, true},
    };
    for (const auto &c : cases) {
        resetErrorWindow();
        const QString file = writeText(QLatin1String(c.name), c.bytes);
        QImage bmp;
        EXPECT_EQ(loadWicBitmap(file, bmp), c.read) << c.name;
        EXPECT_EQ(errWinShownMessages(), c.read ? QStringList() : QStringList{"Fejl i fil:\n" + file}) << c.name;
        // A refused row leaves bmp null, with no pixel to look at.
        if (c.read) {
            // red, as JPEG keeps it
            EXPECT_GT(qRed(bmp.pixel(1, 1)), 240) << c.name;
            EXPECT_LT(qGreen(bmp.pixel(1, 1)), 16) << c.name;
        }
    }
}

TEST_F(Pictures, PicturesGivenInTheDrawingAreKept)
{
    // A red 4 x 4 PNG and a drawing in place, each over a quarter; the
    // drawing in place links a file, which is left out.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    const QByteArray inner = QByteArray(qeltest::linkingDrawingHead) +
                             "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>"
                             "<image width=\"100\" height=\"100\" xlink:href=\"inner.svg\"/></svg>";
    // The linked file really exists beside the drawing, so an empty quarter below shows that the
    // link was left out, not that its target was missing.
    writeText(QStringLiteral("inner.svg"), inner);
    // The line break after "base64," and the blank before "data:" are deliberate: both embedded
    // pictures must be recognised in spite of them.
    const QString file = writeText(
        QStringLiteral("given.svg"),
        QByteArray(qeltest::linkingDrawingHead) + "<image width=\"50\" height=\"50\" xlink:href=\"data:image/png;base64,\n" +
            png.toBase64() + "\"/><image x=\"50\" width=\"50\" height=\"50\" xlink:href=\" data:image/svg+xml;base64," +
            inner.toBase64() + "\"/><image y=\"50\" width=\"50\" height=\"50\" xlink:href=\"inner.svg\"/></svg>");
    QImage bmp;
    ASSERT_TRUE(loadWicBitmap(file, bmp));
    ASSERT_EQ(bmp.size(), QSize(100, 100));
    EXPECT_EQ(bmp.pixel(25, 25), qRgba(255, 0, 0, 255));  // the PNG
    EXPECT_EQ(bmp.pixel(75, 25), qRgba(0, 0, 255, 255));  // the drawing in place, without its link
    EXPECT_EQ(qAlpha(bmp.pixel(25, 75)), 0);               // the link to a file
}

// Drawings whose elements stand inside each other, or name each other, to
// a given depth: the root, `levels` more, and a red square at the bottom
// (levels + 2 in all).
QByteArray nestedGroups(int levels)
{
    // With levels = 1 this is svg, g, rect: three deep.
    return QByteArray(qeltest::linkingDrawingHead) + QByteArray("<g>").repeated(levels) +
           "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>" + QByteArray("</g>").repeated(levels) + "</svg>";
}

// The square named by a chain of <use>, each naming the one before, and
// the last drawn by one more.
QByteArray useChain(int levels)
{
    QByteArray drawing = QByteArray(qeltest::linkingDrawingHead) +
                         "<defs><rect id=\"u0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>";
    // Stops one short of levels because the <use> after the defs adds the last one. For levels =
    // 3: svg, the outer use, u2, u1 and the square u0, five deep.
    for (int i = 1; i < levels; ++i)
        drawing += "<use id=\"u" + QByteArray::number(i) + "\" xlink:href=\"#u" + QByteArray::number(i - 1) + "\"/>";
    return drawing + "</defs><use xlink:href=\"#u" + QByteArray::number(levels - 1) + "\"/></svg>";
}

// Half of the levels a chain of <use>, the other half groups inside the
// element the chain begins at, named through a style.
QByteArray useChainOfGroups(int levels)
{
    // For levels = 6 there are 3 groups and 3 links: svg, the outer use, u2, u1, three groups and
    // the square, eight deep. An odd level goes to the links. Levels must be at least 2, or there
    // is no group to count for u0.
    const int groups = levels / 2;
    // u0 is itself a group, so only groups - 1 are put inside it. The clip covers the whole 100 x
    // 100 square and hides none of the red.
    QByteArray drawing = QByteArray(qeltest::linkingDrawingHead) + "<defs><clipPath id=\"c\"><rect width=\"100\" "
                         "height=\"100\"/></clipPath><g id=\"u0\">" + QByteArray("<g>").repeated(groups - 1) +
                         "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>" +
                         QByteArray("</g>").repeated(groups - 1) + "</g>";
    for (int i = 1; i < levels - groups; ++i)
        drawing += "<use id=\"u" + QByteArray::number(i) + "\" style=\"clip-path: url( '#c' )\" xlink:href=\"#u" +
                   QByteArray::number(i - 1) + "\"/>";
    return drawing + "</defs><use xlink:href=\"#u" + QByteArray::number(levels - groups - 1) + "\"/></svg>";
}

// Qt's SVG module draws an element by drawing what is in it and what it
// names, a call inside the one before: a drawing deep enough ended the
// program on the end of its stack. To maxSvgDepth deep it reads; deeper,
// or naming itself round, it is refused as any unreadable file.
TEST_F(Pictures, ADrawingDeeperThanTheLimitIsRefused)
{
    // The levels between the root and the square, which add one each.
    const int deepest = maxSvgDepth - 2;
    // The builders give levels + 2, so deepest lands exactly on maxSvgDepth and deepest + 1 is the
    // first depth refused. The last three rows are short but have no end when followed.
    const struct {
        const char *what;
        QByteArray drawing;
        bool reads;
    } cases[] = {
        {"groups to the limit", nestedGroups(deepest), true},
        {"groups beyond it", nestedGroups(deepest + 1), false},
        {"groups far beyond it", nestedGroups(50 * maxSvgDepth), false},
        {"a chain of <use> to the limit", useChain(deepest), true},
        {"a chain of <use> beyond it", useChain(deepest + 1), false},
        {"a chain of groups to the limit", useChainOfGroups(deepest), true},
        {"a chain of groups beyond it", useChainOfGroups(deepest + 1), false},
        {"a <use> that names itself",
         QByteArray(qeltest::linkingDrawingHead) + "<use id=\"a\" xlink:href=\"#a\"/></svg>", false},
        {"two that name each other",
         QByteArray(qeltest::linkingDrawingHead) + "<use id=\"a\" xlink:href=\"#b\"/><use id=\"b\" xlink:href=\"#a\"/></svg>",
         false},
        {"a group named from inside it",
         QByteArray(qeltest::linkingDrawingHead) + "<g id=\"a\"><rect width=\"100\" height=\"100\" fill=\"url(#a)\"/></g></svg>",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the rows, so each row counts those already there and compares only
        // what comes after them.
        const qsizetype shown = errWinShownMessages().size();
        const QString file = writeText(QStringLiteral("dyb.svg"), c.drawing);
        QImage bmp(2, 2, pictureFormat);
        const qint64 before = bmp.cacheKey();
        if (c.reads) {
            ASSERT_TRUE(loadWicBitmap(file, bmp));
            EXPECT_EQ(bmp.pixel(50, 50), qRgba(255, 0, 0, 255));
            EXPECT_EQ(errWinShownMessages().size(), shown);
            continue;
        }
        EXPECT_FALSE(loadWicBitmap(file, bmp));
        EXPECT_EQ(bmp.cacheKey(), before);
        EXPECT_EQ(errWinShownMessages().mid(shown), QStringList{"Fejl i fil:\n" + file});
        QString why;
        // The message names only the file. readPicture also gives the reason, which shows that the
        // refusal came from the depth check and not from a parse error; drawings that name
        // themselves round get the same reason.
        EXPECT_FALSE(readPicture(file, bmp, &why));
        EXPECT_EQ(why, QStringLiteral("the drawing is deeper than %1 elements and links").arg(maxSvgDepth));
    }
}

// Qt's SVG module takes about a second for each few megabytes of a
// drawing: a larger file than the limit is refused before it is read.
TEST_F(Pictures, ADrawingLargerThanTheLimitIsRefused)
{
    const QByteArray head = QByteArray(qeltest::linkingDrawingHead) + "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>";
    const QByteArray tail = "</svg>";
    // Blanks before the closing tag bring the file to an exact size without changing what is
    // drawn.
    const auto padded = [&](qint64 bytes) {
        return head + QByteArray(bytes - head.size() - tail.size(), ' ') + tail;
    };
    for (const qint64 bytes : {maxSvgDrawingBytes, maxSvgDrawingBytes + 1}) {
        SCOPED_TRACE(bytes);
        const qsizetype shown = errWinShownMessages().size();
        const QString file = writeText(QStringLiteral("stor.svg"), padded(bytes));
        // Checks the size on disk, since a short write would move the case off the edge it is
        // meant to test.
        ASSERT_EQ(QFileInfo(file).size(), bytes);
        QImage bmp;
        const bool reads = bytes <= maxSvgDrawingBytes;
        EXPECT_EQ(loadWicBitmap(file, bmp), reads);
        if (reads) {
            EXPECT_EQ(bmp.pixel(50, 50), qRgba(255, 0, 0, 255));
            EXPECT_EQ(errWinShownMessages().size(), shown);
        } else {
            EXPECT_EQ(errWinShownMessages().mid(shown), QStringList{"Fejl i fil:\n" + file});
        }
    }
}

}  // namespace
