#include "webservices/requestaddress.h"

#include <QUrl>

namespace {

const QString hidden = QStringLiteral("***");

QString separatorFor(const QString &address)
{
    if (!address.contains(QLatin1Char('?')))
        return QStringLiteral("?");
    if (address.endsWith(QLatin1Char('?')) || address.endsWith(QLatin1Char('&')))
        return QString();
    return QStringLiteral("&");
}

// The name of a name=value text; empty when it has no "=" or no name.
QString paramName(const QString &text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq > 0 ? text.left(eq).trimmed() : QString();
}

// Names of query parameters that carry logins at many services, hidden
// whatever the service's own login texts say.
const QStringList commonSecretKeys = {
    QStringLiteral("password"), QStringLiteral("passwd"),  QStringLiteral("pwd"),
    QStringLiteral("pass"),     QStringLiteral("token"),   QStringLiteral("access_token"),
    QStringLiteral("apikey"),   QStringLiteral("api_key"), QStringLiteral("ticket"),
    QStringLiteral("login"),    QStringLiteral("username"), QStringLiteral("user"),
};

QString decodedKey(const QString &pair)
{
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    return QUrl::fromPercentEncoding(pair.left(eq < 0 ? pair.size() : eq).toUtf8()).trimmed();
}

// Replaces the values of the named parameters in a query text.
QString redactedQuery(const QString &query, const QStringList &secretKeys)
{
    QStringList pairs = query.split(QLatin1Char('&'));
    for (QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = decodedKey(pair);
        if (eq >= 0 && (secretKeys.contains(key, Qt::CaseInsensitive) || commonSecretKeys.contains(key, Qt::CaseInsensitive)))
            pair = pair.left(eq + 1) + hidden;
    }
    return pairs.join(QLatin1Char('&'));
}

// Where the authority of an address ends and its user information ends
// (-1 when it has none).
qsizetype userInfoEnd(const QString &text, qsizetype &authorityStart)
{
    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    if (schemeEnd <= 0)
        return -1;
    authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = text.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = text.indexOf(stop, authorityStart);
        if (at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    }
    const qsizetype userEnd = text.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    return userEnd >= authorityStart ? userEnd : -1;
}

}  // namespace

void addQueryParam(QString &address, const QString &key, const QString &value)
{
    // "," ":" and "/" may stand in a query value as they are ("EPSG:25832",
    // "image/png", a box or a list of layers) and are kept readable.
    address += separatorFor(address) + key + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(",:/")));
}

void addRawQuery(QString &address, const QString &fragment)
{
    QString text = fragment.trimmed();
    while (text.startsWith(QLatin1Char('&')) || text.startsWith(QLatin1Char('?')))
        text.remove(0, 1);
    if (!text.isEmpty())
        address += separatorFor(address) + text;
}

QString encodedAddress(const QString &address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

QStringList secretQueryKeys(const QString &loginString, const QString &passwordString)
{
    QStringList keys;
    for (const QString &text : {loginString, passwordString}) {
        const QString name = paramName(text);
        if (!name.isEmpty())
            keys << name;
    }
    return keys;
}

QString redactedAddress(const QString &address, const QStringList &secretKeys)
{
    QString text = address;
    // A user name or password in the authority: scheme://user:password@host
    qsizetype authorityStart = 0;
    if (const qsizetype userEnd = userInfoEnd(text, authorityStart); userEnd >= 0)
        text.replace(authorityStart, userEnd - authorityStart, hidden);
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return text;
    const qsizetype fragmentStart = text.indexOf(QLatin1Char('#'), queryStart);
    const qsizetype queryEnd = fragmentStart < 0 ? text.size() : fragmentStart;
    const QString query = text.mid(queryStart + 1, queryEnd - queryStart - 1);
    return text.left(queryStart + 1) + redactedQuery(query, secretKeys) + text.mid(queryEnd);
}

QString shownAddress(const QString &address, const QString &loginString, const QString &passwordString)
{
    return redactedAddress(encodedAddress(address), secretQueryKeys(loginString, passwordString));
}

bool addressCarriesLogin(const QString &address, const QString &loginString, const QString &passwordString)
{
    qsizetype authorityStart = 0;
    if (userInfoEnd(address, authorityStart) >= 0)
        return true;
    const QStringList keys = secretQueryKeys(loginString, passwordString);
    const qsizetype queryStart = address.indexOf(QLatin1Char('?'));
    if (keys.isEmpty() || queryStart < 0)
        return false;
    const qsizetype fragmentStart = address.indexOf(QLatin1Char('#'), queryStart);
    const QString query = address.mid(queryStart + 1, fragmentStart < 0 ? -1 : fragmentStart - queryStart - 1);
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        if (pair.contains(QLatin1Char('=')) && keys.contains(decodedKey(pair), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
