// Every coordinate system the settings offer has one EPSG code wherever the
// program needs one: the GIS export starts at it, the KML export and import
// convert through it, and the web requests send it. The codes are checked
// against GDAL's EPSG database by the names it gives them.

#include "engine/meridexbinding.h"
#include "gisio/gisexportdialog.h"
#include "gisio/kmlreader.h"
#include "gisio/kmlwriter.h"
#include "params/qelparamform.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/filebytes.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "webservices/wcsrequests.h"
#include "webservices/wmsrequests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The codes the conversions hand to the library.
struct ConversionCall {
    std::int32_t src, dst;
};
std::vector<ConversionCall> conversionCalls;

std::int32_t recordConversion(double x, double y, double z, std::int32_t src, std::int32_t dst, double *outX,
                              double *outY, double *outZ)
{
    conversionCalls.push_back({src, dst});
    // A position in Denmark in whichever system is asked for.
    *outX = dst == 4326 ? 10.0 : x;
    *outY = dst == 4326 ? 56.0 : y;
    *outZ = z;
    return meridexOk;
}

// The name GDAL's EPSG database gives a code.
std::string epsgName(int code)
{
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    std::string name;
    if (OSRImportFromEPSG(srs, code) == OGRERR_NONE && OSRGetName(srs) != nullptr)
        name = OSRGetName(srs);
    OSRDestroySpatialReference(srs);
    return name;
}

class SystemCodes : public qeltest::GuiLayerTest {
protected:
    SystemCodes()
    {
        conversionCalls.clear();
        meridexLoaded = true;
        GDALCoordTransProc = &recordConversion;
    }

    // The code the KML export converts from; 0 when it refuses the system.
    std::int32_t kmlExportCode()
    {
        resetObjectLists();
        punkttype *point = qeltest::appendPoint(QStringLiteral("1"), QStringLiteral("200"), -500000.0, 6200000.0);
        point->selected = true;
        numSel = 1;
        conversionCalls.clear();
        KmlExportOptions options;
        options.fileName = dir.filePath(QStringLiteral("ud.kml"));
        options.docName = QStringLiteral("Test");
        options.iconHref = defaultKmlIconHref();
        const KmlExportResult result = writeKml(options);
        if (!result.ok)
            return 0;
        EXPECT_FALSE(conversionCalls.empty());
        for (const ConversionCall &call : conversionCalls)
            EXPECT_EQ(call.dst, 4326);
        return conversionCalls.empty() ? -1 : conversionCalls.front().src;
    }

    // The code the KML import converts into; 0 when it refuses the system.
    std::int32_t kmlImportCode()
    {
        resetObjectLists();
        const QString file = dir.filePath(QStringLiteral("ind.kml"));
        qeltest::writeBytes(file, "<kml><Placemark><Point><coordinates>10,56</coordinates></Point></Placemark></kml>");
        conversionCalls.clear();
        const KmlImportResult result = readKml(file);
        if (!result.ok)
            return 0;
        EXPECT_EQ(conversionCalls.size(), 1u);
        for (const ConversionCall &call : conversionCalls)
            EXPECT_EQ(call.src, 4326);
        return conversionCalls.empty() ? -1 : conversionCalls.front().dst;
    }

    QTemporaryDir dir;
};

TEST_F(SystemCodes, EverySystemHasOneCodeForExportKmlAndWebRequests)
{
    struct Expected {
        int code;          // 0: no EPSG code that a transformation knows
        const char *name;  // part of the name GDAL gives the code
        const char *web;   // what the web requests send; empty: the code
    };
    // Independent of the program: the codes of the EPSG register.
    const std::map<QString, Expected> expected = {
        {"DKTM1", {4093, "DKTM1", ""}},
        {"DKTM2", {4094, "DKTM2", ""}},
        {"DKTM3", {4095, "DKTM3", ""}},
        {"DKTM4", {4096, "DKTM4", ""}},
        {"UTM 31", {25831, "ETRS89 / UTM zone 31N", ""}},
        {"UTM 32", {25832, "ETRS89 / UTM zone 32N", ""}},
        {"UTM 33", {25833, "ETRS89 / UTM zone 33N", ""}},
        {"UTM 24", {32624, "WGS 84 / UTM zone 24N", ""}},
        {"UTM 29", {32629, "WGS 84 / UTM zone 29N", ""}},
        {"UTM 30", {0, "", "EPSG:9999"}},
        // The local systems go to the Danish services by their own codes.
        {"S34J", {0, "", "EPSG:34003"}},
        {"S34S", {0, "", "EPSG:34005"}},
        {"S45B", {0, "", "EPSG:45001"}},
        {"LOK", {0, "", "EPSG:9999"}},
        {"LOKXY", {0, "", "EPSG:9999"}},
        {"KP2000J", {2196, "Kp2000 Jutland", ""}},
        {"KP2000S", {2197, "Kp2000 Zealand", ""}},
        {"KP2000B", {2198, "Kp2000 Bornholm", ""}},
        {"F54", {0, "", "EPSG:9999"}},
        {"F89", {0, "", "EPSG:9999"}},
        {"FOTM", {5316, "Faroe TM", ""}},
        {"EPSG:32629", {32629, "WGS 84 / UTM zone 29N", ""}},
        {"EPSG:32624", {32624, "WGS 84 / UTM zone 24N", ""}},
        {"SBF", {0, "", "EPSG:9999"}},
        {"SBBKP", {0, "", "EPSG:9999"}},
        {"SITE", {0, "", "EPSG:9999"}},
        {"NTM", {0, "", "EPSG:9999"}},
        {"SWEREF99", {0, "", "EPSG:9999"}},
        {"PSEUDO-MERCATOR", {3857, "Pseudo-Mercator", ""}},
        {"GEO", {4326, "WGS 84", ""}},
    };

    // Every system the settings offer, UTM in each zone the table knows and
    // one it does not.
    std::vector<std::pair<QString, QString>> systems;
    {
        TQelParamForm form;
        for (int i = 0; i < form.systemCombo->count(); ++i) {
            const QString name = form.systemCombo->itemText(i);
            if (name == QLatin1String("UTM")) {
                for (const char *zone : {"31", "32", "33", "24", "29", "30"})
                    systems.emplace_back(name, QString::fromLatin1(zone));
            } else {
                systems.emplace_back(name, QString());
            }
        }
    }
    ASSERT_GE(systems.size(), 25u);

    WMS_Type wms;
    wms.RefSys = QStringLiteral("EPSG:9999");
    WCS_Type wcs;
    wcs.RefSys = wms.RefSys;
    for (const auto &[name, zone] : systems) {
        const QString key = zone.isEmpty() ? name : name + QLatin1Char(' ') + zone;
        SCOPED_TRACE(key.toStdString());
        const auto row = expected.find(key);
        ASSERT_NE(row, expected.end()) << "a system without an expected code";
        const Expected &e = row->second;
        if (e.code != 0) {
            EXPECT_NE(epsgName(e.code).find(e.name), std::string::npos) << epsgName(e.code);
        }

        systemName = name;
        utmZone = zone;
        {
            RecordingContext context;
            Tqel2shpF dialog(context);
            // A system without a code starts at ETRS89 / UTM 32N.
            EXPECT_EQ(dialog.EpsgEdit->text(), QString::number(e.code != 0 ? e.code : 25832));
        }
        EXPECT_EQ(kmlExportCode(), e.code);
        EXPECT_EQ(kmlImportCode(), e.code);
        const QString web = *e.web ? QString::fromLatin1(e.web) : QStringLiteral("EPSG:%1").arg(e.code);
        EXPECT_EQ(wmsCrs(wms, WmsProjection{name, zone}), web);
        EXPECT_EQ(wcsCrs(wcs, WmsProjection{name, zone}), web);
    }
}

}  // namespace
