#include "webservices/wcssettingsdialog.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/requestaddress.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmssettingsdialog.h"
#include "webservices/wmsstate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

enum class WcsRowKind { Text, Password, Choice, Picked, Number };

struct WcsSettingsRow {
    const char *key;
    WcsRowKind kind;
    int digits;  // Number rows: at most this many digits
};

const WcsSettingsRow wcsSettingsRows[] = {
    {"Navn", WcsRowKind::Text, 0},
    {"Adresse - URL", WcsRowKind::Text, 0},
    {"Login", WcsRowKind::Text, 0},
    {"Password", WcsRowKind::Password, 0},
    {"Servicename", WcsRowKind::Text, 0},
    {"Versions-tekst", WcsRowKind::Choice, 0},
    {"Temaer", WcsRowKind::Picked, 0},
    {"Reference system", WcsRowKind::Picked, 0},
    {"CellSize", WcsRowKind::Text, 0},
    {"Max bredde", WcsRowKind::Number, 7},
    {"Max højde", WcsRowKind::Number, 7},
    {"Min skala", WcsRowKind::Number, 7},
    {"Max skala", WcsRowKind::Number, 8},
    {"Format", WcsRowKind::Picked, 0},
};

const QStringList wcsVersionTexts = {QStringLiteral("VERSION=1.0.0"), QStringLiteral("VERSION=1.1.0")};

QString wcsZeroWhenBlank(const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("0") : text; }

// The texts once each, in their first order.
QStringList wcsOnceEach(const QStringList &texts)
{
    QStringList once;
    for (const QString &t : texts)
        if (!once.contains(t))
            once << t;
    return once;
}

}  // namespace

QString wcsDescribeCoverageUrl(const WCS_Type &s, const QString &coverage)
{
    QString address = wcsCapabilitiesUrl(s);
    const QString asked = QStringLiteral("REQUEST=GetCapabilities");
    const qsizetype at = address.lastIndexOf(asked);
    if (at >= 0)
        address.replace(at, asked.size(), QStringLiteral("REQUEST=DescribeCoverage"));
    addQueryParam(address, QStringLiteral("COVERAGE"), coverage);
    return address;
}

QStringList TWCSF2::rowKeys()
{
    QStringList keys;
    for (const WcsSettingsRow &row : wcsSettingsRows)
        keys << QString::fromUtf8(row.key);
    return keys;
}

TWCSF2::TWCSF2(const WCS_Type &service, QWidget *parent) : QDialog(parent), m_service(service)
{
    setWindowTitle(QStringLiteral("WCS Indstillinger"));
    setMinimumSize(360, 280);
    setSizeGripEnabled(true);
    fetch = [this](const HttpRequest &request) {
        return fetchCapabilitiesShowingProgress(request, CapabilitiesKind::Wcs, this);
    };
    ValueListEditor1 = new QTableWidget(int(std::size(wcsSettingsRows)), 2, this);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Værdi")});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 0; i < int(std::size(wcsSettingsRows)); ++i) {
        const WcsSettingsRow &row = wcsSettingsRows[i];
        const QString key = QString::fromUtf8(row.key);
        auto *keyItem = new QTableWidgetItem(key);
        keyItem->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(i, 0, keyItem);
        QWidget *editor = nullptr;
        if (row.kind == WcsRowKind::Choice) {
            auto *box = new QComboBox;
            box->addItems(wcsVersionTexts);
            editor = box;
        } else if (row.kind == WcsRowKind::Picked) {
            auto *cell = new QWidget;
            auto *layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *edit = new QLineEdit;
            edit->setReadOnly(key == QLatin1String("Temaer"));
            auto *button = new QPushButton(QStringLiteral("..."));
            button->setObjectName(key);
            button->setMaximumWidth(30);
            connect(button, &QPushButton::clicked, this, [this, key] { pickFromService(key); });
            layout->addWidget(edit);
            layout->addWidget(button);
            editor = cell;
        } else {
            auto *edit = new QLineEdit;
            if (row.kind == WcsRowKind::Password)
                edit->setEchoMode(QLineEdit::Password);
            if (row.kind == WcsRowKind::Number)
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]{1,%1}").arg(row.digits)), edit));
            editor = edit;
        }
        ValueListEditor1->setCellWidget(i, 1, editor);
    }

    const WCS_Type &s = m_service;
    setValue(QStringLiteral("Navn"), s.Navn);
    setValue(QStringLiteral("Adresse - URL"), s.URL);
    setValue(QStringLiteral("Login"), s.loginString);
    setValue(QStringLiteral("Password"), s.passwordString);
    setValue(QStringLiteral("Servicename"), s.ServiceName);
    setValue(QStringLiteral("Versions-tekst"), s.Wmtver.isEmpty() ? wcsVersionTexts[0] : s.Wmtver);
    setValue(QStringLiteral("Temaer"), s.Layers);
    setValue(QStringLiteral("Reference system"), s.RefSys);
    setValue(QStringLiteral("CellSize"), s.CellSize);
    setValue(QStringLiteral("Max bredde"), wcsZeroWhenBlank(s.maxWidth));
    setValue(QStringLiteral("Max højde"), wcsZeroWhenBlank(s.maxHeight));
    setValue(QStringLiteral("Min skala"), wcsZeroWhenBlank(s.minScale));
    setValue(QStringLiteral("Max skala"), wcsZeroWhenBlank(s.maxScale));
    setValue(QStringLiteral("Format"), s.imageType);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("&Afbryd"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    Button1 = buttons->addButton(QStringLiteral("Egenskaber"), QDialogButtonBox::ActionRole);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (!m_showCapabilities)
            return;
        const WCS_Type s = edited();
        wcsCurrent.URL = s.URL;
        wcsCurrent.loginString = s.loginString;
        wcsCurrent.passwordString = s.passwordString;
        wcsCurrent.ServiceName = s.ServiceName;
        wcsCurrent.Wmtver = s.Wmtver;
        m_showCapabilities();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor1);
    layout->addWidget(buttons);
    ValueListEditor1->resizeColumnToContents(0);
    resize(520, 520);
}

void TWCSF2::setShowCapabilities(std::function<void()> show)
{
    m_showCapabilities = std::move(show);
    Button1->setEnabled(bool(m_showCapabilities));
}

QWidget *TWCSF2::editorOf(const QString &key) const
{
    const int row = int(rowKeys().indexOf(key));
    return row < 0 ? nullptr : ValueListEditor1->cellWidget(row, 1);
}

QString TWCSF2::value(const QString &key) const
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

void TWCSF2::setValue(const QString &key, const QString &text)
{
    QWidget *editor = editorOf(key);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (box->findText(text) < 0)
            box->addItem(text);
        box->setCurrentText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
    } else if (editor) {
        if (auto *inner = editor->findChild<QLineEdit *>())
            inner->setText(text);
    }
}

WCS_Type TWCSF2::edited() const
{
    WCS_Type s = m_service;
    s.Navn = value(QStringLiteral("Navn"));
    s.URL = value(QStringLiteral("Adresse - URL")).trimmed();
    s.loginString = value(QStringLiteral("Login"));
    s.passwordString = value(QStringLiteral("Password"));
    s.ServiceName = value(QStringLiteral("Servicename"));
    s.Wmtver = value(QStringLiteral("Versions-tekst"));
    s.Layers = value(QStringLiteral("Temaer"));
    s.RefSys = value(QStringLiteral("Reference system")).trimmed();
    s.CellSize = value(QStringLiteral("CellSize")).trimmed();
    s.maxWidth = wcsZeroWhenBlank(value(QStringLiteral("Max bredde")));
    s.maxHeight = wcsZeroWhenBlank(value(QStringLiteral("Max højde")));
    s.minScale = wcsZeroWhenBlank(value(QStringLiteral("Min skala")));
    s.maxScale = wcsZeroWhenBlank(value(QStringLiteral("Max skala")));
    s.imageType = value(QStringLiteral("Format")).trimmed();
    return s;
}

void TWCSF2::pickFromService(const QString &key)
{
    const WCS_Type s = edited();
    const bool describing = key != QLatin1String("Temaer");
    if (describing && s.Layers.trimmed().isEmpty()) {
        err_win(QStringLiteral("Vælg først et tema (en coverage) under \"Temaer\"."));
        return;
    }
    const QString url = describing ? wcsDescribeCoverageUrl(s, s.Layers.trimmed()) : wcsCapabilitiesUrl(s);
    const Capabilities caps = fetch(wcsHttpRequest(s, url));
    if (!caps.ok) {
        err_win(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: ") + caps.error);
        return;
    }
    if (key == QLatin1String("Temaer")) {
        // One entry per coverage, its label and its name; one is chosen.
        QStringList names;
        QStringList entries;
        for (const CapabilityLayer &layer : caps.layers) {
            if (layer.name.isEmpty() || names.contains(layer.name))
                continue;
            names << layer.name;
            entries << (layer.title.isEmpty() ? layer.name : layer.title + QStringLiteral(" | ") + layer.name);
        }
        const int current = int(names.indexOf(s.Layers.trimmed()));
        const QString chosen =
            pickOneOf(QStringLiteral("Vælg Temaer"), entries, current < 0 ? QString() : entries[current], this);
        const int index = int(entries.indexOf(chosen));
        if (index >= 0)
            setValue(key, names[index]);
    } else if (key == QLatin1String("Reference system")) {
        const QString crs = pickOneOf(QStringLiteral("Vælg CRS"), wcsOnceEach(caps.crs), s.RefSys, this);
        if (crs.isEmpty())
            return;
        setValue(key, crs);
        if (const CapabilityBox *box = caps.box(crs)) {
            m_service.minx = box->minx;
            m_service.miny = box->miny;
            m_service.maxx = box->maxx;
            m_service.maxy = box->maxy;
        }
    } else if (key == QLatin1String("Format")) {
        const QString format = pickOneOf(QStringLiteral("Vælg Format"), wcsOnceEach(caps.formats), s.imageType, this);
        if (!format.isEmpty())
            setValue(key, format);
    }
}

bool editWcsService(int r, QWidget *parent, std::function<void()> showCapabilities)
{
    if (r < 0 || r > wcsHigh)
        return false;
    const bool active = wcsServices[std::size_t(r)].Aktiv;
    TWCSF2 dialog(wcsServices[std::size_t(r)], parent);
    dialog.setShowCapabilities(std::move(showCapabilities));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    wcsServices[std::size_t(r)] = dialog.edited();
    wcsServices[std::size_t(r)].Aktiv = active;
    wcsCurrent = wcsServices[std::size_t(r)];
    wcsSelected = r;
    return true;
}
