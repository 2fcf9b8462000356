/*
 * Shows drawing codes in a grid, in one of two modes: the rows of the code table kodeTab, or the
 * codes used in the data, listed in usedKodeTab. The grid holds only copies: a command takes the
 * code text from a grid row, finds its row in kodeTab and changes that shared table, then updates
 * the cells or calls refill. Row 0 of kodeTab is the default row, so index 0 doubles as the sign
 * that a code has no row of its own.
 */
#include "windows/shcodeform.h"

#include "calc/selection.h"
#include "commandfacets/commandfacets.h"
#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filenames.h"
#include "core/inputwindow.h"
#include "core/texthelpers.h"
#include "editor/codeconversion.h"
#include "editor/redkodform.h"
#include "engine/coderows.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString bullet = QStringLiteral("•");

QString codeTableFileName() { return fullFileName(zupoPar[161].value, 2); }

// The code-table row that draws a code: its own, else the default row.
const table_type &drawingRow(const QString &code)
{
    int idx = 0;
    bool found = false;
    findKode(code, idx, found);
    // found decides, not idx, so an unknown code is drawn with the default row 0.
    return kodeTab[std::size_t(found ? idx : 0)];
}

// Gives the row of a code in kodeTab, or 0 when it has none. Grid rows and table rows are
// different numbers once the grid is sorted or lists used codes, so commands look the index up by
// code each time.
int tableRowOf(const QString &code)
{
    int idx = 0;
    bool found = false;
    findKode(trimBlanks(code), idx, found);
    return found ? idx : 0;
}

QString notInTable(const QString &code)
{
    return QStringLiteral("Kode: ") + code + QStringLiteral(" findes ikke i kodetabel.");
}

// Makes a cell without the editable flag: values change only through the commands, which keep the
// tables in step.
QTableWidgetItem *codeGridCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Keeps references to map and chrome, which must outlive the window. The window deletes itself
// when closed, so it has to be created with new.
TshCodeFrm::TshCodeFrm(bool dataMode, MapView &map, WindowChrome &chrome, QWidget *parent)
    : QDialog(parent), m_dataMode(dataMode), m_map(map), m_chrome(chrome)
{
    setObjectName(QStringLiteral("shCodeFrm"));
    setWindowTitle(QStringLiteral("Benyttede koder"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    StringGrid1 = new QTableWidget(0, numColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels(
        {"T", "S", "Pkt", "Lin", "Fla", "Kode", "Prioritet", "Beskrivelse", "Antal"});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // cellEntered comes without a pressed mouse button only when mouse tracking is on; the help
    // text depends on it.
    StringGrid1->setMouseTracking(true);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = ColT; c <= ColFla; ++c)
        StringGrid1->setColumnWidth(c, 32);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setColumnWidth(ColBeskriv, 240);
    HelpLabel = new QLabel(this);

    PopupMenu1 = new QMenu(this);
    ActiveItem = PopupMenu1->addAction(QStringLiteral("&Aktiv"), this, [this] { activeCommand(); });
    ActiveItem->setToolTip(QStringLiteral("Sæt kode som aktiv"));
    OnItem = PopupMenu1->addAction(QStringLiteral("&Tænd"), this, [this] { switchCommand(true); });
    OffItem = PopupMenu1->addAction(QStringLiteral("&Sluk"), this, [this] { switchCommand(false); });
    InsertItem = PopupMenu1->addAction(QStringLiteral("&Indsæt kode"), this, [this] { insertCommand(); });
    CopyItem = PopupMenu1->addAction(QStringLiteral("&Kopiér"), this, [this] { copyCommand(); });
    DeleteItem = PopupMenu1->addAction(QStringLiteral("S&let"), this, [this] { deleteCommand(); });
    // The current column decides which page of the editor opens, just as a double-click in that
    // column does.
    SymbologyItem = PopupMenu1->addAction(QStringLiteral("S&ymbologi"), this, [this] {
        symbologyCommand(StringGrid1->currentColumn());
    });
    SelectItem = PopupMenu1->addAction(QStringLiteral("&Udvælg"), this, [this] { selectCommand(); });
    // The position arrives in viewport coordinates, so the viewport and not the grid maps it to
    // the screen; otherwise the menu would be off by the headers.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { cellDoubleClick(row, column); });
    // Row -1 tells cellDoubleClick that the header was hit, which sorts instead of changing a
    // code.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int column) { cellDoubleClick(-1, column); });
    connect(StringGrid1, &QTableWidget::cellEntered, this, [this](int, int column) {
        static const QStringList help = {"Dobbelt-klik for tænd/sluk", "Dobbelt-klik for Snap aktiv",
                                         "Dobbelt-klik for ret symbologi", "Dobbelt-klik for ret symbologi",
                                         "Dobbelt-klik for ret symbologi", "Dobbelt-klik for at gøre kode aktiv",
                                         "Dobbelt-klik for ret prioritet (symbologi)"};
        // The help texts stand in column order, from T at 0 to Prioritet at 6. Beskrivelse (7) and
        // Antal (8) lie beyond the list and get the general text.
        HelpLabel->setText(column < help.size() ? help[column] : QStringLiteral("Udpeg kode og højre-klik for menu"));
    });

    auto button = [this](const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        // Buttons in a dialog are auto-default unless told otherwise, and Return in the grid could
        // then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    AllOnButton = button(QStringLiteral("<+>"), QStringLiteral("Tænd alle"));
    AllOffButton = button(QStringLiteral("<->"), QStringLiteral("Sluk alle"));
    ApplyButton = button(QStringLiteral("&Anvend"), QStringLiteral("Opdatér kort"));
    RefreshButton = button(QStringLiteral("&Opdatér"), QStringLiteral("Genindlæs data"));
    SaveButton = button(QStringLiteral("&Gem"), QStringLiteral("Gem kodetabel"));
    const OkCancelButtons luk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Close});
    CloseButton = luk.cancel;
    CloseButton->setAutoDefault(false);
    connect(AllOnButton, &QPushButton::clicked, this, [this] {
        setAllKodeVis(true);
        // Writing the marks into the cells instead of calling refill keeps the sort order and the
        // selection.
        for (int r = 0; r < StringGrid1->rowCount(); ++r)
            StringGrid1->item(r, ColT)->setText(bullet);
        m_map.redrawMap();
    });
    connect(AllOffButton, &QPushButton::clicked, this, [this] {
        setAllKodeVis(false);
        for (int r = 0; r < StringGrid1->rowCount(); ++r)
            StringGrid1->item(r, ColT)->setText(QString());
        m_map.redrawMap();
    });
    connect(ApplyButton, &QPushButton::clicked, this, [this] {
        // The symbology is brought up to date before the active code and the map are drawn from
        // it.
        updateSymbology();
        m_chrome.showActiveCode();
        m_map.redrawMap();
    });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { refill(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveTable(); });

    QHBoxLayout *buttons = luk.row;
    // Counting up from 0 puts the five buttons in this order ahead of the close button already in
    // the row.
    int at = 0;
    for (QPushButton *b : {AllOnButton, AllOffButton, ApplyButton, RefreshButton, SaveButton})
        buttons->insertWidget(at++, b);
    auto *column = new QVBoxLayout(this);
    column->addWidget(StringGrid1, 1);
    column->addWidget(HelpLabel);
    column->addLayout(buttons);
    resize(640, 480);
    refill();
}

TshCodeFrm::~TshCodeFrm()
{
    // The list of used codes was filled for this window by refill and is released with it; in
    // table mode it was not filled here.
    if (m_dataMode)
        clearUsedKoder();
}

// Fills one grid row, which must exist already. The marks, priority and description come from
// shown, but the colour samples come from the row that really draws the code, which for a used
// code without a table row is the default row. setItem replaces and deletes a former cell.
void TshCodeFrm::setRow(int row, const table_type &shown, const QString &antal)
{
    const QString code = trimBlanks(shown.kode);
    const table_type &look = drawingRow(code);
    StringGrid1->setItem(row, ColT, codeGridCell(shown.vis ? bullet : QString()));
    StringGrid1->setItem(row, ColS, codeGridCell(shown.snapActive == 1 ? bullet : QString()));
    // In column order Pkt, Lin, Fla, since the loop below indexes it by c - ColPkt.
    const int samples[] = {look.symbColor, look.lineColor1, look.shapeFillColor};
    for (int c = ColPkt; c <= ColFla; ++c) {
        QTableWidgetItem *sample = codeGridCell(QString());
        sample->setBackground(QColor::fromRgba(getColor(samples[c - ColPkt])));
        StringGrid1->setItem(row, c, sample);
    }
    StringGrid1->setItem(row, ColKode, codeGridCell(code));
    StringGrid1->setItem(row, ColPrioritet, codeGridCell(QString::number(shown.priority)));
    StringGrid1->setItem(row, ColBeskriv, codeGridCell(shown.beskriv));
    StringGrid1->setItem(row, ColAntal, codeGridCell(antal));
    QFont font = StringGrid1->font();
    font.setBold(code == trimBlanks(aktKode));
    for (int c = 0; c < numColumns; ++c)
        StringGrid1->item(row, c)->setFont(font);
}

// Rebuilds the grid from the tables, in table order; a sorting and the marked rows are not
// restored. In data mode the used codes are gathered again first, so the counts follow the data.
void TshCodeFrm::refill()
{
    const QString file = codeTableFileName();
    StringGrid1->clearContents();
    if (m_dataMode) {
        listUsedKoder(false);
        setWindowTitle(QStringLiteral("Koder i data - ") + file);
        StringGrid1->setRowCount(numUsedKode);
        // Both tables are used from index 1 and the grid from 0, hence i - 1.
        for (int i = 1; i <= numUsedKode; ++i)
            setRow(i - 1, usedKodeTab[std::size_t(i)], QString::number(usedKodeTab[std::size_t(i)].antal));
    } else {
        setWindowTitle(QStringLiteral("Kodetabel - ") + file);
        StringGrid1->setRowCount(numKode);
        for (int i = 1; i <= numKode; ++i)
            setRow(i - 1, kodeTab[std::size_t(i)], QStringLiteral(" "));
    }
    // Copying, deleting and saving concern the code table itself and are switched off for the list
    // of used codes.
    CopyItem->setEnabled(!m_dataMode);
    DeleteItem->setEnabled(!m_dataMode);
    SaveButton->setEnabled(!m_dataMode);
}

QString TshCodeFrm::codeOfRow(int row) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, ColKode);
    return item ? item->text() : QString();
}

// Sorts only what the grid shows; the code table keeps its order, and the next refill undoes the
// sorting.
void TshCodeFrm::sortBy(int column)
{
    const int rows = StringGrid1->rowCount();
    QStringList cells;
    for (int r = 0; r < rows; ++r)
        cells << StringGrid1->item(r, column)->text();
    const std::vector<int> order = usedCodeSortOrder(cells, column == ColPrioritet);
    // The cells are taken out of the grid before any is put back, because setItem deletes the item
    // it replaces.
    std::vector<std::vector<QTableWidgetItem *>> taken(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < numColumns; ++c)
            taken[std::size_t(r)].push_back(StringGrid1->takeItem(r, c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < numColumns; ++c)
            StringGrid1->setItem(r, c, taken[std::size_t(order[std::size_t(r)])][std::size_t(c)]);
}

void TshCodeFrm::cellDoubleClick(int row, int column)
{
    if (row < 0) {
        if (column == ColKode || column == ColPrioritet)
            sortBy(column);
        return;
    }
    // Reduces a wider selection to the row that was hit.
    StringGrid1->selectRow(row);
    const int idx = tableRowOf(codeOfRow(row));
    switch (column) {
    case ColT:
        // Without a row of its own the code would switch the default row, so nothing happens then.
        if (idx > 0) {
            const bool vis = !kodeTab[std::size_t(idx)].vis;
            setKodeVis(codeOfRow(row), vis);
            StringGrid1->item(row, ColT)->setText(vis ? bullet : QString());
            m_map.redrawMap();
        }
        break;
    case ColS:
        if (idx > 0) {
            int &snap = kodeTab[std::size_t(idx)].snapActive;
            // Any value other than 1 counts as off and becomes 1; 1 becomes 0.
            snap = snap == 1 ? 0 : 1;
            kodeTabChanged = true;
            StringGrid1->item(row, ColS)->setText(snap == 1 ? bullet : QString());
        }
        break;
    case ColKode: activeCommand(); break;
    case ColPkt:
    case ColLin:
    case ColFla:
    case ColPrioritet: symbologyCommand(column); break;
    default: break;
    }
}

// The selection model gives rows in no promised order, so they are sorted; first() is then the
// topmost one.
QList<int> TshCodeFrm::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : StringGrid1->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TshCodeFrm::activeCommand()
{
    const int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    aktKode = codeOfRow(row);
    updateSymbology();
    m_chrome.showActiveCode();
    // Goes through every row, since the formerly active code must lose its bold type as well.
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        QFont font = StringGrid1->font();
        font.setBold(codeOfRow(r) == aktKode);
        for (int c = 0; c < numColumns; ++c)
            StringGrid1->item(r, c)->setFont(font);
    }
}

// Changes the flags and the marks of the selected rows only; the map is not redrawn here and shows
// the change at its next redraw, for instance by ApplyButton.
void TshCodeFrm::switchCommand(bool vis)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    if (tableRowOf(codeOfRow(rows.first())) == 0) {
        err_win(notInTable(codeOfRow(rows.first())));
        return;
    }
    for (int row : rows) {
        setKodeVis(codeOfRow(row), vis);
        StringGrid1->item(row, ColT)->setText(vis ? bullet : QString());
    }
}

// Adds a code with the look of model, switched on, and selects it. Callers have checked that the
// code is not in the table; a full table is refused here with a message.
void TshCodeFrm::addRowFor(const QString &code, const table_type &model)
{
    if (numKode >= maxKodeRows) {
        err_win(QStringLiteral("Kodetabellen er fuld ! - Koden: ") + code + QStringLiteral(" tilføjes ikke."));
        return;
    }
    // model can be a reference into kodeTab itself, so it is copied before addCodeRow changes the
    // table.
    table_type row = model;
    row.kode = code;
    row.vis = true;
    addCodeRow(std::move(row));
    refill();
    // Found by its code, because refill has rebuilt the grid and the new row's place is not known
    // here.
    selectCode(code);
}

void TshCodeFrm::selectCode(const QString &code)
{
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        if (codeOfRow(r) == code) {
            StringGrid1->selectRow(r);
            return;
        }
}

// In data mode the current row's code is put into the code table with the look of the default row.
// In table mode the user types a new code, which takes its look from the current row, or from the
// default row when there is none.
void TshCodeFrm::insertCommand()
{
    const int row = StringGrid1->currentRow();
    if (m_dataMode) {
        if (row < 0)
            return;
        const QString code = codeOfRow(row);
        if (tableRowOf(code) > 0) {
            err_win(QStringLiteral("Koden: ") + code + QStringLiteral(" findes allerede i kodetabel."));
            return;
        }
        addRowFor(code, kodeTab[0]);
        return;
    }
    QString code;
    bool ok = false;
    input_win(code, aktKode, QStringLiteral("Indtast ny kode :"), ok);
    // Trimmed before the test, so an entry of blanks alone counts as empty and adds nothing.
    code = trimBlanks(code);
    if (!ok || code.isEmpty())
        return;
    if (tableRowOf(code) > 0) {
        err_win(QStringLiteral("Koden: ") + code + QStringLiteral(" findes i kodetabel."));
        return;
    }
    addRowFor(code, kodeTab[std::size_t(row >= 0 ? tableRowOf(codeOfRow(row)) : 0)]);
}

// Like inserting in table mode, but a current row is required, as it is the one being copied.
void TshCodeFrm::copyCommand()
{
    const int row = StringGrid1->currentRow();
    if (m_dataMode || row < 0)
        return;
    const int source = tableRowOf(codeOfRow(row));
    QString code;
    bool ok = false;
    input_win(code, aktKode, QStringLiteral("Indtast ny kode :"), ok);
    code = trimBlanks(code);
    if (!ok || code.isEmpty())
        return;
    if (tableRowOf(code) > 0) {
        err_win(QStringLiteral("Koden: ") + code + QStringLiteral(" findes i kodetabel."));
        return;
    }
    addRowFor(code, kodeTab[std::size_t(source)]);
}

void TshCodeFrm::deleteCommand()
{
    const int row = StringGrid1->currentRow();
    if (m_dataMode || row < 0)
        return;
    const QString code = codeOfRow(row);
    const int idx = tableRowOf(code);
    // Index 0 ends the command before the question is asked, so the default row cannot be deleted
    // this way.
    if (idx == 0 || !TacceptForm::accept_win(QStringLiteral("Slet kode: ") + code + QStringLiteral(", Acceptér J/N ?")))
        return;
    removeCodeRow(idx);
    refill();
}

// Edits the look of the current row's code on the page that suits column; columns other than Pkt,
// Lin and Fla open the code page. Only an accepted editor changes the table.
void TshCodeFrm::symbologyCommand(int column)
{
    const int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    const QString code = codeOfRow(row);
    const int idx = tableRowOf(code);
    if (idx == 0) {
        err_win(notInTable(code));
        return;
    }
    TredKodfrm editor(kodeTab[std::size_t(idx)], this);
    editor.showPage(column == ColPkt   ? TredKodfrm::PunktPage
                    : column == ColLin ? TredKodfrm::LiniePage
                    : column == ColFla ? TredKodfrm::FladePage
                                       : TredKodfrm::KodePage);
    if (platform::runModal(editor) != QDialog::Accepted)
        return;
    table_type &stored = kodeTab[std::size_t(idx)];
    stored = editor.kodeRec;
    // The colours are derived again from the edited row before the samples below and the map use
    // them.
    deriveKodeColors(stored);
    // The cells are updated in place, which keeps the sorting and the selection that refill would
    // lose.
    StringGrid1->item(row, ColBeskriv)->setText(stored.beskriv);
    StringGrid1->item(row, ColPrioritet)->setText(QString::number(stored.priority));
    StringGrid1->item(row, ColS)->setText(stored.snapActive == 1 ? bullet : QString());
    const int samples[] = {stored.symbColor, stored.lineColor1, stored.shapeFillColor};
    for (int c = ColPkt; c <= ColFla; ++c)
        StringGrid1->item(row, c)->setBackground(QColor::fromRgba(getColor(samples[c - ColPkt])));
    updateSymbology();
    m_chrome.showActiveCode();
    m_map.redrawMap();
}

void TshCodeFrm::selectCommand()
{
    for (int row : selectedRows())
        select_by_code(codeOfRow(row), false);
}

void TshCodeFrm::saveTable()
{
    // The changed flag falls only when the write succeeded, so after a failed one the table still
    // counts as unsaved.
    if (write_code_table(codeTableFileName(), true))
        kodeTabChanged = false;
}

void showCodeTable(MapView &map, WindowChrome &chrome)
{
    // The message does not stop the window: it opens empty, and a first code can be inserted from
    // its menu.
    if (numKode == 0)
        err_win(QStringLiteral("Kodetabel er tom !"));
    (new TshCodeFrm(false, map, chrome, chrome.dialogParent()))->show();
}

void showCodesInData(MapView &map, WindowChrome &chrome)
{
    (new TshCodeFrm(true, map, chrome, chrome.dialogParent()))->show();
}
