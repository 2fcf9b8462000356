// The world files of the WMS images in the three axis orders: GDAL places
// each image on the box it was fetched with, and the map window's image on
// the view, its width across and its height down.

#include "support/gdalplacement.h"
#include "support/guilayer.h"

#include "core/planecoords.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmsrequests.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using WmsWorldFiles = qeltest::GuiLayerTest;

QList<double> sentBox(const WmsMapRequest &request)
{
    QList<double> values;
    for (const auto &item : QUrlQuery(QUrl(request.request.url)).queryItems(QUrl::FullyDecoded))
        if (item.first.compare(QLatin1String("BBOX"), Qt::CaseInsensitive) == 0)
            for (const QString &part : item.second.split(QLatin1Char(',')))
                values << part.toDouble();
    return values;
}

// Writes the request's world file and an image of its size, and reads the
// placement back through GDAL.
qeltest::GdalPlacement placed(const WmsMapRequest &request)
{
    prepareWmsImageFile(request);
    QImage image(request.entry.Width, request.entry.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_TRUE(image.save(request.entry.fileName, "PNG"));
    qeltest::GdalPlacement placement;
    qeltest::gdalPlacement(request.entry.fileName, placement);
    return placement;
}

struct OrderCase {
    const char *order, *system;
    double west, north;  // the view's upper-left corner, x growing east
    bool exchanged;      // the service takes the box northings first
};

// A view 200 m across and 150 m down on 400 x 300 pixels.
const OrderCase orderCases[] = {
    {"NE", "UTM", 500000.0, 6200150.0, false},
    {"EN", "DKTM2", 556700.0, 1169750.0, false},
    // S34: internal x holds west values; x grows east in the world file.
    {"NW", "S34J", -256900.0, 169750.0, true},
};

TEST_F(WmsWorldFiles, TheWindowImageLiesOnTheViewInEveryAxisOrder)
{
    QTemporaryDir dir;
    for (const OrderCase &c : orderCases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        WmsMapView view;
        view.imageWidth = view.surfaceRight = 400;
        view.imageHeight = view.surfaceBottom = 300;
        view.mapScale = 1000;
        view.projection = WmsProjection{QString::fromLatin1(c.system), QStringLiteral("32")};
        view.folder = dir.path() + QLatin1Char('/') + QString::fromLatin1(c.order) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(view.folder));
        const double west = c.west, north = c.north;
        view.toWorld = [west, north](int px, int py, double &x, double &y) {
            fromEastNorth(west + 0.5 * px, north - 0.5 * py, x, y);
        };
        WMS_Type s;
        s.Navn = QStringLiteral("Kort");
        s.URL = QStringLiteral("http://h/wms");
        s.Layers = QStringLiteral("veje");
        s.imageType = QStringLiteral("image/png");
        s.Aktiv = true;
        const WmsMapRequest request = wmsMapRequests(0, s, view).first();
        const QList<double> box = sentBox(request);
        ASSERT_EQ(box.size(), 4);
        const QList<double> expectedBox = c.exchanged ? QList<double>{north - 150.0, -(west + 200.0), north, -west}
                                                      : QList<double>{west, north - 150.0, west + 200.0, north};
        EXPECT_EQ(box, expectedBox);

        const qeltest::GdalPlacement at = placed(request);
        EXPECT_NEAR(at.west, west, 1e-6);
        EXPECT_NEAR(at.east, west + 200.0, 1e-6) << "200 m across";
        EXPECT_NEAR(at.north, north, 1e-6);
        EXPECT_NEAR(at.south, north - 150.0, 1e-6) << "150 m down";
    }
}

TEST_F(WmsWorldFiles, TheAreaImageLiesOnItsBoxInEveryAxisOrder)
{
    QTemporaryDir dir;
    for (const OrderCase &c : orderCases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        WMS_Type s;
        s.Navn = QStringLiteral("Kort");
        s.URL = QStringLiteral("http://h/wms");
        s.Layers = QStringLiteral("veje");
        s.imageType = QStringLiteral("image/png");
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        fromEastNorth(c.west, c.north - 150.0, x1, y1);
        fromEastNorth(c.west + 200.0, c.north, x2, y2);
        const WmsAreaRequest area = wmsAreaRequest(
            0, s, dir.filePath(QString::fromLatin1(c.order) + QStringLiteral("_omr.png")), std::min(x1, x2),
            std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0.5,
            WmsProjection{QString::fromLatin1(c.system), QStringLiteral("32")});
        ASSERT_TRUE(area.request) << area.refusal.toStdString();
        const QList<double> box = sentBox(*area.request);
        ASSERT_EQ(box.size(), 4);
        EXPECT_EQ(box, (QList<double>{c.west, c.north - 150.0, c.west + 200.0, c.north}));

        const qeltest::GdalPlacement at = placed(*area.request);
        EXPECT_NEAR(at.west, box[0], 1e-6);
        EXPECT_NEAR(at.south, box[1], 1e-6);
        EXPECT_NEAR(at.east, box[2], 1e-6);
        EXPECT_NEAR(at.north, box[3], 1e-6);
    }
}

}  // namespace
