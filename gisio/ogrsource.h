#pragma once
// Access to vector data through GDAL/OGR, shared by the reader and the
// writer of the GIS exchange: the one driver registration, texts to and
// from GDAL, PostGIS connection names, and a data source that closes itself.
//
// Drivers are registered once, the first time any function here needs them,
// and stay registered until the program ends: the import reads on a worker
// thread while the GUI thread lists layers or reads elevation grids, so the
// registry is never torn down between calls.
//
// Texts go to GDAL as UTF-8 (GDAL's own encoding on this platform; its
// drivers recode to the file's code page themselves). Texts coming back are
// decoded as UTF-8 when they are valid UTF-8, else as Windows-1252, the code
// page of older data; attribute values follow the import's encoding choice.
//
// PostGIS: a source is named by its connection text without the password
// ("PG:dbname='db' host='h' port='5432' user='u'"); the password is
// remembered here for that name, for the life of the program, and added
// only to the text handed to GDAL. So the name that the import grid shows,
// that the trace writes and that the imported info lines carry never holds
// it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gdal.h>
#include <ogr_api.h>

// Registers the GDAL drivers once; later calls do nothing. Any thread.
void registerOgrDrivers();

// A text for GDAL, and one from GDAL (names, types, values).
QByteArray toGdal(const QString &text);
QString fromGdal(const char *text);
// An attribute value from GDAL: "UTF-8" decodes UTF-8 (falling back to
// Windows-1252 for bytes that are not UTF-8), any other encoding decodes
// Windows-1252, so UTF-8 bytes then read as two characters each.
QString valueFromGdal(const char *text, const QString &encoding);

// The PostGIS connection of the import's "Forbind til PG-database" dialog.
struct PgConnection {
    QString database;
    QString host;
    QString port;
    QString user;
    QString password;
};
// One libpq value in single quotes, with \ and ' escaped.
QString pgQuoted(const QString &value);
// The data-source name of a connection, without its password; remembers
// the password for that name (any thread).
QString pgDataSourceName(const PgConnection &connection);
// The text to open a data source by: the name itself, with the remembered
// password added for a PostGIS name.
QByteArray openText(const QString &dsName);
// The text with the value of any "password=" in it replaced by "*****":
// for names that a user typed whole.
QString redactPassword(const QString &text);
// Forgets every remembered password. For tests.
void resetPgPasswords();

// While it lives, GDAL's errors on this thread are kept here, each text
// whole, and go nowhere else; warnings are dropped.
class GdalErrors {
public:
    GdalErrors();
    ~GdalErrors();
    GdalErrors(const GdalErrors &) = delete;
    GdalErrors &operator=(const GdalErrors &) = delete;
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
};

// A vector data source opened read-only, or for update; closed when the
// object goes. Quiet: GDAL's own error texts are kept, not shown.
class OgrSource {
public:
    explicit OgrSource(const QString &dsName, bool update = false);
    ~OgrSource();
    OgrSource(const OgrSource &) = delete;
    OgrSource &operator=(const OgrSource &) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    // Why the source did not open, as GDAL (or the database server through
    // it) said, with any password taken out; empty when it opened or GDAL
    // gave no reason.
    QString failure() const { return m_failure; }
    // The errors GDAL raised while opening, though it opened (a GML file
    // whose XML it stopped reading), with any password taken out.
    const QStringList &openErrors() const { return m_openErrors; }
    GDALDatasetH handle() const { return m_handle; }
    // The layer of that name, or nullptr.
    OGRLayerH layer(const QString &name) const;
    // The driver's short and long name.
    QString driverName() const;
    QString driverLongName() const;
    int layerCount() const;
    // Closes now; true when GDAL wrote everything (a written file is
    // complete only when this succeeds).
    bool close();

private:
    GDALDatasetH m_handle = nullptr;
    QString m_failure;
    QStringList m_openErrors;
};
