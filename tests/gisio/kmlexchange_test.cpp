// The KML writer and reader: placemarks of points, lines and areas with
// holes, positions checked against cs2cs, GDAL's KML driver and xmllint on
// the written files, hostile texts, the round trip back into the point
// list, 2D pairs, refused and broken files.
#include "gisio/kmlblockexport.h"
#include "gisio/kmlreader.h"
#include "gisio/kmlwriter.h"

#include "core/codetable.h"
#include "core/records.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "support/memorylimit.h"
#include "tests/gisio/documentroundtrip.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One vertex as the tests write it, with a positive easting; the point list holds the easting with
// its sign turned, as xp.
struct KmlVertexSpec {
    int gkod;
    double east, north, z;
};

// Appends one object (or lone point) in UTM 32 east/north and selects it.
void kmlAddObject(const std::vector<KmlVertexSpec> &vertices, const QString &oprind = QStringLiteral("opr"))
{
    // Calls add to the list one after the other, so the order of calls is the order of the
    // objects. An object ends where its gkod says so, not where the call ends, which lets a test
    // leave a line open on purpose.
    for (const KmlVertexSpec &v : vertices) {
        addShapePoint(QStringLiteral("200"), v.gkod, v.east, v.north, v.z, oprind, true, false, false);
        // addShapePoint appends, so pktLast is the vertex just made. The flag and numSel are
        // raised together to keep the selection consistent.
        pktLast->selected = true;
        ++numSel;
    }
}

QString kmlReadAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Runs a tool; its standard output, or a failure.
QString kmlRunTool(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    // The input is sent whole and the channel then closed. A tool that reads its standard input to
    // the end, such as cs2cs, would otherwise wait for more and run into the time limit of 60
    // seconds.
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    // An exit code other than 0 fails the test with the tool's own error text; the output is
    // returned all the same, and the caller's checks then run on it.
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A copy of the values to compare, without the height, so that the expected geometry does not
// depend on the list it was taken from.
struct KmlSnapshot {
    int gkod;
    double x, y;
};
// Takes the list from the given point to its end; given the point after the old last one, it holds
// just what an import added.
std::vector<KmlSnapshot> kmlPointsFrom(const punkttype *first)
{
    std::vector<KmlSnapshot> list;
    for (const punkttype *p = first; p; p = p->next)
        list.push_back({p->gkod, p->xp, p->yp});
    return list;
}

// Fixture for the writer and reader without the main window: objects are put straight into the
// point list, written to a temporary folder and read back into the same list. The writer works on
// the selection, which kmlAddObject sets.
class KmlExchange : public qeltest::GuiLayerTest {
protected:
    KmlExchange()
    {
        // The library and UTM zone 32 are needed before positions can be converted. The same
        // system is EPSG:25832, which the comparison with cs2cs uses.
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
        aktKode = QStringLiteral("200");
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    // Writes to out.kml unless the test names a file. The document name and the icon are
    // overwritten here whatever the test set, so a test that needs its own calls writeKml
    // directly.
    KmlExportResult write(KmlExportOptions options = {})
    {
        if (options.fileName.isEmpty())
            options.fileName = file(QStringLiteral("out.kml"));
        options.docName = QStringLiteral("Test");
        options.iconHref = defaultKmlIconHref();
        return writeKml(options);
    }

    // Each call makes a new file, in1.kml, in2.kml and so on. The file is closed when the function
    // returns, so the text is on disk before the caller reads it.
    QString kmlFile(const QString &body)
    {
        const QString path = file(QStringLiteral("in%1.kml").arg(++count));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(body.toUtf8());
        return path;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(KmlExchange, PositionsAgreeWithCs2cs)
{
    ASSERT_TRUE(meridexLoaded);
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 10.0}});
    kmlAddObject({{gkLonePoint, 723456.789, 6175000.5, 0.0}});
    // Default options, so the heights do not follow the points: the pattern below takes only
    // positions with the height 0.0, also for the point with z 10.
    const KmlExportResult result = write();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.placemarks, 2);

    const QString text = kmlReadAll(file(QStringLiteral("out.kml")));
    const QRegularExpression coordinates(QStringLiteral("<coordinates>([^,]+),([^,]+),0.0</coordinates>"));
    auto match = coordinates.globalMatch(text);
    // The same two points in EPSG:25832, easting first, in the order they were added, since the
    // results are paired with the file's positions by order.
    const QString expected = kmlRunTool(QStringLiteral("cs2cs"),
                                        {QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:25832"),
                                         QStringLiteral("EPSG:4326")},
                                        "500000 6200000\n723456.789 6175000.5\n");
    const QStringList lines = expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines) {
        // A position too few in the file fails here instead of reading a match that is not there.
        ASSERT_TRUE(match.hasNext());
        const auto m = match.next();
        const QStringList values = line.simplified().split(QLatin1Char(' '));
        // cs2cs gives EPSG:4326 in its own order: latitude, longitude.
        EXPECT_NEAR(m.captured(1).toDouble(), values[1].toDouble(), 1e-9);  // longitude first in KML
        EXPECT_NEAR(m.captured(2).toDouble(), values[0].toDouble(), 1e-9);
    }
}

// One point, one line and one area with a hole are written, checked by other programs' readers,
// and read back by our own beside the originals.
TEST_F(KmlExchange, GdalAndXmllintReadTheDocumentAndTheRoundTripKeepsTheGeometry)
{
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 12.5}});
    kmlAddObject({{gkVertex, 500010.0, 6200010.0, 1.0},
                  {gkVertex, 500020.0, 6200015.0, 2.0},
                  {gkOpenEnd, 500030.0, 6200010.0, 3.0}});
    // An area with one hole: the hole's ring ends with 6, the outer with 8.
    kmlAddObject({{gkVertex, 500102.0, 6200102.0, 0.0},
                  {gkVertex, 500104.0, 6200102.0, 0.0},
                  {gkRingEnd, 500104.0, 6200104.0, 0.0},
                  {gkVertex, 500100.0, 6200100.0, 0.0},
                  {gkVertex, 500110.0, 6200100.0, 0.0},
                  {gkVertex, 500110.0, 6200110.0, 0.0},
                  {gkClosedEnd, 500100.0, 6200110.0, 0.0}});
    // Taken before the import, which adds to the same list.
    const std::vector<KmlSnapshot> original = kmlPointsFrom(pktFirst);
    KmlExportOptions options;
    options.codeFolders = true;
    options.region = true;
    options.lookAt = true;
    // The camera position is given as the list holds it: x is the negative easting, y the
    // northing.
    options.camX = -500000.0;
    options.camY = 6200000.0;
    const KmlExportResult result = write(options);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.placemarks, 3);
    EXPECT_TRUE(result.bounds.any);
    // Strictly greater, so the bounds have turned neither way round nor shrunk to a point.
    EXPECT_GT(result.bounds.north, result.bounds.south);
    EXPECT_GT(result.bounds.east, result.bounds.west);

    const QString path = file(QStringLiteral("out.kml"));
    // xmllint fails with an exit code if the document is not well formed, which kmlRunTool turns
    // into a test failure.
    kmlRunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // GDAL's KML driver and its libkml driver both read the three placemarks.
    for (const char *driver : {"KML", "LIBKML"}) {
        // Either driver can open the file, so the other one is switched off by GDAL_SKIP; the
        // check on the driver's name then shows which of them did read it.
        const QString other = QString::fromLatin1(driver) == QLatin1String("KML") ? QStringLiteral("LIBKML")
                                                                                   : QStringLiteral("KML");
        const QString info = kmlRunTool(QStringLiteral("ogrinfo"), {QStringLiteral("--config"), QStringLiteral("GDAL_SKIP"),
                                                                    other, QStringLiteral("-ro"), QStringLiteral("-al"),
                                                                    path});
        EXPECT_TRUE(info.contains(QStringLiteral("using driver `%1' successful").arg(QLatin1String(driver))))
            << info.toStdString();
        // The three objects share the code 200 and so one folder, and are expected as one count of
        // 3.
        EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 3"))) << info.toStdString();
        EXPECT_EQ(info.count(QStringLiteral("POINT Z (")), 1) << driver;
        EXPECT_EQ(info.count(QStringLiteral("LINESTRING Z (")), 1) << driver;
        EXPECT_EQ(info.count(QStringLiteral("POLYGON Z ((")), 1) << driver;
        // The polygon has two rings: the outer one and the hole.
        EXPECT_TRUE(info.contains(QStringLiteral("),("))) << driver;
    }

    // The place where the old list ends: the imported points are hung on after it, so
    // lastBefore->next is the first of them.
    punkttype *lastBefore = pktLast;
    const KmlImportResult back = readKml(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.points, 1);
    EXPECT_EQ(back.lines, 1);
    EXPECT_EQ(back.areas, 1);
    EXPECT_EQ(back.skipped, 0);
    const std::vector<KmlSnapshot> imported = kmlPointsFrom(lastBefore->next);
    // The sizes must agree before the two lists are read by one index.
    ASSERT_EQ(imported.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        // The codes are compared in order, so the hole must come before the outer ring again and
        // each ring must end with its own code: gkRingEnd for the hole, gkClosedEnd for the outer
        // one.
        EXPECT_EQ(imported[i].gkod, original[i].gkod) << i;
        // A tenth of a millimetre is allowed for the way to degrees and back.
        EXPECT_NEAR(imported[i].x, original[i].x, 1e-4) << i;
        EXPECT_NEAR(imported[i].y, original[i].y, 1e-4) << i;
    }
}

// The folders per code are named by the rows of the objects' own codes,
// also after an import added a row that sorts before theirs.
TEST_F(KmlExchange, CodeFoldersAreNamedByTheRowsOfTheObjectsOwnCodes)
{
    // The code table is counted from 1. Its rows are sorted as text, so 1000 stands before 200.
    numKode = 2;
    kodeTab[1].kode = QStringLiteral("1000");
    kodeTab[1].beskriv = QStringLiteral("Skel");
    kodeTab[2].kode = QStringLiteral("200");
    kodeTab[2].beskriv = QStringLiteral("Bygning");
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 10.0}});  // code 200
    // As text 101 falls between 1000 and 200, so it takes row 2 and moves 200 to row 3. A folder
    // name looked up by the old row number would now be Ledninger.
    ASSERT_TRUE(addImportCodeRow(QStringLiteral("101"), QStringLiteral("Ledninger"), true));
    ASSERT_EQ(kodeTab[2].kode, "101");
    KmlExportOptions options;
    options.codeFolders = true;
    ASSERT_TRUE(write(options).ok);
    const QString kml = kmlReadAll(file(QStringLiteral("out.kml")));
    EXPECT_TRUE(kml.contains(QStringLiteral("<Folder><name>Bygning</name>"))) << kml.toStdString();
    EXPECT_FALSE(kml.contains(QStringLiteral("Ledninger"))) << kml.toStdString();
}

TEST_F(KmlExchange, ALineWithoutItsEndDoesNotSwallowTheNextPoint)
{
    // Two vertices and no end code: the point that follows must neither be drawn into this line
    // nor be lost with it.
    kmlAddObject({{gkVertex, 500010.0, 6200010.0, 0.0}, {gkVertex, 500020.0, 6200010.0, 0.0}});
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 0.0}});
    kmlAddObject({{gkVertex, 500030.0, 6200010.0, 0.0}});  // the last item, unfinished
    const KmlExportResult result = write();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.placemarks, 1);
    // Two unfinished lines: the one broken off by the point and the one broken off by the end of
    // the list.
    EXPECT_EQ(result.unfinished, 2);
    const QString text = kmlReadAll(file(QStringLiteral("out.kml")));
    EXPECT_EQ(text.count(QStringLiteral("<Point>")), 1);
    EXPECT_EQ(text.count(QStringLiteral("<LineString>")), 0);
}

// KML writes a colour as alpha, blue, green and red. FF0000FF is therefore opaque red and not
// blue, 00FFFFFF is fully transparent and FF000000 is opaque black.
TEST_F(KmlExchange, ColoursAreEightHexDigitsInKmlOrder)
{
    struct Case {
        int number;
        const char *expected;
    };
    for (const Case &c : {Case{3, "FF0000FF"}, Case{22, "00FFFFFF"}, Case{0, "FF000000"}}) {
        const QString colour = kmlColor(c.number);
        EXPECT_EQ(colour, QString::fromLatin1(c.expected)) << c.number;
        EXPECT_EQ(colour.size(), 8);
    }
}

// The shortest form is wanted: no trailing zeros and no decimal point on whole numbers, so 9.0 is
// 9. A small value goes over to an exponent without padding, 1E-6 and not 1E-06.
TEST_F(KmlExchange, NumbersInTheGeneralFormat)
{
    struct Case {
        double value;
        const char *text;
    };
    for (const Case &c : {Case{0.000001, "1E-6"}, Case{12.5, "12.5"}, Case{0.0, "0"}, Case{-90.0, "-90"},
                          Case{55.945375003, "55.945375003"}, Case{9.0, "9"}})
        EXPECT_EQ(kmlNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Nothing is added to the list, so there are no bounds to take the region from. The export still
// succeeds, with latitudes from -90 to 90 and longitudes from -180 to 180.
TEST_F(KmlExchange, WithoutSelectionTheRegionIsTheWholeGlobe)
{
    KmlExportOptions options;
    options.region = true;
    const KmlExportResult result = write(options);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.bounds.any);
    const QString text = kmlReadAll(file(QStringLiteral("out.kml")));
    EXPECT_TRUE(text.contains(QStringLiteral("<north>90</north>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<south>-90</south>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<east>180</east>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<west>-180</west>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Placemark>")));
}

TEST_F(KmlExchange, HostileTextsAreEscapedAndPictureAddressesChecked)
{
    // Holds what could end its surroundings early: a closing name tag, the end of a CDATA section,
    // an ampersand and both kinds of quotes.
    const QString hostile = QStringLiteral("a</name><script>alert(1)</script>]]>&\"'");
    kmlAddObject({{gkVertex, 500010.0, 6200010.0, 0.0}, {gkOpenEnd, 500020.0, 6200010.0, 0.0}}, hostile);
    addInfoLine(80, QStringLiteral("80 javascript:alert(1)"));
    addInfoLine(80, QStringLiteral("80 /tmp/my pic\"><b>.jpg"));
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 0.0}}, hostile);
    KmlExportOptions options;
    // writeKml is called directly in this test, since write() would replace both the document name
    // and the icon.
    options.docName = hostile;
    options.descriptionKind = 3;
    // With these kinds the objects' names come from their oprind text, here the hostile one.
    options.nameKind = 3;
    options.fileName = file(QStringLiteral("out.kml"));
    options.iconHref = hostile;
    ASSERT_TRUE(writeKml(options).ok);
    const QString path = options.fileName;
    kmlRunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});

    // Every name reads back as the text itself.
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    QStringList names, descriptions;
    while (!xml.atEnd()) {
        // End tags, blanks and the other tokens are passed over. readElementText gives the text
        // with its escapes undone, so the comparison is with what a reader of the document would
        // see.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            names << xml.readElementText();
        else if (xml.name() == QLatin1String("description"))
            descriptions << xml.readElementText();
    }
    // atEnd is also true after an error, so without this check a document cut short by a fault
    // could pass as read.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(names.count(hostile), 3);  // the document, the line and the point
    // A single description in the whole document, made from the two picture lines.
    ASSERT_EQ(descriptions.size(), 1);
    // The address that is no picture file is left out altogether, not merely escaped.
    EXPECT_FALSE(descriptions[0].contains(QStringLiteral("javascript")));
    // The file path becomes a file address with its special characters as percent codes: the blank
    // is %20, the quote %22, and > and < are %3E and %3C. Nothing of the name can then end the src
    // attribute.
    EXPECT_TRUE(descriptions[0].contains(QStringLiteral("<img src=\"file:///tmp/my%20pic%22%3E%3Cb%3E.jpg\">")))
        << descriptions[0].toStdString();
}

TEST_F(KmlExchange, ImportReadsPairsAndTriplesInAnyCase)
{
    // The tags point and COORDINATES are in the wrong case, but each closing tag matches its
    // opening one, so the text is well-formed XML. The line's positions are parted by a blank as
    // well as by a line break.
    const QString path = kmlFile(QStringLiteral(
        "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
        "<Placemark><point><COORDINATES>12.5,55.7,10</COORDINATES></point></Placemark>"
        "<Placemark><LineString><coordinates>9,56 9.001,56.001\n 9.002,56</coordinates></LineString></Placemark>"
        "</Document></kml>"));
    const KmlImportResult result = readKml(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.points, 1);
    EXPECT_EQ(result.lines, 1);
    // One vertex for the point and three for the line.
    EXPECT_EQ(result.vertices, 4);

    double north = 0, east = 0, h = 0;
    // geoToSys takes latitude before longitude, the opposite of the order in the file's text
    // 12.5,55.7,10.
    ASSERT_TRUE(geoToSys(55.7, 12.5, 10.0, north, east, h));
    const punkttype *p = pktFirst;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gkod, gkLonePoint);
    EXPECT_EQ(p->pktnr, QStringLiteral("1"));
    EXPECT_NEAR(p->xp, -east, 1e-6);
    EXPECT_NEAR(p->yp, north, 1e-6);
    EXPECT_NEAR(p->zp, h, 1e-6);
    ASSERT_TRUE(geoToSys(56.0, 9.0, 0.0, north, east, h));
    p = p->next;
    EXPECT_EQ(p->gkod, gkVertex);
    EXPECT_NEAR(p->xp, -east, 1e-6);
    EXPECT_NEAR(p->yp, north, 1e-6);
    // A pair has no height, and the vertex says so with undefReal; 0 would claim a height at sea
    // level.
    EXPECT_EQ(p->zp, undefReal);
    EXPECT_EQ(p->next->gkod, gkVertex);
    // The file has no end code: the reader gives gkOpenEnd to the last vertex of a LineString and
    // gkVertex to those before it.
    EXPECT_EQ(p->next->next->gkod, gkOpenEnd);
}

TEST_F(KmlExchange, ImportRefusesWhatItCannotRead)
{
    struct Case {
        const char *body;
        bool ok;
        int skipped;
        int vertices;
    };
    // The expected skipped counts geometries, and vertices counts what reached the list. In the
    // second case the line's first position 9,56 is valid but goes with its line, so only the
    // point counts: 1 skipped, 1 vertex.
    const Case cases[] = {
        // A document type declaration with an entity is refused before anything is read.
        {"<?xml version=\"1.0\"?><!DOCTYPE kml [<!ENTITY x \"12,55\">]><kml><Placemark><Point>"
         "<coordinates>&x;</coordinates></Point></Placemark></kml>",
         false, 0, 0},
        // A tuple that is no position skips its geometry only.
        {"<kml><Placemark><LineString><coordinates>9,56 x,56</coordinates></LineString></Placemark>"
         "<Placemark><Point><coordinates>9,56</coordinates></Point></Placemark></kml>",
         true, 1, 1},
        // Latitude out of range: the position is left out (and told), no geometry skipped.
        {"<kml><Placemark><Point><coordinates>9,96</coordinates></Point></Placemark></kml>", true, 0, 0},
        // Not well formed: what came before the fault stays.
        {"<kml><Placemark><Point><coordinates>9,56</coordinates></Point></Placemark><Placemark>", false, 0, 1},
    };
    for (const Case &c : cases) {
        // The document is not emptied between the cases; the counts are those of one call, so
        // points from earlier cases do not disturb them.
        const KmlImportResult result = readKml(kmlFile(QString::fromUtf8(c.body)));
        EXPECT_EQ(result.ok, c.ok) << c.body;
        // An error text must be there exactly when the import failed.
        EXPECT_EQ(result.error.isEmpty(), c.ok) << c.body;
        EXPECT_EQ(result.skipped, c.skipped) << c.body;
        EXPECT_EQ(result.vertices, c.vertices) << c.body;
    }
}

TEST_F(KmlExchange, ExportFailsCleanlyWithoutTheLibrary)
{
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 0.0}});
    const QString path = file(QStringLiteral("out.kml"));
    {
        // An earlier export at the same path, closed before the new one is tried.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The library goes after the object is in place, so the export has something to write and
    // fails on the conversion alone.
    freeMeridex();
    const KmlExportResult result = write();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The failed export must not touch the old file: it neither empties nor removes it.
    EXPECT_EQ(kmlReadAll(path), QStringLiteral("old"));
    EXPECT_FALSE(readKml(path).ok);
}

TEST_F(KmlExchange, BlockExportWritesOneFilePerBlockAndKeepsTheSelection)
{
    kmlAddObject({{gkLonePoint, 500000.0, 6200000.0, 0.0}});
    // Two blocks that share their first digit and one with a single digit, so that the levels give
    // different keys.
    pktLast->bloknr = 1234;
    kmlAddObject({{gkLonePoint, 500100.0, 6200100.0, 0.0}});
    pktLast->bloknr = 1243;
    // Taken out of the selection again. The block export chooses its objects by block, so this
    // point must still be written.
    pktLast->selected = false;
    kmlAddObject({{gkLonePoint, 500200.0, 6200200.0, 0.0}});
    pktLast->bloknr = 2;
    pktLast->slettet = 1;  // deleted: its block is listed but holds no placemark

    // At level 4 the whole block number is the key, sorted as text and without leading zeros.
    EXPECT_EQ(kmlBlockKeys(4), (QStringList{"1234", "1243", "2"}));
    // At level 1 the key is the first of four digits: 1234 and 1243 both give 1, and 2, seen as
    // 0002, gives 0.
    EXPECT_EQ(kmlBlockKeys(1), (QStringList{"0", "1"}));

    KmlBlockExportRequest request;
    request.options.fileName = file(QStringLiteral("hoved.kml"));
    request.options.docName = QStringLiteral("Hoved & co");
    request.options.minLodPixels = QStringLiteral("256");
    request.level = 4;
    const KmlBlockExportResult result = writeKmlBlocks(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.blocks, 3);
    EXPECT_TRUE(result.bounds.any);
    for (const char *key : {"1234", "1243", "2"}) {
        const QString block = file(QStringLiteral("hoved_%1.kml").arg(QLatin1String(key)));
        ASSERT_TRUE(QFile::exists(block)) << key;
        kmlRunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), block});
        // The unselected point in block 1243 is written, while the deleted one leaves block 2 with
        // a file but no placemark.
        EXPECT_EQ(kmlReadAll(block).count(QStringLiteral("<Placemark>")), QLatin1String(key) == QLatin1String("2") ? 0 : 1)
            << key;
    }
    const QString main = kmlReadAll(request.options.fileName);
    kmlRunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), request.options.fileName});
    EXPECT_EQ(main.count(QStringLiteral("<NetworkLink>")), 3);
    EXPECT_TRUE(main.contains(QStringLiteral("<name>Hoved &amp; co</name>")));
    // Without a web address a link holds the full path of the block's file.
    EXPECT_TRUE(main.contains(QStringLiteral("<href>") + file(QStringLiteral("hoved_1243.kml")) + QStringLiteral("</href>")));
    EXPECT_TRUE(main.contains(QStringLiteral("<minLodPixels>256</minLodPixels>")));
    EXPECT_TRUE(main.contains(QStringLiteral("#checkHideChildren1")));
    // The selection is as it was.
    std::vector<bool> selected;
    // The export has to put the flags back after choosing its own objects: true, false, true as
    // set above, also for the deleted point.
    for (const punkttype *p = pktFirst; p; p = p->next)
        selected.push_back(p->selected);
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true}));

    // The same request again, over the same main file. Level 1 has the two keys 0 and 1, hence two
    // links.
    request.level = 1;
    // With a web address a link is that address followed by the file's name alone, without the
    // folder.
    request.webAddress = QStringLiteral("https://example.org/kml/");
    request.listFolders = false;
    ASSERT_TRUE(writeKmlBlocks(request).ok);
    const QString web = kmlReadAll(request.options.fileName);
    EXPECT_EQ(web.count(QStringLiteral("<NetworkLink>")), 2);
    EXPECT_TRUE(web.contains(QStringLiteral("<href>https://example.org/kml/hoved_1.kml</href>")));
    EXPECT_FALSE(web.contains(QStringLiteral("checkHideChildren")));
}

// Values that are no positions (beyond +-180 or +-90, not finite) leave
// out their positions, and heights the document cannot hold leave out the
// height alone; each is named by its line. A line keeps its other vertices
// while two are left. The document holds finite values only, and saved as a
// point file it reads back as it was.
TEST_F(KmlExchange, ImportLeavesOutWhatIsNoPositionAndNamesIt)
{
    ASSERT_TRUE(meridexLoaded);
    const QString path = kmlFile(QStringLiteral(
        "<kml><Document>\n"
        "<Placemark><Point><coordinates>12.5,55.7,1e308</coordinates></Point></Placemark>\n"  // line 2
        "<Placemark><Point><coordinates>inf,55</coordinates></Point></Placemark>\n"
        "<Placemark><Point><coordinates>12,nan</coordinates></Point></Placemark>\n"
        "<Placemark><Point><coordinates>1e15,55</coordinates></Point></Placemark>\n"
        "<Placemark><Point><coordinates>12,55,-1e15</coordinates></Point></Placemark>\n"  // line 6
        "<Placemark><LineString><coordinates>9,56,1 9.001,56.001,inf 9.002,1e308,5 9.003,56,2"
        "</coordinates></LineString></Placemark>\n"
        "<Placemark><LineString><coordinates>9,56 -inf,56</coordinates></LineString></Placemark>\n"
        "<Placemark><Point><coordinates>12.5,55.7,10</coordinates></Point></Placemark>\n"  // line 9
        "</Document></kml>"));
    const KmlImportResult result = readKml(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.points, 3);
    EXPECT_EQ(result.lines, 1);
    EXPECT_EQ(result.vertices, 6);
    // A line dropped for having too few vertices left is told in outside and not counted here.
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(result.outside,
              QStringLiteral("5 koordinater udenfor det tilladte område (længdegrad fra -180 til 180, breddegrad fra "
                             "-90 til 90) er udeladt: linie 3: inf,55, linie 4: 12,nan, linie 5: 1e15,55, linie 7: "
                             "9.002,1e308,5, linie 8: -inf,56.\n"
                             "3 koter udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, "
                             "punkterne er indlæst uden kote: linie 2: 1e308, linie 6: -1e15, linie 7: inf.\n"
                             "1 linie/flade har for få punkter tilbage og er udeladt."));

    std::vector<int> codes;
    std::vector<double> heights;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        codes.push_back(p->gkod);
        heights.push_back(p->zp);
    }
    // The end code falls on the last vertex that is kept, not on a fixed place in the file.
    EXPECT_EQ(codes, (std::vector<int>{gkLonePoint, gkLonePoint, gkVertex, gkVertex, gkOpenEnd, gkLonePoint}));
    double north = 0, east = 0, h = 0;
    ASSERT_TRUE(geoToSys(55.7, 12.5, 10.0, north, east, h));
    ASSERT_EQ(heights.size(), 6u);
    EXPECT_EQ(heights[0], undefReal);
    EXPECT_EQ(heights[1], undefReal);
    EXPECT_NE(heights[2], undefReal);
    EXPECT_EQ(heights[3], undefReal);  // the height inf
    EXPECT_NEAR(heights[5], h, 1e-6);

    qeltest::expectFiniteDocument();
    qeltest::expectSaveAndLoadKeepTheDocument(dir.path());
}

// The text of one coordinates element larger than the reader takes refuses
// the whole file with a message naming the file, before the text is held
// (within a memory limit it could not be held in): what the file gave
// before is taken out again, and the document is as it was.
TEST_F(KmlExchange, ImportRefusesCoordinatesLargerThanItTakes)
{
    ASSERT_TRUE(meridexLoaded);
    // Puts one point in the document first, so that the refused import below has something to
    // leave untouched.
    ASSERT_EQ(readKml(kmlFile(QStringLiteral(
                          "<kml><Placemark><Point><coordinates>9,56</coordinates></Point></Placemark></kml>")))
                  .vertices,
              1);
    const QString path = file(QStringLiteral("long.kml"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A good point stands before the oversized element, to show that what was already read is
        // taken out again.
        out.write("<kml><Placemark><Point><coordinates>10,56</coordinates></Point></Placemark>\n"
                  "<Placemark><LineString><coordinates>");
        // Nine bytes repeated 131072 times, a good megabyte, so the large file is written without
        // holding it in memory.
        const QByteArray block = QByteArray("9.5,56.5 ").repeated(1 << 17);
        // The total has passed the limit when the loop ends, since a block is written also when
        // the count equals it.
        for (qint64 written = 0; written <= kmlMaxTextBytes; written += block.size())
            ASSERT_EQ(out.write(block), block.size());
        out.write("</coordinates></LineString></Placemark></kml>");
    }
    // Returns what went wrong as text, empty when all is well, because runWithMemoryLimit hands
    // its result back as a string.
    const auto refuse = [&path]() -> QString {
        const KmlImportResult result = readKml(path);
        const QString wanted = QStringLiteral("Elementet <coordinates> i filen %1 er større end 64 MB og kan ikke "
                                              "indlæses; intet af filen er indlæst.")
                                   .arg(path);
        if (result.ok || !result.refused || result.error != wanted)
            return QStringLiteral("refused %1 with \"%2\"").arg(result.refused).arg(result.error);
        // The document must hold the one point from before and nothing after it; both the count
        // and the links of the list are looked at.
        if (result.vertices != 0 || numPkt != 1 || !pktFirst || pktFirst->next)
            return QStringLiteral("%1 points in the document").arg(numPkt);
        return QString();
    };
    // The sanitizers cannot run under a memory limit.
    const QString failure = qeltest::underSanitizer() ? refuse() : qeltest::runWithMemoryLimit(512LL << 20, refuse);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

}  // namespace
