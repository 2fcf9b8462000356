/*
 * Shows a grid of characters drawn in the caller's font and colour and returns the one chosen.
 * Each cell is a picture, with its character stored beside it as item data; both selectedText and
 * selectCharacter work on that data. pickSymbolCharacter runs the whole dialog and gives an empty
 * text when it is cancelled or closed with nothing selected.
 */
#include "editor/charmapform.h"

#include "core/dialogbuttons.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int charMapColumns = 16;
constexpr int charMapCell = 40;
constexpr int charMapGlyph = 32;

// The printable characters of a single-byte font: 33 to 126 and 161 to 255.
QList<QChar> charMapCharacters()
{
    QList<QChar> chars;
    // Gives 94 characters from the lower range and 95 from the upper, 189 in all, in ascending
    // order.
    for (int c = 33; c <= 255; ++c)
        if (c <= 126 || c >= 161)
            chars << QChar(c);
    return chars;
}

QIcon charMapGlyphIcon(QChar c, const QFont &font, const QColor &colour)
{
    QPixmap pixmap(charMapGlyph, charMapGlyph);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QFont glyphFont = font;
    // Three quarters of the picture, 24 of 32 pixels, leaves a margin around the character.
    glyphFont.setPixelSize(charMapGlyph * 3 / 4);
    painter.setFont(glyphFont);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(c));
    return QIcon(pixmap);
}

}  // namespace

TCharMapFrm::TCharMapFrm(const QFont &font, const QColor &colour, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg symbol"));
    const QList<QChar> chars = charMapCharacters();
    // Rounds up: 189 characters give (189 + 15) / 16 = 12 rows. That is 192 cells, so the last
    // three have no item, and code that reads cells must expect null.
    const int rows = int((chars.size() + charMapColumns - 1) / charMapColumns);
    Grid = new QTableWidget(rows, charMapColumns, this);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setDefaultSectionSize(charMapCell);
    Grid->verticalHeader()->setDefaultSectionSize(charMapCell);
    Grid->setIconSize(QSize(charMapGlyph, charMapGlyph));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    // Fills row by row: "A" (65) has index 32 and lands in row 2, column 0.
    for (qsizetype i = 0; i < chars.size(); ++i) {
        auto *item = new QTableWidgetItem(charMapGlyphIcon(chars[i], font, colour), QString());
        item->setData(Qt::UserRole, QString(chars[i]));
        item->setToolTip(QString::number(chars[i].unicode()));
        Grid->setItem(int(i / charMapColumns), int(i % charMapColumns), item);
    }
    // 664 by 320 pixels: all 16 columns with some room to spare, but only 8 of the 12 rows; the
    // others are reached by scrolling.
    Grid->setMinimumSize(charMapColumns * charMapCell + 24, 8 * charMapCell);
    // Starts with nothing chosen, so OK without a click yields an empty text and not the first
    // character.
    Grid->clearSelection();
    Grid->setCurrentItem(nullptr);
    const OkCancelButtons okCancel =
        addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr, .okDefault = false});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // A double click on one of the empty cells at the end must not close the dialog.
        if (Grid->item(row, column))
            accept();
    });
    auto *column = new QVBoxLayout(this);
    column->addWidget(Grid, 1);
    column->addLayout(okCancel.row);
}

QString TCharMapFrm::selectedText() const
{
    const QList<QTableWidgetItem *> selected = Grid->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

bool TCharMapFrm::selectCharacter(QChar c)
{
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int col = 0; col < Grid->columnCount(); ++col) {
            QTableWidgetItem *item = Grid->item(r, col);
            if (item && item->data(Qt::UserRole).toString() == QString(c)) {
                // In single selection mode this also selects the cell, which is what selectedText
                // looks at. A character not in the grid leaves the selection unchanged.
                Grid->setCurrentCell(r, col);
                return true;
            }
        }
    return false;
}

QString pickSymbolCharacter(const QFont &font, const QColor &colour, QWidget *parent)
{
    TCharMapFrm map(font, colour, parent);
    if (platform::runModal(map) != QDialog::Accepted)
        return QString();
    return map.selectedText();
}
