#pragma once
// TdbConnectF, "PG Database connect": database, host, port, user and
// password of a PostGIS connection. Database, host and user keep a history
// in the registry ("\Software\qel\tyx\hist", sections "dbnavn", "dbhost",
// "dbuser"); the password is kept in memory only (dbPassword), for the
// life of the program, and echoes as a password. "&OK" stores it and the
// three histories.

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
};
