#pragma once
// The one download routine of the web-service clients (HttpGetData): one
// HTTP or HTTPS GET whose answer is written to a file. It serves the map,
// feature and coverage requests on the GUI thread and in background tasks;
// each call has its own libcurl handle and keeps no state between calls.
//
// The rules every request follows:
// - TLS 1.2 or newer; the peer's certificate and host name are verified
//   against the system's CA store (or the CA file a test names).
// - Redirects are followed (at most maxRedirects), to http and https only.
// - HTTP Basic authentication is sent from the first request on, when asked
//   for and a login is given, and only over https, unless the service opted
//   in to sending it in clear. It is never sent on to another host (nor
//   another port or scheme) that a redirect leads to.
// - A status of 400 or above, and an OGC exception report under status 200
//   (serviceexception.h), are failures like a lost connection or a time-out.
//   After a failure the target file is as it was: the answer is written,
//   through a temporary file, only when it arrived whole and is no report.
//   The reason of such a failure names the status line and what the
//   service said: its report's text, or the words of its error page.
// - Logins and passwords never reach the trace, the result file or the
//   clipboard: query parameters that carry them are shown as "***".
// - A login sent as query parameters (or written into the address as
//   user:password@) is a secret like Basic authentication: it goes only
//   over https, unless the service opted in to sending it in clear, and a
//   redirect never carries it from https to plain http.
// - Every answer is bounded: maps, features and coverages are streamed to
//   their file (at most maxFileBytes); answers held in memory (capabilities,
//   feature info, exception reports) at most maxMemoryBytes. Past the limit
//   the transfer is refused, and what was written of the file is removed.
// - Every request has a total time limit (a setting, webRequestTimeLimitMs)
//   besides the connect and stall limits, and can be cancelled: by its own
//   cancel test, or by cancelWebDownloads() from the GUI, which ends every
//   download running at that moment.
// - Loopback addresses never go through a proxy.

#include <QByteArray>
#include <QString>

#include <functional>

// The default of the total time limit of a request.
inline constexpr int defaultWebRequestTimeLimitS = 600;

struct HttpLimits {
    int connectTimeoutMs = 100000;
    // The answer must not stall longer than this; checked in whole seconds
    // (at least one).
    int readTimeoutMs = 300000;
    // The whole request, from connect to the last byte; 0 for none.
    int totalTimeoutMs = defaultWebRequestTimeLimitS * 1000;
    int maxRedirects = 10;
    qint64 maxMemoryBytes = qint64(32) << 20;  // an answer held in memory
    qint64 maxFileBytes = qint64(2) << 30;     // an answer streamed to its file
};

// The total time limit of a web request from the settings (registry
// "Software\qel\tyx", value "WebTimeLimit", in seconds; a value that is
// missing or not above 0 gives the default). GUI thread.
int webRequestTimeLimitMs();
// The limits of a request built now: the defaults with the total time
// limit of the settings. GUI thread.
HttpLimits webRequestLimits();

// Ends every download that runs at this moment as cancelled ("Hentningen
// blev afbrudt"), on any thread; later downloads are not affected.
void cancelWebDownloads();

struct HttpRequest {
    QString url;             // the complete address as built, not yet encoded
    QString loginString;     // Basic-authentication user name (or a name=value parameter)
    QString passwordString;
    bool BasicAuth = false;  // send loginString/passwordString as Basic authentication
    bool loginInClear = false;  // the service's opt-in to sending its login over plain http
    QString imageType;       // the media type asked for (sent as Accept)
    QString caFile;          // trust this CA file instead of the system's store (tests)
    HttpLimits limits;
    // Asked about once a second (more often while data arrives): true ends
    // the transfer as failed, so that a task that is told to stop does not
    // wait for its time-out.
    std::function<bool()> cancelled;
};

struct HttpAnswer {
    bool ok = false;
    // What the server answered, also when ok is false; of an answer that
    // went to a file only its beginning (enough to tell an exception report).
    QByteArray body;
    long status = 0;       // HTTP status of the final answer; 0 when none arrived
    QString statusLine;    // "HTTP/1.1 200 OK"
    QString contentType;
    QString error;         // why ok is false
    // The request was refused by a rule of ours (a login over http, an
    // answer beyond its size limit), not by the network or the service.
    bool refused = false;
};

// Why an answer of status 400 or above failed, in words: a refused login
// (401) or access (403) said in Danish first, then "Tjenesten svarede" and
// the status line, and the server's own text (an exception report, or a
// plain or HTML page) when it adds to the status line.
QString httpStatusError(const HttpAnswer &answer);

// Sends the request (encoded with encodedAddress) and collects the answer in
// memory (at most limits.maxMemoryBytes). Touches no file and no GUI; may
// run on any thread.
HttpAnswer httpGet(const HttpRequest &request);

// The same, with the answer streamed to fileName (at most
// limits.maxFileBytes): fileName is replaced only when the answer arrived
// whole and is no exception report; otherwise it is as it was and nothing
// of the answer is left on disk. May run on any thread.
HttpAnswer httpGetToFile(const HttpRequest &request, const QString &fileName);

// The download: encodes the address, traces "httpGetData url: " + the
// address (redacted), and with showRec writes " ", "OGC request: ", the
// address, " " to the result file and puts the address on the clipboard
// (on the GUI thread; a task does not wait for it). Then httpGet, and on
// success the body replaces fname ("httpGetData OK fname " + fname); on a
// failure "httpGetData exception: " + the reason. Always
// "httpGetData response " + the status line. ok tells the outcome; answer
// (when given) gets the status, the reason of a failure and whether it was
// refused (its body only the beginning of what arrived).
void HttpGetData(const HttpRequest &request, const QString &fname, bool showRec, bool &ok,
                 HttpAnswer *answer = nullptr);
