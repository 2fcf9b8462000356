#pragma once
// "WFS indstillinger": one WFS service as a table of parameters and values.
// The rows "Temaer", "Reference system" and "GetFeature - URL" have a button
// "..." that reads the service's capabilities and lets the user pick from
// them ("Vælg Temaer", "Vælg CRS") or takes the GetFeature address; the
// request is built from the rows as they stand now. "Egenskaber" shows the
// capabilities document and "Info om WFS-lag" the DescribeFeatureType answer
// of the chosen types in the info window (the table and its OK are
// webservices/servicesettingsdialog.h's). The password is typed hidden and
// the info window's memo never shows it. OK writes every row back into the
// record; "&Afbryd" leaves it as it was.

#include "params/servicerecords.h"
#include "webservices/servicesettingsdialog.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

// The addresses of the dialog's requests: GetCapabilities at URL; and
// DescribeFeatureType of Layers at GetFeatureURL when set, else at URL
// ("TYPENAMES" for version 2.0.0, else "TYPENAME"). Both carry the version
// text (empty: "VERSION=1.0.0"), a login of the form name=value that the
// base does not carry already, and the service name.
QString wfsCapabilitiesUrl(const WFS_Type &s);
QString wfsDescribeFeatureTypeUrl(const WFS_Type &s);
// The download of an address of the service, its login as Basic
// authentication when it is not sent as a parameter.
HttpRequest wfsHttpRequest(const WFS_Type &s, const QString &url);

// "Vælg Temaer": the feature types of a capabilities document as a check
// list, "title|name" per row, ticked when the name is one of the names of
// the current Layers. "<+>" ticks every row, "<->" clears them, "Sortér"
// sorts the list for good.
class TWFSSelFeaF : public QDialog {
    Q_OBJECT
public:
    TWFSSelFeaF(const Capabilities &caps, const QString &layers, QWidget *parent = nullptr);

    // The names of the ticked rows in list order, joined by ",".
    QString chosenLayers() const;

    QListWidget *CheckListBox1;
    QPushButton *Button1;  // "<+>"
    QPushButton *Button3;  // "<->"
    QPushButton *Button4;  // "Sortér"

private:
    void tickAll(bool on);
};

// Shows the picker; on OK layers gets the ticked names. False when cancelled.
bool pickWfsFeatureTypes(const Capabilities &caps, QString &layers, QWidget *parent = nullptr);

class TWFSF2 : public TServiceSettingsOf<WFS_Type> {
    Q_OBJECT
public:
    // codes: the choices of the row "Kode" (the main window's code box).
    TWFSF2(const WFS_Type &service, const QStringList &codes, QWidget *parent = nullptr);

    // The keys of the rows, in their order.
    static QStringList rowKeys();
    // The "..." of a row: reads the capabilities and shows its picker (or,
    // for "GetFeature - URL", takes the address). A failed request shows why
    // and changes nothing.
    void pickFromCapabilities(const QString &key);
    // "Egenskaber" ("GetCapabilities") and "Info om WFS-lag"
    // ("DescribeFeatureType"): the request's answer in the info window.
    void showWfsInfo(const QString &request);

    QPushButton *Button1;       // "Egenskaber"
    QToolButton *SpeedButton3;  // "Info om WFS-lag"

protected:
    void rowButtonClicked(const QString &key) override { pickFromCapabilities(key); }
};

// Opens the dialog on service r of the list; OK stores what was edited and
// makes r wfsSelected. True on OK.
bool editWfsService(int r, const QStringList &codes, QWidget *parent = nullptr);
