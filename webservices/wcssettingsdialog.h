#pragma once
// "WCS Indstillinger": one coverage service (elevation grids) as a table of
// parameters and values. The rows "Temaer", "Reference system" and
// "Format" have a button "..." that asks the service: "Temaer" offers the
// coverages of its capabilities (one is chosen: a request fetches one
// coverage); "Reference system" and "Format" offer what the service's
// description of the chosen coverage (DescribeCoverage) names, and a
// reference system picked brings the coverage's box for it. The requests
// are built from the address, login, service name and version as they
// stand in the table now (the table and its OK are
// webservices/servicesettingsdialog.h's). The password is typed hidden;
// the size and scale rows take whole numbers only. OK writes every row back
// into the record; "&Afbryd" leaves it as it was. "Egenskaber" shows the capabilities
// document of the service as the table gives it.

#include "params/servicerecords.h"
#include "webservices/servicesettingsdialog.h"

#include <QStringList>

#include <functional>

class QPushButton;
class QWidget;

class TWCSF2 : public TServiceSettingsOf<WCS_Type> {
    Q_OBJECT
public:
    explicit TWCSF2(const WCS_Type &service, QWidget *parent = nullptr);

    // The keys of the rows, in their order.
    static QStringList rowKeys();
    // The "..." of a row: asks the service and shows the row's picker. A
    // failed request shows why and changes nothing.
    void pickFromService(const QString &key);

    QPushButton *Button1;  // "Egenskaber"

    // Shows the capabilities document of wcsCurrent ("Egenskaber"); the
    // button is greyed without it.
    void setShowCapabilities(std::function<void()> show);

protected:
    void rowButtonClicked(const QString &key) override { pickFromService(key); }

private:
    std::function<void()> m_showCapabilities;
};

// The address of the description of one coverage of the service.
QString wcsDescribeCoverageUrl(const WCS_Type &s, const QString &coverage);

// Opens the dialog on service r of the list; OK stores what was edited and
// sets wcsSelected := r. True on OK.
bool editWcsService(int r, QWidget *parent = nullptr, std::function<void()> showCapabilities = {});
