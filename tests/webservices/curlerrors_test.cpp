// curl's failures are said in Danish, curl's own text kept after them in
// parentheses: downloads that fail for real, and every code curl has.

#include "support/guilayer.h"
#include "webservices/curlerrors.h"
#include "webservices/httpdownload.h"

#include <curl/curl.h>

#include <QString>
#include <gtest/gtest.h>

namespace {

using CurlErrors = qeltest::GuiLayerTest;

TEST_F(CurlErrors, AFailedDownloadIsSaidInDanishWithCurlsTextInParentheses)
{
    const struct {
        const char *url;
        const char *words;
    } cases[] = {
        // Nothing listens on port 1 of the loopback.
        {"http://127.0.0.1:1/wms", "Der kan ikke oprettes forbindelse til serveren"},
        {"http://qel-test.invalid/wms", "Serverens navn kan ikke slås op"},
        {"ftp://127.0.0.1/wms", "Adressens protokol kan ikke bruges (kun http og https)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest request;
        request.url = QString::fromLatin1(c.url);
        request.limits.connectTimeoutMs = 5000;
        const HttpAnswer answer = httpGet(request);
        ASSERT_FALSE(answer.ok);
        const QString lead = QStringLiteral("Hentningen mislykkedes: ") + QString::fromUtf8(c.words);
        EXPECT_TRUE(answer.error.startsWith(lead)) << answer.error.toStdString();
        // curl's own text follows in parentheses.
        const QString rest = answer.error.mid(lead.size());
        EXPECT_TRUE(rest.startsWith(QStringLiteral(" (")) && rest.endsWith(QLatin1Char(')')) && rest.size() > 4)
            << answer.error.toStdString();
    }
}

TEST_F(CurlErrors, EveryCodeHasDanishWords)
{
    EXPECT_EQ(curlFailureText(CURLE_PEER_FAILED_VERIFICATION,
                              QStringLiteral("SSL certificate problem: unable to get local issuer certificate")),
              QStringLiteral("Serverens certifikat kan ikke godkendes (SSL certificate problem: unable to get local "
                             "issuer certificate)"));
    EXPECT_EQ(curlFailureText(CURLE_COULDNT_CONNECT, QString()),
              QStringLiteral("Der kan ikke oprettes forbindelse til serveren"));
    for (int code = 1; code < CURL_LAST; ++code) {
        const QString words = curlFailureWords(CURLcode(code));
        const QString english = QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
        EXPECT_FALSE(words.isEmpty()) << code;
        EXPECT_NE(words, english) << code;
    }
}

}  // namespace
