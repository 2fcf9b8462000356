#include "webservices/wfslistwindow.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/activityindicator.h"
#include "webservices/txtform.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wfsstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

WFS_Type wfsCurrent;

namespace {

const QString wfsListFileName = QString::fromLatin1(wfsListName);
constexpr int wfsListDialogKind = 2;
constexpr int wfsListDialogOptions = 2;
constexpr int wfsListFilterIndex = 2;

QPointer<TWFSListF> theWfsListWindow;

WFS_Type &wfsService(int index) { return wfsServices[std::size_t(index)]; }

}  // namespace

TWFSListF::TWFSListF(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WFSListF"));
    setWindowTitle(QStringLiteral("Web Feature Service (WFS)"));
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
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("WFS"), QStringLiteral("Opdater WFS"));
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("Område"), QStringLiteral("Opdater WFS-data (område)"));
    SpeedButton1 = toolButton("SpeedButton1", QStringLiteral("▲"), QStringLiteral("Ryk aktiv op i liste"));
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("▼"), QStringLiteral("Ryk aktiv ned i liste"));
    ActivityIndicator1 = new TActivityIndicator(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    CheckBox3 = new QCheckBox(QStringLiteral("Slet før opdatatering"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox1 = new QCheckBox(QStringLiteral("Log"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("&Luk"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    MainMenu1 = new QMenuBar(this);
    buildMenus();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SpeedButton3);
    bottom->addWidget(SpeedButton4);
    bottom->addWidget(ActivityIndicator1);
    bottom->addWidget(CheckBox3);
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(CListBox1, 1);
    layout->addLayout(bottom);
    resize(460, 300);

    connect(CListBox1, &QListWidget::itemClicked, this, [this] { CListBox1Click(); });
    connect(CListBox1, &QListWidget::itemDoubleClicked, this, [this] { Ret21Click(); });
    connect(CListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            CListBox1Click();
    });
    connect(CListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *changed) {
        if (!m_filling)
            CListBox1ClickCheck(changed);
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { moveSelected(+1); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    enableWfsFunctions(true);
    CheckBox1->setChecked(wfsLog);
    CheckBox3->setChecked(wfsDeleteBefore);
    if (wfsListLoaded)
        UpdateListBox();
}

TWFSListF::~TWFSListF() = default;

QAction *TWFSListF::item(const QString &name) const { return m_menuItems.item(name); }

void TWFSListF::buildMenus()
{
    QMenu *list = MainMenu1->addMenu(QStringLiteral("&Liste"));
    m_menuItems.add(this, list, QStringLiteral("Hentliste1"), QStringLiteral("&Hent liste"),
                    [this] { Hentliste1Click(); });
    m_menuItems.add(this, list, QStringLiteral("Gemliste1"), QStringLiteral("&Gem liste"),
                    [this] { Gemliste1Click(); });
    QMenu *functions = MainMenu1->addMenu(QStringLiteral("&Funktioner"));
    m_menuItems.add(this, functions, QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); });
    m_menuItems.add(this, functions, QStringLiteral("Ret21"), QStringLiteral("&Redigér ..."),
                    [this] { Ret21Click(); });
    m_menuItems.add(this, functions, QStringLiteral("kopir1"), QStringLiteral("&Kopiér"), [this] { kopir1Click(); });
    m_menuItems.add(this, functions, QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); });
    m_menuItems.add(this, functions, QStringLiteral("Egenskabeber1"), QStringLiteral("&Egenskaber"),
                    [this] { Egenskabeber1Click(); });
}

void TWFSListF::setHooks(WfsListHooks hooks)
{
    m_hooks = std::move(hooks);
    enableWfsFunctions(true);
}

void TWFSListF::enableWfsFunctions(bool enabled)
{
    SpeedButton3->setEnabled(enabled && bool(m_hooks.updateFeatures));
    SpeedButton4->setEnabled(enabled && bool(m_hooks.updateArea));
    SpeedButton1->setEnabled(enabled);
    SpeedButton2->setEnabled(enabled);
}

int TWFSListF::selectedRow() const
{
    const int row = CListBox1->currentRow();
    if (row < 0 || row > wfsHigh || !CListBox1->item(row) || !CListBox1->item(row)->isSelected())
        return -1;
    return row;
}

void TWFSListF::selectRowQuietly(int row)
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->setCurrentRow(row);
    m_filling = wasFilling;
}

bool TWFSListF::listIsFull() const
{
    if (wfsHigh + 1 < numServices)
        return false;
    err_win(QStringLiteral("Listen kan højst rumme %1 WFS-kilder.").arg(numServices));
    return true;
}

void TWFSListF::UpdateListBox()
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->clear();
    for (int i = 0; i <= wfsHigh; ++i) {
        auto *row = new QListWidgetItem(wfsService(i).Navn, CListBox1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(wfsService(i).Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    if (wfsListLoaded && wfsSelected >= 0 && wfsSelected <= wfsHigh)
        CListBox1->setCurrentRow(wfsSelected);
    m_filling = wasFilling;
}

void TWFSListF::CListBox1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    wfsCurrent = wfsService(r);
    wfsSelected = r;
    wfsListLoaded = true;
}

void TWFSListF::CListBox1ClickCheck(QListWidgetItem *ticked)
{
    const int r = CListBox1->row(ticked);
    if (r < 0 || r > wfsHigh)
        return;
    wfsService(r).Aktiv = ticked->checkState() == Qt::Checked;
}

void TWFSListF::Hentliste1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, wfsListFileName, QStringLiteral("Hent WFS-liste"), wfsListDialogKind, wfsListDialogOptions, 0,
             ok, 0, wfsListFilterIndex);
    if (!ok)
        return;
    read_wfs_list(fileName, ok);
    UpdateListBox();
}

void TWFSListF::Gemliste1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, wfsListFileName, QStringLiteral("Gem WFS-liste"), wfsListDialogKind, wfsListDialogOptions, 0,
             ok, 1, wfsListFilterIndex);
    if (!ok)
        return;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".par");
        // The dialog asked about the name as chosen, not about this one.
        if (QFileInfo::exists(fileName) &&
            platform::messageBox(QMessageBox::Question, QStringLiteral("Gem WFS-liste"),
                                 QStringLiteral("Filen ") + fileName +
                                     QStringLiteral(" findes allerede.\nVil du erstatte den?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    write_wfs_list(fileName, ok);
}

void TWFSListF::Ny1Click()
{
    if (listIsFull())
        return;
    ++wfsHigh;
    // From the third entry on a new service starts as a copy of the one
    // before it; a slot freed by "&Slet" never brings back its old service.
    wfsService(wfsHigh) = wfsHigh >= 2 ? wfsService(wfsHigh - 1) : WFS_Type{};
    wfsService(wfsHigh).Navn = QStringLiteral("Ny WFS");
    wfsService(wfsHigh).Aktiv = false;
    UpdateListBox();
}

void TWFSListF::kopir1Click()
{
    const int r = selectedRow();
    if (r < 0 || listIsFull())
        return;
    ++wfsHigh;
    wfsService(wfsHigh) = wfsService(r);
    wfsService(wfsHigh).Navn += QStringLiteral(" - kopi");
    UpdateListBox();
    selectRowQuietly(wfsHigh);
}

void TWFSListF::Slet1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (!TacceptForm::accept_win(QStringLiteral("Slet service ") + wfsService(r).Navn + QStringLiteral("?")))
        return;
    for (int i = r; i < wfsHigh; ++i)
        wfsService(i) = wfsService(i + 1);
    wfsService(wfsHigh) = WFS_Type{};
    --wfsHigh;
    // wfsSelected keeps pointing into the list.
    if (wfsSelected > wfsHigh)
        wfsSelected = std::max(wfsHigh, 0);
    const bool wasFilling = std::exchange(m_filling, true);
    delete CListBox1->takeItem(r);
    m_filling = wasFilling;
}

void TWFSListF::Ret21Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const QStringList codes = m_hooks.codes ? m_hooks.codes() : QStringList();
    if (editWfsService(r, codes, this))
        wfsCurrent = wfsService(r);
    UpdateListBox();
}

void TWFSListF::Egenskabeber1Click()
{
    if (selectedRow() < 0 || !wfsListLoaded)
        return;
    TxtForm().showAddress(QStringLiteral("WFS Info"), wfsHttpRequest(wfsCurrent, wfsCapabilitiesUrl(wfsCurrent)));
}

void TWFSListF::moveSelected(int step)
{
    const int r = selectedRow();
    const int other = r + step;
    if (r < 0 || other < 0 || other > wfsHigh)
        return;
    std::swap(wfsService(r), wfsService(other));
    wfsSelected = other;
    UpdateListBox();
}

void TWFSListF::SpeedButton3Click()
{
    if (m_hooks.updateFeatures)
        m_hooks.updateFeatures();
}

void TWFSListF::SpeedButton4Click()
{
    if (m_hooks.updateArea)
        m_hooks.updateArea();
}

void TWFSListF::CheckBox1Click() { wfsLog = CheckBox1->isChecked(); }

void TWFSListF::CheckBox3Click() { wfsDeleteBefore = CheckBox3->isChecked(); }

void TWFSListF::FormClose()
{
    wfsLog = CheckBox1->isChecked();
    wfsDeleteBefore = CheckBox3->isChecked();
    const QString file = wfsListFile();
    if (!QFileInfo(file).isFile())
        return;
    bool ok = false;
    write_wfs_list(file, ok);
}

void TWFSListF::showEvent(QShowEvent *event)
{
    if (!m_placed && parentWidget()) {
        m_placed = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TWFSListF::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

TWFSListF &showWfsListWindow(QWidget *parent, WfsListHooks hooks)
{
    if (!theWfsListWindow)
        theWfsListWindow = new TWFSListF(parent);
    theWfsListWindow->setHooks(std::move(hooks));
    theWfsListWindow->UpdateListBox();
    theWfsListWindow->show();
    theWfsListWindow->raise();
    theWfsListWindow->activateWindow();
    return *theWfsListWindow;
}

TWFSListF *wfsListWindow() { return theWfsListWindow; }

void showWfsBatchRunning(bool running)
{
    if (!theWfsListWindow)
        return;
    theWfsListWindow->enableWfsFunctions(!running);
    theWfsListWindow->ActivityIndicator1->setAnimate(running);
}

void resetWfsListWindow() { delete theWfsListWindow.data(); }
