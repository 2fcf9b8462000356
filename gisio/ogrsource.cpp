/*
 * Opens vector sources through GDAL and carries texts, passwords and errors across that boundary.
 * A PostGIS name goes into a table with its password when it is built, and the constructor of the
 * source looks it up there just before the open, so both sides must use exactly the same name
 * text. Errors raised during the open are collected by a handler that lives for that call, then
 * redacted and kept in the source object.
 */
#include "gisio/ogrsource.h"

#include "platform/textfile.h"

#include <QHash>
#include <QRegularExpression>

#include <cpl_error.h>

#include <mutex>

namespace {

std::mutex passwordMutex;
QHash<QString, QString> pgPasswords;

}  // namespace

void registerOgrDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

QByteArray toGdal(const QString &text) { return text.toUtf8(); }

QString fromGdal(const char *text) { return valueFromGdal(text, QStringLiteral("UTF-8")); }

QString valueFromGdal(const char *text, const QString &encoding)
{
    if (!text)
        return {};
    const QByteArrayView bytes(text);
    if (encoding == QLatin1String("UTF-8")) {
        QString decoded = QString::fromUtf8(bytes);
        // Invalid bytes decode to U+FFFD, so its presence means the text was not UTF-8, unless the
        // source itself holds that character as EF BF BD. A lone byte E6 thus falls through and
        // becomes "æ".
        if (!decoded.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD"))
            return decoded;
    }
    return platform::decodeWindows1252(bytes);
}

QString pgQuoted(const QString &value)
{
    QString escaped = value;
    // Backslashes go first: in the other order the one put before a quote would be doubled, and
    // a'b would end as a\\'b, where the quote closes the value early.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString pgDataSourceName(const PgConnection &connection)
{
    // One arg call with all four values fills the places in a single pass, so a value that
    // contains "%2" is not filled in again.
    const QString name = QStringLiteral("PG:dbname=%1 host=%2 port=%3 user=%4")
                             .arg(pgQuoted(connection.database), pgQuoted(connection.host),
                                  pgQuoted(connection.port), pgQuoted(connection.user));
    std::lock_guard lock(passwordMutex);
    pgPasswords.insert(name, connection.password);
    return name;
}

QByteArray openText(const QString &dsName)
{
    QString text = dsName;
    {
        std::lock_guard lock(passwordMutex);
        const auto found = pgPasswords.constFind(dsName);
        if (found != pgPasswords.constEnd() && !found->isEmpty())
            text += QStringLiteral(" password=") + pgQuoted(*found);
    }
    return toGdal(text);
}

QString redactPassword(const QString &text)
{
    // A quoted value runs to its closing quote (escaped quotes inside); a
    // bare one to the next blank.
    static const QRegularExpression password(
        QStringLiteral(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'?|\S*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString redacted = text;
    redacted.replace(password, QStringLiteral("\\1*****"));
    return redacted;
}

void resetPgPasswords()
{
    std::lock_guard lock(passwordMutex);
    pgPasswords.clear();
}

OgrSource::OgrSource(const QString &dsName, bool update)
{
    registerOgrDrivers();
    // Must stand before the open: it also clears the thread's last error, so the check below sees
    // only what this open raised.
    GdalErrors errors;
    const unsigned flags = GDAL_OF_VECTOR | (update ? GDAL_OF_UPDATE : GDAL_OF_READONLY);
    m_handle = GDALOpenEx(openText(dsName).constData(), flags, nullptr, nullptr, nullptr);
    if (!m_handle && CPLGetLastErrorType() >= CE_Failure)
        m_failure = redactPassword(fromGdal(CPLGetLastErrorMsg())).trimmed();
    for (const QString &text : errors.texts())
        m_openErrors << redactPassword(text);
}

OgrSource::~OgrSource() { close(); }

namespace {

void CPL_STDCALL keepGdalError(CPLErr kind, CPLErrorNum, const char *text)
{
    if (kind >= CE_Failure)
        static_cast<QStringList *>(CPLGetErrorHandlerUserData())->append(fromGdal(text).trimmed());
}

}  // namespace

GdalErrors::GdalErrors()
{
    // GDAL keeps a handler stack per thread, so the object must go on the thread that made it, in
    // reverse order of nesting.
    CPLPushErrorHandlerEx(keepGdalError, &m_texts);
    CPLErrorReset();
}

GdalErrors::~GdalErrors() { CPLPopErrorHandler(); }

bool OgrSource::close()
{
    if (!m_handle)
        return true;
    // Without the reset an earlier error on this thread would count as a failed close.
    CPLErrorReset();
    GDALClose(m_handle);
    m_handle = nullptr;
    return CPLGetLastErrorType() < CE_Failure;
}

OGRLayerH OgrSource::layer(const QString &name) const
{
    return m_handle ? GDALDatasetGetLayerByName(m_handle, toGdal(name).constData()) : nullptr;
}

QString OgrSource::driverName() const
{
    return m_handle ? fromGdal(GDALGetDriverShortName(GDALGetDatasetDriver(m_handle))) : QString();
}

QString OgrSource::driverLongName() const
{
    return m_handle ? fromGdal(GDALGetDriverLongName(GDALGetDatasetDriver(m_handle))) : QString();
}

int OgrSource::layerCount() const { return m_handle ? GDALDatasetGetLayerCount(m_handle) : 0; }
