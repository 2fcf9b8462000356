/*
 * Edits the font table in a grid whose cells are the working copy. editFontTable loads the cells
 * from fontNr and fontName, runs the dialog and copies them back on OK; until then the buttons
 * change nothing but the grid. Styles travel inside the font name: chooseFont turns the name into
 * a QFont for the font dialog and turns the selected font back into a name.
 */
#include "params/fonttableform.h"

#include "core/dialogbuttons.h"
#include "core/fonttable.h"
#include "core/inputwindow.h"
#include "platform/dialogs.h"
#include "platform/fontmap.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString italicSuffix = QStringLiteral(" Italic");
const QString boldSuffix = QStringLiteral(" Bold");

}  // namespace

// Italic is added before bold, so a font with both styles gives "Arial Italic Bold".
QString fontNameWithStyle(const QFont &font)
{
    QString name = font.family();
    if (font.italic())
        name += italicSuffix;
    if (font.bold())
        name += boldSuffix;
    return name;
}

QFont fontFromStyledName(const QString &name)
{
    QString family = name;
    // The suffixes are searched for anywhere in the name and case counts, so "Arial Bold Italic"
    // gives the same family and styles as "Arial Italic Bold". Both flags are read before the
    // removal, which would wipe out the evidence.
    const bool italic = family.contains(italicSuffix);
    const bool bold = family.contains(boldSuffix);
    family.remove(italicSuffix);
    family.remove(boldSuffix);
    // The font dialog lists installed fonts: a Windows name starts it on the
    // font that stands in for it.
    QFont font(family.isEmpty() ? family : platform::installedFontFamily(family));
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

TedtFntF::TedtFntF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Redigér skrift-typer"));
    auto *layout = new QVBoxLayout(this);
    Grid = new QTableWidget(rowCount, 2, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Font")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // QTableWidget::item returns null for a cell that was never given an item. The other methods
    // use the items without a check, so all cells get one here.
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < 2; ++c)
            Grid->setItem(r, c, new QTableWidgetItem);
    layout->addWidget(Grid);
    NyBtn = new QPushButton(QStringLiteral("&Ny"));
    RetBtn = new QPushButton(QStringLiteral("&Ret"));
    FjernBtn = new QPushButton(QStringLiteral("&Fjern"));
    const OkCancelButtons okCancel =
        addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr, .okDefault = false});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    int at = 0;
    // at runs 0, 1, 2, which places the three buttons in this order before OK and Cancel.
    for (QPushButton *button : {NyBtn, RetBtn, FjernBtn})
        okCancel.row->insertWidget(at++, button);
    layout->addLayout(okCancel.row);
    connect(NyBtn, &QPushButton::clicked, this, &TedtFntF::NyClick);
    connect(RetBtn, &QPushButton::clicked, this, &TedtFntF::RetClick);
    connect(FjernBtn, &QPushButton::clicked, this, &TedtFntF::FjernClick);
    // RetClick works on the current row, so the clicked row is selected first. NyClick ignores it
    // and fills the first row without a number, which may be another row than the one clicked.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        Grid->selectRow(row);
        if (Grid->item(row, 1)->text().isEmpty())
            NyClick();
        else
            RetClick();
    });
}

void TedtFntF::setRows(const std::array<Row, rowCount> &rows)
{
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < 2; ++c)
            Grid->item(r, c)->setText(rows[size_t(r)][size_t(c)].trimmed());
}

std::array<TedtFntF::Row, TedtFntF::rowCount> TedtFntF::rows() const
{
    std::array<Row, rowCount> result;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < 2; ++c)
            result[size_t(r)][size_t(c)] = Grid->item(r, c)->text().trimmed();
    return result;
}

// chosen is written only on OK, so a caller's value survives Cancel. An empty start opens the
// dialog with no family name and no style.
bool TedtFntF::chooseFont(const QString &start, QString &chosen)
{
    QFontDialog dialog(fontFromStyledName(start), this);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    chosen = fontNameWithStyle(dialog.selectedFont());
    return true;
}

void TedtFntF::RetClick()
{
    // currentRow is -1 while no cell is current; then there is nothing to change.
    const int row = Grid->currentRow();
    if (row < 0)
        return;
    QString chosen;
    if (chooseFont(Grid->item(row, 1)->text(), chosen))
        Grid->item(row, 1)->setText(chosen);
}

void TedtFntF::NyClick()
{
    // The first row with a blank number is taken, even if it lies between filled rows. When all 20
    // rows have a number, row reaches rowCount and the method does nothing.
    int row = 0;
    while (row < rowCount && !Grid->item(row, 0)->text().trimmed().isEmpty())
        ++row;
    if (row == rowCount)
        return;
    // A last number of 12 suggests 13. An empty table suggests 1, and so does a number that is not
    // numeric, since toInt then gives 0.
    const int suggested = row > 0 ? Grid->item(row - 1, 0)->text().toInt() + 1 : 1;
    // The bound of a font number: from 0, five digits.
    const std::optional<int> number =
        inputWholeNumber(QStringLiteral("Indtast fontnr."), suggested, NumberRange::wholeFrom(0, 99999),
                         QStringLiteral("Fontnr."));
    if (!number)
        return;
    QString chosen;
    if (!chooseFont(QString(), chosen))
        return;
    // Both cells are written after both dialogs were accepted, so Cancel in either one leaves no
    // half-filled row.
    Grid->item(row, 0)->setText(QString::number(*number));
    Grid->item(row, 1)->setText(chosen);
}

void TedtFntF::FjernClick()
{
    const int row = Grid->currentRow();
    if (row < 0)
        return;
    // Copies upwards in rising order, so each row is read before it is overwritten. Removing index
    // 17 moves 18 to 17 and 19 to 18, then the last row is cleared. For index 19 the loop does not
    // run and just the clearing remains.
    for (int r = row; r < rowCount - 1; ++r)
        for (int c = 0; c < 2; ++c)
            Grid->item(r, c)->setText(Grid->item(r + 1, c)->text());
    Grid->item(rowCount - 1, 0)->setText(QString());
    Grid->item(rowCount - 1, 1)->setText(QString());
}

bool editFontTable(QWidget *parent)
{
    TedtFntF editor(parent);
    std::array<TedtFntF::Row, TedtFntF::rowCount> rows;
    // The table arrays are used from index 1: grid row 0 is fontNr[1] and row 19 is fontNr[20].
    for (int i = 0; i < TedtFntF::rowCount; ++i)
        rows[size_t(i)] = {fontNr[size_t(i) + 1], fontName[size_t(i) + 1]};
    editor.setRows(rows);
    const bool ok = platform::runModal(editor) == QDialog::Accepted;
    if (ok) {
        rows = editor.rows();
        for (int i = 0; i < TedtFntF::rowCount; ++i) {
            fontNr[size_t(i) + 1] = rows[size_t(i)][0];
            fontName[size_t(i) + 1] = rows[size_t(i)][1];
        }
        // The write must come before the read below, which would otherwise replace the edited
        // values with the stored ones.
        write_font_table();
    }
    read_font_table();
    return ok;
}
