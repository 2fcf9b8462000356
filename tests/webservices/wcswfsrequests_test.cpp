/*
 * Checks what WCS and WFS requests ask for and what becomes of the answers. The tests without a
 * fixture compare addresses, cell sizes, filters and file names with fixed values and need no
 * server. The others build a request, wrap it in a batch task and run it through DownloadBatches,
 * whose end handler reports through callbacks in a window structure: a grid to load, features to
 * import, a status text. Those callbacks fill local variables, which are read only after the batch
 * monitor has been waited for. The result lists are shared by the whole program and are reset
 * before each batch of features.
 */
#include "ogctestserver.h"

#include "support/waits.h"

#include "params/servicerecords.h"
#include "terrain/elevationgrid.h"
#include "webservices/capabilities.h"
#include "webservices/downloadbatches.h"
#include "webservices/resultlists.h"
#include "webservices/wcsrequests.h"
#include "webservices/wfsrequests.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPlainTextEdit>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// With no reference system set in the service, this projection is what becomes EPSG:25832 in the
// addresses.
const WmsProjection wcsTestProjection{QStringLiteral("UTM"), QStringLiteral("32")};

// Values are compared after decoding, so "%26" reads as "&". Keys are case-sensitive and must be
// spelled as the address has them, "Coverage" but "WIDTH"; a key that is not there gives an empty
// text.
QString wcsQueryValue(const QString &url, const QString &key)
{
    return QUrlQuery(QUrl(url).query()).queryItemValue(key, QUrl::FullyDecoded);
}

TEST(WcsRequest, CellsAreWholeAndWithinTheServiceLimits)
{
    // A limit of 0 means no limit. In the first case 1200 m at 0.4 m would be 3000 cells, more
    // than 2000, so the cell grows to 1200 / 2000 = 0.6 m and the height becomes 600 / 0.6 = 1000.
    // In the third, 1000 rows against a limit of 500 double the cell to 2 m, which also halves the
    // width to 50.
    struct {
        const char *name;
        double dx, dy, cell;
        int maxW, maxH;
        double wantCell;
        int wantW, wantH;
    } cases[] = {
        {"limit coarsens the cell", 1200, 600, 0.4, 2000, 0, 0.6, 2000, 1000},
        {"right edge to the last whole cell", 100.3, 40, 0.4, 0, 0, 0.4, 251, 100},
        {"height limit", 100, 1000, 1, 0, 500, 2, 50, 500},
        {"no cell size", 100, 100, 0, 0, 0, 0, 0, 0},
    };
    // In the second case 100.3 / 0.4 is 250.75, which is rounded up to 251 so that the last part
    // of the box is covered. Without a cell size there is nothing to divide by, and the whole fit
    // is zero.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WcsGridFit fit = wcsFitCells(c.dx, c.dy, c.cell, c.maxW, c.maxH);
        EXPECT_DOUBLE_EQ(fit.cell, c.wantCell);
        EXPECT_EQ(fit.width, c.wantW);
        EXPECT_EQ(fit.height, c.wantH);
    }
}

TEST(WcsRequest, AddressScaleAndFileName)
{
    WCS_Type s;
    // The name holds a path step, a slash and a blank, to see what is left of them in the file
    // name.
    s.Navn = QStringLiteral("../DHM nyt");
    s.URL = QStringLiteral("http://h/wcs?map=a");
    // The "&x=1" must stay part of the coverage's name and not become a parameter of its own.
    s.Layers = QStringLiteral("dem&x=1");
    s.maxScale = QStringLiteral("5000");
    s.minScale = QStringLiteral("10");
    const auto request = wcsCoverageRequest(s, wcsTestProjection, 1000, 500000, 5601000, 100.3, 50, 0.4);
    ASSERT_TRUE(request);
    const QString url = request->request.url;
    EXPECT_EQ(wcsQueryValue(url, QStringLiteral("Coverage")), QStringLiteral("dem&x=1"));
    EXPECT_EQ(wcsQueryValue(url, QStringLiteral("CRS")), QStringLiteral("EPSG:25832"));
    EXPECT_EQ(wcsQueryValue(url, QStringLiteral("SERVICE")), QStringLiteral("WCS"));
    EXPECT_EQ(wcsQueryValue(url, QStringLiteral("WIDTH")), QStringLiteral("251"));
    // With no format set the address says "tif". The default goes into the address only; the
    // service's own field is still empty afterwards.
    EXPECT_EQ(wcsQueryValue(url, QStringLiteral("FORMAT")), QStringLiteral("tif"));
    EXPECT_TRUE(s.imageType.isEmpty());
    const QStringList box = wcsQueryValue(url, QStringLiteral("BBOX")).split(u',');
    ASSERT_EQ(box.size(), 4);
    // The order is west, south, east, north. The box is widened to whole cells from its upper left
    // corner: 251 cells of 0.4 m end at 500100.4, not at 500100.3, while 50 m is exactly 125 cells
    // and leaves the south edge at 5600950.
    const double want[] = {500000, 5600950, 500100.4, 5601000};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i].toDouble(), want[i], 1e-6) << i;
    // A scale of 6000 is beyond maxScale, so there is no request at all; the 1000 used above lies
    // between 10 and 5000.
    EXPECT_FALSE(wcsCoverageRequest(s, wcsTestProjection, 6000, 500000, 5601000, 100, 50, 0.4));
    // The slash and the blank become underscores while the dots stay. The coordinates are in whole
    // kilometres, north first: 5601000 gives 5601 and 500000 gives 500.
    EXPECT_EQ(wcsProposedFileName(QStringLiteral("WCS_"), s, 5601000, 500000), QStringLiteral("WCS__.._DHM_nyt_5601_500.tif"));
    // The proposed name equals its own last path part, so a service called "../..." cannot lead
    // the file out of the folder it is put in.
    EXPECT_EQ(QFileInfo(wcsProposedFileName(QString(), s, 1, 1)).fileName(), wcsProposedFileName(QString(), s, 1, 1));
}

TEST(WfsRequest, OriginsFollowTheServiceNotItsPlace)
{
    WFS_Type a;
    a.Navn = QStringLiteral("Kort");
    a.URL = QStringLiteral("http://a/wfs");
    // The blank before "huse" is trimmed away and the empty names after the last commas are
    // dropped, which leaves two types.
    a.Layers = QStringLiteral("veje, huse,,");
    a.sepLayers = true;
    // Differs from the first service in its address only, so a difference in origin further down
    // can come from nothing else.
    WFS_Type b = a;
    b.URL = QStringLiteral("http://b/wfs");
    EXPECT_EQ(wfsTypeNames(a), (QStringList{"veje", "huse"}));
    const QString origin = wfsOrigin(a, QStringLiteral("veje"));
    EXPECT_TRUE(origin.startsWith(QStringLiteral("wfs")));
    // "wfs" and seven more characters, the same length whatever the names are.
    EXPECT_EQ(origin.size(), 10);
    EXPECT_NE(origin, wfsOrigin(a, QStringLiteral("huse")));
    EXPECT_NE(origin, wfsOrigin(b, QStringLiteral("veje")));

    WfsView view;
    view.box = {500000, 5600000, 501000, 5601000};
    view.projection = wcsTestProjection;
    view.folder = QStringLiteral("/tmp/x/");
    // The same service at index 12 and 3, and another of the same name.
    const auto at12 = wfsFeatureRequests(12, a, view);
    // Only the index differs from the call above.
    const auto at3 = wfsFeatureRequests(3, a, view);
    const auto other = wfsFeatureRequests(3, b, view);
    ASSERT_EQ(at12.size(), 2);
    // Objects are deleted by origin before a new import, so the origin must survive a move in the
    // list. If the index were part of it, the old objects would no longer be found.
    EXPECT_EQ(at12[1].entry.origin, at3[1].entry.origin);
    EXPECT_NE(at3[0].entry.origin, other[0].entry.origin);
    // The file name does carry the index, so the same service at two places writes two files.
    EXPECT_NE(at12[0].entry.fileName, at3[0].entry.fileName);
    EXPECT_EQ(at12[0].entry.fileName, QStringLiteral("/tmp/x/wfs_12_Kort_veje.gml"));
}

TEST(WfsRequest, FilterForms)
{
    WFS_Type s;
    // The address already names the service, in lower case, and ends in "&". The request must not
    // add a SERVICE=WFS of its own.
    s.URL = QStringLiteral("http://h/ows?service=wfs&");
    // The angle brackets are there to show that the field name is escaped when it is put into the
    // filter's XML.
    s.GeomFields = QStringLiteral("geom<x>");
    s.Layers = QStringLiteral("ms:points");
    WfsView view;
    view.box = {500000, 5600000, 501000, 5601000};
    view.projection = wcsTestProjection;
    const QString plain = wfsGetFeatureUrl(s, s.Layers, view);
    EXPECT_EQ(wcsQueryValue(plain, QStringLiteral("TYPENAME")), QStringLiteral("ms:points"));
    EXPECT_EQ(wcsQueryValue(plain, QStringLiteral("MAXFEATURES")), QStringLiteral("1000"));
    // A count that is no whole number above 0 is never sent: the default is.
    for (const char *count : {"nan", "abc", "-5", "0", "1e308", ",5"}) {
        // A copy for each count, so that the service used further down keeps its empty one.
        WFS_Type odd = s;
        odd.maxFeatures = QString::fromLatin1(count);
        EXPECT_EQ(wcsQueryValue(wfsGetFeatureUrl(odd, odd.Layers, view), QStringLiteral("MAXFEATURES")),
                  QStringLiteral("1000"))
            << count;
    }
    WFS_Type counted = s;
    // Blanks around a valid number are ignored.
    counted.maxFeatures = QStringLiteral(" 250 ");
    EXPECT_EQ(wcsQueryValue(wfsGetFeatureUrl(counted, counted.Layers, view), QStringLiteral("MAXFEATURES")),
              QStringLiteral("250"));
    EXPECT_FALSE(plain.contains(QStringLiteral("SERVICE=WFS")));
    // The query value is already decoded here, so what is left is the XML escaping: "geom<x>" must
    // read "geom&lt;x&gt;" inside the element.
    EXPECT_TRUE(wcsQueryValue(plain, QStringLiteral("Filter")).contains(QStringLiteral("<PropertyName>geom&lt;x&gt;<")));
    // From here on the same service is changed step by step, so each setting adds to those before
    // it. The simple filter sends a BBOX, and with version 1.1.0 the reference system follows the
    // four coordinates.
    s.simpleFilter = true;
    s.Wmtver = QStringLiteral("VERSION=1.1.0");
    EXPECT_TRUE(wcsQueryValue(wfsGetFeatureUrl(s, s.Layers, view), QStringLiteral("BBOX"))
                    .endsWith(QStringLiteral(",EPSG:25832")));
    // simpleFilter is still set, which shows that noFilter wins over it: neither a BBOX nor a
    // Filter is sent.
    s.noFilter = true;
    s.Wmtver = QStringLiteral("VERSION=2.0.0");
    const QString none = wfsGetFeatureUrl(s, s.Layers, view);
    EXPECT_FALSE(none.contains(QStringLiteral("BBOX")));
    EXPECT_FALSE(none.contains(QStringLiteral("Filter")));
    // Version 2.0.0 has other names for two parameters: Count where the others have MAXFEATURES,
    // and TYPENAMES where they have TYPENAME.
    EXPECT_EQ(wcsQueryValue(none, QStringLiteral("Count")), QStringLiteral("1000"));
    EXPECT_EQ(wcsQueryValue(none, QStringLiteral("TYPENAMES")), QStringLiteral("ms:points"));
}

// Several types in one request: one filter per type, each in parentheses,
// in the form of the version; a BBOX or no filter stays one parameter.
TEST(WfsRequest, SeveralTypesInOneRequestGetAFilterEach)
{
    WFS_Type s;
    s.URL = QStringLiteral("http://h/wfs");
    s.GeomFields = QStringLiteral("msGeometry");
    s.Layers = QStringLiteral("polygons, lines ,points,");
    WfsView view;
    view.box = {500000, 5600000, 501000, 5601000};
    view.projection = wcsTestProjection;
    // Without sepLayers the types stay together as one text, with blanks and the empty last name
    // removed, so there is one request and not three.
    ASSERT_EQ(wfsTypeNames(s), QStringList{QStringLiteral("polygons,lines,points")});
    const struct {
        const char *version;
        const char *typeKey;
        const char *filterStart;
    } versions[] = {
        {"VERSION=1.0.0", "TYPENAME", "(<Filter xmlns=\"http://www.opengis.net/ogc\">"},
        {"VERSION=1.1.0", "TYPENAME", "(<Filter xmlns=\"http://www.opengis.net/ogc\">"},
        {"VERSION=2.0.0", "TYPENAMES", "(<fes:Filter "},
    };
    for (const auto &v : versions) {
        SCOPED_TRACE(v.version);
        s.Wmtver = QString::fromLatin1(v.version);
        // Both are reset because the round before left simpleFilter on, and then no Filter would
        // be sent.
        s.simpleFilter = s.noFilter = false;
        const QString url = wfsGetFeatureUrl(s, wfsTypeNames(s).first(), view);
        EXPECT_EQ(wcsQueryValue(url, QString::fromLatin1(v.typeKey)), QStringLiteral("polygons,lines,points"));
        const QString filter = wcsQueryValue(url, QStringLiteral("Filter"));
        EXPECT_TRUE(filter.startsWith(QString::fromLatin1(v.filterStart))) << filter.toStdString();
        EXPECT_TRUE(filter.endsWith(QStringLiteral("Filter>)")));
        // Three filters side by side meet at two places: "(..)(..)(..)".
        EXPECT_EQ(filter.count(QStringLiteral(")(")), 2);
        // One type: the filter stands bare.
        EXPECT_FALSE(wcsQueryValue(wfsGetFeatureUrl(s, QStringLiteral("points"), view), QStringLiteral("Filter"))
                         .startsWith(u'('));
        s.simpleFilter = true;
        const QString bbox = wfsGetFeatureUrl(s, wfsTypeNames(s).first(), view);
        EXPECT_FALSE(bbox.contains(QStringLiteral("Filter")));
        const QStringList corners = wcsQueryValue(bbox, QStringLiteral("BBOX")).split(u',');
        // At least four, not exactly four, since some versions put the reference system after the
        // coordinates.
        ASSERT_GE(corners.size(), 4);
        EXPECT_DOUBLE_EQ(corners[0].toDouble(), 500000);
        EXPECT_DOUBLE_EQ(corners[3].toDouble(), 5601000);
    }
}

TEST(WcsRequest, WithoutACellSizeTheGridKeepsWithinTheMapWindow)
{
    // The cell is the larger of width and height per pixel, rounded up to whole centimetres. In
    // the first case 7092 / 1273 is 5.571 and 3609.2 / 648 is 5.570, which gives 5.58; rounding
    // down to 5.57 would need 1274 columns, one more than the window has. In the second, 1000 /
    // 560 is 1.786 and gives 1.79. In the last, 3 / 700 rounds up to 0.01, so the cell does not
    // become zero.
    struct {
        const char *name;
        const char *cellSize;
        double dx, dy;
        int windowW, windowH;
        double wantCell;
        bool noted;
    } cases[] = {
        // The view that asked for 17730 x 9023 cells at 0.4 m.
        {"map window of 1273 x 648 pixels", "", 7092, 3609.2, 1273, 648, 5.58, true},
        {"not a number", "ca. 1", 1000, 1000, 700, 560, 1.79, true},
        {"the service's own cell size", "2.5", 7092, 3609.2, 1273, 648, 2.5, false},
        {"a window larger than the largest grid", "", 10000, 10000, 9000, 9000, 2.45, true},
        {"a box smaller than the window", "", 3, 2, 700, 560, 0.01, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WCS_Type s;
        s.CellSize = QString::fromUtf8(c.cellSize);
        const WcsCellChoice choice = wcsCellFor(s, c.dx, c.dy, c.windowW, c.windowH);
        EXPECT_NEAR(choice.cell, c.wantCell, 1e-9);
        // There is a note exactly when the cell was chosen here and not taken from the service.
        EXPECT_EQ(!choice.note.isEmpty(), c.noted) << choice.note.toStdString();
        // The service's own cell is used as it is, even beyond the window: 7092 m at 2.5 m is 2837
        // columns against 1273 pixels. The checks below therefore do not hold for it.
        if (!c.noted)
            continue;
        EXPECT_TRUE(choice.note.contains(QString::number(c.wantCell, 'f', 2))) << choice.note.toStdString();
        // No limits are passed, so the cell alone must keep the grid small enough. At 5.58 m the
        // first case gives 1271 x 647 cells for 1273 x 648 pixels.
        const WcsGridFit fit = wcsFitCells(c.dx, c.dy, choice.cell, 0, 0);
        EXPECT_LE(fit.width, std::min(c.windowW, wcsLargestChosenGrid));
        EXPECT_LE(fit.height, std::min(c.windowH, wcsLargestChosenGrid));
    }
}

// A document of objects by origin, as the end handler sees it.
struct WfsTestDocument {
    // The number of geometries read for each origin.
    QHash<QString, int> objects;
    int imports = 0;
    QStringList statuses;
    // The functions capture this, and the batch's end handler keeps copies of them, so the
    // document must stay where it is until the batch has ended.
    WfsBatchWindow window(bool deleteBefore)
    {
        WfsBatchWindow w;
        w.deleteBefore = deleteBefore;
        w.deleteOrigin = [this](const QString &origin) { objects.remove(origin); };
        w.import = [this](const WfsImageFile_Type &entry) {
            QFile file(entry.fileName);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray gml = file.readAll();
            // Counts are added to what is there, so a second import without a delete before it
            // would double them. The texts match by their beginning, so longer element names
            // starting the same way count too; it does no harm, since the sums are only compared
            // with each other and with zero.
            objects[entry.origin] +=
                int(gml.count("<gml:Point") + gml.count("<gml:LineString") + gml.count("<gml:Polygon"));
            ++imports;
        };
        w.status = [this](const QString &text) { statuses.append(text); };
        return w;
    }
};

class WcsWfsServer : public qeltest::OgcServerTest {
protected:
    WfsView wfsServerView() const
    {
        WfsView view;
        view.box = {500000, 5600000, 501000, 5601000};
        view.projection = wcsTestProjection;
        // The slash at the end is needed because file names are put directly after the folder.
        view.folder = scratch.path() + QLatin1Char('/');
        return view;
    }
    // A WFS service set up from its address and version alone.
    WFS_Type wfsFromCapabilities(const QString &version)
    {
        WFS_Type s;
        s.Navn = QStringLiteral("Test WFS");
        s.URL = server.url;
        s.Wmtver = version;
        s.GeomFields = QStringLiteral("msGeometry");
        const Capabilities caps = fetchCapabilities(
            request(server.url + QStringLiteral("?SERVICE=WFS&%1&REQUEST=GetCapabilities").arg(version)),
            CapabilitiesKind::Wfs);
        EXPECT_TRUE(caps.ok) << caps.error.toStdString();
        QStringList names;
        for (const CapabilityLayer &layer : caps.namedLayers())
            names.append(layer.name);
        s.Layers = names.join(QLatin1Char(','));
        s.sepLayers = true;
        s.GetFeatureURL = caps.getFeatureHref;
        return s;
    }
    // Gives a request the test server's certificate to check the answer against; those built by
    // wcsCoverageRequest and wfsFeatureRequests are passed through here before they are run. The
    // copy leaves the caller's request as it was.
    HttpRequest trusted(HttpRequest r) const
    {
        r.caFile = server.caCert;
        return r;
    }
};

TEST_F(WcsWfsServer, ACoverageFromTheAddressAloneGivesHeights)
{
    WCS_Type s;
    s.Navn = QStringLiteral("Test DHM");
    s.URL = server.url;
    const Capabilities caps = fetchCapabilities(request(wcsCapabilitiesUrl(s)), CapabilitiesKind::Wcs);
    ASSERT_TRUE(caps.ok) << caps.error.toStdString();
    ASSERT_FALSE(caps.namedLayers().isEmpty());
    s.Layers = caps.namedLayers()[0].name;
    const Capabilities described = fetchCapabilities(
        request(server.url + QStringLiteral("?SERVICE=WCS&VERSION=1.0.0&REQUEST=DescribeCoverage&COVERAGE=") + s.Layers),
        CapabilitiesKind::Wcs);
    // The format is fixed to GTiff below, so the test stops here if the coverage does not offer
    // it.
    ASSERT_TRUE(described.formats.contains(QStringLiteral("GTiff")));
    s.imageType = QStringLiteral("GTiff");
    // 10 m over the kilometre gives 100 x 100 cells.
    s.CellSize = QStringLiteral("10");

    const auto coverage =
        wcsCoverageRequest(s, wcsTestProjection, 1000, 500000, 5601000, 1000, 1000, wcsServiceCellSize(s));
    ASSERT_TRUE(coverage);
    const QString fileName = scratchFile(wcsProposedFileName(QStringLiteral("WCS_"), s, 5601000, 500000));
    DownloadBatches batches;
    QStringList loaded, statuses;
    // The end handler takes a copy of this structure, but its functions refer to the two lists
    // above, which must therefore live until the batch has ended.
    WcsBatchWindow window;
    window.loadGrid = [&loaded](const QString &f) { loaded.append(f); };
    window.status = [&statuses](const QString &t) { statuses.append(t); };
    ASSERT_TRUE(batches.start(BatchKind::WCS,
                              {wcsCoverageTask(QStringLiteral("GetUrl0"), {}, trusted(coverage->request), fileName, false)},
                              [window](const BatchEnd &end) { HandleWCSBatchEnd(end, window); }));
    // start only sets the downloads going. The lists and the file may be read once this wait is
    // over.
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    ASSERT_EQ(loaded, QStringList{fileName});
    EXPECT_EQ(statuses, QStringList{QStringLiteral("OK...WCS-kort hentet...")});

    // Heights are asked for with north first, at the middle of cells: with cells of 10 m from
    // 500000, the one from 500500 to 500510 has its middle at 500505.
    TGrd grid;
    grid.Loadfromfile(fileName);
    // The test surface peaks at 155 m in the middle of the square.
    EXPECT_NEAR(grid.getTerrainZ(5600505, 500505), 155.0, 0.6);
    EXPECT_NEAR(grid.getTerrainZ(5600005, 500005), 100.3, 0.1);
}

TEST_F(WcsWfsServer, AFailedCoverageLoadsNoOlderGridAndSaysSo)
{
    WCS_Type s;
    s.Navn = QStringLiteral("Test DHM");
    s.URL = server.url;
    // A name the server does not have. The request can still be built, so the failure comes with
    // the answer.
    s.Layers = QStringLiteral("nosuchcoverage");
    s.imageType = QStringLiteral("GTiff");
    const QString fileName = scratchFile(QStringLiteral("old.tif"));
    {
        // The inner block closes the file, so its text is on disk before the download is given the
        // same name.
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older grid");
    }
    const auto coverage = wcsCoverageRequest(s, wcsTestProjection, 1000, 500000, 5601000, 100, 100, 10);
    ASSERT_TRUE(coverage);
    DownloadBatches batches;
    QStringList loaded, statuses;
    WcsBatchWindow window;
    window.loadGrid = [&loaded](const QString &f) { loaded.append(f); };
    window.status = [&statuses](const QString &t) { statuses.append(t); };
    ASSERT_TRUE(batches.start(BatchKind::WCS,
                              {wcsCoverageTask(QStringLiteral("GetUrl0"), {}, trusted(coverage->request), fileName, false)},
                              [window](const BatchEnd &end) { HandleWCSBatchEnd(end, window); }));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    // The file does exist, so loading by name alone would bring in the old grid; a failed task
    // must not get that far.
    EXPECT_TRUE(loaded.isEmpty());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_TRUE(statuses[0].startsWith(QStringLiteral("Fejl"))) << statuses[0].toStdString();
    QFile old(fileName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The failed answer has not been written over the older file either.
    EXPECT_EQ(old.readAll(), QByteArray("older grid"));
}

// Features of each version, from a service set up from its capabilities;
// fetched twice with "delete before", nothing doubles and the objects of
// another service stay.
TEST_F(WcsWfsServer, FeaturesTwiceWithDeleteBeforeDoNotDouble)
{
    for (const char *version : {"VERSION=1.0.0", "VERSION=1.1.0", "VERSION=2.0.0"}) {
        SCOPED_TRACE(version);
        const WFS_Type s = wfsFromCapabilities(QString::fromLatin1(version));
        // Two commas mean three types, on which the numbers of tasks and imports below depend.
        ASSERT_EQ(s.Layers.count(u','), 2) << s.Layers.toStdString();
        WfsTestDocument document;
        // Objects of some other origin, which no delete in either round may touch.
        document.objects.insert(QStringLiteral("wfsother00"), 7);
        QHash<QString, int> afterFirst;
        for (int round = 0; round < 2; ++round) {
            resetResultLists();
            QList<BatchTask> tasks;
            // The service has index 0 in the first round and 4 in the second, as if it had been
            // moved in the list. The objects are replaced only because the origin does not depend
            // on the index; otherwise the second round would add a new set.
            for (const WfsFeatureRequest &r : wfsFeatureRequests(round == 0 ? 0 : 4, s, wfsServerView())) {
                WfsFeatureRequest trustedRequest = r;
                trustedRequest.request = trusted(r.request);
                tasks.append(wfsFeatureTask(QStringLiteral("GetUrl0"), {}, trustedRequest, false));
            }
            ASSERT_EQ(tasks.size(), 3);
            DownloadBatches batches;
            const WfsBatchWindow window = document.window(true);
            ASSERT_TRUE(batches.start(BatchKind::WFS, tasks,
                                      [window](const BatchEnd &end) { HandleWFSBatchEnd(end, window); }));
            ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
            // The document collects the statuses of both rounds, so the latest one is looked at.
            EXPECT_EQ(document.statuses.last(), QStringLiteral("OK...WFS-data hentet..."));
            if (round == 0)
                afterFirst = document.objects;
        }
        // Three types in each of two rounds.
        EXPECT_EQ(document.imports, 6);
        // Both the origins and the count under each must be the same after the second round.
        EXPECT_EQ(document.objects, afterFirst);
        EXPECT_EQ(document.objects.value(QStringLiteral("wfsother00")), 7);
        int features = 0;
        for (auto it = document.objects.cbegin(); it != document.objects.cend(); ++it)
            if (it.key() != QStringLiteral("wfsother00"))
                features += it.value();
        // Without this, two rounds that fetched nothing would also count as equal.
        EXPECT_GT(features, 0);
        // The downloaded files are gone once their features have been imported.
        EXPECT_TRUE(QDir(scratch.path()).entryList({QStringLiteral("*.gml")}).isEmpty());
    }
}

// A service of three feature types with the settings' defaults (one
// request for all of them, the OGC filter): every version fetches all three.
TEST_F(WcsWfsServer, ThreeTypesInOneRequestFetchAllThree)
{
    for (const char *version : {"VERSION=1.0.0", "VERSION=1.1.0", "VERSION=2.0.0"}) {
        SCOPED_TRACE(version);
        WFS_Type s = wfsFromCapabilities(QString::fromLatin1(version));
        // Undoes the one-request-per-type setting that wfsFromCapabilities makes.
        s.sepLayers = false;
        ASSERT_EQ(s.Layers.count(u','), 2) << s.Layers.toStdString();
        resetResultLists();
        QList<BatchTask> tasks;
        for (const WfsFeatureRequest &r : wfsFeatureRequests(0, s, wfsServerView())) {
            WfsFeatureRequest trustedRequest = r;
            trustedRequest.request = trusted(r.request);
            tasks.append(wfsFeatureTask(QStringLiteral("GetUrl0"), {}, trustedRequest, false));
        }
        ASSERT_EQ(tasks.size(), 1);
        QHash<QString, int> features;
        QStringList statuses;
        // deleteBefore is left at its default and no deleteOrigin is given, as the features are
        // only counted here.
        WfsBatchWindow window;
        window.import = [&features](const WfsImageFile_Type &entry) {
            QFile file(entry.fileName);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray gml = file.readAll();
            // The blank after the name makes the match end there, so "<ms:points " is counted but
            // not a longer name that begins the same way.
            for (const char *type : {"points", "lines", "polygons"})
                features[QString::fromLatin1(type)] += int(gml.count(QByteArray("<ms:") + type + ' '));
        };
        window.status = [&statuses](const QString &text) { statuses.append(text); };
        DownloadBatches batches;
        ASSERT_TRUE(batches.start(BatchKind::WFS, tasks, [window](const BatchEnd &end) { HandleWFSBatchEnd(end, window); }));
        ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
        EXPECT_EQ(statuses, QStringList{QStringLiteral("OK...WFS-data hentet...")});
        // Counted per type, because a total alone would not show that one of the three was left
        // out.
        EXPECT_EQ(features.value(QStringLiteral("points")), 3);
        EXPECT_EQ(features.value(QStringLiteral("lines")), 2);
        EXPECT_EQ(features.value(QStringLiteral("polygons")), 2);
    }
}

// What the service says when it refuses reaches the user whole, with the
// HTTP status: in the info window "Fejl" and after the status.
TEST_F(WcsWfsServer, ARefusedRequestShowsTheServicesOwnWords)
{
    WFS_Type wfs;
    wfs.Navn = QStringLiteral("Test WFS");
    wfs.URL = server.url;
    wfs.Wmtver = QStringLiteral("VERSION=1.1.0");
    wfs.Layers = QStringLiteral("nosuchtype");
    WCS_Type wcs;
    wcs.Navn = QStringLiteral("Test DHM");
    wcs.URL = server.url;
    wcs.Layers = QStringLiteral("dem");
    wcs.imageType = QStringLiteral("GTiff");
    // 0.1 m over the kilometre: 10000 cells, more than the server allows.
    const auto coverage = wcsCoverageRequest(wcs, wcsTestProjection, 1000, 500000, 5601000, 1000, 1000, 0.1);
    // The service sets no maximum width or height, so the oversized grid is asked for as it is and
    // the refusal is left to the server.
    ASSERT_TRUE(coverage);

    const struct {
        const char *name;
        BatchKind kind;
        const char *said;
    } cases[] = {
        {"an unknown feature type", BatchKind::WFS, "TYPENAME 'nosuchtype' doesn't exist"},
        {"a grid beyond MAXSIZE", BatchKind::WCS, "must be no more than MAXSIZE=4096"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the lists and the info window are shared, so without these resets the second case
        // could pass on text left by the first.
        resetResultLists();
        resetTxtForm();
        QStringList statuses, loaded;
        DownloadBatches batches;
        QList<BatchTask> tasks;
        // Filled in by one of the two branches, so that the batch is started and waited for in one
        // place.
        DownloadBatches::EndHandler onEnd;
        if (c.kind == BatchKind::WFS) {
            for (const WfsFeatureRequest &r : wfsFeatureRequests(0, wfs, wfsServerView())) {
                WfsFeatureRequest trustedRequest = r;
                trustedRequest.request = trusted(r.request);
                tasks.append(wfsFeatureTask(QStringLiteral("GetUrl0"), {}, trustedRequest, false));
            }
            WfsBatchWindow window;
            window.status = [&statuses](const QString &text) { statuses.append(text); };
            // The window structure is copied into the handler because it ends with this branch,
            // before the batch starts. The lists it refers to belong to the whole round and live
            // longer.
            onEnd = [window](const BatchEnd &end) { HandleWFSBatchEnd(end, window); };
        } else {
            tasks.append(wcsCoverageTask(QStringLiteral("GetUrl0"), {}, trusted(coverage->request),
                                         scratchFile(QStringLiteral("dem.tif")), false));
            WcsBatchWindow window;
            // Must not be called: the refused grid is not to be loaded.
            window.loadGrid = [&loaded](const QString &f) { loaded.append(f); };
            window.status = [&statuses](const QString &text) { statuses.append(text); };
            onEnd = [window](const BatchEnd &end) { HandleWCSBatchEnd(end, window); };
        }
        ASSERT_TRUE(batches.start(c.kind, tasks, onEnd));
        ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
        EXPECT_TRUE(loaded.isEmpty());
        ASSERT_EQ(statuses.size(), 1);
        EXPECT_TRUE(statuses[0].startsWith(QStringLiteral("Fejl: ")) && statuses[0].endsWith(QStringLiteral(" ikke hentet")))
            << statuses[0].toStdString();
        const TTxtForm &info = TxtForm();
        // The server refuses with status 200, so the HTTP status alone does not tell a refusal
        // from data; the text of the answer has to be looked at.
        EXPECT_TRUE(info.Memo1->toPlainText().contains(QStringLiteral("HTTP/1.1 200 OK")));
        EXPECT_TRUE(info.isVisible());
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Fejl"));
        EXPECT_TRUE(info.Memo1->toPlainText().contains(QString::fromLatin1(c.said))) << info.Memo1->toPlainText().toStdString();
    }
}

}  // namespace
