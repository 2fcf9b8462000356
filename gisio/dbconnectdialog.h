#pragma once
// TdbConnectF, "Forbind til PG-database": database, host ("Vært"), port,
// user ("Bruger") and password ("Adgangskode") of a PostGIS connection.
// Database, host and user keep a history in the registry
// ("\Software\qel\tyx\hist", sections "dbnavn", "dbhost", "dbuser"); the
// password is kept in memory only (dbPassword), for the life of the
// program, and echoes as a password.
//
// "&OK" first connects: when a field other than the password is empty, the
// port is no port number or the server refuses (a wrong password, an
// unknown database, no server there), the error window says so - the
// server's own reason, never the password - and the dialog stays open.
// Only a connection that opens stores the password and the three
// histories and closes the dialog.

#include "gisio/ogrsource.h"

#include <QDialog>

class QLineEdit;
class TRegComboBox;

// The password of the last "&OK" since the program started.
extern QString dbPassword;

class TdbConnectF : public QDialog {
    Q_OBJECT
public:
    explicit TdbConnectF(QWidget *parent = nullptr);
    // The connection as entered.
    PgConnection connection() const;

    TRegComboBox *DatabaseBox;
    TRegComboBox *HostBox;
    QLineEdit *PortEdit;
    TRegComboBox *UserBox;
    QLineEdit *PasswordEdit;

    void accept() override;

private:
    // What keeps the connection from opening, as the error window says it;
    // empty when it opens.
    QString connectionProblem() const;
};
