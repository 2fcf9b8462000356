#include "webservices/wmssettingsdialog.h"

#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/layerpicker.h"
#include "webservices/wmsrequests.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum class SettingsRowKind { Text, Password, Choice, Picked };

struct SettingsRow {
    const char *key;
    SettingsRowKind kind;
    const char *choices;  // for Choice rows, comma-separated
};

const SettingsRow settingsRows[] = {
    {"Navn", SettingsRowKind::Text, nullptr},
    {"Adresse - URL", SettingsRowKind::Text, nullptr},
    {"Login", SettingsRowKind::Text, nullptr},
    {"Password", SettingsRowKind::Password, nullptr},
    {"Servicename", SettingsRowKind::Text, nullptr},
    {"Versions-tekst", SettingsRowKind::Choice, "WMTVER=1.0.0,VERSION=1.1.1,VERSION=1.3.0"},
    {"Temaer", SettingsRowKind::Picked, nullptr},
    {"Separat request for hvert tema.", SettingsRowKind::Choice, "JA,NEJ"},
    {"Reference system", SettingsRowKind::Picked, nullptr},
    {"Max bredde", SettingsRowKind::Text, nullptr},
    {"Max højde", SettingsRowKind::Text, nullptr},
    {"Min skala", SettingsRowKind::Text, nullptr},
    {"Max skala", SettingsRowKind::Text, nullptr},
    {"Transparent", SettingsRowKind::Choice, "JA,NEJ"},
    {"Tiles", SettingsRowKind::Choice, "JA,NEJ"},
    {"Format", SettingsRowKind::Picked, nullptr},
    {"Info", SettingsRowKind::Choice, "JA,NEJ"},
    {"Info format", SettingsRowKind::Choice, "text/plain,text/xml,text/html,application/vnd.ogc.gml"},
    {"GetMap - URL", SettingsRowKind::Picked, nullptr},
};

const QStringList settingsInfoFormats = {QStringLiteral("text/plain"), QStringLiteral("text/xml"),
                                 QStringLiteral("text/html"), QStringLiteral("application/vnd.ogc.gml")};

QString settingsZeroWhenBlank(const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("0") : text; }

}  // namespace

QStringList TWMSF2::rowKeys()
{
    QStringList keys;
    for (const SettingsRow &row : settingsRows)
        keys << QString::fromUtf8(row.key);
    return keys;
}

TWMSF2::TWMSF2(const WMS_Type &service, QWidget *parent) : QDialog(parent), m_service(service)
{
    setWindowTitle(QStringLiteral("WMS Indstillinger"));
    setMinimumSize(360, 280);
    fetch = [](const HttpRequest &request) {
        return fetchCapabilitiesShowingProgress(request, CapabilitiesKind::Wms, nullptr);
    };
    ValueListEditor1 = new QTableWidget(int(std::size(settingsRows)), 2, this);
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Værdi")});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 0; i < int(std::size(settingsRows)); ++i) {
        const SettingsRow &row = settingsRows[i];
        const QString key = QString::fromUtf8(row.key);
        auto *keyItem = new QTableWidgetItem(key);
        keyItem->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(i, 0, keyItem);
        QWidget *editor = nullptr;
        if (row.kind == SettingsRowKind::Choice) {
            auto *box = new QComboBox;
            box->addItems(QString::fromLatin1(row.choices).split(QLatin1Char(',')));
            editor = box;
        } else if (row.kind == SettingsRowKind::Picked) {
            auto *cell = new QWidget;
            auto *layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *edit = new QLineEdit;
            edit->setReadOnly(key == QLatin1String("Temaer") || key == QLatin1String("Format"));
            auto *button = new QPushButton(QStringLiteral("..."));
            button->setObjectName(key);
            button->setMaximumWidth(30);
            connect(button, &QPushButton::clicked, this, [this, key] { pickFromCapabilities(key); });
            layout->addWidget(edit);
            layout->addWidget(button);
            editor = cell;
        } else {
            auto *edit = new QLineEdit;
            if (row.kind == SettingsRowKind::Password)
                edit->setEchoMode(QLineEdit::Password);
            editor = edit;
        }
        ValueListEditor1->setCellWidget(i, 1, editor);
    }

    const WMS_Type &s = m_service;
    setValue(QStringLiteral("Navn"), s.Navn);
    setValue(QStringLiteral("Adresse - URL"), s.URL);
    setValue(QStringLiteral("Login"), s.loginString);
    setValue(QStringLiteral("Password"), s.passwordString);
    setValue(QStringLiteral("Servicename"), s.ServiceName);
    setValue(QStringLiteral("Versions-tekst"), s.Wmtver.isEmpty() ? QStringLiteral("VERSION=1.1.1") : s.Wmtver);
    setValue(QStringLiteral("Temaer"), s.Layers);
    setValue(QStringLiteral("Separat request for hvert tema."), jaNejStr(s.sepLayers));
    setValue(QStringLiteral("Reference system"), s.RefSys);
    setValue(QStringLiteral("Max bredde"), settingsZeroWhenBlank(s.maxWidth));
    setValue(QStringLiteral("Max højde"), settingsZeroWhenBlank(s.maxHeight));
    setValue(QStringLiteral("Min skala"), settingsZeroWhenBlank(s.minScale));
    setValue(QStringLiteral("Max skala"), settingsZeroWhenBlank(s.maxScale));
    setValue(QStringLiteral("Transparent"), jaNejStr(s.Transparent));
    setValue(QStringLiteral("Tiles"), jaNejStr(s.useTiles));
    setValue(QStringLiteral("Format"), s.imageType);
    setValue(QStringLiteral("Info"), jaNejStr(s.queryable));
    setValue(QStringLiteral("Info format"), settingsInfoFormats.value(s.infoFormat, settingsInfoFormats[0]));
    setValue(QStringLiteral("GetMap - URL"), s.GetMapURL);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("&Afbryd"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor1);
    layout->addWidget(buttons);
    ValueListEditor1->resizeColumnToContents(0);
    resize(560, 640);
}

QWidget *TWMSF2::editorOf(const QString &key) const
{
    const int row = int(rowKeys().indexOf(key));
    return row < 0 ? nullptr : ValueListEditor1->cellWidget(row, 1);
}

QString TWMSF2::value(const QString &key) const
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

void TWMSF2::setValue(const QString &key, const QString &text)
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

WMS_Type TWMSF2::edited() const
{
    WMS_Type s = m_service;
    s.Navn = value(QStringLiteral("Navn"));
    s.URL = value(QStringLiteral("Adresse - URL")).trimmed();
    s.loginString = value(QStringLiteral("Login"));
    s.passwordString = value(QStringLiteral("Password"));
    s.ServiceName = value(QStringLiteral("Servicename"));
    s.Wmtver = value(QStringLiteral("Versions-tekst"));
    s.Layers = value(QStringLiteral("Temaer"));
    s.sepLayers = isJa(value(QStringLiteral("Separat request for hvert tema.")));
    s.RefSys = value(QStringLiteral("Reference system")).trimmed();
    s.maxWidth = value(QStringLiteral("Max bredde"));
    s.maxHeight = value(QStringLiteral("Max højde"));
    s.minScale = value(QStringLiteral("Min skala"));
    s.maxScale = value(QStringLiteral("Max skala"));
    s.Transparent = isJa(value(QStringLiteral("Transparent")));
    s.useTiles = isJa(value(QStringLiteral("Tiles")));
    s.imageType = value(QStringLiteral("Format"));
    s.queryable = isJa(value(QStringLiteral("Info")));
    s.infoFormat = std::max(0, int(settingsInfoFormats.indexOf(value(QStringLiteral("Info format")))));
    s.GetMapURL = value(QStringLiteral("GetMap - URL")).trimmed();
    return s;
}

void TWMSF2::pickFromCapabilities(const QString &key)
{
    const WMS_Type s = edited();
    const Capabilities caps = fetch(wmsHttpRequest(s, wmsCapabilitiesUrl(s)));
    if (!caps.ok) {
        err_win(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: ") + caps.error);
        return;
    }
    if (key == QLatin1String("Temaer")) {
        QString layers = s.Layers;
        QString styles = m_service.Styles;
        if (pickWmsLayers(caps, layers, styles, this)) {
            setValue(key, layers);
            m_service.Styles = styles;
        }
    } else if (key == QLatin1String("Reference system")) {
        const QString crs = pickOneOf(QStringLiteral("Vælg CRS"), caps.crs, s.RefSys, this);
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
        const QString format = pickOneOf(QStringLiteral("Vælg Format"), caps.formats, s.imageType, this);
        if (!format.isEmpty())
            setValue(key, format);
    } else if (key == QLatin1String("GetMap - URL")) {
        setValue(key, caps.getMapHref);
    }
}

QString pickOneOf(const QString &caption, const QStringList &choices, const QString &current, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setMinimumSize(300, 150);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ChoiceList"));
    list->addItems(choices);
    const auto found = list->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Afbryd"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (platform::runModal(dialog) != QDialog::Accepted || !list->currentItem())
        return QString();
    return list->currentItem()->text();
}

bool editWmsService(int r, QWidget *parent)
{
    if (r < 0 || r > wmsHigh)
        return false;
    TWMSF2 dialog(wmsServices[std::size_t(r)], parent);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    wmsServices[std::size_t(r)] = dialog.edited();
    wmsSelected = r;
    return true;
}
