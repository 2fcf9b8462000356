#include "pictures/worldfiles.h"

#include "core/planecoords.h"
#include "pictures/pictureedits.h"
#include "pictures/sketch.h"
#include "platform/textfile.h"
#include "pictures/picturefixture.h"
#include "support/gdalplacement.h"

#include <QDir>

#include <gdal.h>

#include <cmath>
#include <cstdlib>

namespace {

using WorldFiles = qeltest::PictureTest;

TEST_F(WorldFiles, ExtensionTakesTheSecondAndFourthCharacter)
{
    const struct {
        const char *picture;
        const char *ext;
    } cases[] = {{"a.tif", ".TFW"}, {"a.jpg", ".JGW"}, {"b.PNG", ".PGW"}, {"c.bmp", ".BPW"},
                 {"d.gif", ".GFW"}, {"e.tiff", ".TFW"}, {"f.j", ".JW"},   {"noext", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(worldFileExt(QString::fromLatin1(c.picture)), QString::fromLatin1(c.ext)) << c.picture;
}

TEST_F(WorldFiles, LookUpIgnoresTheCaseOfTheName)
{
    writeLines(path("Kort.JGW"), {"1", "0", "0", "-1", "10", "20"});
    EXPECT_EQ(findWorldFile(path("Kort.jpg")), path("Kort.JGW"));
    EXPECT_EQ(findWorldFile(path("kort.JPG")), path("Kort.JGW"));
    // a.jpw beside a.jpg is not its world file.
    writeLines(path("a.jpw"), {"1", "0", "0", "-1", "10", "20"});
    EXPECT_TRUE(findWorldFile(path("a.jpg")).isEmpty());
}

TEST_F(WorldFiles, PlacementFollowsTheAxisOrder)
{
    // 40 x 20 pixels of 0.5 map units; the centre of the upper-left pixel
    // lies half a pixel inside the corner (600000, 6200000).
    const struct {
        const char *order;
        double line5;
        double xmin, xmax;
    } cases[] = {
        {"NE", 600000.25, -600020.0, -600000.0},
        {"EN", 600000.25, -600020.0, -600000.0},
        {"NW", 600000.25, 599980.0, 600000.0},
        // A negative value in a "NW" system is an easting, the west value
        // negated: the picture runs east from the corner -600000.5.
        {"NW", -600000.25, 599980.5, 600000.5},
    };
    for (const auto &c : cases) {
        axisOrder = QString::fromLatin1(c.order);
        writeLines(path("k.tfw"), {"0.5", "0", "0", "-0.5", QString::number(c.line5, 'f', 2), "6199999.75"});
        view_type rect;
        ASSERT_EQ(readWorldFile(path("k.tfw"), 40, 20, rect), WorldFileRead::Placed) << c.order;
        EXPECT_NEAR(rect.xmin, c.xmin, 1e-9) << c.order;
        EXPECT_NEAR(rect.xmax, c.xmax, 1e-9) << c.order;
        EXPECT_NEAR(rect.ymin, 6199990.0, 1e-9) << c.order;
        EXPECT_NEAR(rect.ymax, 6200000.0, 1e-9) << c.order;
    }
}

TEST_F(WorldFiles, AFileThatDoesNotReadIsUnreadable)
{
    const QStringList bad[] = {{"0.5", "0", "0"},
                               {"x", "0", "0", "-0.5", "10", "20"},
                               {"0", "0", "0", "0", "10", "20"},
                               {"0.5", "0", "0", "-0.5", "øst", "20"}};
    for (const QStringList &lines : bad) {
        writeLines(path("k.tfw"), lines);
        view_type rect;
        EXPECT_EQ(readWorldFile(path("k.tfw"), 4, 4, rect), WorldFileRead::Unreadable) << lines.join(' ').toStdString();
    }
    view_type rect;
    EXPECT_EQ(readWorldFile(path("missing.tfw"), 4, 4, rect), WorldFileRead::Unreadable);
}

// A pixel size of 10^306 is a number, but 640 such pixels reach beyond the
// doubles: no picture is placed at infinity.
TEST_F(WorldFiles, AnEdgeBeyondTheDoublesIsUnreadable)
{
    const QString huge = QStringLiteral("1") + QString(306, u'0');
    const QStringList files[] = {{huge, "0", "0", "-1", "0", "0"}, {"1", "0", "0", QStringLiteral("-") + huge, "0", "0"}};
    for (const char *order : {"NE", "NW"}) {
        axisOrder = QString::fromLatin1(order);
        for (const QStringList &lines : files) {
            writeLines(path("k.tfw"), lines);
            view_type rect;
            EXPECT_EQ(readWorldFile(path("k.tfw"), 640, 480, rect), WorldFileRead::Unreadable) << order;
        }
    }
}

TEST_F(WorldFiles, WrittenFileReadsBackToTheSamePlace)
{
    axisOrder = QStringLiteral("NE");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Ortofoto")));
    const QString image = path("Ortofoto/Luft.PNG");
    // 1000 pixels over 250 map units.
    ASSERT_TRUE(writeWorldFile(image, 1000, 400, EastNorthBox{600000.0, 6199900.0, 600250.0, 6200000.0}));
    // The extension in lower case, the folder and name as they were.
    const QString world = path("Ortofoto/Luft.pgw");
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(world, lines));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "0.25");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "0");
    EXPECT_EQ(lines[3], "-0.25");
    EXPECT_EQ(lines[4], "600000.125");
    EXPECT_EQ(lines[5], "6199999.875");
    view_type rect;
    ASSERT_EQ(readWorldFile(world, 1000, 400, rect), WorldFileRead::Placed);
    EXPECT_NEAR(rect.xmin, -600250.0, 1e-6);
    EXPECT_NEAR(rect.xmax, -600000.0, 1e-6);
    EXPECT_NEAR(rect.ymin, 6199900.0, 1e-6);
    EXPECT_NEAR(rect.ymax, 6200000.0, 1e-6);
}

// A geographic picture as a web map service delivers it: 3708 x 2956
// pixels of 2.69957e-6 degrees across. The world file is read back as
// GDAL reads it (the six numbers; the outer upper-left corner half a pixel
// before the centre of the first pixel; an edge n pixels further on) and by
// GDAL itself, and both must give the extent that was written, to a
// thousandth of a pixel.
TEST_F(WorldFiles, GeographicPixelsReadBackToTheirExtent)
{
    axisOrder = QStringLiteral("NE");  // "GEO"
    const int widthPx = 3708, heightPx = 2956;
    const double west = 9.87654321, north = 56.12345678, pixel = 2.69957e-6;
    const struct {
        const char *what;
        double rowSize;
    } cases[] = {{"square pixels", pixel}, {"rows of their own size", 1.51234e-6}};
    GDALAllRegister();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double east = west + widthPx * pixel, south = north - heightPx * c.rowSize;
        const QString image = path("wms.png");
        QImage picture(widthPx, heightPx, QImage::Format_Mono);
        picture.fill(0);
        ASSERT_TRUE(picture.save(image));
        ASSERT_TRUE(writeWorldFile(image, widthPx, heightPx, EastNorthBox{west, south, east, north}));

        QStringList lines;
        ASSERT_TRUE(platform::readTextLines(path("wms.pgw"), lines));
        ASSERT_EQ(lines.size(), 6);
        double n[6];
        for (int i = 0; i < 6; ++i) {
            const QByteArray text = lines[i].toLatin1();
            char *end = nullptr;
            n[i] = std::strtod(text.constData(), &end);
            ASSERT_EQ(*end, '\0') << text.constData();
        }
        const double originX = n[4] - n[0] / 2, originY = n[5] - n[3] / 2;
        const double tolerance = pixel / 1000;
        EXPECT_NEAR(originX, west, tolerance);
        EXPECT_NEAR(originX + widthPx * n[0], east, tolerance) << "the right edge";
        EXPECT_NEAR(originY, north, tolerance);
        EXPECT_NEAR(originY + heightPx * n[3], south, tolerance) << "the bottom edge";

        GDALDatasetH ds = GDALOpen(image.toUtf8().constData(), GA_ReadOnly);
        ASSERT_NE(ds, nullptr);
        double gt[6] = {};
        ASSERT_EQ(GDALGetGeoTransform(ds, gt), CE_None);
        EXPECT_NEAR(gt[0] + GDALGetRasterXSize(ds) * gt[1], east, tolerance) << "GDAL's right edge";
        EXPECT_NEAR(gt[3] + GDALGetRasterYSize(ds) * gt[5], south, tolerance) << "GDAL's bottom edge";
        GDALClose(ds);

        // The program places it there too (internal x is the easting negated).
        view_type rect;
        ASSERT_EQ(readWorldFile(path("wms.pgw"), widthPx, heightPx, rect), WorldFileRead::Placed);
        EXPECT_NEAR(rect.xmin, -east, tolerance);
        EXPECT_NEAR(rect.xmax, -west, tolerance);
        EXPECT_NEAR(rect.ymin, south, tolerance);
        EXPECT_NEAR(rect.ymax, north, tolerance);
    }
}

// A picture placed on the map in each axis order gets a world file that
// GDAL places on the same ground (eastings growing east, in "NW" the west
// values negated), and the program reads it back to the same rectangle.
TEST_F(WorldFiles, GdalPlacesAWrittenWorldFileWhereThePictureLiesInEveryAxisOrder)
{
    const struct {
        const char *order;
        double west, south, east, north;  // the picture's ground
    } cases[] = {
        {"NE", 556788.0, 6169600.0, 556988.0, 6169750.0},
        {"EN", 556788.0, 1169600.0, 556988.0, 1169750.0},
        {"NW", -256988.0, 169600.0, -256788.0, 169750.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        view_type area;
        fromEastNorth(c.east, c.south, area.xmin, area.ymin);
        fromEastNorth(c.west, c.north, area.xmax, area.ymax);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The picture manager's and the cut-out's world file, and the
        // sketch's (its frame's left edge is the screen's: the larger x).
        for (const char *writer : {"flade", "skitse"}) {
            SCOPED_TRACE(writer);
            const QString image = path(QStringLiteral("%1_%2.png").arg(writer, QString::fromLatin1(c.order)));
            if (QByteArray(writer) == "flade") {
                ASSERT_TRUE(picture.save(image));
                ASSERT_TRUE(writeAreaWorldFile(image, 400, 300, area));
            } else {
                QString error;
                ASSERT_TRUE(saveSketchPicture(picture, image, SketchFrame{area.xmax, area.ymax, area.xmin, area.ymin},
                                              error))
                    << error.toStdString();
            }

            qeltest::GdalPlacement at;
            ASSERT_TRUE(qeltest::gdalPlacement(image, at));
            EXPECT_NEAR(at.west, c.west, 1e-6);
            EXPECT_NEAR(at.east, c.east, 1e-6);
            EXPECT_NEAR(at.south, c.south, 1e-6);
            EXPECT_NEAR(at.north, c.north, 1e-6);

            view_type back;
            ASSERT_EQ(readWorldFile(findWorldFile(image), 400, 300, back), WorldFileRead::Placed);
            EXPECT_NEAR(back.xmin, area.xmin, 1e-6);
            EXPECT_NEAR(back.xmax, area.xmax, 1e-6);
            EXPECT_NEAR(back.ymin, area.ymin, 1e-6);
            EXPECT_NEAR(back.ymax, area.ymax, 1e-6);
        }
    }
}

}  // namespace
