#include "webservices/servicelistwindow.h"

#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"
#include "webservices/activityindicator.h"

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

namespace {

constexpr int serviceListDialogKind = 2;
constexpr int serviceListDialogOptions = 2;
constexpr int serviceListFilterIndex = 2;

}  // namespace

TServiceListF::TServiceListF(const ServiceListKind &kind, std::unique_ptr<ServiceListStore> store, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_kind(kind), m_store(std::move(store))
{
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(kind.caption);
    setMinimumSize(400, 150);

    CListBox1 = new QListWidget(this);
    CListBox1->setObjectName(QStringLiteral("CListBox1"));
    SpeedButton3 = addToolButton("SpeedButton3", kind.updateText, kind.updateHint);
    SpeedButton4 = addToolButton("SpeedButton4", QStringLiteral("Område"), kind.areaHint);
    SpeedButton1 = addToolButton("SpeedButton1", QStringLiteral("▲"), QStringLiteral("Ryk aktiv op i liste"));
    SpeedButton2 = addToolButton("SpeedButton2", QStringLiteral("▼"), QStringLiteral("Ryk aktiv ned i liste"));
    ActivityIndicator1 = new TActivityIndicator(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    CheckBox1 = addSwitch("CheckBox1", QStringLiteral("Log"), kind.logHint, *kind.log);
    // "&Luk" stands between the switches and the bar's own buttons.
    Button1 = addOkCancelButtons(*this, OkAccepts::No,
                                 {.okCaption = nullptr, .cancelName = "Button1", .cancelCaption = "&Luk",
                                  .cancelDoes = CancelDoes::Close, .inRow = false})
                  .cancel;
    MainMenu1 = new QMenuBar(this);

    connect(CListBox1, &QListWidget::itemClicked, this, [this] { CListBox1Click(); });
    // A double click on a row, or Enter in the list, edits the row.
    connect(CListBox1, &QListWidget::activated, this, [this] { Redigr1Click(); });
    connect(CListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            CListBox1Click();
    });
    connect(CListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *changed) {
        if (m_filling)
            return;
        if (!m_kind.oneActive) {
            CListBox1ClickCheck(changed);
            return;
        }
        // A click on a row's box is a click on the row: the ticks are
        // never edited on their own.
        selectRowQuietly(CListBox1->row(changed));
        CListBox1Click();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { moveSelected(+1); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        if (CheckBox1->isChecked())
            logSwitchedOn();
    });
}

TServiceListF::~TServiceListF() = default;

QToolButton *TServiceListF::addToolButton(const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

QCheckBox *TServiceListF::addSwitch(const char *name, const QString &text, const QString &hint, bool &flag)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    box->setChecked(flag);
    m_switches.emplace_back(box, &flag);
    connect(box, &QCheckBox::clicked, this, [box, &flag] { flag = box->isChecked(); });
    return box;
}

void TServiceListF::addItems(QMenu *menu, std::initializer_list<ServiceListItem> items)
{
    for (const ServiceListItem &row : items) {
        if (row.name.isEmpty())
            menu->addSeparator();
        else
            m_menuItems.add(this, menu, row.name, row.text, row.command, row.hint);
    }
}

void TServiceListF::arrange(ToolPlace place, std::initializer_list<QWidget *> tools,
                            std::initializer_list<QWidget *> switches)
{
    auto *bottom = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    if (place == ToolPlace::AboveTheList) {
        auto *above = new QHBoxLayout;
        for (QWidget *tool : tools)
            above->addWidget(tool);
        above->addStretch();
        layout->addLayout(above);
        bottom->addWidget(SpeedButton1);
        bottom->addWidget(SpeedButton2);
        bottom->addSpacing(8);
    } else {
        for (QWidget *tool : tools)
            bottom->addWidget(tool);
    }
    for (QWidget *box : switches)
        bottom->addWidget(box);
    bottom->addStretch();
    bottom->addWidget(Button1);
    if (place == ToolPlace::InTheBottomBar) {
        bottom->addWidget(SpeedButton1);
        bottom->addWidget(SpeedButton2);
    }
    layout->addWidget(CListBox1, 1);
    layout->addLayout(bottom);
    // Never narrower than the bottom bar: a switch's text is read whole.
    setMinimumWidth(std::max(minimumWidth(), layout->minimumSize().width()));
}

QAction *TServiceListF::item(const QString &name) const { return m_menuItems.item(name); }

int TServiceListF::selectedRow() const
{
    const int row = CListBox1->currentRow();
    if (row < 0 || row > m_store->high() || !CListBox1->item(row) || !CListBox1->item(row)->isSelected())
        return -1;
    return row;
}

void TServiceListF::selectRowQuietly(int row)
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->setCurrentRow(row);
    m_filling = wasFilling;
}

bool TServiceListF::listIsFull() const
{
    if (m_store->high() + 1 < numServices)
        return false;
    err_win(QStringLiteral("Listen kan højst rumme %1 %2-kilder.").arg(numServices).arg(m_kind.kind));
    return true;
}

void TServiceListF::UpdateListBox()
{
    const bool wasFilling = std::exchange(m_filling, true);
    CListBox1->clear();
    for (int i = 0; i <= m_store->high(); ++i) {
        auto *row = new QListWidgetItem(m_store->name(i), CListBox1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(m_store->active(i) ? Qt::Checked : Qt::Unchecked);
    }
    const int selected = m_store->selected();
    if (m_store->loaded() && selected >= 0 && selected <= m_store->high())
        CListBox1->setCurrentRow(selected);
    m_filling = wasFilling;
}

void TServiceListF::CListBox1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (m_kind.oneActive) {
        const bool wasFilling = std::exchange(m_filling, true);
        for (int i = 0; i <= m_store->high(); ++i) {
            m_store->setActive(i, i == r);
            if (QListWidgetItem *row = CListBox1->item(i))
                row->setCheckState(i == r ? Qt::Checked : Qt::Unchecked);
        }
        m_filling = wasFilling;
    }
    m_store->choose(r);
}

void TServiceListF::CListBox1ClickCheck(QListWidgetItem *ticked)
{
    const int r = CListBox1->row(ticked);
    if (r < 0 || r > m_store->high())
        return;
    const bool on = ticked->checkState() == Qt::Checked;
    m_store->setActive(r, on);
    activeSwitched(r, on);
}

void TServiceListF::activeSwitched(int, bool) {}

void TServiceListF::HentListe1Click()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, m_kind.listName, QStringLiteral("Hent %1-liste").arg(m_kind.kind), serviceListDialogKind,
             serviceListDialogOptions, 0, ok, 0, serviceListFilterIndex);
    if (!ok)
        return;
    m_kind.readList(fileName, ok);
    UpdateListBox();
}

void TServiceListF::GemListe1Click()
{
    const QString title = QStringLiteral("Gem %1-liste").arg(m_kind.kind);
    QString fileName;
    bool ok = false;
    file_win(fileName, m_kind.listName, title, serviceListDialogKind, serviceListDialogOptions, 0, ok, 1,
             serviceListFilterIndex);
    if (!ok)
        return;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".par");
        // The dialog asked about the name as chosen, not about this one.
        if (QFileInfo::exists(fileName) &&
            platform::messageBox(QMessageBox::Question, title,
                                 QStringLiteral("Filen ") + fileName +
                                     QStringLiteral(" findes allerede.\nVil du erstatte den?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    m_kind.writeList(fileName, ok);
}

void TServiceListF::Ny1Click()
{
    if (listIsFull())
        return;
    // A new record: a slot freed by "&Slet" never brings back its old service.
    m_store->appendNew(QStringLiteral("Ny ") + m_kind.kind, m_kind.newFromPrevious);
    UpdateListBox();
    // The row made is the current one: "&Redigér" and Enter edit it.
    selectRowQuietly(m_store->high());
}

void TServiceListF::Kopir1Click()
{
    const int r = selectedRow();
    if (r < 0 || listIsFull())
        return;
    // With exactly one service active, the copy is not.
    m_store->appendCopy(r, !m_kind.oneActive && m_store->active(r));
    UpdateListBox();
    selectRowQuietly(m_store->high());
}

void TServiceListF::Slet1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    if (!TacceptForm::accept_win(QStringLiteral("Slet service ") + m_store->name(r) + QStringLiteral("?")))
        return;
    m_store->remove(r);
    // Selected keeps pointing into the list.
    int &selected = m_store->selected();
    if (selected > m_store->high())
        selected = std::max(m_store->high(), 0);
    const bool wasFilling = std::exchange(m_filling, true);
    delete CListBox1->takeItem(r);
    m_filling = wasFilling;
}

void TServiceListF::Redigr1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const bool changed = editService(r);
    if (changed)
        m_store->takeCurrent(r);
    if (changed || m_kind.refillAfterCancelledEdit)
        UpdateListBox();
}

void TServiceListF::Egenskaber1Click()
{
    if (selectedRow() >= 0)
        showProperties();
}

void TServiceListF::moveSelected(int step)
{
    const int r = selectedRow();
    const int other = r + step;
    if (r < 0 || other < 0 || other > m_store->high())
        return;
    m_store->swap(r, other);
    m_store->selected() = other;
    UpdateListBox();
}

void TServiceListF::logSwitchedOn() {}

void TServiceListF::FormClose()
{
    for (const auto &[box, flag] : m_switches)
        *flag = box->isChecked();
    const QString file = m_kind.projectListFile();
    if (!QFileInfo(file).isFile())
        return;
    bool ok = false;
    m_kind.writeList(file, ok);
}

void TServiceListF::showEvent(QShowEvent *event)
{
    // Centred on the owner the first time.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        platform::placeCentredOn(*this, parentWidget());
    }
    QWidget::showEvent(event);
}

void TServiceListF::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}
