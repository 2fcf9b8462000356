#pragma once
// The OGC test server (tools/servers/start-ogc.sh, started around ctest by
// tools/with-test-servers.sh) as the tests see it: its addresses come from
// the OGC_* variables. A test that needs it fails, never skips, when they
// are missing.

#include "support/guilayer.h"
#include "webservices/httpdownload.h"
#include "webservices/resultlists.h"
#include "webservices/txtform.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qeltest {

struct OgcServer {
    QString url;                  // WMS, WFS and WCS over http
    QString httpsUrl;
    QString tls13Url;             // https that offers TLS 1.3 only
    QString secureUrl;            // behind Basic authentication, http
    QString secureHttpsUrl;
    QString redirectUrl;          // answers 302 to url
    QString secureRedirectHostUrl;  // https; answers 302 to the secure service under the name localhost
    QString user;
    QString password;
    QString caCert;               // the test CA of the https addresses
    int httpsPort = 0;
};

// The server's addresses; empty fields when the variables are missing.
OgcServer ogcServerFromEnvironment();

inline const QString wmsCapabilities = QStringLiteral("SERVICE=WMS&VERSION=1.3.0&REQUEST=GetCapabilities");
// A 400 x 400 PNG of the whole test square.
inline const QString wmsGetMap = QStringLiteral(
    "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=polygons,lines,points&STYLES=&SRS=EPSG:25832"
    "&BBOX=500000,5600000,501000,5601000&WIDTH=400&HEIGHT=400&FORMAT=image/png");
// The same map of a layer the server does not have.
inline const QString wmsGetMapOfMissingLayer =
    QString(wmsGetMap).replace(QStringLiteral("LAYERS=polygons,lines,points"), QStringLiteral("LAYERS=nosuchlayer"));

// Web-service tests against the server: each case starts from the layer's
// reset state, with empty result tables, no info window and a scratch folder.
class OgcServerTest : public GuiLayerTest {
protected:
    OgcServerTest();
    ~OgcServerTest() override;
    void SetUp() override;

    // A request with short time-outs (a healthy loopback answer is far
    // quicker) that trusts the test CA.
    HttpRequest request(const QString &url) const;
    QString scratchFile(const QString &name) const { return scratch.filePath(name); }

    OgcServer server;
    QTemporaryDir scratch;
};

}  // namespace qeltest
