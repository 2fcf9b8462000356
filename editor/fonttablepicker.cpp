/*
 * Lends the font-table window out as a picker: the table's entries, indexed from 1, are copied
 * into window rows indexed from 0, and after OK the rows go back and the current one is the pick.
 * The row count from setUpFontPicking must be handed on to takeFontPick.
 */
#include "editor/fonttablepicker.h"

#include "core/fonttable.h"
#include "params/fonttableform.h"
#include "platform/dialogs.h"

#include <QPushButton>
#include <QTableWidget>

int setUpFontPicking(TedtFntF &window)
{
    window.setWindowTitle(QStringLiteral("Vælg symbol font"));
    window.NyBtn->hide();
    window.FjernBtn->hide();
    window.RetBtn->hide();
    std::array<TedtFntF::Row, TedtFntF::rowCount> rows;
    int filled = 0;
    // The bound is tested first, so the highest index read is maxFonts.
    while (filled < maxFonts && !fontNr[std::size_t(filled) + 1].trimmed().isEmpty())
        ++filled;
    for (int i = 0; i < filled; ++i)
        rows[std::size_t(i)] = {fontNr[std::size_t(i) + 1], fontName[std::size_t(i) + 1]};
    window.setRows(rows);
    // Three entries show four rows, the last one empty; a full grid gets no extra row.
    const int shown = std::min(filled + 1, int(TedtFntF::rowCount));
    // The rows below stay in the grid (the window reads all of them) but
    // are not offered.
    for (int r = 0; r < TedtFntF::rowCount; ++r)
        window.Grid->setRowHidden(r, r >= shown);
    return shown;
}

bool takeFontPick(TedtFntF &window, int shownRows, PickedFont &picked)
{
    const std::array<TedtFntF::Row, TedtFntF::rowCount> rows = window.rows();
    bool changed = false;
    for (int i = 0; i < shownRows; ++i) {
        const auto k = std::size_t(i) + 1;
        // The stored values are trimmed first, so spaces around them alone do not count as a
        // change.
        if (fontNr[k].trimmed() != rows[std::size_t(i)][0] || fontName[k].trimmed() != rows[std::size_t(i)][1]) {
            fontNr[k] = rows[std::size_t(i)][0];
            fontName[k] = rows[std::size_t(i)][1];
            changed = true;
        }
    }
    // Read back as the table editor does, so that the numbers in use
    // (numFont) follow the file.
    if (changed) {
        write_font_table();
        read_font_table();
    }
    // currentRow() is -1 without a current cell. Changed rows have already been written by now,
    // even when false is returned.
    const int row = window.Grid->currentRow();
    if (row < 0 || row >= shownRows || rows[std::size_t(row)][0].isEmpty())
        return false;
    picked = {rows[std::size_t(row)][0], rows[std::size_t(row)][1]};
    return true;
}

bool pickFontFromTable(QWidget *parent, PickedFont &picked)
{
    TedtFntF window(parent);
    const int shown = setUpFontPicking(window);
    if (platform::runModal(window) != QDialog::Accepted)
        return false;
    return takeFontPick(window, shown, picked);
}
