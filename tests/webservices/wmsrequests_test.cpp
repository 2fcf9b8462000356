/*
 * Checks how WMS addresses are built from a service's settings and a map view, for map pictures,
 * areas, feature queries and capabilities. Most tests take a small service and a square view from
 * shared helpers, change the settings under test, and call the builder. The address that comes
 * back is parsed into its query items, so parameters are compared as decoded text and not by
 * position, except where order or exact spelling is the point. Picture size, file name and world
 * box are read from the same returned request, because they have to agree with the box that was
 * sent.
 */
#include "support/guilayer.h"

#include "webservices/wmsrequests.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The query of an address, its keys compared without regard to case.
struct Query {
    // Full decoding lets a test compare with plain text such as "veje&stier". The items stay in
    // address order and repeated keys are kept, which count() and the part order test depend on.
    explicit Query(const QString &url) : items(QUrlQuery(QUrl(url)).queryItems(QUrl::FullyDecoded)) {}
    bool has(const QString &key) const
    {
        return std::any_of(items.begin(), items.end(), [&](const auto &i) { return i.first.compare(key, Qt::CaseInsensitive) == 0; });
    }
    QString value(const QString &key) const
    {
        for (const auto &i : items)
            if (i.first.compare(key, Qt::CaseInsensitive) == 0)
                return i.second;
        // A missing key gives a marker and not an empty string, so a parameter sent with an empty
        // value can be told from one that was not sent.
        return QStringLiteral("<none>");
    }
    // Finds a parameter that was appended although the base address already carried it, which
    // value() would hide by returning the first match.
    int count(const QString &key) const
    {
        return int(std::count_if(items.begin(), items.end(),
                                 [&](const auto &i) { return i.first.compare(key, Qt::CaseInsensitive) == 0; }));
    }
    // Parts that are not numbers become 0. Without a BBOX the marker text is split instead and
    // gives a list of one zero, so tests that index the list first assert that it has four values.
    QList<double> bbox() const
    {
        QList<double> values;
        for (const QString &part : value(QStringLiteral("BBOX")).split(QLatin1Char(',')))
            values << part.toDouble();
        return values;
    }
    QList<std::pair<QString, QString>> items;
};

// Two layers with two styles, so that splitting by layer and per-layer styles can be seen.
// Version, login, size limits and scale range are left as WMS_Type makes them; a test sets the
// ones it needs.
WMS_Type service(const QString &url = QStringLiteral("http://h/wms"))
{
    WMS_Type s;
    s.Navn = QStringLiteral("Kort");
    s.URL = url;
    s.Layers = QStringLiteral("veje,huse");
    s.Styles = QStringLiteral("s1,s2");
    s.imageType = QStringLiteral("image/png");
    s.Aktiv = true;
    return s;
}

// A view of the square easting 500000-501000, northing 5600000-5601000
// (engine x is minus the easting) on a map of width x height pixels.
WmsMapView squareView(int width, int height)
{
    WmsMapView view;
    view.imageWidth = width;
    view.imageHeight = height;
    view.surfaceRight = width;
    view.surfaceBottom = height;
    view.mapScale = 1000;
    view.projection = WmsProjection{QStringLiteral("UTM"), QStringLiteral("32")};
    view.folder = QStringLiteral("/tmp/wms/");
    // The sizes are captured by value because the function outlives this call inside the returned
    // view. Pixel rows grow downwards while northing grows upwards: on a 400 x 400 map, pixel
    // (200, 100) becomes x = -500500, y = 5600750. The ground square stays 1000 m on each side
    // whatever the pixel size, so an uneven map has uneven pixels.
    view.toWorld = [width, height](int px, int py, double &x, double &y) {
        x = -(500000.0 + 1000.0 * px / width);
        y = 5601000.0 - 1000.0 * py / height;
    };
    return view;
}

using WmsRequests = qeltest::GuiLayerTest;

// One version setting and what both kinds of map request must make of it. The two version columns
// differ only for an empty setting, where a window request falls back to 1.1.0 and an area request
// to 1.1.1.
struct VersionCase {
    const char *wmtver;
    const char *windowVersion, *areaVersion;
    const char *request;
    const char *crsKey;
    const char *exceptions;
};

// The setting holds a whole "key=value" part, and its key decides how the version itself is sent.
// WMTVER=1.0.0 also changes the request name to "map", and only 1.3.0 uses CRS in place of SRS.
TEST_F(WmsRequests, VersionsDecideRequestNameReferenceKeyAndExceptions)
{
    const VersionCase cases[] = {
        {"", "1.1.0", "1.1.1", "GetMap", "SRS", "XML"},
        {"VERSION=1.1.1", "1.1.1", "1.1.1", "GetMap", "SRS", "application/vnd.ogc.se_xml"},
        {"VERSION=1.3.0", "1.3.0", "1.3.0", "GetMap", "CRS", "XML"},
        {"WMTVER=1.0.0", "1.0.0", "1.0.0", "map", "SRS", "XML"},
    };
    for (const VersionCase &c : cases) {
        WMS_Type s = service();
        s.Wmtver = QString::fromLatin1(c.wmtver);
        const QList<WmsMapRequest> window = wmsMapRequests(0, s, squareView(400, 400));
        ASSERT_EQ(window.size(), 1) << c.wmtver;
        // Corners are given in engine x, so the smaller x, -501000, is the eastern edge. The area
        // is 1000 m square, which at a pixel size of 10 makes 100 x 100 pixels. The 1 x 1 view
        // only lends its projection.
        const WmsAreaRequest area = wmsAreaRequest(0, s, QStringLiteral("/tmp/a.png"), -501000, 5600000, -500000,
                                                   5601000, 10, squareView(1, 1).projection);
        // The request is optional and is dereferenced below, so a refusal has to end the test
        // here.
        ASSERT_TRUE(area.request) << c.wmtver;
        for (const auto &[url, version] : {std::pair{window.first().request.url, c.windowVersion},
                                           std::pair{area.request->request.url, c.areaVersion}}) {
            const Query q(url);
            // An empty setting does not start with WMTVER, so its default version is expected
            // under VERSION.
            const QString versionKey = QString::fromLatin1(c.wmtver).startsWith(u"WMTVER") ? "WMTVER" : "VERSION";
            EXPECT_EQ(q.value(versionKey), QString::fromLatin1(version)) << url.toStdString();
            EXPECT_EQ(q.value("REQUEST"), QString::fromLatin1(c.request)) << url.toStdString();
            EXPECT_EQ(q.value(QString::fromLatin1(c.crsKey)), QStringLiteral("EPSG:25832")) << url.toStdString();
            EXPECT_EQ(q.value("EXCEPTIONS"), QString::fromLatin1(c.exceptions)) << url.toStdString();
            EXPECT_EQ(q.value("SERVICE"), QStringLiteral("WMS"));
        }
    }
}

// Reads the keys in address order and compares them as a list, so here, unlike in the Query
// lookups, both the order and the letter case of each key count.
TEST_F(WmsRequests, WindowRequestFollowsThePartOrderAndSendsEastings)
{
    const QList<WmsMapRequest> requests = wmsMapRequests(3, service(), squareView(400, 400));
    ASSERT_EQ(requests.size(), 1);
    const QString url = requests.first().request.url;
    QStringList keys;
    for (const auto &item : Query(url).items)
        keys << item.first;
    EXPECT_EQ(keys, (QStringList{"VERSION", "SRS", "SERVICE", "REQUEST", "BBOX", "Layers", "Styles", "WIDTH", "HEIGHT",
                                 "FORMAT", "TRANSPARENT", "EXCEPTIONS"}));
    // The order is east min, north min, east max, north max. Engine x runs from -500000 to -501000
    // across the view, so the sign is turned and the eastings come out rising.
    EXPECT_EQ(Query(url).bbox(), (QList<double>{500000, 5600000, 501000, 5601000}));
    EXPECT_EQ(Query(url).value("Layers"), QStringLiteral("veje,huse"));
    EXPECT_EQ(Query(url).value("Styles"), QStringLiteral("s1,s2"));
    EXPECT_EQ(Query(url).value("TRANSPARENT"), QStringLiteral("FALSE"));
    const WmsMapRequest &r = requests.first();
    // The first argument comes back as the entry's index, which ties a result to its service.
    EXPECT_EQ(r.entry.idx, 3);
    EXPECT_EQ(r.entry.Width, 400);
    EXPECT_EQ(r.entry.Height, 400);
    EXPECT_DOUBLE_EQ(r.world.west, 500000);
    EXPECT_DOUBLE_EQ(r.world.north, 5601000);
    EXPECT_DOUBLE_EQ(r.world.east - r.world.west, 1000);
}

// The first parameter follows "?" when the address has no query, "&" when it has one, and nothing
// extra when the address already ends in either. SERVICE is added only if no such key is there, in
// any letter case.
TEST_F(WmsRequests, SeparatorServiceKeyAndLoginFollowTheBaseAddress)
{
    // The two counts are how often the key may occur in the finished address. A login of the form
    // "apikey=K1" is sent as a parameter, and a plain name such as "ann" gives basic
    // authentication instead. When the address already has the key, it is not added again and the
    // basic flag is expected to be true.
    struct Case {
        const char *base;
        const char *login;
        const char *expectedStart;
        int serviceKeys;
        int loginKeys;
        bool basicAuth;
    } cases[] = {
        {"http://h/wms?", "", "http://h/wms?VERSION=", 1, 0, false},
        {"http://h/wms?map=TEST", "", "http://h/wms?map=TEST&VERSION=", 1, 0, false},
        {"http://h/wms?map=TEST&", "", "http://h/wms?map=TEST&VERSION=", 1, 0, false},
        {"http://h/wms?service=wms", "", "http://h/wms?service=wms&VERSION=", 1, 0, false},
        {"http://h/wms", "apikey=K1", "http://h/wms?VERSION=", 1, 1, false},
        {"http://h/wms?APIKEY=k1", "apikey=K1", "http://h/wms?APIKEY=k1&VERSION=", 1, 1, true},
        {"http://h/wms", "ann", "http://h/wms?VERSION=", 1, 0, true},
    };
    for (const Case &c : cases) {
        WMS_Type s = service(QString::fromLatin1(c.base));
        s.loginString = QString::fromLatin1(c.login);
        const QString url = wmsMapRequests(0, s, squareView(100, 100)).first().request.url;
        EXPECT_TRUE(url.startsWith(QString::fromLatin1(c.expectedStart))) << url.toStdString();
        EXPECT_EQ(Query(url).count("SERVICE"), c.serviceKeys) << url.toStdString();
        EXPECT_EQ(Query(url).count("apikey"), c.loginKeys) << url.toStdString();
        EXPECT_EQ(wmsBasicAuth(s), c.basicAuth) << c.base << " " << c.login;
        // The flag stored in the request must agree with what wmsBasicAuth() says for the same
        // service.
        EXPECT_EQ(wmsMapRequests(0, s, squareView(100, 100)).first().request.BasicAuth, c.basicAuth);
    }
}

// Each value holds a character with a meaning of its own in an address. A raw "&" would end the
// layer list at "veje", and a raw "#" would start the fragment and cut Servicename to "x". Reading
// the values back whole shows that they were encoded before being joined.
TEST_F(WmsRequests, ValuesAreEncodedEachOnTheirOwn)
{
    WMS_Type s = service();
    s.Layers = QStringLiteral("veje&stier,Ærø by");
    s.Styles = QStringLiteral("a=b");
    s.ServiceName = QStringLiteral("x#y");
    const QString url = wmsMapRequests(0, s, squareView(100, 100)).first().request.url;
    const Query q(url);
    EXPECT_EQ(q.value("Layers"), QStringLiteral("veje&stier,Ærø by"));
    EXPECT_EQ(q.value("Styles"), QStringLiteral("a=b"));
    EXPECT_EQ(q.value("Servicename"), QStringLiteral("x#y"));
    EXPECT_EQ(q.value("WIDTH"), QStringLiteral("100"));
}

// With a limit of 500 x 400, a map of 1000 x 700 pixels is expected as three columns and two rows.
// The width is an exact multiple of the limit and still gets a further column, beginning at pixel
// 1000.
TEST_F(WmsRequests, TilesAreColumnsTimesRowsOfTheLimitSize)
{
    WMS_Type s = service();
    s.useTiles = true;
    s.maxWidth = QStringLiteral("500");
    s.maxHeight = QStringLiteral("400");
    const QList<WmsMapRequest> requests = wmsMapRequests(2, s, squareView(1000, 700));
    ASSERT_EQ(requests.size(), 6);
    QStringList endings;
    for (const WmsMapRequest &r : requests) {
        // Tiles at the edge are not cut down: the second row covers pixels 400 to 800 of a map 700
        // high, and its picture is still 400 high.
        EXPECT_EQ(r.entry.Width, 500);
        EXPECT_EQ(r.entry.Height, 400);
        const QString base = QFileInfo(r.entry.fileName).completeBaseName();
        // The name ends in the column and then the row, both counted from 1. The expected list
        // therefore also fixes the order of requests: down one column before going on to the next.
        endings << base.right(2);
        EXPECT_TRUE(r.entry.fileName.endsWith(u".png"));
    }
    EXPECT_EQ(endings, (QStringList{"11", "12", "21", "22", "31", "32"}));
    // Tile 2,1 begins 500 pixels (500 m on this 1000-pixel map) east of the view.
    const QList<double> box = Query(requests.at(2).request.url).bbox();
    ASSERT_EQ(box.size(), 4);
    // The tile is 400 of 700 pixels high, which is 571.43 m of the 1000 m, so its south edge lies
    // at about 5600428.57. The comparison allows 0.01 since this is not a whole number.
    const double expected[4] = {500500, 5601000 - 1000.0 * 400 / 700, 501000, 5601000};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], expected[i], 0.01) << i;
}

// Only the layer list is split. The style list goes whole with each request, and the layer name in
// the file name keeps the two pictures from overwriting each other.
TEST_F(WmsRequests, SeparateLayersEachGetTheirRequestAndFile)
{
    WMS_Type s = service();
    s.sepLayers = true;
    const QList<WmsMapRequest> requests = wmsMapRequests(0, s, squareView(200, 200));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(Query(requests.at(0).request.url).value("Layers"), QStringLiteral("veje"));
    EXPECT_EQ(Query(requests.at(1).request.url).value("Layers"), QStringLiteral("huse"));
    for (const WmsMapRequest &r : requests)
        EXPECT_EQ(Query(r.request.url).value("Styles"), QStringLiteral("s1,s2"));
    EXPECT_EQ(QFileInfo(requests.at(0).entry.fileName).fileName(), QStringLiteral("wms_Kort_0_veje_11.png"));
    EXPECT_EQ(QFileInfo(requests.at(1).entry.fileName).fileName(), QStringLiteral("wms_Kort_0_huse_11.png"));
}

// The limits are text, as in the service settings; w and h are the picture size expected after
// expansion and limiting.
struct SizeCase {
    int width, height;
    const char *maxWidth, *maxHeight;
    double expand;
    int w, h;
};

// A limit on one side shrinks both in the same proportion: 800 x 600 with a width limit of 400 is
// halved to 400 x 300. Empty, "0" and "abc" all mean no limit. Expansion multiplies the pixel size
// too, so 1000 x 600 at 1.5 gives 1500 x 900.
TEST_F(WmsRequests, ImageSizeKeepsWithinTheServiceLimits)
{
    const SizeCase cases[] = {
        {800, 600, "400", "", 1.0, 400, 300},
        {800, 600, "", "300", 1.0, 400, 300},
        {800, 600, "0", "0", 1.0, 800, 600},
        {800, 600, "abc", "", 1.0, 800, 600},
        {1000, 600, "", "", 1.5, 1500, 900},
    };
    for (const SizeCase &c : cases) {
        WMS_Type s = service();
        s.maxWidth = QString::fromLatin1(c.maxWidth);
        s.maxHeight = QString::fromLatin1(c.maxHeight);
        WmsMapView view = squareView(c.width, c.height);
        view.expand = c.expand;
        const WmsMapRequest r = wmsMapRequests(0, s, view).first();
        EXPECT_EQ(r.entry.Width, c.w) << c.maxWidth << c.maxHeight;
        EXPECT_EQ(r.entry.Height, c.h) << c.maxWidth << c.maxHeight;
    }
}

// The ground square is 1000 m wide with its centre at 500500, 5600500. At 1.5 it reaches 750 m
// each way, giving 499750 to 501250 east and 5599750 to 5601250 north. The world box must grow
// with it, or the larger picture would be placed on the old square.
TEST_F(WmsRequests, ExpansionGrowsTheBoxAboutItsCentre)
{
    WmsMapView view = squareView(1000, 600);
    view.expand = 1.5;
    const WmsMapRequest r = wmsMapRequests(0, service(), view).first();
    EXPECT_EQ(Query(r.request.url).bbox(), (QList<double>{499750, 5599750, 501250, 5601250}));
    EXPECT_DOUBLE_EQ(r.world.west, 499750);
    EXPECT_DOUBLE_EQ(r.world.north, 5601250);
    EXPECT_DOUBLE_EQ(r.world.east - r.world.west, 1500);
}

// Version 1.3.0 follows the axis order of the reference system, which for geographic coordinates
// puts latitude first; 1.1.1 sends longitude first. The same view is sent under both versions, so
// the two boxes may differ only in order.
TEST_F(WmsRequests, LatitudeFirstSystemsUnderVersion130SendLatitudeFirst)
{
    WMS_Type s = service();
    WmsMapView view = squareView(100, 100);
    view.projection = WmsProjection{QStringLiteral("GEO"), QString()};
    // A hundred pixels span one degree, so the view covers longitude 9 to 10 and latitude 55 to
    // 56. The ranges do not overlap, so exchanged axes cannot pass unnoticed.
    view.toWorld = [](int px, int py, double &x, double &y) {
        x = -(9.0 + px / 100.0);
        y = 56.0 - py / 100.0;
    };
    s.Wmtver = QStringLiteral("VERSION=1.3.0");
    const QList<double> v130 = Query(wmsMapRequests(0, s, view).first().request.url).bbox();
    s.Wmtver = QStringLiteral("VERSION=1.1.1");
    const QList<double> v111 = Query(wmsMapRequests(0, s, view).first().request.url).bbox();
    ASSERT_EQ(v130.size(), 4);
    ASSERT_EQ(v111.size(), 4);
    EXPECT_NEAR(v111[0], 9.0, 1e-6);
    EXPECT_NEAR(v111[1], 55.0, 1e-6);
    EXPECT_NEAR(v130[0], 55.0, 1e-6);
    EXPECT_NEAR(v130[1], 9.0, 1e-6);
    EXPECT_NEAR(v130[2], 56.0, 1e-6);
    EXPECT_NEAR(v130[3], 10.0, 1e-6);
    // A projected system keeps east first under 1.3.0.
    s.Wmtver = QStringLiteral("VERSION=1.3.0");
    EXPECT_EQ(Query(wmsMapRequests(0, s, squareView(100, 100)).first().request.url).bbox(),
              (QList<double>{500000, 5600000, 501000, 5601000}));
}

// Across the view x falls from 2000 to 1000 and y from 5000 to 4000. The box is sent as y min, x
// min, y max, x max with x unnegated, even though no version is set here.
TEST_F(WmsRequests, S34SystemsKeepTheEngineXAndExchangeTheAxes)
{
    WMS_Type s = service();
    s.RefSys = QStringLiteral("EPSG:2000");
    WmsMapView view = squareView(100, 100);
    view.projection = WmsProjection{QStringLiteral("S34J"), QString()};
    view.toWorld = [](int px, int py, double &x, double &y) {
        x = 2000.0 - 10.0 * px;  // west values, as these systems send them
        y = 5000.0 - 10.0 * py;
    };
    const WmsMapRequest r = wmsMapRequests(0, s, view).first();
    EXPECT_EQ(Query(r.request.url).bbox(), (QList<double>{4000, 1000, 5000, 2000}));
    // The projection decides the code: S34J gives EPSG:34003 although the service's own RefSys
    // says EPSG:2000.
    EXPECT_EQ(Query(r.request.url).value("SRS"), QStringLiteral("EPSG:34003"));
    // The world file's x grows east: the west values negated.
    EXPECT_DOUBLE_EQ(r.world.west, -2000);
    EXPECT_DOUBLE_EQ(r.world.north, 5000);
    // Expanded, the box grows about its centre on both axes.
    view.expand = 1.5;
    const WmsMapRequest grown = wmsMapRequests(0, s, view).first();
    // The centre is x 1500, y 4500 and the half side grows from 500 to 750, so y runs from 3750 to
    // 5250 and x from 750 to 2250. Negated for the world box, x gives west -2250 and east -750.
    EXPECT_EQ(Query(grown.request.url).bbox(), (QList<double>{3750, 750, 5250, 2250}));
    EXPECT_DOUBLE_EQ(grown.world.west, -2250);
    EXPECT_DOUBLE_EQ(grown.world.east, -750);
}

// A range with an empty, zero or unreadable end does not apply at all, not even by its other end:
// with "" and "5000", a scale of 6000 is still fetched.
TEST_F(WmsRequests, ScaleRangeAppliesOnlyWhenBothEndsAreNumbers)
{
    struct Case {
        const char *minScale, *maxScale;
        double scale;
        bool fetched;
    } cases[] = {
        {"500", "5000", 1000, true},   {"500", "5000", 400, false}, {"500", "5000", 6000, false},
        {"500", "0", 6000, true},      {"", "5000", 6000, true},    {"abc", "5000", 6000, true},
    };
    for (const auto &c : cases) {
        WMS_Type s = service();
        s.minScale = QString::fromLatin1(c.minScale);
        s.maxScale = QString::fromLatin1(c.maxScale);
        EXPECT_EQ(wmsInScaleRange(s, c.scale), c.fetched) << c.minScale << "-" << c.maxScale << " at " << c.scale;
        WmsMapView view = squareView(10, 10);
        view.mapScale = c.scale;
        // Out of range means an empty list and not an error, so callers must not take the first
        // request without checking.
        EXPECT_EQ(wmsMapRequests(0, s, view).size(), c.fetched ? 1 : 0);
    }
}

// The size is the ground extent divided by the pixel size: 1000 x 500 m at 2 gives 500 x 250
// pixels. Where a window request is shrunk to fit the service's limits, an area request is refused
// with a message naming the limit.
TEST_F(WmsRequests, AreaRequestSizeAndRefusal)
{
    WMS_Type s = service();
    const WmsProjection utm{QStringLiteral("UTM"), QStringLiteral("32")};
    const WmsAreaRequest area = wmsAreaRequest(4, s, QStringLiteral("/tmp/a.png"), -501000, 5600000, -500000, 5600500,
                                               2, utm);
    ASSERT_TRUE(area.request);
    EXPECT_EQ(area.request->entry.Width, 500);
    EXPECT_EQ(area.request->entry.Height, 250);
    EXPECT_EQ(area.request->entry.idx, 4);
    const Query q(area.request->request.url);
    EXPECT_EQ(q.bbox(), (QList<double>{500000, 5600000, 501000, 5600500}));
    // The service's own "s1,s2" is not used for an area; two layers give two empty styles and so a
    // single comma.
    EXPECT_EQ(q.value("Styles"), QStringLiteral(","));  // an empty style per layer
    EXPECT_DOUBLE_EQ(area.request->world.west, 500000);
    EXPECT_DOUBLE_EQ(area.request->world.north, 5600500);

    s.maxWidth = QStringLiteral("400");
    const WmsAreaRequest refused = wmsAreaRequest(4, s, QStringLiteral("/tmp/a.png"), -501000, 5600000, -500000,
                                                  5600500, 2, utm);
    EXPECT_FALSE(refused.request);
    EXPECT_EQ(refused.refusal, QStringLiteral("Kortvinduets bredde er for stor.\n\rMax. er: 400"));
    // The width limit is cleared first so that the refusal can only come from the height, 250
    // pixels against 200.
    s.maxWidth.clear();
    s.maxHeight = QStringLiteral("200");
    EXPECT_EQ(wmsAreaRequest(4, s, QStringLiteral("/tmp/a.png"), -501000, 5600000, -500000, 5600500, 2, utm).refusal,
              QStringLiteral("Kortvinduets højde er for stor.\n\rMax. er: 200"));
    // A pixel size of 0 is refused although this service has no size limits set.
    EXPECT_FALSE(wmsAreaRequest(4, service(), QStringLiteral("/tmp/a.png"), -501000, 5600000, -500000, 5600500, 0, utm)
                     .request);
}

// The allowed pixel size follows from the area. The longer side may have at most 20000 pixels and
// the shorter at least one, so 1000 x 500 m allows 0.05 to 500. For 1234.567 m the lower end is
// 0.06173, shown and applied as 0.0618; at that size the side rounds to 19977 pixels.
TEST_F(WmsRequests, AnAreaPixelSizeIsHeldToPicturesOfTheLargestSideTheProgramMakes)
{
    const WmsProjection utm{QStringLiteral("UTM"), QStringLiteral("32")};
    // The general refusal, expected when no pixel size would do. For 1e6 x 1 m the least size
    // would be 50 and the greatest 1, so there is no range to name.
    const QString valid = QStringLiteral("Området eller pixelstørrelsen er ikke gyldig.");
    struct Case {
        double width, height, pixel;
        int w, h;  // 0: refused with the message
        // Null with w = 0 stands for the general refusal text; a row with a size expects no
        // refusal.
        const char *message;
    } cases[] = {
        {1000, 500, 0.05, 20000, 10000, nullptr},
        {1000, 500, 500, 2, 1, nullptr},
        {1000, 500, 0.049, 0, 0,
         "Pixelstørrelse: Der skal indtastes et tal fra 0.05 til 500 - Prøv igen! (billedet må højst have 20000 "
         "pixels på hver led)"},
        {1000, 500, 501, 0, 0,
         "Pixelstørrelse: Der skal indtastes et tal fra 0.05 til 500 - Prøv igen! (billedet må højst have 20000 "
         "pixels på hver led)"},
        {1000, 500, 0, 0, 0,
         "Pixelstørrelse: Der skal indtastes et tal fra 0.05 til 500 - Prøv igen! (billedet må højst have 20000 "
         "pixels på hver led)"},
        {1000, 500, 1e-9, 0, 0,
         "Pixelstørrelse: Der skal indtastes et tal fra 0.05 til 500 - Prøv igen! (billedet må højst have 20000 "
         "pixels på hver led)"},
        // The least size rounded up to three digits.
        {1234.567, 300, 0.0617, 0, 0,
         "Pixelstørrelse: Der skal indtastes et tal fra 0.0618 til 300 - Prøv igen! (billedet må højst have 20000 "
         "pixels på hver led)"},
        {1234.567, 300, 0.0618, 19977, 4854, nullptr},
        // No size keeps both sides within 1 to 20000 pixels.
        {1e6, 1, 1, 0, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.pixel);
        // The western edge stays at easting 501000 and the area grows east from it, which in
        // engine x means towards smaller values.
        const WmsAreaRequest area = wmsAreaRequest(0, service(), QStringLiteral("/tmp/a.png"), -501000 - c.width,
                                                   5600000, -501000, 5600000 + c.height, c.pixel, utm);
        if (c.w == 0) {
            EXPECT_FALSE(area.request);
            // Both sides are compared as UTF-8 bytes, so the Danish letters in the narrow literals
            // match only if the compiler keeps them as UTF-8.
            EXPECT_EQ(area.refusal.toStdString(), c.message ? std::string(c.message) : valid.toStdString());
            continue;
        }
        ASSERT_TRUE(area.request) << area.refusal.toStdString();
        EXPECT_EQ(area.request->entry.Width, c.w);
        EXPECT_EQ(area.request->entry.Height, c.h);
    }
}

// Slashes and spaces in the service name become underscores, so the name cannot add folders to the
// path. The service index in the name keeps services of the same name apart.
TEST_F(WmsRequests, FileNamesAreOneSafeComponentPerService)
{
    WMS_Type a = service();
    a.Navn = QStringLiteral("../Matrikel kort/ny");
    const WmsMapView view = squareView(10, 10);
    const QString name0 = wmsMapRequests(0, a, view).first().entry.fileName;
    const QString name1 = wmsMapRequests(1, a, view).first().entry.fileName;
    EXPECT_NE(name0, name1);
    for (const QString &name : {name0, name1}) {
        // The path must be exactly the view's folder; a slash left in the name would show up here
        // as a further level.
        EXPECT_EQ(QFileInfo(name).path(), QStringLiteral("/tmp/wms")) << name.toStdString();
        EXPECT_FALSE(QFileInfo(name).fileName().contains(u' '));
    }
    EXPECT_EQ(QFileInfo(name0).fileName(), QStringLiteral("wms_.._Matrikel_kort_ny_0_11.png"));
    // Dots are kept inside a longer name, but a part that is just ".." would mean the parent
    // folder, so it gets an underscore in front.
    EXPECT_EQ(safeFileNamePart(QStringLiteral("..")), QStringLiteral("_.."));
    EXPECT_EQ(wmsImageExtension(QStringLiteral("image/jpeg")), QStringLiteral(".jpg"));
    EXPECT_EQ(wmsImageExtension(QStringLiteral("image/tiff")), QString());
    // The name carries northing before easting, without the sign of engine x and with the last two
    // digits dropped: 5600000 and -500000 give 56000 and 5000.
    EXPECT_EQ(wmsAreaFileName(service(), -500000, 5600000), QStringLiteral("Kort_56000_5000.png"));
}

TEST_F(WmsRequests, FeatureInfoAsksAtThePixelInTheBoxOfTheMap)
{
    WMS_Type s = service();
    s.infoFormat = 3;
    WmsInfoPoint point;
    // The corners are the north-west and the south-east in engine x. The box has to be sorted into
    // min and max from them, since neither corner holds both minimum values.
    point.corner1X = -500000;
    point.corner1Y = 5601000;
    point.corner2X = -501000;
    point.corner2Y = 5600000;
    point.width = 400;
    point.height = 400;
    point.x = 200;
    point.y = 150;
    point.projection = WmsProjection{QStringLiteral("UTM"), QStringLiteral("32")};
    const Query v111(wmsFeatureInfoUrl(s, point));
    EXPECT_EQ(v111.value("REQUEST"), QStringLiteral("GetFeatureInfo"));
    EXPECT_EQ(v111.value("VERSION"), QStringLiteral("1.1.1"));
    EXPECT_EQ(v111.value("X"), QStringLiteral("200"));
    EXPECT_EQ(v111.value("Y"), QStringLiteral("150"));
    EXPECT_EQ(v111.value("SRS"), QStringLiteral("EPSG:25832"));
    EXPECT_EQ(v111.value("QUERY_LAYERS"), QStringLiteral("veje,huse"));
    EXPECT_EQ(v111.value("INFO_FORMAT"), QStringLiteral("application/vnd.ogc.gml"));
    EXPECT_EQ(v111.value("FEATURE_COUNT"), QStringLiteral("10"));
    EXPECT_EQ(v111.bbox(), (QList<double>{500000, 5600000, 501000, 5601000}));

    s.Wmtver = QStringLiteral("VERSION=1.3.0");
    const Query v130(wmsFeatureInfoUrl(s, point));
    EXPECT_EQ(v130.value("I"), QStringLiteral("200"));
    EXPECT_EQ(v130.value("J"), QStringLiteral("150"));
    EXPECT_EQ(v130.value("CRS"), QStringLiteral("EPSG:25832"));
    EXPECT_FALSE(v130.has("X"));
    s.Wmtver = QStringLiteral("WMTVER=1.0.0");
    EXPECT_EQ(Query(wmsFeatureInfoUrl(s, point)).value("REQUEST"), QStringLiteral("feature_info"));
    // A number with no format of its own, such as 7, still has to give a usable value, and falls
    // back to text/plain.
    for (int format : {0, 1, 2, 3, 7})
        EXPECT_FALSE(wmsInfoFormat(format).isEmpty());
    EXPECT_EQ(wmsInfoFormat(7), QStringLiteral("text/plain"));
}

// Whole addresses are compared, so order and spelling count: version, service, request, then the
// service name if there is one. A SERVICE key in the base address stays where it is and is not
// repeated.
TEST_F(WmsRequests, CapabilitiesAddresses)
{
    WMS_Type s = service(QStringLiteral("http://h/wms?map=TEST"));
    s.ServiceName = QStringLiteral("kort");
    EXPECT_EQ(wmsCapabilitiesUrl(s),
              QStringLiteral("http://h/wms?map=TEST&VERSION=1.1.1&SERVICE=WMS&REQUEST=GetCapabilities&servicename=kort"));
    s.URL = QStringLiteral("http://h/wms?SERVICE=WMS");
    s.ServiceName.clear();
    s.Wmtver = QStringLiteral("WMTVER=1.0.0");
    EXPECT_EQ(wmsCapabilitiesUrl(s), QStringLiteral("http://h/wms?SERVICE=WMS&WMTVER=1.0.0&REQUEST=capabilities"));
    WCS_Type c;
    c.URL = QStringLiteral("http://h/wcs");
    EXPECT_EQ(wcsCapabilitiesUrl(c), QStringLiteral("http://h/wcs?VERSION=1.0.0&SERVICE=WCS&REQUEST=GetCapabilities"));
}

}  // namespace

namespace {

// In a geographic system the box is written with the few decimals of its
// setting (5 by default), far coarser than a fine image's pixels: the world
// file must place the image on the box that was sent, not on the unrounded
// view, or the image lies pixels off.
TEST_F(WmsRequests, GeographicWorldFileIsMadeFromTheBoxAsSent)
{
    // One step of the rounding is more than three pixels wide, so an image placed by unrounded
    // coordinates would visibly disagree with the box that was requested.
    const double pixel = 3e-6;  // degrees; the rounding of the box is 1e-5
    WmsMapView view = squareView(1000, 800);
    view.projection = WmsProjection{QStringLiteral("GEO"), QString()};
    view.toWorld = [pixel](int px, int py, double &x, double &y) {
        x = -(9.0000123 + px * pixel);
        y = 56.0000177 - py * pixel;
    };
    // Only the axis order differs between the two versions, so the same placement checks run for
    // both once the box has been put back to east first.
    for (const char *version : {"VERSION=1.1.1", "VERSION=1.3.0"}) {
        SCOPED_TRACE(version);
        WMS_Type s = service();
        s.Wmtver = QString::fromLatin1(version);
        const bool latFirst = s.Wmtver.contains(QLatin1String("1.3.0"));
        // Box: east min, north min, east max, north max as sent.
        const auto sent = [latFirst](const WmsMapRequest &r) {
            const QList<double> b = Query(r.request.url).bbox();
            return latFirst ? QList<double>{b[1], b[0], b[3], b[2]} : b;
        };

        const WmsMapRequest window = wmsMapRequests(0, s, view).first();
        const QList<double> w = sent(window);
        ASSERT_EQ(w.size(), 4);
        // The view starts at 9.0000123, which five decimals turn into 9.00001. Without this check
        // the comparisons below would also pass if nothing had been rounded.
        EXPECT_NEAR(w[0], 9.00001, 1e-12);  // rounded indeed
        // The difference between the rounded and the unrounded edge is about 2e-6, so a tolerance
        // of 1e-12 tells clearly which of the two the world box was made from.
        EXPECT_NEAR(window.world.west, w[0], 1e-12);
        EXPECT_NEAR(window.world.north, w[3], 1e-12);
        EXPECT_NEAR(window.world.east, w[2], 1e-12);

        // The same rule for an area request, whose box comes from the given corners and not from a
        // view. The extents are 0.0031111 by 0.003 degrees, about 1037 x 1000 pixels, well inside
        // the largest side.
        const auto area = wmsAreaRequest(0, s, QStringLiteral("/tmp/a.png"), -9.0031234, 55.9970177, -9.0000123,
                                         56.0000177, pixel, view.projection);
        ASSERT_TRUE(area.request);
        const QList<double> a = sent(*area.request);
        ASSERT_EQ(a.size(), 4);
        EXPECT_NEAR(area.request->world.west, a[0], 1e-12);
        EXPECT_NEAR(area.request->world.north, a[3], 1e-12);
        EXPECT_NEAR(area.request->world.east, a[2], 1e-12);
    }
}

}  // namespace
