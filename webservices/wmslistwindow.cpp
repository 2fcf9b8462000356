#include "webservices/wmslistwindow.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "mainwindow/mainstate.h"
#include "params/servicelists.h"
#include "pictures/pictureedits.h"
#include "pictures/picturemanager.h"
#include "pictures/picturesettingsdialog.h"
#include "pictures/picturetable.h"
#include "platform/dialogs.h"
#include "webservices/activityindicator.h"
#include "webservices/capabilities.h"
#include "webservices/layerpicker.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmssettingsdialog.h"
#include "webservices/clearlogin.h"
#include "webservices/httpdownload.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString listFileName = QString::fromLatin1(wmsListName);
constexpr int listDialogKind = 2;
constexpr int listDialogOptions = 2;
constexpr int listFilterIndex = 2;
constexpr int maxExpansionPercent = 400;

WMS_Type &service(int index) { return wmsServices[std::size_t(index)]; }

// Whether a picture is one of the service's window maps: its file lies in
// this run's map folder and is named as the map-window requests name them,
// "wms_" + Navn + "_" + the index the service had when it was fetched + "_",
// then, with separate layers, one of its layers + "_", then the tile's
// column and row and the extension (everything made safe for a file name).
bool isWindowMapOf(const QString &fileName, const QString &folder, const WMS_Type &s)
{
    const QString prefix = folder + safeFileNamePart(QStringLiteral("wms_") + s.Navn + QLatin1Char('_'));
    if (!fileName.startsWith(prefix))
        return false;
    static const QRegularExpression tail(QStringLiteral("^\\d+_(?:(.*)_)?\\d+(?:\\.[^._]*)?$"));
    const QRegularExpressionMatch match = tail.match(fileName.mid(prefix.size()));
    if (!match.hasMatch())
        return false;
    if (!match.hasCaptured(1))
        return true;
    const QStringList layers = s.Layers.split(QLatin1Char(','));
    return std::any_of(layers.begin(), layers.end(), [&match](const QString &layer) {
        // The layer as it is inside the name, not as a name of its own.
        return safeFileNamePart(QStringLiteral("wms_") + layer).mid(4) == match.captured(1);
    });
}

// The window maps of the service leave the picture table (no redraw: they
// vanish with the next one).
void dropWindowMaps(const WMS_Type &s)
{
    bool anyWms = false;
    for (int i = 1; i <= numPict; ++i)
        anyWms = anyWms || (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].wms);
    if (!anyWms)
        return;
    const QString folder = wmsImageFolder();
    if (folder.isEmpty())
        return;
    bool dropped = false;
    for (int i = numPict; i >= 1; --i) {
        if (pictures[std::size_t(i)].Used && isWindowMapOf(pictures[std::size_t(i)].FileName, folder, s)) {
            closePicture(i);
            dropped = true;
        }
    }
    if (dropped)
        updatePictureManager();
}

// The first WMS picture whose file name holds the service's name, -1 when
// none.
int firstMapOf(const QString &navn)
{
    const QString part = safeFileNamePart(navn);
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (p.Used && p.wms && QFileInfo(p.FileName).fileName().contains(part))
            return i;
    }
    return -1;
}

bool listIsFull()
{
    if (wmsHigh + 1 < numServices)
        return false;
    err_win(QStringLiteral("Listen kan højst rumme %1 WMS-kilder.").arg(numServices));
    return true;
}

}  // namespace

TWMSListF::TWMSListF(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WMSListF"));
    setWindowTitle(QStringLiteral("WEB Map Server (WMS)"));
    setMinimumSize(400, 150);

    CListBox1 = new QListWidget(this);
    CListBox1->setObjectName(QStringLiteral("CListBox1"));
    CListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    const auto toolButton = [this](const char *name, const QString &text, const QString &hint) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setAutoRaise(true);
        return button;
    };
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("WMS"), QStringLiteral("Opdater WMS-kort"));
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("Område"), QStringLiteral("Opdater WMS-kort (område)"));
    SpeedButton5 = toolButton("SpeedButton5", QStringLiteral("Valgte"), QStringLiteral("Opdatér valgte områder"));
    SpeedButton6 = toolButton("SpeedButton6", QStringLiteral("Info"), QStringLiteral("WMS Feature Info"));
    SpeedButton7 = toolButton("SpeedButton7", QStringLiteral("Afbryd"), QStringLiteral("Afbryd hentning"));
    SpeedButton1 = toolButton("SpeedButton1", QStringLiteral("▲"), QStringLiteral("Ryk aktiv op i liste"));
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("▼"), QStringLiteral("Ryk aktiv ned i liste"));
    ActivityIndicator1 = new TActivityIndicator(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));

    CheckBox2 = new QCheckBox(QStringLiteral("Auto opdatering"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Auto opdatér ved navigering"));
    CheckBox1 = new QCheckBox(QStringLiteral("Log"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Log WMS-kald til resultatfil (skal være aktiv)"));
    Button1 = new QPushButton(QStringLiteral("&Luk"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    MainMenu1 = new QMenuBar(this);
    PopupMenu1 = new QMenu(this);
    buildMenus();

    auto *tools = new QHBoxLayout;
    for (QToolButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        tools->addWidget(b);
    tools->addWidget(ActivityIndicator1);
    tools->addWidget(SpeedButton7);
    tools->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    bottom->addSpacing(8);
    bottom->addWidget(CheckBox2);
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(tools);
    layout->addWidget(CListBox1, 1);
    layout->addLayout(bottom);
    resize(420, 320);

    connect(CListBox1, &QListWidget::itemClicked, this, [this] { CListBox1Click(); });
    connect(CListBox1, &QListWidget::itemDoubleClicked, this, [this] { Redigr1Click(); });
    connect(CListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            CListBox1Click();
    });
    connect(CListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *changed) {
        if (!m_filling)
            CListBox1ClickCheck(changed);
    });
    connect(CListBox1, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(CListBox1->viewport()->mapToGlobal(at)); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [] { cancelWebDownloads(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { moveSelected(+1); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    // The update buttons wait for the main window's commands.
    enableUpdateButtons(true);

    CheckBox1->setChecked(wmsLog);
    CheckBox2->setChecked(wmsAutoUpdate);
    if (wmsListLoaded)
        UpdateListBox();
}

TWMSListF::~TWMSListF() = default;

QAction *TWMSListF::addItem(QMenu *menu, const QString &name, const QString &text, std::function<void()> command,
                         const QString &hint)
{
    return m_menuItems.add(this, menu, name, text, std::move(command), hint);
}

QAction *TWMSListF::item(const QString &name) const { return m_menuItems.item(name); }

void TWMSListF::buildMenus()
{
    QMenu *list = MainMenu1->addMenu(QStringLiteral("&Liste"));
    addItem(list, QStringLiteral("HentListe1"), QStringLiteral("&Hent liste"), [this] { HentListe1Click(); });
    addItem(list, QStringLiteral("GemListe1"), QStringLiteral("&Gem liste"), [this] { GemListe1Click(); });

    QMenu *functions = MainMenu1->addMenu(QStringLiteral("&Funktioner"));
    functions->setToolTipsVisible(true);
    addItem(functions, QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); },
            QStringLiteral("Angiv ny WMS-kilde"));
    addItem(functions, QStringLiteral("Redigr1"), QStringLiteral("&Redigér"), [this] { Redigr1Click(); },
            QStringLiteral("Redigért indstillinger for WMS-kilde"));
    addItem(functions, QStringLiteral("Kopir1"), QStringLiteral("&Kopiér"), [this] { Kopir1Click(); },
            QStringLiteral("Kopiér WMS-kilde"));
    functions->addSeparator();
    addItem(functions, QStringLiteral("Fravlgalle1"), QStringLiteral("&Fravælg alle"), [this] { Fravlgalle1Click(); },
            QStringLiteral("Fravælg visning fra alle WMS-kilder"));
    functions->addSeparator();
    addItem(functions, QStringLiteral("Tilpas1"), QStringLiteral("&Tilpas"), [this] { Tilpas1Click(); })
        ->setEnabled(false);
    functions->addSeparator();
    addItem(functions, QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); },
            QStringLiteral("Slet WMS-kilde fra listen"));
    addItem(functions, QStringLiteral("Egenskaber1"), QStringLiteral("&Egenskaber"), [this] { Egenskaber1Click(); },
            QStringLiteral("Vis Capability-dokument for WMS-kilde"))
        ->setEnabled(false);
    functions->addSeparator();
    addItem(functions, QStringLiteral("UdvidWMS1"), QStringLiteral("&Udvid WMS"), [] { askWmsExpansion(); },
            QStringLiteral("Hent data i buffer"));

    PopupMenu1->setToolTipsVisible(true);
    addItem(PopupMenu1, QStringLiteral("Temaer1"), QStringLiteral("&Temaer"), [this] { Temaer1Click(); },
            QStringLiteral("Vælg temaer"));
    addItem(PopupMenu1, QStringLiteral("Redigr2"), QStringLiteral("&Redigér"), [this] { Redigr1Click(); },
            QStringLiteral("Redigért indstillinger for WMS-kilde"));
    addItem(PopupMenu1, QStringLiteral("Billedeparametre1"), QStringLiteral("&Billede parametre"),
            [this] { Billedeparametre1Click(); });
    QAction *clearLogin = addItem(
        PopupMenu1, QStringLiteral("LoginHttp1"), QStringLiteral("Tillad &login over http"),
        [this] {
            if (const int r = selectedRow(); r >= 0)
                setLoginInClearAllowed(wmsBaseAddress(service(r)), item(QStringLiteral("LoginHttp1"))->isChecked());
        },
        QStringLiteral("Login og adgangskode må sendes ukrypteret til tjenesten"));
    clearLogin->setCheckable(true);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, clearLogin] {
        const int r = selectedRow();
        clearLogin->setEnabled(r >= 0);
        clearLogin->setChecked(r >= 0 && loginInClearAllowed(wmsBaseAddress(service(r))));
    });
}

void TWMSListF::setHooks(WmsListHooks hooks)
{
    m_hooks = std::move(hooks);
    item(QStringLiteral("Egenskaber1"))->setEnabled(bool(m_hooks.showCapabilities));
    item(QStringLiteral("Tilpas1"))->setEnabled(bool(m_hooks.fitMap));
    enableUpdateButtons(true);
}

void TWMSListF::enableUpdateButtons(bool enabled)
{
    SpeedButton3->setEnabled(enabled && bool(m_hooks.updateMaps));
    SpeedButton4->setEnabled(enabled && bool(m_hooks.updateArea));
    SpeedButton5->setEnabled(enabled && bool(m_hooks.updateSelectedAreas));
    SpeedButton6->setEnabled(enabled && bool(m_hooks.featureInfo));
    SpeedButton7->setEnabled(!enabled);
}

int TWMSListF::selectedRow() const
{
    const int row = CListBox1->currentRow();
    if (row < 0 || row > wmsHigh || !CListBox1->item(row) || !CListBox1->item(row)->isSelected())
        return -1;
    return row;
}

void TWMSListF::selectRowQuietly(int row)
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->setCurrentRow(row);
    m_filling = wasFilling;
}

void TWMSListF::UpdateListBox()
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->clear();
    for (int i = 0; i <= wmsHigh; ++i) {
        auto *row = new QListWidgetItem(service(i).Navn, CListBox1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(service(i).Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    if (wmsListLoaded && wmsSelected >= 0 && wmsSelected <= wmsHigh)
        CListBox1->setCurrentRow(wmsSelected);
    m_filling = wasFilling;
}

void TWMSListF::CListBox1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    wmsCurrent = service(r);
    wmsSelected = r;
    wmsListLoaded = true;
}

void TWMSListF::CListBox1ClickCheck(QListWidgetItem *ticked)
{
    const int r = CListBox1->row(ticked);
    if (r < 0 || r > wmsHigh)
        return;
    const bool on = ticked->checkState() == Qt::Checked;
    service(r).Aktiv = on;
    if (!on)
        dropWindowMaps(service(r));
}

void TWMSListF::HentListe1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, listFileName, QStringLiteral("Hent WMS-liste"), listDialogKind, listDialogOptions, 0, ok, 0,
             listFilterIndex);
    if (!ok)
        return;
    read_wms_list(fileName, ok);
    UpdateListBox();
}

void TWMSListF::GemListe1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, listFileName, QStringLiteral("Gem WMS-liste"), listDialogKind, listDialogOptions, 0, ok, 1,
             listFilterIndex);
    if (!ok)
        return;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".par");
        // The dialog asked about the name as chosen, not about this one.
        if (QFileInfo::exists(fileName) &&
            platform::messageBox(QMessageBox::Question, QStringLiteral("Gem WMS-liste"),
                                 QStringLiteral("Filen ") + fileName +
                                     QStringLiteral(" findes allerede.\nVil du erstatte den?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    write_wms_list(fileName, ok);
}

void TWMSListF::Ny1Click()
{
    if (listIsFull())
        return;
    ++wmsHigh;
    // A new record: a slot freed by "&Slet" still holds its old service.
    service(wmsHigh) = WMS_Type{};
    service(wmsHigh).Navn = QStringLiteral("Ny WMS");
    service(wmsHigh).Aktiv = false;
    UpdateListBox();
}

void TWMSListF::Kopir1Click()
{
    const int r = selectedRow();
    if (r < 0 || listIsFull())
        return;
    ++wmsHigh;
    service(wmsHigh) = service(r);
    service(wmsHigh).Navn += QStringLiteral(" - kopi");
    UpdateListBox();
    selectRowQuietly(wmsHigh);
}

void TWMSListF::Fravlgalle1Click()
{
    for (int i = 0; i <= wmsHigh; ++i)
        service(i).Aktiv = false;
    UpdateListBox();
}

void TWMSListF::Slet1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (!TacceptForm::accept_win(QStringLiteral("Slet service ") + service(r).Navn + QStringLiteral("?")))
        return;
    for (int i = r; i < wmsHigh; ++i)
        service(i) = service(i + 1);
    --wmsHigh;
    // wmsSelected keeps pointing into the list.
    if (wmsSelected > wmsHigh)
        wmsSelected = std::max(wmsHigh, 0);
    const bool wasFilling = std::exchange(m_filling, true);
    delete CListBox1->takeItem(r);
    m_filling = wasFilling;
}

void TWMSListF::Egenskaber1Click()
{
    if (selectedRow() < 0 || !m_hooks.showCapabilities)
        return;
    m_hooks.showCapabilities();
}

namespace {

// The capabilities of a service, or nothing with the reason shown.
std::optional<Capabilities> wmsListCapabilities(const WMS_Type &s, QWidget *parent)
{
    Capabilities caps =
        fetchCapabilitiesShowingProgress(wmsHttpRequest(s, wmsCapabilitiesUrl(s)), CapabilitiesKind::Wms, parent);
    if (!caps.ok) {
        err_win(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: ") + caps.error);
        return std::nullopt;
    }
    return caps;
}

}  // namespace

void TWMSListF::Redigr1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (editWmsService(r, this)) {
        wmsCurrent = service(r);
        UpdateListBox();
    }
}

void TWMSListF::Temaer1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    wmsCurrent = service(r);
    const auto caps = wmsListCapabilities(wmsCurrent, this);
    if (!caps)
        return;
    if (!pickWmsLayers(*caps, wmsCurrent.Layers, wmsCurrent.Styles, this))
        return;
    wmsServices[std::size_t(r)].Layers = wmsCurrent.Layers;
    wmsServices[std::size_t(r)].Styles = wmsCurrent.Styles;
}

void TWMSListF::Tilpas1Click()
{
    const int r = selectedRow();
    if (r < 0 || !m_hooks.fitMap)
        return;
    wmsCurrent = service(r);
    wmsSelected = r;
    wmsListLoaded = true;
    const auto caps = wmsListCapabilities(wmsCurrent, this);
    if (!caps)
        return;
    // The box of the service's reference system, else of the one its
    // requests send (the project's).
    const CapabilityBox *box = caps->box(wmsCurrent.RefSys);
    if (!box)
        box = caps->box(wmsCrs(wmsCurrent, currentWmsProjection()));
    if (box) {
        wmsCurrent.minx = box->minx;
        wmsCurrent.miny = box->miny;
        wmsCurrent.maxx = box->maxx;
        wmsCurrent.maxy = box->maxy;
    }
    m_hooks.fitMap(r);
}

void TWMSListF::Billedeparametre1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const int index = firstMapOf(service(r).Navn);
    if (index < 0) {
        curPict = -1;
        return;
    }
    showPictureSettings(index, m_hooks.redraw, this);
    if (m_hooks.redraw)
        m_hooks.redraw();
}

void TWMSListF::moveSelected(int step)
{
    const int r = selectedRow();
    const int other = r + step;
    if (r < 0 || other < 0 || other > wmsHigh)
        return;
    std::swap(service(r), service(other));
    wmsSelected = other;
    UpdateListBox();
}

void TWMSListF::SpeedButton3Click()
{
    if (m_hooks.updateMaps)
        m_hooks.updateMaps();
}

void TWMSListF::SpeedButton4Click() { startOnSelected(m_hooks.updateArea); }

void TWMSListF::SpeedButton5Click() { startOnSelected(m_hooks.updateSelectedAreas); }

void TWMSListF::SpeedButton6Click()
{
    if (m_hooks.featureInfo)
        m_hooks.featureInfo();
}

void TWMSListF::startOnSelected(const std::function<void()> &command)
{
    const int r = selectedRow();
    if (r < 0 || !command)
        return;
    wmsSelected = r;
    command();
}

void TWMSListF::CheckBox1Click()
{
    wmsLog = CheckBox1->isChecked();
    if (wmsLog && m_hooks.resultFileOn)
        m_hooks.resultFileOn();
}

void TWMSListF::CheckBox2Click() { wmsAutoUpdate = CheckBox2->isChecked(); }

void TWMSListF::FormClose()
{
    wmsLog = CheckBox1->isChecked();
    wmsAutoUpdate = CheckBox2->isChecked();
    const QString file = wmsListFile();
    if (!QFileInfo(file).isFile())
        return;
    bool ok = false;
    write_wms_list(file, ok);
}

void TWMSListF::showEvent(QShowEvent *event)
{
    // Centred on the main window the first time.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TWMSListF::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void askWmsExpansion()
{
    int percent = 0;
    bool ok = false;
    inputInt(percent, int(std::lround((wmsExtendFactor - 1.0) * 100.0)), QStringLiteral("Udvidelse i %"), ok);
    if (!ok)
        return;
    if (percent < 0 || percent > maxExpansionPercent) {
        err_win(QStringLiteral("Udvidelsen skal være mellem 0 og %1 %.").arg(maxExpansionPercent));
        return;
    }
    wmsExtendFactor = 1.0 + percent * 0.01;
}
