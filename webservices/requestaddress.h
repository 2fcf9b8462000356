#pragma once
// Request addresses of the web services: how a query is assembled, how the
// whole address is encoded before it is sent, and how it is shown without
// secrets.
//
// A request builder starts from the service's base address (which may carry
// parameters of its own) and adds its parameters one by one, each value
// percent-encoded, so that a value holding "&", "=", "#" or a blank cannot
// change the structure of the query. Only the user's own extra parameters
// (and texts kept whole as key=value, like "VERSION=1.1.1") are added as one
// raw fragment. encodedAddress then encodes what the base address or a raw
// fragment carries that a URI may not (blanks, non-ASCII letters), and keeps
// what is already encoded.
//
// A login may be a query parameter (loginString "name=value"): such values
// are secrets and are replaced by "***" wherever an address is traced or
// shown; so is a user name or password written into the address itself.

#include <QString>
#include <QStringList>

// Adds "key=value" with the value percent-encoded (",", ":" and "/" kept), after "?" when the
// address has no query yet, else after "&" (none when it ends in "?" or "&").
void addQueryParam(QString &address, const QString &key, const QString &value);

// Adds a fragment of key=value pairs as it is ("a=1&b=2"); nothing when it
// is blank. A leading "&" or "?" of the fragment is dropped.
void addRawQuery(QString &address, const QString &fragment);

// The address as it is sent: blanks, non-ASCII letters and other characters
// that a URI may not carry percent-encoded (UTF-8), the structure (scheme,
// host, path, "?", "&", "=") and existing %XX escapes kept.
QString encodedAddress(const QString &address);

// The names of the query parameters that carry a service's login: the
// loginString and passwordString that have the form name=value.
QStringList secretQueryKeys(const QString &loginString, const QString &passwordString);

// The address without its secrets: the values of the query parameters
// named in secretKeys or commonly used for logins ("password", "token",
// "apikey", ...; compared without regard to case) and any user name and
// password in the address replaced by "***".
QString redactedAddress(const QString &address, const QStringList &secretKeys);

// The one form in which a service's address is ever shown (the trace, the
// result file, the clipboard, the info window, a message): encoded as it is
// sent, without the service's login parameters (secretQueryKeys) nor any
// other secret redactedAddress knows.
QString shownAddress(const QString &address, const QString &loginString, const QString &passwordString);

// Whether the address carries a login: a user name or password in its
// authority, or a query parameter named by the service's login texts.
bool addressCarriesLogin(const QString &address, const QString &loginString, const QString &passwordString);
