#include "webservices/httpdownload.h"

#include "calc/resultprotocol.h"
#include "core/tracelog.h"
#include "platform/atomicfile.h"
#include "platform/tasks.h"
#include "webservices/requestaddress.h"
#include "webservices/serviceexception.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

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
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collectBody(char *data, size_t size, size_t count, void *answer)
{
    static_cast<HttpAnswer *>(answer)->body.append(data, qsizetype(size * count));
    return size * count;
}

// Keeps the status line of the last response (a redirect has its own).
size_t collectHeader(char *data, size_t size, size_t count, void *answer)
{
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        static_cast<HttpAnswer *>(answer)->statusLine = QString::fromLatin1(line.trimmed());
    return size * count;
}

int checkCancelled(void *request, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto &cancelled = static_cast<const HttpRequest *>(request)->cancelled;
    return cancelled && cancelled() ? 1 : 0;
}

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
    onGuiThread([shownAddress] {
        result_write(QStringLiteral(" "));
        result_write(QStringLiteral("OGC request: "));
        result_write(shownAddress);
        result_write(QStringLiteral(" "));
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(shownAddress);
    });
}

}  // namespace

HttpAnswer httpGet(const HttpRequest &request)
{
    HttpAnswer answer;
    const QString address = encodedAddress(request.url);
    const bool sendLogin = request.BasicAuth && !request.loginString.isEmpty();
    if (sendLogin && !isHttps(address) && !request.basicAuthInClear) {
        answer.error = QStringLiteral("Brugernavn og adgangskode sendes kun over https, ikke til %1")
                           .arg(redactedAddress(address, secretQueryKeys(request.loginString, request.passwordString)));
        return answer;
    }

    initialiseCurl();
    const CurlHandle curl(curl_easy_init());
    if (!curl) {
        answer.error = QStringLiteral("HTTP-klienten kunne ikke startes");
        return answer;
    }
    CURL *handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.toUtf8();
    const QByteArray user = request.loginString.toUtf8();
    const QByteArray password = request.passwordString.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();
    CurlList headers;
    if (!request.imageType.trimmed().isEmpty())
        headers.reset(curl_slist_append(nullptr, ("Accept: " + request.imageType.trimmed().toUtf8()).constData()));

    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, long(request.limits.maxRedirects));
    curl_easy_setopt(handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxyHosts);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(request.limits.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(std::max(1, (request.limits.readTimeoutMs + 999) / 1000)));
    if (sendLogin) {
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    if (headers)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (request.cancelled) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancelled);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &request);
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    const char *contentType = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        answer.contentType = QString::fromLatin1(contentType);

    if (code != CURLE_OK) {
        answer.error = code == CURLE_ABORTED_BY_CALLBACK
                           ? QStringLiteral("Hentningen blev afbrudt")
                           : QStringLiteral("Hentningen mislykkedes: ") +
                                 QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code));
    } else if (answer.status >= 400) {
        answer.error = QStringLiteral("Tjenesten svarede %1").arg(answer.statusLine.isEmpty()
                                                                     ? QString::number(answer.status)
                                                                     : answer.statusLine);
    } else if (const auto report = serviceExceptionText(answer.body)) {
        answer.error = QStringLiteral("Tjenesten svarede med en fejlmelding: %1").arg(*report);
    } else {
        answer.ok = true;
    }
    return answer;
}

void HttpGetData(const HttpRequest &request, const QString &fname, bool showRec, bool &ok, QString *error,
                 long *status)
{
    const QString shown = redactedAddress(encodedAddress(request.url),
                                          secretQueryKeys(request.loginString, request.passwordString));
    traceLog(QStringLiteral("httpGetData url: ") + shown);
    if (showRec)
        recordRequest(shown);

    const HttpAnswer answer = httpGet(request);
    QString failure = answer.error;
    if (answer.ok) {
        platform::AtomicFileWriter file(fname);
        if (!file.open() || !file.write(answer.body) || !file.commit())
            failure = QStringLiteral("Filen %1 kan ikke skrives: %2").arg(fname, file.errorString());
    }
    ok = failure.isEmpty();
    if (ok)
        traceLog(QStringLiteral("httpGetData OK fname ") + fname);
    else
        traceLog(QStringLiteral("httpGetData exception: ") + failure);
    traceLog(QStringLiteral("httpGetData response ") + answer.statusLine);
    if (error)
        *error = failure;
    if (status)
        *status = answer.status;
}
