/*
 * Checks downloads over http and https from end to end: which requests succeed, what ends up in
 * the target file, what a failure says, and what the trace, the result list and the clipboard
 * show. Cases on the OgcServerTest fixture take their addresses from its server member, while the
 * time-out and cancel cases open a silent loopback socket of their own. HttpGetData is called
 * where the target file or the trace matters, httpGet where the answer alone does. The last case
 * hands filled-in answers straight to httpStatusError, with no network at all. Several expected
 * errors are Danish literals, so rewording a message means changing them here too.
 */
#include "ogctestserver.h"
#include "hostileserver.h"

#include "support/filebytes.h"

#include "calc/resultprotocol.h"
#include "core/tracelog.h"
#include "webservices/requestaddress.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using qeltest::fileBytes;
using qeltest::OgcServerTest;
using qeltest::writeBytes;

// The target holds this before each parameterized download. A failing case compares the whole file
// with it, so a target that was truncated, partly written or replaced by an error page is noticed.
const QByteArray oldContent = "the file as it was before the download\n";

enum class Address { Http, Https, Tls13Only, SecureHttp, SecureHttps, Redirect, SecureRedirectHost, SecureHttpsLocalhost };
// EmptyUser switches Basic on with an empty name and the right password; None leaves Basic
// untouched.
enum class Login { None, Right, Wrong, EmptyUser };

// Only one of answer and error is looked at, chosen by ok; the other is left as "" in the table.
struct DownloadCase {
    const char *name;
    Address address;
    QString query;
    bool trustTestCa;
    Login login;
    bool inClear;        // the service's opt-in to Basic over http
    bool ok;
    const char *answer;  // what a successful answer holds
    const char *error;   // what the reason of a failure holds
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DownloadCase &c, std::ostream *os) { *os << c.name; }

class HttpDownload : public OgcServerTest, public ::testing::WithParamInterface<DownloadCase> {
protected:
    QString address(Address a) const
    {
        // There is no default branch, so a compiler that warns about unhandled enumerators can
        // point out a new Address that has no url yet.
        switch (a) {
        case Address::Http: return server.url;
        case Address::Https: return server.httpsUrl;
        case Address::Tls13Only: return server.tls13Url;
        case Address::SecureHttp: return server.secureUrl;
        case Address::SecureHttps: return server.secureHttpsUrl;
        case Address::Redirect: return server.redirectUrl;
        case Address::SecureRedirectHost: return server.secureRedirectHostUrl;
        case Address::SecureHttpsLocalhost:
            // The host is named localhost here, the name the secure redirect also ends on. Success
            // with this address shows that login and certificate hold for that name, so the 401 of
            // BasicNotSentToRedirectsOtherHost comes from the login being held back and not from
            // the name.
            return QStringLiteral("https://localhost:%1/secure/cgi-bin/mapserv").arg(server.httpsPort);
        }
        return QString();
    }
};

TEST_P(HttpDownload, WritesTheAnswerOnlyOnSuccess)
{
    const DownloadCase &c = GetParam();
    HttpRequest r = request(address(c.address) + QLatin1Char('?') + c.query);
    // Without the CA file the request no longer names the test CA, and the https case must then
    // fail with an error about the certificate.
    if (!c.trustTestCa)
        r.caFile.clear();
    if (c.login != Login::None) {
        r.BasicAuth = true;
        // Each bad login differs from the right one in a single field: Wrong changes the password,
        // EmptyUser the name. A 401 can therefore be put down to that field.
        r.loginString = c.login == Login::EmptyUser ? QString() : server.user;
        r.passwordString = c.login == Login::Wrong ? QStringLiteral("wrong") : server.password;
    }
    r.loginInClear = c.inClear;
    const QString target = scratchFile(QStringLiteral("answer.bin"));
    writeBytes(target, oldContent);

    // Starts as the opposite of what is expected, so a call that never sets ok fails the case.
    bool ok = !c.ok;
    HttpAnswer answer;
    HttpGetData(r, target, false, ok, &answer);
    const QString error = answer.error;

    EXPECT_EQ(ok, c.ok) << error.toStdString();
    if (c.ok) {
        EXPECT_TRUE(error.isEmpty());
        // The search runs over what was written to disk, not over the answer in memory, so it
        // covers the writing too. On failure 300 bytes are printed, enough to recognise an error
        // page.
        EXPECT_TRUE(fileBytes(target).contains(c.answer)) << fileBytes(target).left(300).toStdString();
    } else {
        // A fragment is enough, whatever its case, so the rest of the message may change without
        // breaking the table.
        EXPECT_TRUE(error.contains(QLatin1String(c.error), Qt::CaseInsensitive)) << error.toStdString();
        EXPECT_EQ(fileBytes(target), oldContent);
    }
}

// wmsCapabilities is an inline variable defined earlier in this translation unit, so it is
// initialised before this copy is made.
const QString caps = qeltest::wmsCapabilities;
// The fields after the query are trustTestCa, login, inClear, ok, answer and error. Many rows
// differ from a neighbour in one field: BasicRefusedOverHttp and BasicOverHttpAfterOptIn differ in
// inClear, and only the second succeeds. In "\x89PNG" the escape stops before P, which is no hex
// digit. The lambda turns the name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    OgcServer, HttpDownload,
    ::testing::Values(
        DownloadCase{"PlainGet", Address::Http, caps, true, Login::None, false, true, "<WMS_Capabilities", ""},
        DownloadCase{"MapImage", Address::Http, qeltest::wmsGetMap, true, Login::None, false, true, "\x89PNG", ""},
        DownloadCase{"RedirectFollowed", Address::Redirect, caps, true, Login::None, false, true, "<WMS_Capabilities", ""},
        DownloadCase{"HttpsWithTestCa", Address::Https, caps, true, Login::None, false, true, "https://127.0.0.1", ""},
        DownloadCase{"HttpsTls13Only", Address::Tls13Only, caps, true, Login::None, false, true, "<WMS_Capabilities", ""},
        DownloadCase{"HttpsUnknownCaRejected", Address::Https, caps, false, Login::None, false, false, "", "certificate"},
        DownloadCase{"BasicOverHttps", Address::SecureHttps, caps, true, Login::Right, false, true, "<WMS_Capabilities", ""},
        DownloadCase{"BasicWrongPassword", Address::SecureHttps, caps, true, Login::Wrong, false, false, "", "401"},
        DownloadCase{"NoLoginGiven", Address::SecureHttps, caps, true, Login::None, false, false, "", "401"},
        DownloadCase{"BasicWithEmptyUserSendsNothing", Address::SecureHttps, caps, true, Login::EmptyUser, false, false, "", "401"},
        DownloadCase{"BasicRefusedOverHttp", Address::SecureHttp, caps, true, Login::Right, false, false, "", "sendes kun over https"},
        DownloadCase{"BasicOverHttpAfterOptIn", Address::SecureHttp, caps, true, Login::Right, true, true, "<WMS_Capabilities", ""},
        DownloadCase{"BasicToLocalhostDirectly", Address::SecureHttpsLocalhost, caps, true, Login::Right, false, true, "<WMS_Capabilities", ""},
        DownloadCase{"BasicNotSentToRedirectsOtherHost", Address::SecureRedirectHost, caps, true, Login::Right, false, false, "", "401"},
        DownloadCase{"ExceptionReportIsFailure", Address::Http, qeltest::wmsGetMapOfMissingLayer, true, Login::None, false, false, "", "fejlmelding"}),
    [](const ::testing::TestParamInfo<DownloadCase> &info) { return std::string(info.param.name); });

using HttpDownloadFile = OgcServerTest;

TEST_F(HttpDownloadFile, TargetThatCannotBeWrittenFails)
{
    // Starts true, so the failure has to clear it.
    bool ok = true;
    HttpAnswer answer;
    // The server and the query are good ones; only the folder of the target is missing, so the
    // error can come from nothing but the writing.
    HttpGetData(request(server.url + QLatin1Char('?') + caps), scratchFile(QStringLiteral("no/such/folder/a.xml")),
                false, ok, &answer);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(answer.error.contains(QStringLiteral("kan ikke skrives"))) << answer.error.toStdString();
}

// The trace, the result file and the clipboard show the encoded address,
// with the login parameter of the query hidden; the Basic password is never
// traced.
TEST_F(HttpDownloadFile, AddressIsShownEncodedAndWithoutSecrets)
{
    // The file is put in place, empty, before the trace is opened. If the trace did not start, the
    // checks below would have nothing to read, hence the assert.
    writeBytes(scratchFile(QStringLiteral("tyx_debug.txt")), {});
    ASSERT_EQ(openTraceLog(QStringLiteral("tyx_debug.txt"), scratch.path()), TraceStart::On);
    result_open();

    HttpRequest r = request(server.url + QLatin1Char('?') + caps);
    // The value contains a space, so masking that stopped at the first word would leave part of
    // the login showing.
    r.loginString = QStringLiteral("apikey=geheim key");
    r.loginInClear = true;  // the service allows its login over http
    // Setting loginString leaves the url as it is, so the test adds the login to the query itself.
    addRawQuery(r.url, r.loginString);
    addRawQuery(r.url, QStringLiteral("Stednavn=Ærø by"));
    bool ok = false;
    HttpGetData(r, scratchFile(QStringLiteral("caps.xml")), true, ok);
    EXPECT_TRUE(ok);

    // The second download uses Basic, so its password travels outside the address. It also comes
    // last, which decides what the clipboard must hold at the end.
    HttpRequest basic = request(server.secureHttpsUrl + QLatin1Char('?') + caps);
    basic.BasicAuth = true;
    basic.loginString = server.user;
    basic.passwordString = server.password;
    HttpGetData(basic, scratchFile(QStringLiteral("secure.xml")), true, ok);
    EXPECT_TRUE(ok);

    // The expected address in its encoded form: Æ is the UTF-8 bytes C3 86, ø is C3 B8 and the
    // space is 20. The parameter name apikey stays readable and only its value becomes ***.
    const QString shown = server.url + QLatin1Char('?') + caps + QStringLiteral("&apikey=***&Stednavn=%C3%86r%C3%B8%20by");
    // Read while the trace is still open, so its lines must reach the file as they are written.
    // The trace is closed before the first check, so the early return of ASSERT_GT further down
    // cannot leave it open for the next test.
    const QString trace = QString::fromLatin1(fileBytes(scratchFile(QStringLiteral("tyx_debug.txt"))));
    closeTraceLog();
    EXPECT_TRUE(trace.contains(QStringLiteral("httpGetData url: ") + shown)) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("httpGetData OK fname ") + scratchFile(QStringLiteral("caps.xml"))));
    EXPECT_TRUE(trace.contains(QStringLiteral("httpGetData response HTTP/1.1 200")));
    EXPECT_FALSE(trace.contains(QStringLiteral("geheim")));
    EXPECT_FALSE(trace.contains(server.password));
    // This is the constructor taking a count and a character: resultIndent spaces.
    const QString indent(resultIndent, QLatin1Char(' '));
    const qsizetype at = resultList.indexOf(indent + QStringLiteral("OGC request:"));
    // Must be above 0, not just found, because the next check starts at the line before the
    // heading.
    ASSERT_GT(at, 0);
    // The block is four lines: a blank one of indent only, the heading, the address and another
    // blank one.
    EXPECT_EQ(resultList.mid(at - 1, 4), (QStringList{indent, indent + QStringLiteral("OGC request:"), indent + shown, indent}));
    const QString allLines = resultList.join(QLatin1Char('\n'));
    EXPECT_FALSE(allLines.contains(QStringLiteral("geheim")));
    EXPECT_FALSE(allLines.contains(server.password));
    // The clipboard holds the last address.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), server.secureHttpsUrl + QLatin1Char('?') + caps);
}

// A local socket that accepts connections in the kernel and never answers.
class SilentServer {
public:
    // Leaves m_port at 0 when a step fails, so callers must check port() before they use the
    // server. The backlog decides the kind of silence: with room in the queue a client connects
    // and then waits for an answer, with a full queue it does not even get connected.
    explicit SilentServer(int backlog)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port asked for is 0 and the kernel picks a free one; getsockname below
        // reads back which it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), size) != 0 || ::listen(m_fd, backlog) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &size) != 0)
            return;
        m_port = ntohs(addr.sin_port);
    }
    ~SilentServer()
    {
        for (const int fd : m_clients)
            ::close(fd);
        // The socket can be open even though port() is 0, for example when bind failed, so the
        // descriptor is tested and not the port.
        if (m_fd >= 0)
            ::close(fd());
    }
    int port() const { return m_port; }
    int fd() const { return m_fd; }
    // Fills the accept queue, so that a further connect waits for ever.
    void fillQueue()
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(uint16_t(m_port));
        // On Linux a backlog of 0 still leaves room for one connection, so four attempts are more
        // than the queue takes. The sockets are non-blocking, since a blocking connect would
        // itself hang here once the queue is full.
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
            // Kept open until the destructor, because these clients must go on holding their
            // places in the queue.
            m_clients.push_back(fd);
        }
        // The connects return before they are done, so the kernel gets a moment to fill the queue
        // before the test tries its own.
        QThread::msleep(50);
    }

private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_clients;
};

TEST(HttpDownloadTimeout, ReadThatStallsFails)
{
    // With 16 places the kernel completes the connect by itself, so it is the read that stalls.
    SilentServer silent(16);
    ASSERT_GT(silent.port(), 0);
    HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1/cgi-bin/mapserv?%2").arg(silent.port()).arg(qeltest::wmsCapabilities);
    r.limits.readTimeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = httpGet(r);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.isEmpty());
    // Ten times the read time-out: loose enough for a busy machine, yet it still catches a wait
    // that never ends.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(HttpDownloadTimeout, ConnectThatHangsFails)
{
    SilentServer silent(0);
    ASSERT_GT(silent.port(), 0);
    silent.fillQueue();
    HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1/").arg(silent.port());
    r.limits.connectTimeoutMs = 300;
    // Far above the 5000 ms allowed below, so the test passes only if the connect has its own
    // limit of 300 ms.
    r.limits.readTimeoutMs = 60000;
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = httpGet(r);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.error.contains(QStringLiteral("Timeout"), Qt::CaseInsensitive)) << answer.error.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace

namespace {

TEST(HttpDownloadTimeout, TransferThatIsCancelledEndsWithoutWaitingForItsTimeOut)
{
    SilentServer silent(16);
    ASSERT_GT(silent.port(), 0);
    HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1/").arg(silent.port());
    r.limits.readTimeoutMs = 60000;
    // Atomic because the stopper thread writes it while the download reads it through the
    // callback.
    std::atomic<bool> stop = false;
    r.cancelled = [&stop] { return stop.load(); };
    QElapsedTimer clock;
    clock.start();
    std::thread stopper([&stop] {
        QThread::msleep(100);
        stop = true;
    });
    const HttpAnswer answer = httpGet(r);
    // Joined before any check and while stop is still alive; destroying a thread that is still
    // joinable would end the whole program.
    stopper.join();
    EXPECT_FALSE(answer.ok);
    // The exact text tells a cancelled transfer from one that timed out, and the bound below lies
    // well under the 60000 ms read limit.
    EXPECT_EQ(answer.error, QStringLiteral("Hentningen blev afbrudt"));
    EXPECT_LT(clock.elapsed(), 10000);
}

// An error status names its status line and what the page says besides it.
TEST_F(HttpDownloadFile, AnErrorStatusSaysWhatThePageSays)
{
    QString missing = server.url;
    // Keeps host and port but asks for a path the server does not have, which gives a real 404
    // page.
    missing.replace(QStringLiteral("/cgi-bin/mapserv"), QStringLiteral("/ingen/side"));
    const HttpAnswer notFound = httpGet(request(missing));
    EXPECT_FALSE(notFound.ok);
    EXPECT_EQ(notFound.status, 404);
    // lighttpd's page only repeats the status line.
    EXPECT_EQ(notFound.error, QStringLiteral("Tjenesten svarede HTTP/1.1 404 Not Found"));

    // This page says more than its status line, so its text is expected after the colon, unlike
    // the 404 above.
    qeltest::HostileHttpServer closed(qeltest::HostileHttpServer::Behaviour::ErrorPage);
    ASSERT_GT(closed.port(), 0);
    bool ok = true;
    HttpAnswer answer;
    HttpGetData(request(closed.url()), scratchFile(QStringLiteral("kort.png")), false, ok, &answer);
    EXPECT_FALSE(ok);
    EXPECT_EQ(answer.error, QStringLiteral("Tjenesten svarede HTTP/1.1 503 Service Unavailable: "
                                           "Kortserveren er lukket for vedligehold til kl. 14."));
}

// A refused login or access is said in Danish first, then the server's
// line, then what its page says when that adds to the line; other errors
// keep the server's words alone. The answers as servers gave them.
TEST(HttpStatusError, ARefusedLoginIsSaidInDanishBeforeTheServersLine)
{
    // In the first row the title only repeats the status line and is dropped, while heading and
    // paragraph follow without their tags. In the 403 row the body "Forbidden" is already part of
    // the line, so nothing is added. The 404 row has no Danish lead, only the server's line and
    // the page's text.
    const struct {
        long status;
        const char *statusLine;
        const char *contentType;
        const char *body;
        const char *expected;
    } cases[] = {
        {401, "HTTP/1.1 401 Unauthorized", "text/html; charset=iso-8859-1",
         "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"><html><head><title>401 Unauthorized</title></head>"
         "<body><h1>Unauthorized</h1><p>This server could not verify that you are authorized to access the "
         "document requested.</p></body></html>",
         "Forkert brugernavn eller adgangskode (Login og Password i tjenestens indstillinger). Tjenesten svarede "
         "HTTP/1.1 401 Unauthorized: Unauthorized This server could not verify that you are authorized to access "
         "the document requested."},
        {401, "HTTP/1.1 401 Unauthorized", "", "",
         "Forkert brugernavn eller adgangskode (Login og Password i tjenestens indstillinger). Tjenesten svarede "
         "HTTP/1.1 401 Unauthorized"},
        {403, "HTTP/1.1 403 Forbidden", "text/plain", "Forbidden",
         "Brugeren har ikke adgang til tjenesten (Login i tjenestens indstillinger). Tjenesten svarede "
         "HTTP/1.1 403 Forbidden"},
        {404, "HTTP/1.1 404 Not Found", "text/plain", "no such layer",
         "Tjenesten svarede HTTP/1.1 404 Not Found: no such layer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statusLine);
        HttpAnswer answer;
        answer.status = c.status;
        answer.statusLine = QString::fromLatin1(c.statusLine);
        answer.contentType = QString::fromLatin1(c.contentType);
        answer.body = QByteArray(c.body);
        // Compared as std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(httpStatusError(answer).toStdString(), std::string(c.expected));
    }
}

}  // namespace
