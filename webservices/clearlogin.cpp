/*
 * Keeps the permitted origins in one registry value, separated by spaces. Both public functions
 * reduce the address to scheme, host and port with origin, so its path, query and login do not
 * count.
 */
#include "webservices/clearlogin.h"

#include "platform/registry.h"

#include <QStringList>
#include <QUrl>

namespace {

const QString key = QStringLiteral("Software\\qel\\tyx\\WebLoginHttp");
const QString valueName = QStringLiteral("Adresser");

// scheme://host:port in lower case; empty for an address without a host.
QString origin(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    // Filling in the default port makes an https address that names port 443 equal to one without
    // a port.
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') + QString::number(port);
}

QStringList allowedOrigins()
{
    return platform::Registry(key).readString(valueName).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

bool loginInClearAllowed(const QString &address)
{
    const QString o = origin(address);
    return !o.isEmpty() && allowedOrigins().contains(o);
}

void setLoginInClearAllowed(const QString &address, bool allowed)
{
    const QString o = origin(address);
    if (o.isEmpty())
        return;
    QStringList origins = allowedOrigins();
    // Removing first keeps an origin from being listed twice.
    origins.removeAll(o);
    if (allowed)
        origins << o;
    platform::Registry(key).writeString(valueName, origins.join(QLatin1Char(' ')));
}
