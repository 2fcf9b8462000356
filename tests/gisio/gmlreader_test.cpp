// The GML/CityGML reader: GML 2 coordinates, GML 3 pos and posList in 2D
// and 3D, features by type name with their info lines, rings made areas,
// unreadable points skipped, the 3D material table of CityGML textures with
// its capacity, and refused files.
#include "gisio/gmlreader.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/guilayer.h"
#include "tests/gisio/documentroundtrip.h"

#include <cerrno>
#include <cstring>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Values copied out of one record of the point list. The list is global and gets reset or read
// into again within a test, so the tests compare these copies, which stay as they were, instead of
// pointers into the list.
struct GmlPoint {
    int gkod;
    double x, y, z;
    QString oprind;
};

// Walks the list from pktFirst in its own order, so index i is the i-th point read. An empty list
// gives an empty vector, which is why the tests assert the size before they index.
std::vector<GmlPoint> gmlPoints()
{
    std::vector<GmlPoint> list;
    for (const punkttype *p = pktFirst; p; p = p->next)
        list.push_back({p->gkod, p->xp, p->yp, p->zp, p->oprind});
    return list;
}

// Walks the one chain that holds the info lines of the whole document. The result does not show
// where one point's block ends and the next begins; a test that needs a single block has to start
// at the point's info pointer instead.
QStringList gmlInfoLines()
{
    QStringList lines;
    for (const infotype *line = infoFirst; line; line = line->next)
        lines << line->info;
    return lines;
}

// The chain codes in list order, so that one comparison checks both the number of points and how
// they are joined. In the expected lists 0 is a lone point, 1 a vertex with more to follow, 9 the
// end of an open line and 8 the end of an area.
std::vector<int> gmlCodes()
{
    std::vector<int> codes;
    for (const GmlPoint &p : gmlPoints())
        codes.push_back(p.gkod);
    return codes;
}

// Fixture that turns a piece of XML into a file on disk and a request for getGMLFile. The results
// are then read from the global lists through the helpers above. Tests that read more than one
// file into an empty document call resetGuiLayer between the reads, since the reader adds to what
// the lists hold.
class GmlReader : public qeltest::GuiLayerTest {
protected:
    GmlReader() { aktKode = QStringLiteral("200"); }

    // Writes the body as UTF-8 to a new file and returns a request for it. The QFile is local and
    // closes on return, so the bytes are on disk before the reader opens the file by name. The
    // default type name "-" takes features of any name, and d3 says whether a position is two
    // values or three.
    GmlReadRequest request(const QString &body, const QString &typeName = QStringLiteral("-"), bool d3 = false)
    {
        // The number goes up before it is used: f1.gml, f2.gml and so on. A second request in the
        // same test thus leaves the first one's file alone.
        const QString path = dir.filePath(QStringLiteral("f%1.gml").arg(++count));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(body.toUtf8());
        GmlReadRequest r;
        r.fileName = path;
        r.typeName = typeName;
        r.d3 = d3;
        r.featureNameToCode = false;
        r.kode = QStringLiteral("300");
        return r;
    }

    static QString wfs(const QString &inner)
    {
        return QStringLiteral("<wfs:FeatureCollection xmlns:wfs=\"http://www.opengis.net/wfs\" "
                              "xmlns:gml=\"http://www.opengis.net/gml\" xmlns:ns=\"urn:ns\">") +
               inner + QStringLiteral("</wfs:FeatureCollection>");
    }

    // Deleted with its files when the fixture goes, after each test.
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(GmlReader, LinesFromPosListCoordinatesAndPos)
{
    // z holds the expected heights of the two vertices, undefReal where the geometry gives none.
    struct Case {
        const char *geometry;
        bool d3;
        std::vector<double> z;
    };
    // The same line, (10, 20) to (30, 40), in each form the reader takes. With d3 the six values
    // 10 20 5 30 40 6 are cut into threes, so 5 and 6 become heights; without it four values make
    // two pairs.
    const Case cases[] = {
        {"<gml:LineString><gml:posList>10 20 30 40</gml:posList></gml:LineString>", false, {undefReal, undefReal}},
        {"<gml:LineString><gml:posList>10 20 5 30 40 6</gml:posList></gml:LineString>", true, {5.0, 6.0}},
        {"<gml:LineString><gml:coordinates>10,20 30,40</gml:coordinates></gml:LineString>", false,
         {undefReal, undefReal}},
        {"<gml:LineString><gml:pos>10 20</gml:pos><gml:pos>30 40</gml:pos></gml:LineString>", false,
         {undefReal, undefReal}},
    };
    for (const Case &c : cases) {
        qeltest::resetGuiLayer();
        // Set after the reset and before the read, so that the undefReal expected for the 2D cases
        // does not hang on a default left from elsewhere.
        defaultZ = undefReal;
        const GmlReadRequest r = request(
            wfs(QStringLiteral("<gml:featureMember><ns:vej gml:id=\"b1\"><ns:navn>Vejen</ns:navn><ns:geom>") +
                QString::fromUtf8(c.geometry) + QStringLiteral("</ns:geom></ns:vej></gml:featureMember>")),
            QStringLiteral("ns:vej"), c.d3);
        const GmlReadResult result = getGMLFile(r);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.count, 2) << c.geometry;
        const std::vector<GmlPoint> points = gmlPoints();
        ASSERT_EQ(points.size(), 2u) << c.geometry;
        EXPECT_EQ(points[0].gkod, gkVertex);
        EXPECT_EQ(points[1].gkod, gkOpenEnd);
        // The first value is stored with its sign turned and the second as it is: "10 20" becomes
        // x -10, y 20.
        EXPECT_NEAR(points[0].x, -10.0, 1e-9);
        EXPECT_NEAR(points[0].y, 20.0, 1e-9);
        EXPECT_NEAR(points[1].x, -30.0, 1e-9);
        EXPECT_NEAR(points[1].y, 40.0, 1e-9);
        EXPECT_NEAR(points[0].z, c.z[0], 1e-9);
        EXPECT_NEAR(points[1].z, c.z[1], 1e-9);
        // The element name without its prefix and in capitals: ns:vej gives VEJ.
        EXPECT_EQ(points[0].oprind, QStringLiteral("VEJ"));
        const QStringList info = gmlInfoLines();
        // An attribute keeps its name as written, prefix and small letters included, while the
        // name of a child element loses its prefix and is put in capitals: ns:navn gives NAVN.
        EXPECT_TRUE(info.contains(QStringLiteral("80 gml:id: b1"))) << info.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("80 NAVN: Vejen"))) << info.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GmlReader, RingsBecomeAreasOfTheirOwnAndHolesAreCounted)
{
    // The outer ring has five positions and the hole four, each ending where it began. Without the
    // closing ones four and three points are left, so the codes are 1 1 1 8 for the outer ring and
    // 1 1 8 for the hole, which becomes an area by itself.
    const GmlReadRequest r = request(wfs(QStringLiteral(
        "<gml:featureMember><ns:hus><gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>"
        "0 0 10 0 10 10 0 10 0 0</gml:posList></gml:LinearRing></gml:exterior>"
        "<gml:interior><gml:LinearRing><gml:posList>2 2 4 2 4 4 2 2</gml:posList></gml:LinearRing></gml:interior>"
        "</gml:Polygon></ns:hus></gml:featureMember>")));
    const GmlReadResult result = getGMLFile(r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.holes, 1);
    // The repeated closing positions are dropped.
    EXPECT_EQ(gmlCodes(), (std::vector<int>{1, 1, 1, 8, 1, 1, 8}));
    EXPECT_TRUE(gmlImportSummary(result).contains(QStringLiteral("1 hul i flader er indlæst som selvstændige flader.")));
}

TEST_F(GmlReader, UnreadablePointsAreSkippedAndCounted)
{
    // The second position holds no numbers and the third one value where two are needed. Both are
    // skipped without failing the file, and the point before them is kept.
    const GmlReadRequest r = request(wfs(QStringLiteral(
        "<gml:featureMember><ns:p><gml:Point><gml:pos>1 2</gml:pos></gml:Point></ns:p></gml:featureMember>"
        "<gml:featureMember><ns:p><gml:Point><gml:pos>a b</gml:pos></gml:Point></ns:p></gml:featureMember>"
        "<gml:featureMember><ns:p><gml:Point><gml:pos>7</gml:pos></gml:Point></ns:p></gml:featureMember>")));
    const GmlReadResult result = getGMLFile(r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.skippedPoints, 2);
    const std::vector<GmlPoint> points = gmlPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].gkod, gkLonePoint);
    EXPECT_NEAR(points[0].x, -1.0, 1e-9);
    EXPECT_NEAR(points[0].y, 2.0, 1e-9);
}

TEST_F(GmlReader, NestedFeaturesRestoreTheOuterName)
{
    // The type name is a list parted by spaces, here an outer and an inner feature. The second
    // point comes after </ns:del>, so a reader that kept the last name it opened would mark it DEL
    // instead of BYG.
    const GmlReadRequest r = request(
        wfs(QStringLiteral("<gml:featureMember><ns:byg><ns:del><gml:Point><gml:pos>1 2</gml:pos></gml:Point>"
                           "</ns:del><gml:Point><gml:pos>3 4</gml:pos></gml:Point></ns:byg></gml:featureMember>")),
        QStringLiteral("ns:byg ns:del"));
    ASSERT_TRUE(getGMLFile(r).ok);
    const std::vector<GmlPoint> points = gmlPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].oprind, QStringLiteral("DEL"));
    EXPECT_EQ(points[1].oprind, QStringLiteral("BYG"));
}

TEST_F(GmlReader, ElementsGoByLocalNameAndNamespaceDeclarationsAreNoAttributes)
{
    // The feature declares a namespace of its own and its elements use
    // another prefix for the same names: the attributes are its id alone,
    // and the prefix plays no part in the names.
    const GmlReadRequest r = request(
        wfs(QStringLiteral("<gml:featureMember><ns:skel xmlns:x=\"urn:x\" gml:id=\"s1\"><x:navn>Skel</x:navn>"
                           "<x:geom><gml:Point><gml:pos>1 2</gml:pos></gml:Point></x:geom></ns:skel>"
                           "</gml:featureMember>")),
        QStringLiteral("ns:skel"));
    const GmlReadResult result = getGMLFile(r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QStringList info = gmlInfoLines();
    EXPECT_TRUE(info.contains(QStringLiteral("80 gml:id: s1"))) << info.join(u'|').toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("80 NAVN: Skel"))) << info.join(u'|').toStdString();
    // Goes through the whole list, since a declaration taken for an attribute would add a line of
    // its own beside the right ones.
    for (const QString &line : info)
        EXPECT_FALSE(line.contains(QStringLiteral("xmlns"))) << line.toStdString();
    const std::vector<GmlPoint> points = gmlPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].oprind, QStringLiteral("SKEL"));
}

// Builds a city model with one building of the given number of polygons and one texture that
// targets each of them. targetFirst puts the texture before the building. The order matters,
// because a polygon gets a material row only if its target has been read by then. Each ring has
// four positions, the last repeating the first, so a polygon gives three points.
QString cityGmlBuilding(int polygons, bool targetFirst)
{
    // The image has a folder, a capital, a space and an extension in capitals, so the tests can
    // see what happens to each of them in the table.
    QString appearance = QStringLiteral(
        "<app:appearanceMember><app:Appearance><app:surfaceDataMember><app:ParameterizedTexture>"
        "<app:imageURI>tex/Roof 7.JPG</app:imageURI>");
    // The target is "#" and the gml:id given to the polygon in the loop below; the two patterns
    // must stay alike, or no polygon finds its texture.
    for (int i = 0; i < polygons; ++i)
        appearance += QStringLiteral("<app:target uri=\"#poly%1\"/>").arg(i);
    appearance += QStringLiteral("</app:ParameterizedTexture></app:surfaceDataMember></app:Appearance>"
                                 "</app:appearanceMember>");
    QString building = QStringLiteral("<cityObjectMember><bldg:Building gml:id=\"B1\"><bldg:lod2Solid><gml:Solid>"
                                      "<gml:exterior><gml:CompositeSurface>");
    for (int i = 0; i < polygons; ++i)
        building += QStringLiteral("<gml:surfaceMember><gml:Polygon gml:id=\"poly%1\"><gml:exterior><gml:LinearRing>"
                                   "<gml:posList>0 0 1 1 0 1 1 1 1 0 0 1</gml:posList></gml:LinearRing>"
                                   "</gml:exterior></gml:Polygon></gml:surfaceMember>")
                        .arg(i);
    building += QStringLiteral("</gml:CompositeSurface></gml:exterior></gml:Solid></bldg:lod2Solid>"
                               "</bldg:Building></cityObjectMember>");
    return QStringLiteral("<CityModel xmlns=\"http://www.opengis.net/citygml/2.0\" "
                          "xmlns:gml=\"http://www.opengis.net/gml\" "
                          "xmlns:bldg=\"http://www.opengis.net/citygml/building/2.0\" "
                          "xmlns:app=\"http://www.opengis.net/citygml/appearance/2.0\">") +
           (targetFirst ? appearance + building : building + appearance) + QStringLiteral("</CityModel>");
}

TEST_F(GmlReader, CityGmlTexturesGiveMaterialRows)
{
    GmlReadRequest r = request(cityGmlBuilding(2, true), QStringLiteral("-"), true);
    r.make3DCodeTable = true;
    r.featureNameToCode = true;
    const GmlReadResult result = getGMLFile(r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Two polygons of three points each.
    EXPECT_EQ(result.count, 6);
    // One row for each polygon, though both use the same image; the codes count up from 100.
    ASSERT_EQ(result.materials.size(), 2);
    EXPECT_EQ(result.materials[0].code, QStringLiteral("100"));
    EXPECT_EQ(result.materials[1].code, QStringLiteral("101"));
    // The folder is dropped here, but capitals and space are kept. Only the finished table line
    // has them changed, to roof#7.jpg.
    EXPECT_EQ(result.materials[0].file, QStringLiteral("Roof 7.JPG"));
    const QStringList lines = material3dLines(result.materials);
    EXPECT_EQ(lines[0], QStringLiteral("   PLANE      100 $00000000 roof#7.jpg 1.00 1.00 0.00 0.00 "
                                       "0.00 0.00 1.00 0.00 1.00 1.00 0.00 1.00"));
    QString error;
    const QString table = dir.filePath(QStringLiteral("tex.kod"));
    ASSERT_TRUE(write3DCodeTable(table, result.materials, error));
    QFile written(table);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("   PLANE      100 $00000000 roof#7.jpg"));
    // The folder does not exist, so the file cannot be opened. The call must return false and set
    // the message, of which only the start is compared, up to the reason.
    EXPECT_FALSE(write3DCodeTable(dir.filePath(QStringLiteral("no/such/dir/x.kod")), result.materials, error));
    EXPECT_TRUE(error.startsWith("Filen " + dir.filePath(QStringLiteral("no/such/dir/x.kod")) + " kan ikke gemmes: "))
        << error.toStdString();

    // Polygons that come before their targets get no rows.
    qeltest::resetGuiLayer();
    // A new file with the building first, read into lists that were just reset.
    r = request(cityGmlBuilding(2, false), QStringLiteral("-"), true);
    r.make3DCodeTable = true;
    EXPECT_TRUE(getGMLFile(r).materials.isEmpty());
}

TEST_F(GmlReader, TheMaterialTableRefusesRowsBeyondItsCapacity)
{
    // Six polygons more than the table has rows for. The rows are filled in reading order and the
    // six left over are counted; the read itself still succeeds.
    GmlReadRequest r = request(cityGmlBuilding(gmlMaterialRows + 6, true), QStringLiteral("-"), true);
    r.make3DCodeTable = true;
    const GmlReadResult result = getGMLFile(r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.materials.size(), gmlMaterialRows);
    EXPECT_EQ(result.refusedTextures, 6);
    // Codes start at 100, so the last of n rows has 100 + n - 1; two rows end at 101.
    EXPECT_EQ(result.materials.last().code, QString::number(100 + gmlMaterialRows - 1));
    EXPECT_TRUE(gmlImportSummary(result).contains(QStringLiteral("6 er ikke medtaget")));
}

TEST_F(GmlReader, FilesWithADtdOrBrokenXmlAreRefused)
{
    // The document type declares an external entity and the position is made of it. The file must
    // be refused before any point is made, so the list stays empty.
    GmlReadRequest r = request(QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<x><gml:Point xmlns:gml=\"g\"><gml:pos>&e;</gml:pos></gml:Point></x>"));
    GmlReadResult result = getGMLFile(r);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(pktFirst, nullptr);

    // The second featureMember is never closed, so the XML breaks at the root's end tag. Unlike a
    // file refused for its size, this one keeps what was read before the fault: one point, and a
    // summary that says so.
    r = request(wfs(QStringLiteral("<gml:featureMember><ns:p><gml:Point><gml:pos>1 2</gml:pos></gml:Point></ns:p>"
                                   "</gml:featureMember><gml:featureMember>")));
    result = getGMLFile(r);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.count, 1);
    EXPECT_TRUE(gmlImportSummary(result).contains(QStringLiteral("bevaret")));

    // The request is used again with only the file name changed; a file that is not there gives ok
    // false like the others.
    r.fileName = dir.filePath(QStringLiteral("missing.gml"));
    EXPECT_FALSE(getGMLFile(r).ok);
}

// An element whose text (or tag) is larger than the reader takes refuses
// the whole file with a message naming the file and the element: what the
// file gave before that element is taken out again, and the document is as
// it was.
TEST_F(GmlReader, AnElementTooLargeRefusesTheWholeFile)
{
    struct Case {
        const char *what;
        QString element;       // as the message names it
        QByteArray before;     // the start of the element
        QByteArray piece;      // repeated beyond the limit, 4096 bytes of text or more
        QByteArray after;      // its end
    };
    // Used three times: as the earlier file's content, and before and after the large element in
    // the file under test.
    const QByteArray feature = "<gml:featureMember><ns:p><ns:navn>a</ns:navn><gml:Point><gml:pos>1 2</gml:pos>"
                               "</gml:Point></ns:p></gml:featureMember>";
    // The limit has to hold for text, coordinates, text split over many CDATA sections that are
    // each small, and a tag with a long attribute. The coordinate piece is 14 bytes repeated 300
    // times, 4200 bytes, so it too reaches the 4096 that the writing loop counts for a piece.
    const Case cases[] = {
        {"a text", "ns:beskrivelse", "<gml:featureMember><ns:p><ns:beskrivelse>", QByteArray(4096, 'x'),
         "</ns:beskrivelse></ns:p></gml:featureMember>"},
        {"coordinates", "gml:posList",
         "<gml:featureMember><ns:p><gml:LineString><gml:posList>", QByteArray("10.000 20.000 ").repeated(300),
         "</gml:posList></gml:LineString></ns:p></gml:featureMember>"},
        {"a text in CDATA pieces", "ns:beskrivelse", "<gml:featureMember><ns:p><ns:beskrivelse>",
         "<![CDATA[" + QByteArray(4096, 'y') + "]]>", "</ns:beskrivelse></ns:p></gml:featureMember>"},
        {"a tag", "ns:p", "<gml:featureMember><ns:p a=\"", QByteArray(4096, 'z'), "\"/></gml:featureMember>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetGuiLayer();
        aktKode = QStringLiteral("200");
        // The document before: what an earlier file gave.
        ASSERT_TRUE(getGMLFile(request(wfs(QString::fromUtf8(feature)))).ok);
        const std::vector<GmlPoint> pointsBefore = gmlPoints();
        const QStringList infoBefore = gmlInfoLines();
        ASSERT_EQ(pointsBefore.size(), 1u);

        // Called with an empty body for its request and path. The file is opened again below and
        // written piece by piece, so the large content is never held in memory as one string.
        GmlReadRequest r = request(QString());
        QFile out(r.fileName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With nothing inside, wfs gives the start tag followed at once by the end tag. Cutting at
        // "</wfs:" leaves the start tag alone, and the end tag is written by hand at the end.
        const QString head = wfs(QString());
        out.write(head.left(head.indexOf(QLatin1String("</wfs:"))).toUtf8());
        out.write(feature);
        // Opens the element that the pieces fill and c.after closes. The loop between them goes 1
        // MB past gmlMaxTextBytes, so the limit is well exceeded and not just touched.
        out.write(c.before);
        // Each piece holds 4096 bytes of the element's text at least.
        for (qint64 text = 0; text <= gmlMaxTextBytes + (1 << 20); text += 4096)
            out.write(c.piece);
        out.write(c.after);
        out.write(feature);
        out.write("</wfs:FeatureCollection>");
        // The QFile lives on to the end of the round, so it must be closed here; otherwise its
        // last bytes could still be in its buffer when the reader opens the file.
        out.close();

        const GmlReadResult result = getGMLFile(r);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.refused);
        // Zero although a whole feature stands before the large element: what it gave is taken out
        // again and no longer counted.
        EXPECT_EQ(result.count, 0);
        EXPECT_EQ(result.error, QStringLiteral("Elementet <%1> i filen %2 er større end 64 MB og kan ikke indlæses; "
                                               "intet af filen er indlæst.")
                                    .arg(c.element, r.fileName));
        EXPECT_EQ(gmlImportSummary(result), result.error);
        // Both the counter and the list itself are checked, since taking points out has to keep
        // the two in step. The one left is the earlier file's.
        EXPECT_EQ(numPkt, 1);
        EXPECT_EQ(gmlPoints().size(), 1u);
        EXPECT_EQ(gmlPoints()[0].x, pointsBefore[0].x);
        EXPECT_EQ(gmlInfoLines(), infoBefore);
    }
}

}  // namespace

namespace {

// Values that are no coordinates the document can hold (beyond +-1e8, not
// finite, too large for a double) leave out their positions and are named
// by their lines; the positions between them are read as written, a line
// keeps its other vertices while two are left, and a height left out makes
// a point without a height. The document holds finite values only, and
// saved as a point file it reads back as it was.
TEST_F(GmlReader, CoordinatesOutsideTheRangeAreLeftOutAndNamed)
{
    // Still a finite double, whose largest value is about 1.8e308, so it is the range that leaves
    // it out and not a failed conversion.
    const QString huge = QStringLiteral("1") + QString(308, QLatin1Char('0'));  // 1e308 in digits
    const QStringList features = {
        QStringLiteral("<gml:Point><gml:pos>100000000 -100000000 5</gml:pos></gml:Point>"),    // line 2: kept
        QStringLiteral("<gml:Point><gml:pos>1e8 -1E8 5</gml:pos></gml:Point>"),                // line 3: kept
        QStringLiteral("<gml:Point><gml:pos>1e15 5 5</gml:pos></gml:Point>"),                  // line 4
        QStringLiteral("<gml:Point><gml:pos>5 1e308 5</gml:pos></gml:Point>"),                 // line 5
        QStringLiteral("<gml:Point><gml:pos>inf 5 5</gml:pos></gml:Point>"),                   // line 6
        QStringLiteral("<gml:Point><gml:pos>5 nan 5</gml:pos></gml:Point>"),                   // line 7
        QStringLiteral("<gml:Point><gml:pos>-100000000.5 5 5</gml:pos></gml:Point>"),          // line 8
        QStringLiteral("<gml:Point><gml:pos>") + huge + QStringLiteral(" 5 5</gml:pos></gml:Point>"),  // line 9
        QStringLiteral("<gml:Point><gml:pos>12.5 7.25 1e308</gml:pos></gml:Point>"),           // line 10: no height
        // Line 11: the second vertex is left out, three are left.
        QStringLiteral("<gml:LineString><gml:posList>0 0 1 1e308 1 2 3 3 4 5 6 7</gml:posList></gml:LineString>"),
        // Line 12: one vertex would be left: the line is left out.
        QStringLiteral("<gml:LineString><gml:posList>0 0 1 -inf 2 2</gml:posList></gml:LineString>"),
        // Line 13: a ring keeps three positions.
        QStringLiteral("<gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>0 0 0 10 0 0 NaN 5 0 10 10 0 0 0 0"
                       "</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>"),
    };
    QString body;
    for (const QString &geometry : features)
        body += QStringLiteral("\n<gml:featureMember><ns:p>") + geometry + QStringLiteral("</ns:p></gml:featureMember>");
    const GmlReadResult result = getGMLFile(request(wfs(body), QStringLiteral("-"), true));
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const std::vector<GmlPoint> points = gmlPoints();
    EXPECT_EQ(gmlCodes(), (std::vector<int>{0, 0, 0, 1, 1, 9, 1, 1, 8}));
    EXPECT_EQ(result.count, 9);
    // Values outside the range are told of in result.outside and do not count as unreadable
    // points.
    EXPECT_EQ(result.skippedPoints, 0);
    ASSERT_EQ(points.size(), 9u);
    // First value east (xp = -first), second north.
    EXPECT_EQ(points[0].x, -100000000.0);
    EXPECT_EQ(points[0].y, -100000000.0);
    EXPECT_EQ(points[1].x, -1e8);
    EXPECT_EQ(points[1].y, -1e8);
    EXPECT_NEAR(points[2].x, -12.5, 1e-9);
    EXPECT_NEAR(points[2].y, 7.25, 1e-9);
    EXPECT_EQ(points[2].z, undefReal);
    EXPECT_NEAR(points[4].y, 3.0, 1e-9);  // the vertex after the one left out: (3 3 4)
    EXPECT_NEAR(points[4].z, 4.0, 1e-9);
    EXPECT_NEAR(points[8].x, -10.0, 1e-9);  // the ring's third kept position: (10 10 0)
    EXPECT_NEAR(points[8].y, 10.0, 1e-9);

    EXPECT_EQ(result.outside,
              QStringLiteral("9 koordinater udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, "
                             "de første 5: linie 4: 1e15, linie 5: 1e308, linie 6: inf, linie 7: nan, linie 8: "
                             "-100000000.5.\n"
                             "1 kote udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, "
                             "punkterne er indlæst uden kote: linie 10: 1e308.\n"
                             "1 linie/flade har for få punkter tilbage og er udeladt."));
    EXPECT_TRUE(gmlImportSummary(result).contains(result.outside));

    qeltest::expectFiniteDocument();
    qeltest::expectSaveAndLoadKeepTheDocument(dir.path());
}

// A feature left out for a value of no number takes its info lines with
// it: the next point's block holds its own name alone. So whether the file
// is read whole or by its type name.
TEST_F(GmlReader, AFeatureLeftOutTakesItsInfoLinesWithIt)
{
    // B is left out between two kept points, so its lines could slip into C's block. D is the last
    // feature, so its lines could be left at the end of the chain with no point to own them.
    const QString body = wfs(QStringLiteral(
        "\n<gml:featureMember><ns:punkt><ns:navn>A</ns:navn><gml:Point><gml:pos>1 1</gml:pos></gml:Point></ns:punkt></gml:featureMember>"
        "\n<gml:featureMember><ns:punkt><ns:navn>B</ns:navn><gml:Point><gml:pos>nan 2</gml:pos></gml:Point></ns:punkt></gml:featureMember>"
        "\n<gml:featureMember><ns:punkt><ns:navn>C</ns:navn><gml:Point><gml:pos>3 3</gml:pos></gml:Point></ns:punkt></gml:featureMember>"
        "\n<gml:featureMember><ns:punkt><ns:navn>D</ns:navn><gml:Point><gml:pos>4 inf</gml:pos></gml:Point></ns:punkt></gml:featureMember>"));
    for (const QString &typeName : {QStringLiteral("-"), QStringLiteral("ns:punkt")}) {
        SCOPED_TRACE(typeName.toStdString());
        qeltest::resetGuiLayer();
        const GmlReadResult result = getGMLFile(request(body, typeName));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        ASSERT_EQ(numPkt, 2);
        const QStringList info = gmlInfoLines();
        EXPECT_FALSE(info.contains(QStringLiteral("80 NAVN: B"))) << info.join(u'|').toStdString();
        EXPECT_FALSE(info.contains(QStringLiteral("80 NAVN: D"))) << info.join(u'|').toStdString();
        QStringList lastBlock;
        // pktLast is C's point. Its block runs from its info pointer up to the next line marked
        // seqStart; the first line is let through whatever its own mark, or the loop could stop
        // before taking it.
        for (const infotype *line = pktLast->info; line != nullptr && (line == pktLast->info || !line->seqStart);
             line = line->next)
            lastBlock << line->info;
        EXPECT_EQ(lastBlock.filter(QStringLiteral("NAVN")), QStringList{QStringLiteral("80 NAVN: C")});
    }
}

// The lines named are those of the values in a list of many lines.
TEST_F(GmlReader, OutsideValuesAreNamedByTheirOwnLines)
{
    const QString body = wfs(QStringLiteral("\n<gml:featureMember><ns:p><gml:LineString><gml:posList>\n"
                                            "1 1\n2 2\n3 1e9\n4 4\n5 inf\n6 6\n</gml:posList></gml:LineString>"
                                            "</ns:p></gml:featureMember>"));
    const GmlReadResult result = getGMLFile(request(body));
    ASSERT_TRUE(result.ok);
    // Six vertices less the two left out; the four that remain are still one line, not broken
    // where a vertex is gone.
    EXPECT_EQ(gmlCodes(), (std::vector<int>{1, 1, 1, 9}));
    EXPECT_TRUE(result.outside.startsWith(QStringLiteral("2 koordinater")));
    EXPECT_TRUE(result.outside.contains(QStringLiteral("linie 5: 1e9, linie 7: inf."))) << result.outside.toStdString();
}

}  // namespace
