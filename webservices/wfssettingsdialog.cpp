#include "webservices/wfssettingsdialog.h"

#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/clearlogin.h"
#include "webservices/requestaddress.h"
#include "webservices/txtform.h"
#include "webservices/wmssettingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum class WfsRowKind { Text, Password, Choice, Picked, Code };

struct WfsSettingsRow {
    const char *key;
    WfsRowKind kind;
    const char *choices;  // for Choice rows, comma-separated
};

const WfsSettingsRow wfsSettingsRows[] = {
    {"Navn", WfsRowKind::Text, nullptr},
    {"Adresse - URL", WfsRowKind::Text, nullptr},
    {"Login", WfsRowKind::Text, nullptr},
    {"Password", WfsRowKind::Password, nullptr},
    {"Servicename", WfsRowKind::Text, nullptr},
    {"Versions-tekst", WfsRowKind::Choice, "VERSION=1.0.0,VERSION=1.1.0,VERSION=2.0.0"},
    {"Temaer", WfsRowKind::Picked, nullptr},
    {"Separat request for hvert tema.", WfsRowKind::Choice, "JA,NEJ"},
    {"Reference system", WfsRowKind::Picked, nullptr},
    {"Min skala", WfsRowKind::Text, nullptr},
    {"Max skala", WfsRowKind::Text, nullptr},
    {"Max antal features", WfsRowKind::Text, nullptr},
    {"Navn på geometri", WfsRowKind::Text, nullptr},
    {"Ekstra parametre", WfsRowKind::Text, nullptr},
    {"Simpelt BBOX filter", WfsRowKind::Choice, "JA,NEJ"},
    {"Ikke BBOX filter", WfsRowKind::Choice, "JA,NEJ"},
    {"3D-data", WfsRowKind::Choice, "JA,NEJ"},
    {"Featurenavn som kode", WfsRowKind::Choice, "JA,NEJ"},
    {"Kode", WfsRowKind::Code, nullptr},
    {"GetFeature - URL", WfsRowKind::Picked, nullptr},
};

QString wfsVersionOf(const WFS_Type &s) { return s.Wmtver.isEmpty() ? QStringLiteral("VERSION=1.0.0") : s.Wmtver; }

// A login text of the form name=value is sent as a parameter unless the
// base carries it already; any other login is a Basic authentication user.
bool wfsSettingsLoginAsParameter(const WFS_Type &s, const QString &base)
{
    return !s.loginString.isEmpty() && s.loginString.contains(QLatin1Char('=')) &&
           !upperDK(base).contains(upperDK(s.loginString));
}

void wfsSettingsAddParameterText(QString &address, const QString &text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0) {
        addQueryParam(address, text.left(eq).trimmed(), text.mid(eq + 1));
        return;
    }
    const QString part = QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
    if (!part.isEmpty())
        addRawQuery(address, part);
}

// base + version, login, SERVICE, REQUEST and service name.
QString wfsRequestStart(const WFS_Type &s, const QString &base, const QString &request)
{
    QString address = base;
    addRawQuery(address, wfsVersionOf(s));
    if (!upperDK(base).contains(QLatin1String("SERVICE=WFS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WFS"));
    addQueryParam(address, QStringLiteral("REQUEST"), request);
    if (wfsSettingsLoginAsParameter(s, base)) {
        wfsSettingsAddParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            wfsSettingsAddParameterText(address, s.passwordString);
    }
    if (!s.ServiceName.isEmpty())
        addQueryParam(address, QStringLiteral("ServiceName"), s.ServiceName);
    return address;
}

// The names of a Layers text.
QStringList wfsLayerNames(const QString &layers)
{
    QStringList names;
    for (const QString &name : layers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

}  // namespace

QString wfsCapabilitiesUrl(const WFS_Type &s) { return wfsRequestStart(s, s.URL, QStringLiteral("GetCapabilities")); }

QString wfsDescribeFeatureTypeUrl(const WFS_Type &s)
{
    const QString base = s.GetFeatureURL.trimmed().isEmpty() ? s.URL : s.GetFeatureURL.trimmed();
    QString address = wfsRequestStart(s, base, QStringLiteral("DescribeFeatureType"));
    addQueryParam(address,
                  wfsVersionOf(s) == QLatin1String("VERSION=2.0.0") ? QStringLiteral("TYPENAMES")
                                                                    : QStringLiteral("TYPENAME"),
                  s.Layers);
    return address;
}

HttpRequest wfsHttpRequest(const WFS_Type &s, const QString &url)
{
    HttpRequest request;
    request.url = url;
    request.loginString = s.loginString;
    request.passwordString = s.passwordString;
    request.BasicAuth = !s.loginString.isEmpty() && !s.loginString.contains(QLatin1Char('='));
    request.loginInClear = loginInClearAllowed(url);
    request.imageType = QStringLiteral("text/xml");
    request.limits = webRequestLimits();
    return request;
}

QString wfsCodeOf(const QString &value)
{
    QString code;
    for (const QChar c : value) {
        if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char(','))
            break;
        code += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? c.toUpper() : c;
    }
    return code;
}

// ---------------------------------------------------------------------------

TWFSSelFeaF::TWFSSelFeaF(const Capabilities &caps, const QString &layers, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg Temaer"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(350, 150);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    const QStringList chosen = wfsLayerNames(layers);
    for (const CapabilityLayer &layer : caps.namedLayers()) {
        auto *row = new QListWidgetItem(layer.title + QLatin1Char('|') + layer.name, CheckListBox1);
        row->setData(Qt::UserRole, layer.name);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(chosen.contains(layer.name) ? Qt::Checked : Qt::Unchecked);
    }
    Button1 = new QPushButton(QStringLiteral("<+>"), this);
    Button1->setToolTip(QStringLiteral("Vælg alle"));
    Button3 = new QPushButton(QStringLiteral("<->"), this);
    Button3->setToolTip(QStringLiteral("Fravælg alle"));
    Button4 = new QPushButton(QStringLiteral("Sortér"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(Button3, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(Button4, &QPushButton::clicked, this, [this] { CheckListBox1->setSortingEnabled(true); CheckListBox1->sortItems(); });
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Afbryd"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *tools = new QHBoxLayout;
    tools->addWidget(Button1);
    tools->addWidget(Button3);
    tools->addWidget(Button4);
    tools->addStretch();
    tools->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(tools);
    resize(420, 360);
}

void TWFSSelFeaF::tickAll(bool on)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString TWFSSelFeaF::chosenLayers() const
{
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            names << CheckListBox1->item(i)->data(Qt::UserRole).toString();
    return names.join(QLatin1Char(','));
}

bool pickWfsFeatureTypes(const Capabilities &caps, QString &layers, QWidget *parent)
{
    TWFSSelFeaF picker(caps, layers, parent);
    if (platform::runModal(picker) != QDialog::Accepted)
        return false;
    layers = picker.chosenLayers();
    return true;
}

// ---------------------------------------------------------------------------

QStringList TWFSF2::rowKeys()
{
    QStringList keys;
    for (const WfsSettingsRow &row : wfsSettingsRows)
        keys << QString::fromUtf8(row.key);
    return keys;
}

TWFSF2::TWFSF2(const WFS_Type &service, const QStringList &codes, QWidget *parent)
    : QDialog(parent), m_service(service)
{
    setWindowTitle(QStringLiteral("WFS indstillinger"));
    setMinimumSize(360, 280);
    fetch = [this](const HttpRequest &request) {
        return fetchCapabilitiesShowingProgress(request, CapabilitiesKind::Wfs, this);
    };
    ValueListEditor1 = new QTableWidget(int(std::size(wfsSettingsRows)), 2, this);
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Værdi")});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 0; i < int(std::size(wfsSettingsRows)); ++i) {
        const WfsSettingsRow &row = wfsSettingsRows[i];
        const QString key = QString::fromUtf8(row.key);
        auto *keyItem = new QTableWidgetItem(key);
        keyItem->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(i, 0, keyItem);
        QWidget *editor = nullptr;
        if (row.kind == WfsRowKind::Choice || row.kind == WfsRowKind::Code) {
            auto *box = new QComboBox;
            if (row.kind == WfsRowKind::Choice)
                box->addItems(QString::fromLatin1(row.choices).split(QLatin1Char(',')));
            else
                box->addItems(codes);
            editor = box;
        } else if (row.kind == WfsRowKind::Picked) {
            auto *cell = new QWidget;
            auto *layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *edit = new QLineEdit;
            edit->setReadOnly(key == QLatin1String("Temaer"));
            auto *button = new QPushButton(QStringLiteral("..."));
            button->setObjectName(key);
            button->setMaximumWidth(30);
            connect(button, &QPushButton::clicked, this, [this, key] { pickFromCapabilities(key); });
            layout->addWidget(edit);
            layout->addWidget(button);
            editor = cell;
        } else {
            auto *edit = new QLineEdit;
            if (row.kind == WfsRowKind::Password)
                edit->setEchoMode(QLineEdit::Password);
            editor = edit;
        }
        ValueListEditor1->setCellWidget(i, 1, editor);
    }

    const WFS_Type &s = m_service;
    setValue(QStringLiteral("Navn"), s.Navn);
    setValue(QStringLiteral("Adresse - URL"), s.URL);
    setValue(QStringLiteral("Login"), s.loginString);
    setValue(QStringLiteral("Password"), s.passwordString);
    setValue(QStringLiteral("Servicename"), s.ServiceName);
    setValue(QStringLiteral("Versions-tekst"), wfsVersionOf(s));
    setValue(QStringLiteral("Temaer"), s.Layers);
    setValue(QStringLiteral("Separat request for hvert tema."), jaNejStr(s.sepLayers));
    setValue(QStringLiteral("Reference system"), s.RefSys);
    setValue(QStringLiteral("Min skala"), s.minScale);
    setValue(QStringLiteral("Max skala"), s.maxScale);
    setValue(QStringLiteral("Max antal features"), s.maxFeatures);
    setValue(QStringLiteral("Navn på geometri"), s.GeomFields);
    setValue(QStringLiteral("Ekstra parametre"), s.extraParams);
    setValue(QStringLiteral("Simpelt BBOX filter"), jaNejStr(s.simpleFilter));
    setValue(QStringLiteral("Ikke BBOX filter"), jaNejStr(s.noFilter));
    setValue(QStringLiteral("3D-data"), jaNejStr(s.d3));
    setValue(QStringLiteral("Featurenavn som kode"), jaNejStr(s.FnameToCode));
    setValue(QStringLiteral("Kode"), s.kode);
    setValue(QStringLiteral("GetFeature - URL"), s.GetFeatureURL);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("&Afbryd"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Button1 = new QPushButton(QStringLiteral("Egenskaber"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("i"));
    SpeedButton3->setToolTip(QStringLiteral("Info om WFS-lag"));
    connect(Button1, &QPushButton::clicked, this, [this] { showWfsInfo(QStringLiteral("GetCapabilities")); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { showWfsInfo(QStringLiteral("DescribeFeatureType")); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buttons);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(SpeedButton3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor1);
    layout->addLayout(bottom);
    ValueListEditor1->resizeColumnToContents(0);
    resize(560, 680);
}

QWidget *TWFSF2::editorOf(const QString &key) const
{
    const int row = int(rowKeys().indexOf(key));
    return row < 0 ? nullptr : ValueListEditor1->cellWidget(row, 1);
}

QString TWFSF2::value(const QString &key) const
{
    QWidget *editor = editorOf(key);
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    if (editor)
        if (auto *edit = editor->findChild<QLineEdit *>())
            return edit->text();
    return QString();
}

void TWFSF2::setValue(const QString &key, const QString &text)
{
    QWidget *editor = editorOf(key);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        int at = box->findText(text);
        // A code is offered by its whole entry ("K1 Skel"); the record holds its first field.
        if (at < 0 && key == QLatin1String("Kode"))
            for (int i = 0; i < box->count() && at < 0; ++i)
                if (!text.isEmpty() && wfsCodeOf(box->itemText(i)) == text)
                    at = i;
        if (at < 0) {
            box->addItem(text);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
    } else if (editor) {
        if (auto *inner = editor->findChild<QLineEdit *>())
            inner->setText(text);
    }
}

WFS_Type TWFSF2::edited() const
{
    WFS_Type s = m_service;
    s.Navn = value(QStringLiteral("Navn"));
    s.URL = value(QStringLiteral("Adresse - URL")).trimmed();
    s.loginString = value(QStringLiteral("Login"));
    s.passwordString = value(QStringLiteral("Password"));
    s.ServiceName = value(QStringLiteral("Servicename"));
    s.Wmtver = value(QStringLiteral("Versions-tekst"));
    s.Layers = value(QStringLiteral("Temaer"));
    s.sepLayers = isJa(value(QStringLiteral("Separat request for hvert tema.")));
    s.RefSys = value(QStringLiteral("Reference system")).trimmed();
    s.minScale = value(QStringLiteral("Min skala"));
    s.maxScale = value(QStringLiteral("Max skala"));
    s.maxFeatures = value(QStringLiteral("Max antal features"));
    s.GeomFields = value(QStringLiteral("Navn på geometri"));
    s.extraParams = value(QStringLiteral("Ekstra parametre"));
    s.simpleFilter = isJa(value(QStringLiteral("Simpelt BBOX filter")));
    s.noFilter = isJa(value(QStringLiteral("Ikke BBOX filter")));
    s.d3 = isJa(value(QStringLiteral("3D-data")));
    s.FnameToCode = isJa(value(QStringLiteral("Featurenavn som kode")));
    s.kode = wfsCodeOf(value(QStringLiteral("Kode")));
    s.GetFeatureURL = value(QStringLiteral("GetFeature - URL")).trimmed();
    return s;
}

void TWFSF2::pickFromCapabilities(const QString &key)
{
    const WFS_Type s = edited();
    const Capabilities caps = fetch(wfsHttpRequest(s, wfsCapabilitiesUrl(s)));
    if (!caps.ok) {
        err_win(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: ") + caps.error);
        return;
    }
    if (key == QLatin1String("Temaer")) {
        QString layers = s.Layers;
        if (pickWfsFeatureTypes(caps, layers, this))
            setValue(key, layers);
    } else if (key == QLatin1String("Reference system")) {
        const QString crs = pickOneOf(QStringLiteral("Vælg CRS"), caps.crs, s.RefSys, this);
        if (!crs.isEmpty())
            setValue(key, crs);
    } else if (key == QLatin1String("GetFeature - URL")) {
        setValue(key, caps.getFeatureHref);
    }
}

void TWFSF2::showWfsInfo(const QString &request)
{
    const WFS_Type s = edited();
    const QString url =
        request == QLatin1String("DescribeFeatureType") ? wfsDescribeFeatureTypeUrl(s) : wfsCapabilitiesUrl(s);
    TxtForm().showAddress(QStringLiteral("WFS Info"), wfsHttpRequest(s, url));
}

bool editWfsService(int r, const QStringList &codes, QWidget *parent)
{
    if (r < 0 || r > wfsHigh)
        return false;
    TWFSF2 dialog(wfsServices[std::size_t(r)], codes, parent);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    wfsServices[std::size_t(r)] = dialog.edited();
    wfsSelected = r;
    return true;
}
