/*
 * Pins down how request addresses are built and shown, as plain text in and out with no server
 * involved. One group covers encoding a whole address and adding parameters or raw fragments to
 * it; the other covers finding which parameters carry a login and masking them for display.
 */
#include "webservices/requestaddress.h"

#include <gtest/gtest.h>

namespace {

// Both texts are UTF-8 and are decoded with fromUtf8, since some contain Danish letters.
struct EncodeCase {
    const char *in;
    const char *out;
};

TEST(RequestAddress, EncodedAddressKeepsStructureAndEncodesTheRest)
{
    // Separators such as : / ? & = and the comma stay, while spaces and non-ASCII letters become
    // percent codes. The %26 must stay encoded: as a bare & it would split the value of q into two
    // parameters.
    const EncodeCase cases[] = {
        {"http://h:8080/cgi-bin/mapserv?SERVICE=WMS&LAYERS=a,b", "http://h:8080/cgi-bin/mapserv?SERVICE=WMS&LAYERS=a,b"},
        {"http://h/wms?name=a b", "http://h/wms?name=a%20b"},
        {"http://h/wms?by=Ærø", "http://h/wms?by=%C3%86r%C3%B8"},
        {"http://h/kort mappe/wms?x=1", "http://h/kort%20mappe/wms?x=1"},
        // Already encoded stays as it is, never encoded twice.
        {"http://h/wms?by=%C3%86r%C3%B8&q=a%26b", "http://h/wms?by=%C3%86r%C3%B8&q=a%26b"},
        {"  https://h/wms?x=1  ", "https://h/wms?x=1"},
    };
    for (const EncodeCase &c : cases)
        EXPECT_EQ(encodedAddress(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RequestAddress, ParametersAreEncodedEachOnTheirOwn)
{
    // The first parameter brings the ?, the next an &. Inside a value & = and # are encoded, or
    // they would end the value or the query.
    QString address = QStringLiteral("http://h/wms");
    addQueryParam(address, QStringLiteral("LAYERS"), QStringLiteral("veje&stier"));
    addQueryParam(address, QStringLiteral("TITLE"), QStringLiteral("a=b c#d"));
    EXPECT_EQ(address, QStringLiteral("http://h/wms?LAYERS=veje%26stier&TITLE=a%3Db%20c%23d"));

    // The address already ends in &, so no second one is put in.
    QString withQuery = QStringLiteral("http://h/wms?map=TEST&");
    addQueryParam(withQuery, QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(withQuery, QStringLiteral("http://h/wms?map=TEST&x=1"));
}

TEST(RequestAddress, RawFragmentIsAddedAsItIs)
{
    QString address = QStringLiteral("http://h/wms?map=TEST");
    // A fragment may bring its own & or ?, and still just one separator ends up in the address; a
    // blank fragment adds nothing.
    addRawQuery(address, QStringLiteral("&VERSION=1.1.1"));
    addRawQuery(address, QStringLiteral("   "));
    addRawQuery(address, QStringLiteral("a=1&b=2"));
    EXPECT_EQ(address, QStringLiteral("http://h/wms?map=TEST&VERSION=1.1.1&a=1&b=2"));
    QString bare = QStringLiteral("http://h/wms");
    addRawQuery(bare, QStringLiteral("?x=1"));
    EXPECT_EQ(bare, QStringLiteral("http://h/wms?x=1"));
}

TEST(RequestAddress, SecretKeysAreTheNamesOfParameterLogins)
{
    // The name ends at the first equals sign, so token=x=y gives token.
    EXPECT_EQ(secretQueryKeys(QStringLiteral("apikey=123"), QStringLiteral("token=x=y")),
              (QStringList{QStringLiteral("apikey"), QStringLiteral("token")}));
    // A plain user name and password are Basic authentication, not parameters.
    EXPECT_TRUE(secretQueryKeys(QStringLiteral("ann"), QStringLiteral("s3cret")).isEmpty());
    // An equals sign with no name before it yields no key.
    EXPECT_TRUE(secretQueryKeys(QStringLiteral("=x"), QString()).isEmpty());
}

TEST(RequestAddress, RedactedAddressHidesSecrets)
{
    const QStringList keys{QStringLiteral("apikey"), QStringLiteral("pw")};
    // Keys match whole names in any case: APIKEY is masked, apikeyx is not. Everything before the
    // @ of the host part becomes one ***, but an @ inside the query is left alone. The fragment
    // after a masked value survives.
    const EncodeCase cases[] = {
        {"http://h/wms?a=1&APIKEY=123&b=2&pw=x%20y", "http://h/wms?a=1&APIKEY=***&b=2&pw=***"},
        {"http://h/wms?apikeyx=1", "http://h/wms?apikeyx=1"},
        {"http://ann:s3cret@h:81/wms?x=1", "http://***@h:81/wms?x=1"},
        {"https://ann@h/wms", "https://***@h/wms"},
        {"http://h/wms?x=a@b", "http://h/wms?x=a@b"},
        {"http://h/wms?pw=1#frag", "http://h/wms?pw=***#frag"},
        // Names that carry logins at many services are hidden whatever the
        // service's own login texts say.
        {"http://h/wms?PASSWORD=x&Token=y&user=ann&Stednavn=z", "http://h/wms?PASSWORD=***&Token=***&user=***&Stednavn=z"},
    };
    for (const EncodeCase &c : cases)
        EXPECT_EQ(redactedAddress(QString::fromUtf8(c.in), keys), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
