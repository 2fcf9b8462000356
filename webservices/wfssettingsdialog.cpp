/*
 * Edits one WFS service as a table of rows and asks the service itself for help in filling them.
 * The table wfsSettingsFields ties each row to a member of the record, and the base class shows
 * the rows and hands the result back through edited(). The pickers and info buttons work on that
 * result, so they use the address and login as typed, before OK. Requests are built in two steps:
 * wfsRequestStart and its callers make the address, then wfsHttpRequest adds login and limits.
 * editWfsService is the way in from the list window and the place where the edited record is
 * stored.
 */
#include "webservices/wfssettingsdialog.h"

#include "core/dialogbuttons.h"
#include "core/texthelpers.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/clearlogin.h"
#include "webservices/requestaddress.h"
#include "webservices/txtform.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using WfsField = ServiceSettingsField<WFS_Type>;

// A scale (0 for none) and how many features one request asks for: the
// bounds of a scale denominator and of a count.
constexpr NumberRange wfsScaleRange = NumberRange::wholeFrom(0, 100000000);
// The same bounds as in wfsMaxFeaturesOf, which requests 1000 for a number outside them; change
// the two together.
constexpr NumberRange wfsFeatureCountRange = NumberRange::wholeFrom(1, 100000000);

// Rows are found again by their key text: pickFromCapabilities compares "Reference system" and
// "GetFeature - URL" letter for letter, so renaming one here leaves its button without effect. A
// row's member pointer says where its value is read and written, a text or a flag depending on the
// editor. The trimmed rows are those whose stray spaces would end up in a reference system or an
// address.
const std::vector<WfsField> wfsSettingsFields = serviceSettingsFields<WFS_Type>(
    "VERSION=1.0.0,VERSION=1.1.0,VERSION=2.0.0", "VERSION=1.0.0",
    {
        {.key = "Separat request for hvert tema.", .editor = SettingsEditor::YesNo, .flag = &WFS_Type::sepLayers},
        {.key = "Reference system", .editor = SettingsEditor::Picked, .text = &WFS_Type::RefSys, .trimmed = true},
        {.key = "Min skala", .text = &WFS_Type::minScale, .number = wfsScaleRange},
        {.key = "Max skala", .text = &WFS_Type::maxScale, .number = wfsScaleRange},
        {.key = "Max antal features", .text = &WFS_Type::maxFeatures, .number = wfsFeatureCountRange},
        {.key = "Navn på geometri", .text = &WFS_Type::GeomFields},
        {.key = "Ekstra parametre", .text = &WFS_Type::extraParams},
        {.key = "Simpelt BBOX filter", .editor = SettingsEditor::YesNo, .flag = &WFS_Type::simpleFilter},
        {.key = "Ikke BBOX filter", .editor = SettingsEditor::YesNo, .flag = &WFS_Type::noFilter},
        {.key = "3D-data", .editor = SettingsEditor::YesNo, .flag = &WFS_Type::d3},
        {.key = "Featurenavn som kode", .editor = SettingsEditor::YesNo, .flag = &WFS_Type::FnameToCode},
        {.key = "Kode", .editor = SettingsEditor::Codes, .text = &WFS_Type::kode},
        {.key = "GetFeature - URL",
         .editor = SettingsEditor::Picked,
         .text = &WFS_Type::GetFeatureURL,
         .trimmed = true},
    });

// The text is a complete parameter, name included, so callers add it raw and compare it as a
// whole.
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
    // Only the first "=" splits: "key=a=b" is the name "key" with the value "a=b". A text without
    // a name in front is encoded whole and added without a value, so "ab cd" becomes "ab%20cd" and
    // "=x" becomes "%3Dx". A blank text adds nothing.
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
    // Tested against the base in upper case, so an address that already holds "service=wfs" in any
    // case does not get it twice.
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
    // SkipEmptyParts drops only parts of no length; the test below also drops those of mere
    // spaces. "a, ,b,,c" gives a, b and c.
    for (const QString &name : layers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

}  // namespace

// Goes to the service's main address even when a GetFeature address is set, since that one is
// itself picked from the capabilities.
QString wfsCapabilitiesUrl(const WFS_Type &s) { return wfsRequestStart(s, s.URL, QStringLiteral("GetCapabilities")); }

QString wfsDescribeFeatureTypeUrl(const WFS_Type &s)
{
    // Describes the types at the address the features are fetched from. A GetFeature address of
    // spaces only counts as empty and the main address is used.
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
    // A login with "=" belongs in the address, where wfsRequestStart has put it unless the base
    // held it already, so it is not sent as a Basic user too. The url passed in should therefore
    // come from one of the address functions above.
    request.BasicAuth = !s.loginString.isEmpty() && !s.loginString.contains(QLatin1Char('='));
    request.loginInClear = loginInClearAllowed(url);
    request.imageType = QStringLiteral("text/xml");
    request.limits = webRequestLimits();
    return request;
}

// ---------------------------------------------------------------------------

TWFSSelFeaF::TWFSSelFeaF(const Capabilities &caps, const QString &layers, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg Temaer"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(350, 150);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Only names the capabilities offer get a row. A name in layers that the service no longer
    // lists is not shown, and is gone from the result after OK.
    const QStringList chosen = wfsLayerNames(layers);
    for (const CapabilityLayer &layer : caps.namedLayers()) {
        auto *row = new QListWidgetItem(layer.title + QLatin1Char('|') + layer.name, CheckListBox1);
        // The shown text joins title and name, so the bare name is kept as data; chosenLayers
        // reads it there and need not take the text apart, which a "|" in a title would upset.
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
    // Sorts by the shown text, thus by title first. chosenLayers follows the order of the rows, so
    // sorting also changes the order of the names in Layers.
    connect(Button4, &QPushButton::clicked, this, [this] { CheckListBox1->setSortingEnabled(true); CheckListBox1->sortItems(); });
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    QHBoxLayout *tools = okCancel.row;
    // The positions 0 to 2 put the three tools before the OK and cancel buttons already in the
    // row.
    tools->insertWidget(0, Button1);
    tools->insertWidget(1, Button3);
    tools->insertWidget(2, Button4);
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
    // Joined in row order with commas and no spaces, the form wfsLayerNames reads back. With no
    // row ticked the result is empty.
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            names << CheckListBox1->item(i)->data(Qt::UserRole).toString();
    return names.join(QLatin1Char(','));
}

// layers goes in as the names to tick and is overwritten only on OK; after a cancel it is
// untouched and the answer is false.
bool pickWfsFeatureTypes(const Capabilities &caps, QString &layers, QWidget *parent)
{
    TWFSSelFeaF picker(caps, layers, parent);
    if (platform::runModal(picker) != QDialog::Accepted)
        return false;
    layers = picker.chosenLayers();
    return true;
}

// ---------------------------------------------------------------------------

QStringList TWFSF2::rowKeys() { return settingsKeysOf<WFS_Type>(wfsSettingsFields); }

// The base class builds the table from the fields and the code list; here the two info buttons are
// added to its bottom bar. Both lead to showWfsInfo and differ only in the request name they pass.
TWFSF2::TWFSF2(const WFS_Type &service, const QStringList &codes, QWidget *parent)
    : TServiceSettingsOf<WFS_Type>(QStringLiteral("WFS indstillinger"), wfsSettingsFields, service,
                                   CapabilitiesKind::Wfs, codes, parent)
{
    orderScaleRows();
    Button1 = new QPushButton(QStringLiteral("Egenskaber"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("i"));
    SpeedButton3->setToolTip(QStringLiteral("Info om WFS-lag"));
    connect(Button1, &QPushButton::clicked, this, [this] { showWfsInfo(QStringLiteral("GetCapabilities")); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { showWfsInfo(QStringLiteral("DescribeFeatureType")); });
    bottomBar()->addWidget(Button1);
    bottomBar()->addWidget(SpeedButton3);
    resize(560, 680);
}

void TWFSF2::pickFromCapabilities(const QString &key)
{
    // Taken from the table as it stands, so a newly typed address, login or version is tried
    // without being saved first.
    const WFS_Type s = edited();
    const auto caps = askService(wfsHttpRequest(s, wfsCapabilitiesUrl(s)));
    // Without an answer from the service no row is changed.
    if (!caps)
        return;
    if (key == QLatin1String("Temaer")) {
        // The picker works on a copy, and the row is set only when it was accepted. The record in
        // the list stays as it was until OK in the dialog.
        QString layers = s.Layers;
        if (pickWfsFeatureTypes(*caps, layers, this))
            setValue(key, layers);
    } else if (key == QLatin1String("Reference system")) {
        pickIntoRow(key, QStringLiteral("Vælg CRS"), caps->crs, s.RefSys);
    } else if (key == QLatin1String("GetFeature - URL")) {
        // The capabilities carry a single address for this, so it goes into the row without a
        // picker. If it is empty, the requests use the main address.
        setValue(key, caps->getFeatureHref);
    }
}

void TWFSF2::showWfsInfo(const QString &request)
{
    const WFS_Type s = edited();
    // Any name other than "DescribeFeatureType" gives the capabilities.
    const QString url =
        request == QLatin1String("DescribeFeatureType") ? wfsDescribeFeatureTypeUrl(s) : wfsCapabilitiesUrl(s);
    TxtForm().showAddress(QStringLiteral("WFS Info"), wfsHttpRequest(s, url));
}

bool editWfsService(int r, const QStringList &codes, QWidget *parent)
{
    // wfsHigh is the last valid index, not the count, so r equal to wfsHigh is still allowed.
    if (r < 0 || r > wfsHigh)
        return false;
    TWFSF2 dialog(wfsServices[std::size_t(r)], codes, parent);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    // Only the array in memory is changed here, and only after OK; writing the list file is left
    // to the list window. wfsSelected moves along with the stored record, so a cancelled edit
    // leaves the selection where it was.
    wfsServices[std::size_t(r)] = dialog.edited();
    wfsSelected = r;
    return true;
}
