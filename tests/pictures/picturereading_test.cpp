// A large GeoTIFF is not decoded when it is opened: the redraw reads the
// part and resolution each view needs from the file, and the commands that
// need every pixel decode it then. What is drawn at full resolution is the
// same as from the decoded picture, a reduced view samples the same
// pixels to within one, and the commands work on the whole picture.

#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/gdalpixels.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefixture.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "render/drawcontext.h"
#include "render/picturedraw.h"

#include <QFile>

namespace {

const QRgb readingBackground = qRgb(10, 20, 30);

// A 300 x 200 picture where every pixel differs from its neighbours, so a
// pixel taken from the wrong place shows; as an RGB GeoTIFF with the
// upper-left corner at (1000, 2000) and pixels of 0.5.
QImage readingPattern()
{
    QImage image(300, 200, pictureBitmapFormat);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * 13 + y * 29) % 256, (x ^ y) % 256));
    return image;
}

QString writeReadingTiff(const QString &file, const QImage &image)
{
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), image.width(),
                                 image.height(), 3, GDT_Byte, nullptr);
    EXPECT_NE(ds, nullptr);
    if (!ds)
        return file;
    double transform[6] = {1000.0, 0.5, 0.0, 2000.0, 0.0, -0.5};
    GDALSetGeoTransform(ds, transform);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    char *wkt = nullptr;
    OSRExportToWkt(srs, &wkt);
    GDALSetProjection(ds, wkt);
    CPLFree(wkt);
    OSRDestroySpatialReference(srs);
    std::vector<unsigned char> row(std::size_t(image.width()));
    for (int band = 1; band <= 3; ++band)
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const int value = band == 1 ? qRed(c) : band == 2 ? qGreen(c) : qBlue(c);
                row[std::size_t(x)] = static_cast<unsigned char>(value);
            }
            EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, band), GF_Write, 0, y, image.width(), 1, row.data(),
                                   image.width(), 1, GDT_Byte, 0, 0),
                      CE_None);
        }
    GDALClose(ds);
    return file;
}

class PictureReading : public qeltest::PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        showPictures = true;
        m_tif = writeReadingTiff(path(QStringLiteral("stor.tif")), readingPattern());
    }

    // Opens the GeoTIFF decoded whole, or read as the views need it.
    int openReading(bool fromFile)
    {
        pictureDecodeLimit = fromFile ? 0 : pictureDecodeLimitDefault;
        bool geoLoc = false;
        EXPECT_EQ(openPicture(m_tif, PictureOpenOptions{}, geoLoc), pictOk);
        EXPECT_TRUE(geoLoc);
        return curPict;
    }

    // The view (map units, x as the picture's rectangle holds it) on a
    // 100 x 80 pixel target.
    static void setReadingView(double xmin, double ymin, double xmax, double ymax)
    {
        curView() = view_type{xmin, ymin, xmax, ymax, 0};
        viewPixW = 100;
        viewPixH = 80;
        updateView();
    }

    // Both passes of a redraw of type updateType with only picture index shown.
    static QImage drawReading(int index, int updateType)
    {
        for (int i = 1; i <= numPict; ++i)
            pictures[std::size_t(i)].Vis = i == index;
        QImage target(100, 80, QImage::Format_RGB32);
        target.fill(readingBackground);
        DrawCanvas canvas;
        EXPECT_TRUE(canvas.begin(target));
        show_pict(canvas, updateType, true);
        show_pict(canvas, updateType, false);
        canvas.end();
        return target;
    }

    QString m_tif;
};

TEST_F(PictureReading, LargePictureOpensWithoutDecoding)
{
    const int whole = openReading(false);
    const int fromFile = openReading(true);
    EXPECT_FALSE(pictures[std::size_t(whole)].Bitmap.isNull());
    EXPECT_FALSE(pictures[std::size_t(whole)].Reader);
    const Picture_type &p = pictures[std::size_t(fromFile)];
    EXPECT_TRUE(p.Bitmap.isNull());
    ASSERT_TRUE(p.Reader);
    EXPECT_EQ(pictureSize(p), QSize(300, 200));
    EXPECT_TRUE(hasPicturePixels(p));
    // Placed from the GeoTIFF as the decoded one is.
    EXPECT_EQ(p.Rect.xmin, pictures[std::size_t(whole)].Rect.xmin);
    EXPECT_EQ(p.Rect.ymax, pictures[std::size_t(whole)].Rect.ymax);
}

TEST_F(PictureReading, FullResolutionIsDrawnAsFromTheDecodedPicture)
{
    const int whole = openReading(false);
    const int fromFile = openReading(true);
    const view_type r = pictures[std::size_t(whole)].Rect;  // x -1150..-1000, y 1900..2000
    const struct {
        const char *what;
        view_type view;
    } views[] = {
        {"one pixel each, a corner", {r.xmin - 5, r.ymin - 4, r.xmin + 45, r.ymin + 36, 0}},
        {"enlarged 3.1 times, inside", {-1100.3, 1950.2, -1084.17, 1963.1, 0}},
        {"enlarged 7 times, over the edge at the largest x", {-1010.0, 1940.0, -995.0, 1952.0, 0}},
        {"enlarged at a fractional offset", {-1077.77, 1911.11, -1057.7, 1927.17, 0}},
        {"enlarged, over the top edge", {-1120.0, 1990.0, -1100.0, 2006.0, 0}},
    };
    for (const auto &c : views) {
        setReadingView(c.view.xmin, c.view.ymin, c.view.xmax, c.view.ymax);
        for (const int updateType : {0, 2}) {
            const QImage expected = drawReading(whole, updateType);
            EXPECT_EQ(drawReading(fromFile, updateType), expected) << c.what << ", update type " << updateType;
            EXPECT_NE(expected.pixel(50, 40), readingBackground) << c.what;
        }
    }
    // With the display adjustments too.
    for (const int i : {whole, fromFile}) {
        pictures[std::size_t(i)].Mono = true;
        pictures[std::size_t(i)].Contrast = 40;
    }
    setReadingView(-1100.3, 1950.2, -1084.17, 1963.1);
    EXPECT_EQ(drawReading(fromFile, 0), drawReading(whole, 0));
}

TEST_F(PictureReading, ReducedViewSamplesTheNearestPixels)
{
    const QImage pattern = readingPattern();
    const int index = openReading(true);
    // The whole picture on 100 x 80 pixels: about a third of its size.
    const view_type r = pictures[std::size_t(index)].Rect;
    setReadingView(r.xmin, r.ymin - 10, r.xmax, r.ymax + 10);
    const QImage reduced = drawReading(index, 0);
    int left = 0, top = 0, right = 0, bottom = 0;
    worldToScreenNoClip(r.xmax, r.ymax, left, top);
    worldToScreenNoClip(r.xmin, r.ymin, right, bottom);
    ASSERT_GT(right - left, 80);
    const double sx = 300.0 / (right - left), sy = 200.0 / (bottom - top);
    // Each pixel inside the picture's box is the picture's pixel under its
    // centre or one next to it; outside it the map is untouched.
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            if (x < left || x >= right || y < top || y >= bottom) {
                EXPECT_EQ(reduced.pixel(x, y), readingBackground) << x << ", " << y;
                continue;
            }
            const int px = int((x + 0.5 - left) * sx), py = int((y + 0.5 - top) * sy);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = pattern.rect().contains(px + dx, py + dy) &&
                           pattern.pixel(px + dx, py + dy) == reduced.pixel(x, y);
            EXPECT_TRUE(near) << x << ", " << y;
        }
}

TEST_F(PictureReading, CommandsWorkOnTheWholePicture)
{
    const QImage pattern = readingPattern();
    const int index = openReading(true);
    Picture_type &p = pictures[std::size_t(index)];
    // A cut-out reads only its part, the same pixels.
    view_type area;
    // Pixel column 0 lies at the largest x, row 0 at the largest y.
    const QImage cut = pictureCutOut(p, -1020.0, 1980.0, -1010.0, 1990.0, area);
    EXPECT_EQ(cut, pattern.copy(20, 20, 20, 20).convertToFormat(QImage::Format_RGB888));
    EXPECT_TRUE(p.Bitmap.isNull());
    // The world file knows the width without decoding.
    EXPECT_TRUE(writePictureWorldFile(index, path(QStringLiteral("kopi.tif"))));
    EXPECT_TRUE(p.Bitmap.isNull());
    // The picture keeps its pixels when its file is removed by name.
    ASSERT_TRUE(QFile::remove(m_tif));
    EXPECT_EQ(wholeBitmap(p), pattern);
    EXPECT_FALSE(p.Reader);
    // A turn works on the decoded picture.
    rotatePictPlg(index, 90, true, Qt::white);
    EXPECT_EQ(p.Bitmap.size(), QSize(200, 300));
}

}  // namespace
