#pragma once
// "WMS Indstillinger": one WMS service as a table of parameters and values.
// The rows "Temaer", "Reference system", "Format" and "GetMap - URL" have a
// button "..." that reads the service's capabilities and lets the user pick
// from them: the request is built from the address, login, service name and
// version as they stand in the table now. Picking a reference system also
// takes the service's box for it. The password is typed hidden. OK writes
// every row back into the record; "&Afbryd" leaves it as it was.

#include "params/servicerecords.h"
#include "webservices/capabilities.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QTableWidget;
class QWidget;

class TWMSF2 : public QDialog {
    Q_OBJECT
public:
    explicit TWMSF2(const WMS_Type &service, QWidget *parent = nullptr);

    // The keys of the rows, in their order.
    static QStringList rowKeys();
    // The record as the rows give it now (with the box a picked reference
    // system brought).
    WMS_Type edited() const;
    // The value shown in the row of that key.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &text);
    // The "..." of a row: reads the capabilities and shows its picker.
    void pickFromCapabilities(const QString &key);

    QTableWidget *ValueListEditor1;

    // How the capabilities are fetched; tests may replace it.
    std::function<Capabilities(const HttpRequest &)> fetch;

private:
    QWidget *editorOf(const QString &key) const;
    WMS_Type m_service;
};

// Opens the dialog on service r of the list; OK stores what was edited.
// True on OK.
bool editWmsService(int r, QWidget *parent = nullptr);

// A single choice among texts ("Vælg CRS", "Vælg Format"); current is
// preselected. Empty when cancelled.
QString pickOneOf(const QString &caption, const QStringList &choices, const QString &current, QWidget *parent);
