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
// - Logins and passwords never reach the trace, the result file or the
//   clipboard: query parameters that carry them are shown as "***".
// - Loopback addresses never go through a proxy.

#include <QByteArray>
#include <QString>

#include <functional>

struct HttpLimits {
    int connectTimeoutMs = 100000;
    // The answer must not stall longer than this; checked in whole seconds
    // (at least one).
    int readTimeoutMs = 300000;
    int maxRedirects = 10;
};

struct HttpRequest {
    QString url;             // the complete address as built, not yet encoded
    QString loginString;     // Basic-authentication user name (or a name=value parameter)
    QString passwordString;
    bool BasicAuth = false;  // send loginString/passwordString as Basic authentication
    bool basicAuthInClear = false;  // the service's opt-in to Basic over plain http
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
    QByteArray body;       // what the server answered, also when ok is false
    long status = 0;       // HTTP status of the final answer; 0 when none arrived
    QString statusLine;    // "HTTP/1.1 200 OK"
    QString contentType;
    QString error;         // why ok is false
};

// Sends the request (encoded with encodedAddress) and collects the answer.
// Touches no file and no GUI; may run on any thread.
HttpAnswer httpGet(const HttpRequest &request);

// The download: encodes the address, traces "httpGetData url: " + the
// address (redacted), and with showRec writes " ", "OGC request: ", the
// address, " " to the result file and puts the address on the clipboard
// (on the GUI thread; a task does not wait for it). Then httpGet, and on
// success the body replaces fname ("httpGetData OK fname " + fname); on a
// failure "httpGetData exception: " + the reason. Always
// "httpGetData response " + the status line. ok tells the outcome; error
// (when given) gets the reason of a failure, status (when given) the HTTP
// status of the answer (0 when none arrived).
void HttpGetData(const HttpRequest &request, const QString &fname, bool showRec, bool &ok,
                 QString *error = nullptr, long *status = nullptr);
