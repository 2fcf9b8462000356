// The KML export carries circles and arcs as their shape, and a KML file
// that cannot be written whole (a full disk, a file-size limit) leaves the
// old file as it was and says why.
//
// The shapes are checked against figures worked out here: the written
// positions are taken back to UTM zone 32 with cs2cs and their area summed
// with the shoelace formula, then compared with the area of the circle and
// of the area with an arc side.

#include "gisio/kmlblockexport.h"
#include "gisio/kmlwriter.h"

#include "core/records.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/guilayer.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace {

struct ShapeVertex {
    int gkod;
    double east, north;
};

// East and north of UTM zone 32 near Aarhus; the objects lie around it.
constexpr double originEast = 575000.0;
constexpr double originNorth = 6225000.0;

void addSelectedObject(const std::vector<ShapeVertex> &vertices)
{
    for (const ShapeVertex &v : vertices) {
        addShapePoint(QStringLiteral("200"), v.gkod, originEast + v.east, originNorth + v.north, 0.0,
                      QStringLiteral("opr"), true, false, false);
        pktLast->selected = true;
        ++numSel;
    }
}

// The rings written (the lon,lat pairs between <coordinates> of each
// LinearRing), back in UTM 32 east/north relative to the origin.
std::vector<std::vector<QPointF>> ringsInUtm(const QString &kml)
{
    const QRegularExpression ringPattern(
        QStringLiteral("<LinearRing><coordinates>(.*?)</coordinates>"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<std::vector<QPointF>> rings;
    QByteArray input;
    std::vector<int> sizes;
    for (auto it = ringPattern.globalMatch(kml); it.hasNext();) {
        const QStringList triples = it.next().captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &triple : triples) {
            const QStringList parts = triple.split(QLatin1Char(','));
            if (parts.size() < 2)
                continue;
            // cs2cs reads EPSG:4326 as latitude, longitude.
            input += (parts[1] + QLatin1Char(' ') + parts[0] + QLatin1Char('\n')).toLatin1();
        }
        sizes.push_back(int(triples.size()));
    }
    QProcess cs2cs;
    cs2cs.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:4326"),
                                          QStringLiteral("EPSG:25832")});
    EXPECT_TRUE(cs2cs.waitForStarted());
    cs2cs.write(input);
    cs2cs.closeWriteChannel();
    EXPECT_TRUE(cs2cs.waitForFinished(60000));
    const QStringList lines = QString::fromLatin1(cs2cs.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                                       Qt::SkipEmptyParts);
    int next = 0;
    for (const int size : sizes) {
        std::vector<QPointF> ring;
        for (int k = 0; k < size && next < lines.size(); ++k, ++next) {
            const QStringList values = lines[next].simplified().split(QLatin1Char(' '));
            ring.emplace_back(values.value(0).toDouble() - originEast, values.value(1).toDouble() - originNorth);
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// The shoelace formula; the closing pair may be repeated or not.
double shoelaceArea(const std::vector<QPointF> &ring)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i];
        const QPointF &b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(twice) / 2.0;
}

class KmlShapesAndFullDisk : public qeltest::GuiLayerTest {
protected:
    KmlShapesAndFullDisk()
    {
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        aktKode = QStringLiteral("200");
    }

    KmlExportOptions options(const QString &name) const
    {
        KmlExportOptions o;
        o.fileName = dir.filePath(name);
        o.docName = QStringLiteral("Test");
        o.iconHref = defaultKmlIconHref();
        return o;
    }

    // The names in the folder other than the given ones: what a failed
    // write left behind.
    QStringList leftBehind(const QStringList &expected) const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : expected)
            names.removeAll(name);
        return names;
    }

    QTemporaryDir dir;
};

// The chords of the written circle and arc lie inside the curve by at most
// the export's tolerance of 1 cm, so the area is short of the true one by
// less than the band of that width along the curve; a centimetre is also
// what the positions may move on the way through geographic coordinates
// and back.
constexpr double strokeTolerance = 0.01;

TEST_F(KmlShapesAndFullDisk, CirclesAndArcsKeepTheirShape)
{
    ASSERT_TRUE(meridexLoaded);
    const double r = 10.0;
    const double pi = std::numbers::pi;
    struct Case {
        const char *what;
        std::vector<ShapeVertex> vertices;
        double area;       // worked out from the shape
        double arcLength;  // of the curved part, for the tolerance band
        QPointF centre;    // of the curved part
        double radius;
    };
    // A bulge of 0.5 on the chord of 20 (2.9 degrees off it): r = (c²/4 +
    // s²) / 2s, the segment r²/2 (θ - sin θ) with θ = 2 asin(c / 2r).
    const double flatR = (20.0 * 20.0 / 4 + 0.25) / (2 * 0.5);
    const double flatTheta = 2 * std::asin(20.0 / (2 * flatR));
    const double flatSegment = flatR * flatR / 2 * (flatTheta - std::sin(flatTheta));
    const Case cases[] = {
        // The circle through three of its points (codes 3, 3, 8); its
        // vertices alone make a triangle of r * r = 100 m2.
        {"circle", {{gkArcVertex, 0, r}, {gkArcVertex, r, 0}, {gkClosedEnd, 0, -r}}, pi * r * r, 2 * pi * r, {0, 0}, r},
        // A 20 x 20 square whose top side is a half circle bulging out
        // through (0, 10): 400 + pi r^2 / 2; the chord alone leaves out
        // the half disc but for the triangle (10,0)-(0,10)-(-10,0).
        {"area with an arc side",
         {{gkVertex, -r, -20},
          {gkVertex, r, -20},
          {gkArcVertex, r, 0},
          {gkArcVertex, 0, r},
          {gkVertex, -r, 0},
          {gkClosedEnd, -r, -10}},
         400 + pi * r * r / 2,
         pi * r,
         {0, 0},
         r},
        // The same closed by "3,3,8": the arc is its side, not a circle
        // through its last three vertices.
        {"area closed by an arc",
         {{gkVertex, -r, -20}, {gkVertex, r, -20}, {gkArcVertex, r, 0}, {gkArcVertex, 0, r}, {gkClosedEnd, -r, 0}},
         400 + pi * r * r / 2,
         pi * r,
         {0, 0},
         r},
        // A flat arc is an arc too.
        {"area with a flat arc side",
         {{gkVertex, -r, -20}, {gkVertex, r, -20}, {gkArcVertex, r, 0}, {gkArcVertex, 0, 0.5}, {gkClosedEnd, -r, 0}},
         400 + flatSegment,
         flatR * flatTheta,
         {0, 0.5 - flatR},
         flatR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetGuiLayer();
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        addSelectedObject(c.vertices);
        const KmlExportResult result = writeKml(options(QStringLiteral("form.kml")));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        ASSERT_EQ(result.placemarks, 1);

        const auto rings = ringsInUtm(QString::fromUtf8(qeltest::fileBytes(dir.filePath(QStringLiteral("form.kml")))));
        ASSERT_EQ(rings.size(), 1u);
        const std::vector<QPointF> &ring = rings.front();
        const double area = shoelaceArea(ring);
        EXPECT_LE(area, c.area + strokeTolerance * c.arcLength) << "area " << area << " of " << c.area;
        EXPECT_GE(area, c.area - 2 * strokeTolerance * c.arcLength) << "area " << area << " of " << c.area;
        // Every position on the curved part lies on the circle; none
        // lies outside the shape's box.
        int onCurve = 0;
        for (const QPointF &p : ring) {
            EXPECT_LE(std::fabs(p.x()), r + strokeTolerance);
            EXPECT_LE(p.y(), r + strokeTolerance);
            if (p.y() > 1e-3) {
                EXPECT_NEAR(std::hypot(p.x() - c.centre.x(), p.y() - c.centre.y()), c.radius, strokeTolerance);
                ++onCurve;
            }
        }
        EXPECT_GT(onCurve, 5);
    }
}

TEST_F(KmlShapesAndFullDisk, AFileThatCannotBeWrittenWholeKeepsTheOldOne)
{
    ASSERT_TRUE(meridexLoaded);
    // Enough placemarks for a file well past the limit.
    for (int i = 0; i < 400; ++i)
        addSelectedObject({{gkLonePoint, double(i), 0.0}});
    const QByteArray old("<kml>the old file</kml>\r\n");
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        const char *what;
        QString file;   // the old file that must stay
        QString named;  // the file the message names: the one that failed
        std::function<QString()> write;  // the error shown, empty when written
    };
    const QString single = dir.filePath(QStringLiteral("alt.kml"));
    const QString main = dir.filePath(QStringLiteral("blokke.kml"));
    const Case cases[] = {
        {"single file", single, single,
         [&] {
             const KmlExportResult result = writeKml(options(QStringLiteral("alt.kml")));
             return result.ok ? QString() : result.error;
         }},
        // The points make one block, whose file is the one too large.
        {"block export", main, dir.filePath(QStringLiteral("blokke_0.kml")),
         [&] {
             KmlBlockExportRequest request;
             request.options = options(QStringLiteral("blokke.kml"));
             request.level = 4;
             const KmlBlockExportResult result = writeKmlBlocks(request);
             return result.ok ? QString() : result.error;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::writeBytes(c.file, old);
        QString error;
        {
            qeltest::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            error = c.write();
        }
        EXPECT_FALSE(error.isEmpty()) << "a cut-short file was reported as written";
        EXPECT_EQ(qeltest::fileBytes(c.file), old);
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
        // No half-written file stays beside it.
        for (const QString &name : leftBehind({QStringLiteral("alt.kml"), QStringLiteral("blokke.kml")}))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
        // Without the limit the same export is written whole.
        ASSERT_EQ(c.write(), QString());
        EXPECT_TRUE(qeltest::fileBytes(c.file).trimmed().endsWith("</kml>"));
    }
}

}  // namespace
