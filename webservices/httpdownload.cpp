/*
 * Performs one HTTP GET with libcurl and turns its outcome into an HttpAnswer that is either ok or
 * carries a reason in Danish. HttpGetData adds tracing and recording around httpGetToFile, which
 * opens the target and then commits or cancels it by the outcome; it and httpGet both go through
 * perform. There the login rule is checked first, then the curl options are set, and the callbacks
 * fill a Transfer that perform reads afterwards to tell its own refusals from curl's errors.
 * Running transfers also watch the shared counter currentCancelEpoch, which cancelWebDownloads
 * raises.
 */
#include "webservices/httpdownload.h"

#include "calc/resultprotocol.h"
#include "core/tracelog.h"
#include "platform/atomicfile.h"
#include "platform/registry.h"
#include "platform/tasks.h"
#include "webservices/curlerrors.h"
#include "webservices/requestaddress.h"
#include "webservices/serviceexception.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// Loopback is never reached through a proxy.
constexpr char noProxyHosts[] = "localhost,127.0.0.1,::1";

struct CurlDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

void initialiseCurl()
{
    // Several threads may make the first download at the same time; call_once lets one of them
    // initialise curl while the others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the body of an answer goes, and what the transfer has seen.
struct Transfer {
    const HttpRequest *request = nullptr;
    HttpAnswer *answer = nullptr;
    platform::AtomicFileWriter *file = nullptr;  // null: the body stays in memory
    qint64 limit = 0;
    qint64 received = 0;
    // The value of currentCancelEpoch when the transfer began; a different value later means that
    // it was cancelled.
    int cancelEpoch = 0;
    // When collectBody stops a transfer, curl reports just a write error. This flag and the next
    // keep the real cause for perform.
    bool tooLarge = false;
    bool writeFailed = false;
};

// What of a streamed answer stays in memory: enough for the root element of
// an exception report.
constexpr qsizetype streamedHeadBytes = 64 * 1024;

// A counter needs no resetting, as a flag would. Transfers that began at 3 stop once it is 4,
// while one that begins afterwards notes 4 and runs on.
std::atomic<int> currentCancelEpoch{0};

// Must return the number of bytes it was given; any other count makes curl end the transfer. The
// limit is tested before anything is stored, so an answer of exactly limit bytes passes and one
// byte more is refused.
size_t collectBody(char *data, size_t size, size_t count, void *transfer)
{
    auto &t = *static_cast<Transfer *>(transfer);
    const qsizetype n = qsizetype(size * count);
    if (t.received + n > t.limit) {
        t.tooLarge = true;
        return 0;
    }
    t.received += n;
    QByteArray &body = t.answer->body;
    if (!t.file) {
        body.append(data, n);
        return size_t(n);
    }
    // With 60 KiB already kept, a block of 16 KiB adds its first 4 KiB here, while the file below
    // gets the whole block.
    if (body.size() < streamedHeadBytes)
        body.append(data, std::min(n, streamedHeadBytes - body.size()));
    if (!t.file->write(QByteArrayView(data, n))) {
        t.writeFailed = true;
        return 0;
    }
    return size_t(n);
}

// Keeps the status line of the last response (a redirect has its own).
size_t collectHeader(char *data, size_t size, size_t count, void *transfer)
{
    // curl's header data has no terminating zero, so the length must be given.
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        static_cast<Transfer *>(transfer)->answer->statusLine = QString::fromLatin1(line.trimmed());
    return size * count;
}

// A result other than 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which perform reports as
// "Hentningen blev afbrudt". A request without a cancel test can still be ended through the
// counter.
int checkCancelled(void *transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto &t = *static_cast<const Transfer *>(transfer);
    if (t.cancelEpoch != currentCancelEpoch.load())
        return 1;
    const auto &cancelled = t.request->cancelled;
    return cancelled && cancelled() ? 1 : 0;
}

QString megabytes(qint64 bytes)
{
    // Whole megabytes are shown without a decimal: 33554432 bytes give "32 MB", 1572864 give "1.5
    // MB".
    return QString::number(double(bytes) / double(1 << 20), 'f', bytes % (1 << 20) == 0 ? 0 : 1) +
           QStringLiteral(" MB");
}

// An address without a scheme is not https, so perform refuses to send a login to it unless
// loginInClear is set.
bool isHttps(const QString &address) { return QUrl(address).scheme().compare(u"https", Qt::CaseInsensitive) == 0; }

// Runs on the GUI thread: at once when called there, else queued without
// waiting for it.
void onGuiThread(std::function<void()> action)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        action();
    else
        platform::postToGuiThread(std::move(action));
}

void recordRequest(const QString &shownAddress)
{
    // The address is captured by value, because a queued action may run after the caller has
    // returned. It must already be redacted: it goes to the result file and the clipboard as it
    // stands.
    onGuiThread([shownAddress] {
        result_write(QStringLiteral(" "));
        result_write(QStringLiteral("OGC request: "));
        result_write(shownAddress);
        result_write(QStringLiteral(" "));
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(shownAddress);
    });
}

// "HTTP/1.1 404 Not Found", or the bare number when no status line came.
QString statusText(const HttpAnswer &answer)
{
    return answer.statusLine.isEmpty() ? QString::number(answer.status) : answer.statusLine;
}

// What an error answer says in words: the exception report's text, else
// the text of a plain-text or HTML page (markup dropped, blanks squeezed,
// at most answerReasonChars characters); empty for anything else.
constexpr qsizetype answerReasonChars = 2000;

QString answerReason(const HttpAnswer &answer)
{
    // The report is looked for first, whatever content type the server claims.
    if (const auto report = serviceExceptionText(answer.body))
        return *report;
    const QString type = answer.contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (!type.startsWith(QLatin1String("text/")))
        return QString();
    // A UTF-8 character takes at most four bytes, so 8000 bytes are enough for 2000 characters and
    // keep the work on a large page small.
    QString text = QString::fromUtf8(answer.body.left(4 * answerReasonChars));
    if (type == QLatin1String("text/html")) {
        static const QRegularExpression head(QStringLiteral("<head\\b.*</head>"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        // The head goes before the tags do: once its tags were gone, the text of its title and
        // styles could no longer be told from the page's words.
        text.remove(head);
        // A blank in place of each tag keeps neighbouring words apart: "<td>a</td><td>b</td>" ends
        // as "a b" after simplified().
        text.replace(markup, QStringLiteral(" "));
    }
    text = text.simplified();
    if (text.size() > answerReasonChars)
        text = text.left(answerReasonChars) + QStringLiteral("…");
    return text;
}

}  // namespace

namespace {

// Sends the request; the body goes to the file when one is given, else to
// memory.
HttpAnswer perform(const HttpRequest &request, platform::AtomicFileWriter *file)
{
    HttpAnswer answer;
    const QString address = encodedAddress(request.url);
    const bool sendBasic = request.BasicAuth && !request.loginString.isEmpty();
    const bool carriesLogin =
        sendBasic || addressCarriesLogin(address, request.loginString, request.passwordString);
    // Tested before curl is started, so a refused login never reaches the network. The status
    // stays 0, and refused is what tells this case from a lost connection.
    if (carriesLogin && !isHttps(address) && !request.loginInClear) {
        answer.error = QStringLiteral("Login og adgangskode sendes kun over https, ikke til %1 "
                                      "(tjenesten har ikke tilladt login over http)")
                           .arg(shownAddress(address, request.loginString, request.passwordString));
        answer.refused = true;
        return answer;
    }

    initialiseCurl();
    const CurlHandle curl(curl_easy_init());
    if (!curl) {
        answer.error = QStringLiteral("HTTP-klienten kunne ikke startes");
        return answer;
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.answer = &answer;
    transfer.file = file;
    transfer.limit = file ? request.limits.maxFileBytes : request.limits.maxMemoryBytes;
    // Noted before the transfer starts, so a cancel that comes while it is still connecting is
    // seen.
    transfer.cancelEpoch = currentCancelEpoch.load();

    CURL *handle = curl.get();
    // curl writes to this buffer, and reads the header list and transfer through plain pointers,
    // so all three must live until curl_easy_perform has returned. The strings set below are
    // copied by curl.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.toUtf8();
    const QByteArray user = request.loginString.toUtf8();
    const QByteArray password = request.passwordString.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();
    CurlList headers;
    if (!request.imageType.trimmed().isEmpty())
        headers.reset(curl_slist_append(nullptr, ("Accept: " + request.imageType.trimmed().toUtf8()).constData()));

    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Downloads run in several threads, where curl must not use signals for its time-outs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // A login that went out over https never follows a redirect to http.
    const bool httpsOnly = carriesLogin && isHttps(address) && !request.loginInClear;
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, httpsOnly ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, long(request.limits.maxRedirects));
    curl_easy_setopt(handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host that was asked for.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxyHosts);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(request.limits.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit of 1 byte per second this is the stall limit. Milliseconds are
    // rounded up to seconds: 300000 gives 300, 1500 gives 2, and 0 gives 1, since a time of 0
    // would turn the test off.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(std::max(1, (request.limits.readTimeoutMs + 999) / 1000)));
    if (request.limits.totalTimeoutMs > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(request.limits.totalTimeoutMs));
    // An answer that announces its size is refused before its body comes.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.limit));
    if (sendBasic) {
        // With Basic as the one method allowed, curl sends the login with the first request
        // instead of waiting for a 401.
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    if (headers)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // Progress calls are off by default in curl; without this line checkCancelled would never be
    // called.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

    const CURLcode code = curl_easy_perform(handle);
    // Read after a failure too: callers use a status of 0 to see that no answer came.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    const char *contentType = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        answer.contentType = QString::fromLatin1(contentType);

    const QString curlText = QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code));
    // The order of these tests matters. Our own causes come before curl's code, which would call
    // them a write error; curl's errors come before the status, since a transfer can break after
    // its status line arrived; and the status comes before the report, which httpStatusError
    // includes itself. CURLE_FILESIZE_EXCEEDED is the answer whose announced size was already too
    // large.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer.error = QStringLiteral("Svaret fra tjenesten er større end de tilladte %1 og hentes ikke")
                           .arg(megabytes(transfer.limit));
        answer.refused = true;
    } else if (transfer.writeFailed) {
        answer.error = QStringLiteral("Svaret kan ikke skrives: %1").arg(file->errorString());
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.error = QStringLiteral("Hentningen blev afbrudt");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        answer.error = QStringLiteral("Hentningen overskred sin tidsgrænse") +
                       (curlText.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + curlText.trimmed() + u')');
    } else if (code != CURLE_OK) {
        answer.error = QStringLiteral("Hentningen mislykkedes: ") + curlFailureText(code, curlText);
    } else if (answer.status >= 400) {
        answer.error = httpStatusError(answer);
    } else if (const auto report = serviceExceptionText(answer.body)) {
        // A service may send its exception report under status 200. For a streamed answer the
        // beginning kept in body is what is searched.
        answer.error = QStringLiteral("Tjenesten svarede med en fejlmelding (%1): %2").arg(statusText(answer), *report);
    } else {
        answer.ok = true;
    }
    return answer;
}

}  // namespace

QString httpStatusError(const HttpAnswer &answer)
{
    // An error page that only repeats its status line adds nothing.
    const QString status = statusText(answer);
    const QString reason = answerReason(answer);
    QString words;
    if (answer.status == 401)
        words = QStringLiteral("Forkert brugernavn eller adgangskode (Login og Password i tjenestens indstillinger). ");
    else if (answer.status == 403)
        words = QStringLiteral("Brugeren har ikke adgang til tjenesten (Login i tjenestens indstillinger). ");
    // For "HTTP/1.1 404 Not Found" a page that says just "404 Not Found" is left out, while "Layer
    // unknown" is added after a colon.
    return words + QStringLiteral("Tjenesten svarede %1").arg(status) +
           (reason.isEmpty() || status.contains(reason) ? QString() : QStringLiteral(": ") + reason);
}

int webRequestTimeLimitMs()
{
    const int seconds = platform::Registry(QStringLiteral("Software\\qel\\tyx"))
                            .readInteger(QStringLiteral("WebTimeLimit"), defaultWebRequestTimeLimitS);
    // Settings from 1 second to 24 hours are taken; anything else gives the default of 600000 ms.
    // The upper bound also keeps the product, at most 86400000, within an int.
    return seconds > 0 && seconds <= 24 * 3600 ? seconds * 1000 : defaultWebRequestTimeLimitS * 1000;
}

HttpLimits webRequestLimits()
{
    HttpLimits limits;
    limits.totalTimeoutMs = webRequestTimeLimitMs();
    return limits;
}

// Returns without waiting; a running transfer stops at its next call of checkCancelled.
void cancelWebDownloads() { ++currentCancelEpoch; }

HttpAnswer httpGet(const HttpRequest &request) { return perform(request, nullptr); }

HttpAnswer httpGetToFile(const HttpRequest &request, const QString &fileName)
{
    platform::AtomicFileWriter file(fileName);
    // Opened before the request is sent, so that a target that cannot be written fails without
    // troubling the service.
    if (!file.open()) {
        HttpAnswer answer;
        answer.error = QStringLiteral("Filen %1 kan ikke skrives: %2").arg(fileName, file.errorString());
        return answer;
    }
    HttpAnswer answer = perform(request, &file);
    if (!answer.ok) {
        file.cancel();
    } else if (!file.commit()) {
        // The answer arrived, but without the commit fname does not hold it, so the call as a
        // whole has failed.
        answer.ok = false;
        answer.error = QStringLiteral("Filen %1 kan ikke skrives: %2").arg(fileName, file.errorString());
    }
    return answer;
}

void HttpGetData(const HttpRequest &request, const QString &fname, bool showRec, bool &ok, HttpAnswer *result)
{
    // The trace, the result file and the clipboard get this redacted form; the request itself
    // keeps the real address.
    const QString shown = shownAddress(request.url, request.loginString, request.passwordString);
    traceLog(QStringLiteral("httpGetData url: ") + shown);
    if (showRec)
        recordRequest(shown);

    const HttpAnswer answer = httpGetToFile(request, fname);
    ok = answer.ok;
    if (ok)
        traceLog(QStringLiteral("httpGetData OK fname ") + fname);
    else
        traceLog(QStringLiteral("httpGetData exception: ") + answer.error);
    // The status line is empty when no response came.
    traceLog(QStringLiteral("httpGetData response ") + answer.statusLine);
    if (result)
        *result = answer;
}
