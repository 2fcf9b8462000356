/*
 * Checks how capabilities documents of WMS, WFS and WCS services become a Capabilities value with
 * layers, formats, reference systems, boxes and request addresses. The first tests hand written
 * XML to parseCapabilities, and the later ones send requests to a local test server through
 * fetchCapabilities. Two kinds of trouble are kept apart: a document that cannot be used gives ok
 * false and an error, while a skipped box or a cut list leaves ok true and adds a message.
 */
#include "ogctestserver.h"

#include "params/servicerecords.h"
#include "webservices/capabilities.h"
#include "webservices/wmsrequests.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Takes text that ends at its first zero byte, since QByteArray measures the pointer with strlen.
Capabilities capsOfText(const char *xml, CapabilitiesKind kind)
{
    return parseCapabilities(QByteArray(xml), kind);
}

// Goes through namedLayers, so layers without a name are left out and the rest keep the order of
// the document.
QStringList capsLayerNames(const Capabilities &caps)
{
    QStringList names;
    for (const CapabilityLayer &layer : caps.namedLayers())
        names.append(layer.name);
    return names;
}

// Nesting, prefixed elements, a layer without a name between named ones,
// more than ten styles with legends, and box attributes in any order.
TEST(CapabilitiesParse, WmsLayersStylesAndBoxes)
{
    // The document carries several traps at once: the Post address stands before the Get address,
    // image/png is listed twice, one reference system appears in two spellings, and the EPSG:4326
    // box has a corner that is no number.
    QByteArray xml =
        "<?xml version='1.0'?><wms:WMS_Capabilities version='1.3.0' xmlns:wms='http://www.opengis.net/wms' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'><wms:Capability><wms:Request><wms:GetMap>"
        "<wms:Format>image/png</wms:Format><wms:Format>image/jpeg</wms:Format><wms:Format>image/png</wms:Format>"
        "<wms:DCPType><wms:HTTP><wms:Post><wms:OnlineResource xlink:href='http://post/'/></wms:Post>"
        "<wms:Get><wms:OnlineResource xlink:href='http://get/map?'/></wms:Get></wms:HTTP></wms:DCPType>"
        "</wms:GetMap></wms:Request>"
        "<wms:Layer><wms:Title>Top</wms:Title><wms:CRS>EPSG:25832</wms:CRS><wms:CRS>epsg:25832</wms:CRS>"
        "<wms:BoundingBox minx='1' maxy='4' CRS='EPSG:25832' miny='2' maxx='3'/>"
        "<wms:BoundingBox CRS='EPSG:4326' minx='x' miny='2' maxx='3' maxy='4'/>"
        "<wms:Layer><wms:Name>a</wms:Name><wms:Title>Lag A</wms:Title>";
    // Layer "a" is still open here, so the twelve styles s1 to s12 become its own.
    for (int i = 1; i <= 12; ++i)
        xml += QStringLiteral("<wms:Style><wms:Name>s%1</wms:Name><wms:Title>Stil %1</wms:Title><wms:LegendURL>"
                              "<wms:OnlineResource xlink:href='http://legend/%1.png'/></wms:LegendURL></wms:Style>")
                   .arg(i)
                   .toUtf8();
    // "a1" is placed inside "a", which closes only after it. The unnamed layer and "b" are then
    // siblings of "a".
    xml += "<wms:Layer><wms:Name>a1</wms:Name><wms:Title>Inderst</wms:Title></wms:Layer></wms:Layer>"
           "<wms:Layer><wms:Title>Uden navn</wms:Title></wms:Layer>"
           "<wms:Layer><wms:Name>b</wms:Name><wms:Title>Lag B</wms:Title>"
           "<wms:BoundingBox SRS='EPSG:3857' minx='-1e3' miny='2' maxx='3' maxy='4'/></wms:Layer>"
           "</wms:Layer></wms:Capability></wms:WMS_Capabilities>";

    const Capabilities caps = parseCapabilities(xml, CapabilitiesKind::Wms);
    ASSERT_TRUE(caps.ok) << caps.error.toStdString();
    EXPECT_EQ(caps.version, QStringLiteral("1.3.0"));
    EXPECT_EQ(capsLayerNames(caps), (QStringList{"a", "a1", "b"}));
    const QList<CapabilityLayer> named = caps.namedLayers();
    EXPECT_EQ(named[0].title, QStringLiteral("Lag A"));
    // The outermost layer "Top" has depth 1, which makes "a" 2 and "a1" inside it 3.
    EXPECT_EQ(named[0].depth, 2);
    EXPECT_EQ(named[1].depth, 3);
    EXPECT_EQ(named[1].title, QStringLiteral("Inderst"));
    // The unnamed layer keeps its own title: "Lag A" is not overwritten.
    EXPECT_EQ(caps.layers.size(), 5);
    // All five layers are kept, named or not: Top, a, a1, "Uden navn" and b, so the unnamed one
    // has index 3.
    EXPECT_EQ(caps.layers[3].title, QStringLiteral("Uden navn"));
    ASSERT_EQ(named[0].styles.size(), 12);
    // The twelfth style, which shows that the list does not end at ten.
    EXPECT_EQ(named[0].styles[11].name, QStringLiteral("s12"));
    EXPECT_EQ(named[0].styles[11].title, QStringLiteral("Stil 12"));
    EXPECT_EQ(named[0].styles[10].legendUrl, QStringLiteral("http://legend/11.png"));
    // Styles stay with the layer that declares them: "a1" gets none of the twelve from "a".
    EXPECT_TRUE(named[1].styles.isEmpty());
    // The repeated image/png is kept once, at its first place.
    EXPECT_EQ(caps.formats, (QStringList{"image/png", "image/jpeg"}));
    // The Get address is taken although the Post address comes first in the document.
    EXPECT_EQ(caps.getMapHref, QStringLiteral("http://get/map?"));
    // "epsg:25832" counts as a repeat of "EPSG:25832". The list comes from the CRS elements alone,
    // as EPSG:3857, named only by a box, is not in it.
    EXPECT_EQ(caps.crs, (QStringList{"EPSG:25832"}));
    ASSERT_EQ(caps.boxes.size(), 2);
    // The corners are minx, miny, maxx, maxy whatever the order of the attributes: maxy='4' comes
    // second in the XML and last here.
    EXPECT_EQ(caps.boxes[0], (CapabilityBox{"EPSG:25832", 1, 2, 3, 4}));
    // The older attribute name SRS is read as well, and -1e3 is accepted as -1000. The refused
    // EPSG:4326 box leaves no gap in the list.
    EXPECT_EQ(caps.boxes[1], (CapabilityBox{"EPSG:3857", -1000, 2, 3, 4}));
    ASSERT_EQ(caps.messages.size(), 1);
    EXPECT_TRUE(caps.messages[0].contains(QStringLiteral("EPSG:4326"))) << caps.messages[0].toStdString();
}

// A bounding box with a corner that is no number the program takes is no
// box: it is skipped with a message that names its reference system and
// values, in a WMS layer and in a WCS envelope alike, and a valid box of
// the same system that follows is kept in its place.
TEST(CapabilitiesParse, BoxesWithCornersThatAreNoAcceptedNumbersAreSkipped)
{
    // Each row has one bad corner among three good ones, and the bad ones are spread over all four
    // positions. The values cover words for no number or infinity, finite numbers far out of range
    // such as 1e308, and 100000000.5, which is just half past the upper limit.
    const char *hostile[][4] = {
        {"nan", "2", "3", "4"},       {"1", "NaN", "3", "4"},       {"1", "2", "inf", "4"},
        {"1", "2", "3", "-inf"},      {"1e308", "2", "3", "4"},     {"1", "2", "3", "-1.7e308"},
        {"-1e15", "2", "3", "4"},     {"1", "2", "100000000.5", "4"},
    };
    for (const auto &box : hostile) {
        // The same text as the message quotes: the corners as the document wrote them, separated
        // by spaces.
        const QString values = QStringLiteral("%1 %2 %3 %4").arg(box[0], box[1], box[2], box[3]);
        SCOPED_TRACE(values.toStdString());
        // A valid box of the same system follows the bad one, so the test sees that reading goes
        // on after the skip.
        const QByteArray wms =
            QStringLiteral("<WMS_Capabilities version='1.3.0'><Capability><Layer><Name>a</Name>"
                           "<BoundingBox CRS='EPSG:25832' minx='%1' miny='%2' maxx='%3' maxy='%4'/>"
                           "<BoundingBox CRS='EPSG:25832' minx='10' miny='20' maxx='30' maxy='40'/>"
                           "</Layer></Capability></WMS_Capabilities>")
                .arg(box[0], box[1], box[2], box[3])
                .toUtf8();
        // In WCS the corners come as two positions, the lower one holding %1 %2 and the upper one
        // %3 %4, so the four values have the same order as in WMS.
        const QByteArray wcs =
            QStringLiteral("<CoverageDescription version='1.0.0'><CoverageOffering><name>dem</name>"
                           "<domainSet><spatialDomain><Envelope srsName='EPSG:25832'><pos>%1 %2</pos>"
                           "<pos>%3 %4</pos></Envelope><Envelope srsName='EPSG:25832'><pos>10 20</pos>"
                           "<pos>30 40</pos></Envelope></spatialDomain></domainSet></CoverageOffering>"
                           "</CoverageDescription>")
                .arg(box[0], box[1], box[2], box[3])
                .toUtf8();
        // Both documents must give the same box and the same message, so one set of checks serves
        // the two kinds.
        for (const auto &[document, kind] :
             {std::pair{wms, CapabilitiesKind::Wms}, std::pair{wcs, CapabilitiesKind::Wcs}}) {
            const Capabilities caps = parseCapabilities(document, kind);
            ASSERT_TRUE(caps.ok) << caps.error.toStdString();
            ASSERT_EQ(caps.boxes.size(), 1);
            // The box left is the second one, which shows that the first was dropped whole and not
            // repaired.
            EXPECT_EQ(caps.boxes[0], (CapabilityBox{"EPSG:25832", 10, 20, 30, 40}));
            ASSERT_EQ(caps.messages.size(), 1);
            EXPECT_EQ(caps.messages[0], QStringLiteral("Afgrænsningen for \"EPSG:25832\" springes over: \"%1\" er ikke "
                                                       "fire tal fra -100000000 til 100000000.")
                                            .arg(values));
        }
    }
}

TEST(CapabilitiesParse, HostileAndBrokenDocumentsAreRefused)
{
    struct {
        const char *name;
        // A QByteArray and not a plain literal, because the last case is built to a length.
        QByteArray body;
        // A part of the expected error text, enough to tell which reason led to the refusal.
        const char *errorPart;
    } cases[] = {
        {"entity expansion",
         "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;'>]>"
         "<WMS_Capabilities><Capability><Layer><Name>&b;</Name></Layer></Capability></WMS_Capabilities>",
         "entiteter"},
        {"external entity",
         "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
         "<WMS_Capabilities><Capability><Layer><Name>&x;</Name></Layer></Capability></WMS_Capabilities>",
         "entiteter"},
        {"not xml", "<html><body>Service down", "kan ikke læses"},
        {"empty", "", "tomt"},
        {"exception report",
         "<?xml version='1.0'?><ServiceExceptionReport version='1.1.1'><ServiceException>msWMS: no such map"
         "</ServiceException></ServiceExceptionReport>",
         "no such map"},
        {"too large", QByteArray(maxCapabilitiesBytes + 1, ' '), "for stort"},
    };
    // Entity "b" would expand to only 40 characters, so its refusal does not rest on the expanded
    // size. The exception report must pass on the server's own words, and the body one byte over
    // the limit, all spaces, must be refused for its size and not as unreadable XML.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Capabilities caps = parseCapabilities(c.body, CapabilitiesKind::Wms);
        EXPECT_FALSE(caps.ok);
        // A refused document leaves no half-read layers behind.
        EXPECT_TRUE(caps.layers.isEmpty());
        EXPECT_TRUE(caps.error.contains(QString::fromUtf8(c.errorPart))) << caps.error.toStdString();
    }
}

TEST(CapabilitiesParse, ListsBeyondTheLimitAreCutWithAMessage)
{
    QByteArray xml = "<WMS_Capabilities><Capability><Layer>";
    // Five more named layers than the limit, besides the unnamed one around them.
    for (int i = 0; i < maxCapabilitiesEntries + 5; ++i)
        xml += "<Layer><Name>l" + QByteArray::number(i) + "</Name></Layer>";
    xml += "</Layer></Capability></WMS_Capabilities>";
    const Capabilities caps = parseCapabilities(xml, CapabilitiesKind::Wms);
    ASSERT_TRUE(caps.ok);
    EXPECT_EQ(caps.layers.size(), maxCapabilitiesEntries);
    // The surrounding layer takes one of the entries, so the named ones run from l0 to limit minus
    // 2. With a limit of 10 they would be l0 to l8.
    EXPECT_EQ(caps.namedLayers().last().name, QStringLiteral("l%1").arg(maxCapabilitiesEntries - 2));
    // One message for the whole cut, not one for each layer dropped.
    EXPECT_EQ(caps.messages.size(), 1);
}

// Only the coverages become coverages, not the service's own name.
TEST(CapabilitiesParse, WcsCoveragesAreNotTheServiceName)
{
    const Capabilities caps = capsOfText(
        "<WCS_Capabilities version='1.0.0'><Service><name>MapServer WCS</name><label>Tjeneste</label></Service>"
        "<ContentMetadata><CoverageOfferingBrief><name>dem</name><label>Højder</label></CoverageOfferingBrief>"
        "<CoverageOfferingBrief><name>dsm</name></CoverageOfferingBrief></ContentMetadata></WCS_Capabilities>",
        CapabilitiesKind::Wcs);
    ASSERT_TRUE(caps.ok);
    EXPECT_EQ(capsLayerNames(caps), (QStringList{"dem", "dsm"}));
    // In WCS the label element gives the title.
    EXPECT_EQ(caps.layers[0].title, QStringLiteral("Højder"));
}

// The tests below need a running server. The fixture supplies its address as server.url, and
// request() makes from an address what fetchCapabilities takes.
class CapabilitiesServer : public qeltest::OgcServerTest {};

TEST_F(CapabilitiesServer, WmsBothVersionsFromTheAddressAlone)
{
    for (const char *version : {"VERSION=1.1.1", "VERSION=1.3.0"}) {
        SCOPED_TRACE(version);
        // Only the address and the version are filled in; wmsCapabilitiesUrl has to build a
        // working request from these two.
        WMS_Type s;
        s.URL = server.url;
        // The field holds the whole "VERSION=1.3.0" parameter, not the number alone.
        s.Wmtver = QString::fromLatin1(version);
        const Capabilities caps = fetchCapabilities(request(wmsCapabilitiesUrl(s)), CapabilitiesKind::Wms);
        ASSERT_TRUE(caps.ok) << caps.error.toStdString();
        EXPECT_TRUE(caps.messages.isEmpty()) << caps.messages.join(u'\n').toStdString();
        const QStringList names = capsLayerNames(caps);
        for (const char *layer : {"testmap", "polygons", "lines", "points"})
            EXPECT_TRUE(names.contains(QString::fromLatin1(layer))) << layer;
        // Here the outermost layer has a name itself, so the first named layer is at depth 1.
        EXPECT_EQ(caps.namedLayers()[0].depth, 1);
        EXPECT_EQ(caps.namedLayers()[1].depth, 2);
        EXPECT_TRUE(caps.crs.contains(QStringLiteral("EPSG:25832")));
        EXPECT_TRUE(caps.formats.contains(QStringLiteral("image/png")));
        EXPECT_TRUE(caps.getMapHref.startsWith(QStringLiteral("http://127.0.0.1")));
        // The lookup ignores case: "epsg:25832" finds the box stored under "EPSG:25832". It
        // returns a pointer, which is checked before it is used.
        const CapabilityBox *box = caps.box(QStringLiteral("epsg:25832"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(*box, (CapabilityBox{"EPSG:25832", 500000, 5600000, 501000, 5601000}));
    }
}

TEST_F(CapabilitiesServer, WfsEveryVersion)
{
    for (const char *version : {"1.0.0", "1.1.0", "2.0.0"}) {
        SCOPED_TRACE(version);
        const QString url =
            server.url + QStringLiteral("?SERVICE=WFS&VERSION=%1&REQUEST=GetCapabilities").arg(QLatin1String(version));
        const Capabilities caps = fetchCapabilities(request(url), CapabilitiesKind::Wfs);
        ASSERT_TRUE(caps.ok) << caps.error.toStdString();
        QStringList names = capsLayerNames(caps);
        // Removes a namespace prefix, so "ms:lines" would become "lines". A name without a colon
        // stays as it is.
        for (QString &name : names)
            name = name.section(u':', -1);
        EXPECT_EQ(names, (QStringList{"polygons", "lines", "points"}));
        ASSERT_FALSE(caps.crs.isEmpty());
        // Compares only the end, because WFS versions write the same system in different ways,
        // such as EPSG:25832 and urn:ogc:def:crs:EPSG::25832.
        EXPECT_TRUE(caps.crs[0].endsWith(QStringLiteral("25832"))) << caps.crs[0].toStdString();
        EXPECT_TRUE(caps.getFeatureHref.startsWith(QStringLiteral("http://127.0.0.1")));
        EXPECT_TRUE(caps.describeFeatureHref.startsWith(QStringLiteral("http://127.0.0.1")));
    }
}

TEST_F(CapabilitiesServer, WcsCoveragesAndTheirDescription)
{
    WCS_Type s;
    s.URL = server.url;
    const Capabilities caps = fetchCapabilities(request(wcsCapabilitiesUrl(s)), CapabilitiesKind::Wcs);
    ASSERT_TRUE(caps.ok) << caps.error.toStdString();
    EXPECT_EQ(capsLayerNames(caps), QStringList{QStringLiteral("dem")});
    EXPECT_TRUE(caps.getCoverageHref.startsWith(QStringLiteral("http://127.0.0.1")));

    // The description of a coverage is another document than the capabilities, but the same kind
    // reads both. Reference systems, formats and the box are checked on this one.
    const Capabilities described = fetchCapabilities(
        request(server.url + QStringLiteral("?SERVICE=WCS&VERSION=1.0.0&REQUEST=DescribeCoverage&COVERAGE=dem")),
        CapabilitiesKind::Wcs);
    ASSERT_TRUE(described.ok) << described.error.toStdString();
    EXPECT_TRUE(described.crs.contains(QStringLiteral("EPSG:25832")));
    EXPECT_TRUE(described.formats.contains(QStringLiteral("GTiff")));
    const CapabilityBox *box = described.box(QStringLiteral("EPSG:25832"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box, (CapabilityBox{"EPSG:25832", 500000, 5600000, 501000, 5601000}));
}

// The HTTP status does not reveal this failure, so it has to be recognised from the body of the
// answer.
TEST_F(CapabilitiesServer, AnExceptionReportUnderStatus200IsAFailure)
{
    const Capabilities caps = fetchCapabilities(
        request(server.url + QStringLiteral("?SERVICE=WMS&VERSION=1.3.0&REQUEST=NoSuchRequest")), CapabilitiesKind::Wms);
    EXPECT_FALSE(caps.ok);
    // The wording comes from the server, so the test asks only that there is one.
    EXPECT_FALSE(caps.error.isEmpty());
}

}  // namespace
