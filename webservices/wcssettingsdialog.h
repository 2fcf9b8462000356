#pragma once
// "WCS Indstillinger": one coverage service (elevation grids) as a table of
// parameters and values. The rows "Temaer", "Reference system" and
// "Format" have a button "..." that asks the service: "Temaer" offers the
// coverages of its capabilities (one is chosen: a request fetches one
// coverage); "Reference system" and "Format" offer what the service's
// description of the chosen coverage (DescribeCoverage) names, and a
// reference system picked brings the coverage's box for it. The requests
// are built from the address, login, service name and version as they
// stand in the table now. The password is typed hidden; the size and scale
// rows take whole numbers only. OK writes every row back into the record;
// "&Afbryd" leaves it as it was. "Egenskaber" shows the capabilities
// document of the service as the table gives it.

#include "params/servicerecords.h"
#include "webservices/capabilities.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;
class QTableWidget;
class QWidget;

class TWCSF2 : public QDialog {
    Q_OBJECT
public:
    explicit TWCSF2(const WCS_Type &service, QWidget *parent = nullptr);

    // The keys of the rows, in their order.
    static QStringList rowKeys();
    // The record as the rows give it now (with the box a picked reference
    // system brought).
    WCS_Type edited() const;
    // The value shown in the row of that key.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &text);
    // The "..." of a row: asks the service and shows the row's picker. A
    // failed request shows why and changes nothing.
    void pickFromService(const QString &key);

    QTableWidget *ValueListEditor1;
    QPushButton *Button1;  // "Egenskaber"

    // How the capabilities and descriptions are fetched; tests may replace it.
    std::function<Capabilities(const HttpRequest &)> fetch;
    // Shows the capabilities document of wcsCurrent ("Egenskaber"); the
    // button is greyed without it.
    void setShowCapabilities(std::function<void()> show);

private:
    QWidget *editorOf(const QString &key) const;
    WCS_Type m_service;
    std::function<void()> m_showCapabilities;
};

// The address of the description of one coverage of the service.
QString wcsDescribeCoverageUrl(const WCS_Type &s, const QString &coverage);

// Opens the dialog on service r of the list; OK stores what was edited and
// sets wcsSelected := r. True on OK.
bool editWcsService(int r, QWidget *parent = nullptr, std::function<void()> showCapabilities = {});
