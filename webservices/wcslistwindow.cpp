#include "webservices/wcslistwindow.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/activityindicator.h"
#include "webservices/wmsstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString wcsListFileName = QString::fromLatin1(wcsListName);
constexpr int wcsListDialogKind = 2;
constexpr int wcsListDialogOptions = 2;
constexpr int wcsListFilterIndex = 2;

WCS_Type &wcsService(int index) { return wcsServices[std::size_t(index)]; }

bool wcsListIsFull()
{
    if (wcsHigh + 1 < numServices)
        return false;
    err_win(QStringLiteral("Listen kan højst rumme %1 WCS-kilder.").arg(numServices));
    return true;
}

}  // namespace

TWCSListF::TWCSListF(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WCSListF"));
    setWindowTitle(QStringLiteral("WEB Coverage Server (DHM)"));
    setMinimumSize(400, 150);

    CListBox1 = new QListWidget(this);
    CListBox1->setObjectName(QStringLiteral("CListBox1"));

    const auto toolButton = [this](const char *name, const QString &text, const QString &hint) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setAutoRaise(true);
        return button;
    };
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("WCS"), QStringLiteral("Opdater WCS"));
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("Område"), QStringLiteral("Opdater WCS-kort (område)"));
    SpeedButton1 = toolButton("SpeedButton1", QStringLiteral("▲"), QStringLiteral("Ryk aktiv op i liste"));
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("▼"), QStringLiteral("Ryk aktiv ned i liste"));
    ActivityIndicator1 = new TActivityIndicator(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Log"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Log request til resultatfil"));
    Button1 = new QPushButton(QStringLiteral("&Luk"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    MainMenu1 = new QMenuBar(this);
    buildMenus();

    auto *tools = new QHBoxLayout;
    tools->addWidget(SpeedButton3);
    tools->addWidget(SpeedButton4);
    tools->addWidget(ActivityIndicator1);
    tools->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    bottom->addSpacing(8);
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(tools);
    layout->addWidget(CListBox1, 1);
    layout->addLayout(bottom);
    resize(420, 260);

    connect(CListBox1, &QListWidget::itemClicked, this, [this] { CListBox1Click(); });
    connect(CListBox1, &QListWidget::itemDoubleClicked, this, [this] { Redigr1Click(); });
    connect(CListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            CListBox1Click();
    });
    // A click on a row's box is a click on the row: the ticks are never
    // edited on their own.
    connect(CListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *changed) {
        if (m_filling)
            return;
        selectRowQuietly(CListBox1->row(changed));
        CListBox1Click();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { moveSelected(+1); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    setHooks({});
    CheckBox1->setChecked(wcsLog);
    if (wcsListLoaded)
        UpdateListBox();
}

TWCSListF::~TWCSListF() = default;

QAction *TWCSListF::addItem(QMenu *menu, const QString &name, const QString &text, std::function<void()> command)
{
    return m_menuItems.add(this, menu, name, text, std::move(command), QString());
}

QAction *TWCSListF::item(const QString &name) const { return m_menuItems.item(name); }

void TWCSListF::buildMenus()
{
    QMenu *list = MainMenu1->addMenu(QStringLiteral("&Liste"));
    addItem(list, QStringLiteral("HentListe1"), QStringLiteral("&Hent liste"), [this] { HentListe1Click(); });
    addItem(list, QStringLiteral("GemListe1"), QStringLiteral("&Gem liste"), [this] { GemListe1Click(); });

    QMenu *functions = MainMenu1->addMenu(QStringLiteral("&Funktioner"));
    addItem(functions, QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); });
    addItem(functions, QStringLiteral("Redigr1"), QStringLiteral("Redigér ..."), [this] { Redigr1Click(); });
    addItem(functions, QStringLiteral("Kopir1"), QStringLiteral("&Kopiér"), [this] { Kopir1Click(); });
    functions->addSeparator();
    addItem(functions, QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); });
    addItem(functions, QStringLiteral("Egenskaber1"), QStringLiteral("&Egenskaber"), [this] { Egenskaber1Click(); });
}

void TWCSListF::setHooks(WcsListHooks hooks)
{
    m_hooks = std::move(hooks);
    item(QStringLiteral("Egenskaber1"))->setEnabled(bool(m_hooks.showCapabilities));
    item(QStringLiteral("Redigr1"))->setEnabled(bool(m_hooks.editService));
    SpeedButton3->setEnabled(bool(m_hooks.updateMap));
    SpeedButton4->setEnabled(bool(m_hooks.updateArea));
}

int TWCSListF::selectedRow() const
{
    const int row = CListBox1->currentRow();
    if (row < 0 || row > wcsHigh || !CListBox1->item(row) || !CListBox1->item(row)->isSelected())
        return -1;
    return row;
}

void TWCSListF::selectRowQuietly(int row)
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->setCurrentRow(row);
    m_filling = wasFilling;
}

void TWCSListF::UpdateListBox()
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->clear();
    for (int i = 0; i <= wcsHigh; ++i) {
        auto *row = new QListWidgetItem(wcsService(i).Navn, CListBox1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(wcsService(i).Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    if (wcsListLoaded && wcsSelected >= 0 && wcsSelected <= wcsHigh)
        CListBox1->setCurrentRow(wcsSelected);
    m_filling = wasFilling;
}

void TWCSListF::CListBox1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const bool wasFilling = std::exchange(m_filling, true);
    for (int i = 0; i <= wcsHigh; ++i) {
        wcsService(i).Aktiv = i == r;
        if (QListWidgetItem *row = CListBox1->item(i))
            row->setCheckState(i == r ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = wasFilling;
    wcsCurrent = wcsService(r);
    wcsSelected = r;
    wcsListLoaded = true;
}

void TWCSListF::HentListe1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, wcsListFileName, QStringLiteral("Hent WCS-liste"), wcsListDialogKind, wcsListDialogOptions, 0,
             ok, 0, wcsListFilterIndex);
    if (!ok)
        return;
    read_wcs_list(fileName, ok);
    UpdateListBox();
}

void TWCSListF::GemListe1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, wcsListFileName, QStringLiteral("Gem WCS-liste"), wcsListDialogKind, wcsListDialogOptions, 0,
             ok, 1, wcsListFilterIndex);
    if (!ok)
        return;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".par");
        // The dialog asked about the name as chosen, not about this one.
        if (QFileInfo::exists(fileName) &&
            platform::messageBox(QMessageBox::Question, QStringLiteral("Gem WCS-liste"),
                                 QStringLiteral("Filen ") + fileName +
                                     QStringLiteral(" findes allerede.\nVil du erstatte den?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    write_wcs_list(fileName, ok);
}

void TWCSListF::Ny1Click()
{
    if (wcsListIsFull())
        return;
    ++wcsHigh;
    // A new record: a slot freed by "&Slet" still holds its old service.
    wcsService(wcsHigh) = WCS_Type{};
    wcsService(wcsHigh).Navn = QStringLiteral("Ny WCS");
    wcsService(wcsHigh).Aktiv = false;
    UpdateListBox();
}

void TWCSListF::Redigr1Click()
{
    const int r = selectedRow();
    if (r < 0 || !m_hooks.editService)
        return;
    if (m_hooks.editService(r)) {
        wcsCurrent = wcsService(r);
        UpdateListBox();
    }
}

void TWCSListF::Kopir1Click()
{
    const int r = selectedRow();
    if (r < 0 || wcsListIsFull())
        return;
    ++wcsHigh;
    wcsService(wcsHigh) = wcsService(r);
    wcsService(wcsHigh).Navn += QStringLiteral(" - kopi");
    // Exactly one service is active: the copy is not.
    wcsService(wcsHigh).Aktiv = false;
    UpdateListBox();
    selectRowQuietly(wcsHigh);
}

void TWCSListF::Slet1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (!TacceptForm::accept_win(QStringLiteral("Slet service ") + wcsService(r).Navn + QStringLiteral("?")))
        return;
    for (int i = r; i < wcsHigh; ++i)
        wcsService(i) = wcsService(i + 1);
    wcsService(wcsHigh) = WCS_Type{};
    --wcsHigh;
    // wcsSelected keeps pointing into the list.
    if (wcsSelected > wcsHigh)
        wcsSelected = std::max(wcsHigh, 0);
    const bool wasFilling = std::exchange(m_filling, true);
    delete CListBox1->takeItem(r);
    m_filling = wasFilling;
}

void TWCSListF::Egenskaber1Click()
{
    const int r = selectedRow();
    if (r < 0 || !m_hooks.showCapabilities)
        return;
    m_hooks.showCapabilities();
}

void TWCSListF::moveSelected(int step)
{
    const int r = selectedRow();
    const int other = r + step;
    if (r < 0 || other < 0 || other > wcsHigh)
        return;
    std::swap(wcsService(r), wcsService(other));
    wcsSelected = other;
    UpdateListBox();
}

void TWCSListF::SpeedButton3Click()
{
    if (m_hooks.updateMap)
        m_hooks.updateMap();
}

void TWCSListF::SpeedButton4Click()
{
    // The area command works on wcsSelected, which the row click has set.
    if (selectedRow() < 0 || !m_hooks.updateArea)
        return;
    m_hooks.updateArea();
}

void TWCSListF::CheckBox1Click() { wcsLog = CheckBox1->isChecked(); }

void TWCSListF::FormClose()
{
    wcsLog = CheckBox1->isChecked();
    const QString file = wcsListFile();
    if (!QFileInfo(file).isFile())
        return;
    bool ok = false;
    write_wcs_list(file, ok);
}

void TWCSListF::showEvent(QShowEvent *event)
{
    // Centred on the main window the first time.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TWCSListF::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}
