#pragma once
// TdbConnectF, "Forbind til PG-database": database, host ("Vært"), port,
// user ("Bruger") and password ("Adgangskode") of a PostGIS connection.
// Database, host and user keep a history in the registry
// ("\Software\qel\tyx\hist", sections "dbnavn", "dbhost", "dbuser"); the
// password is kept in memory only (dbPassword), for the life of the
// program, and echoes as a password.
//
// "&OK" first connects: when a field other than the password is empty or
// the port is no port number, the error window says so; else the database
// is opened, as the first step of the listing of its tables
// (gisio/layerlisting.h), under its progress window with "Afbryd". When
// the server refuses (a wrong password, an unknown database, no server
// there), a message box says why in Danish on its first line, with the
// server's own reason whole below it (never the password). The dialog
// stays open then, and when the open was stopped. Only a connection that
// opens stores the password and the three histories and closes the dialog;
// the listing, the database open in it, goes on for the import dialog
// (takeListing), so that the database is opened once.

#include "core/numberfield.h"
#include "gisio/ogrsource.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class LayerListing;
class QLineEdit;
class TRegComboBox;

// The password of the last "&OK" since the program started.
extern QString dbPassword;

class TdbConnectF : public QDialog {
    Q_OBJECT
public:
    explicit TdbConnectF(QWidget *parent = nullptr);
    ~TdbConnectF() override;
    // The connection as entered.
    PgConnection connection() const;
    // After "&OK": the listing with the database open, and its tables
    // (LayerListing::openNext); null before, or once taken.
    std::unique_ptr<LayerListing> takeListing(QStringList &layers);

    TRegComboBox *DatabaseBox;
    TRegComboBox *HostBox;
    QLineEdit *PortEdit;
    TRegComboBox *UserBox;
    QLineEdit *PasswordEdit;

    void accept() override;

private:
    // What is wrong with the fields, as the error window says it; empty
    // when they can be tried.
    QString inputProblem() const;
    // "Port" as OK reads it.
    NumberField portField() const;

    std::unique_ptr<LayerListing> m_listing;
    QStringList m_layers;
};

// The first line of the message when the server refuses a connection:
// libpq's reason (as GDAL passes it on) told in Danish.
QString pgRefusalSummary(const PgConnection &connection, const QString &reason);
// The whole message: that line, the reason whole below it and the data
// source's name (which holds no password); any password is replaced by
// "*****".
QString pgRefusalText(const PgConnection &connection, const QString &dataSourceName, const QString &reason);
