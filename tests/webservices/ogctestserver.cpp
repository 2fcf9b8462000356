/*
 * Turns the OGC_* environment variables into an OgcServer and gives each test a clean start on it.
 * The constructor reads the variables and resets the shared lists, SetUp then refuses to go on
 * without a server, and request() builds requests that name its CA.
 */
#include "ogctestserver.h"

namespace qeltest {

OgcServer ogcServerFromEnvironment()
{
    const auto env = [](const char *name) { return qEnvironmentVariable(name); };
    OgcServer s;
    s.url = env("OGC_URL");
    s.httpsUrl = env("OGC_HTTPS_URL");
    s.tls13Url = env("OGC_TLS13_URL");
    s.secureUrl = env("OGC_SECURE_URL");
    s.secureHttpsUrl = env("OGC_SECURE_HTTPS_URL");
    s.redirectUrl = env("OGC_REDIRECT_URL");
    s.secureRedirectHostUrl = env("OGC_SECURE_REDIRECT_HOST_URL");
    s.user = env("OGC_USER");
    s.password = env("OGC_PASSWORD");
    s.caCert = env("OGC_CA_CERT");
    // toInt gives 0 for a missing or non-numeric port, which SetUp counts as missing.
    s.httpsPort = env("OGC_HTTPS_PORT").toInt();
    return s;
}

OgcServerTest::OgcServerTest() : server(ogcServerFromEnvironment())
{
    resetResultLists();
    resetTxtForm();
}

// Reset again on the way out, so nothing is left for tests that do not use this fixture.
OgcServerTest::~OgcServerTest()
{
    resetResultLists();
    resetTxtForm();
}

void OgcServerTest::SetUp()
{
    // A fatal failure in SetUp keeps GoogleTest from running the test body.
    ASSERT_FALSE(server.url.isEmpty() || server.httpsUrl.isEmpty() || server.tls13Url.isEmpty() || server.secureUrl.isEmpty() ||
                 server.secureHttpsUrl.isEmpty() || server.redirectUrl.isEmpty() ||
                 server.secureRedirectHostUrl.isEmpty() || server.user.isEmpty() || server.caCert.isEmpty() ||
                 server.httpsPort == 0)
        << "The OGC test server is not running: run the tests through ./test.sh or tools/with-test-servers.sh";
    ASSERT_TRUE(scratch.isValid());
}

HttpRequest OgcServerTest::request(const QString &url) const
{
    HttpRequest r;
    r.url = url;
    r.caFile = server.caCert;
    r.limits.connectTimeoutMs = 10000;
    r.limits.readTimeoutMs = 30000;
    return r;
}

}  // namespace qeltest
