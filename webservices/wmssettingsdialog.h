#pragma once
// "WMS Indstillinger": one WMS service as a table of parameters and values
// (webservices/servicesettingsdialog.h). The rows "Temaer", "Reference
// system", "Format" and "GetMap - URL" have a button "..." that reads the
// service's capabilities and lets the user pick from them: the request is
// built from the address, login, service name and version as they stand in
// the table now. Picking a reference system also takes the service's box
// for it. The password is typed hidden. OK writes every row back into the
// record; "&Afbryd" leaves it as it was.

#include "params/servicerecords.h"
#include "webservices/servicesettingsdialog.h"

#include <QStringList>

class QWidget;

class TWMSF2 : public TServiceSettingsOf<WMS_Type> {
    Q_OBJECT
public:
    explicit TWMSF2(const WMS_Type &service, QWidget *parent = nullptr);

    // The keys of the rows, in their order. edited() gives the record with
    // the rows' values and the box a picked reference system brought.
    static QStringList rowKeys();
    // The "..." of a row: reads the capabilities and shows its picker.
    void pickFromCapabilities(const QString &key);

protected:
    void rowButtonClicked(const QString &key) override { pickFromCapabilities(key); }
};

// Opens the dialog on service r of the list; OK stores what was edited.
// True on OK.
bool editWmsService(int r, QWidget *parent = nullptr);
