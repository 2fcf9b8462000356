// "V&algte" > "&Info": "&Indsæt" attaches the lines typed in the info
// window ("Indsæt INFO-linier på valgte") to every selected point and text,
// shared, or after each one's own lines with "Gem eksisterende info"
// ticked; "&Slet" detaches the info lines of the selection; "Indsæt
// &Punktnr." gives each selected point a line with its number after a code
// text. Each is one undo step; a cancelled window changes nothing.

#include "commands/selection/selectioncommands.h"

#include "calc/selectioninfo.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "core/inputwindow.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "windows/pktinfoform.h"

#include <QCheckBox>
#include <QTableWidget>

namespace {

QString infoGridCell(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The lines of the grid: "name : value", or the value alone without a name.
QStringList infoGridLines(const QTableWidget &grid)
{
    QStringList lines;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QString name = infoGridCell(grid, row, 0);
        const QString value = infoGridCell(grid, row, 1);
        QString line;
        if (!name.trimmed().isEmpty())
            line = name + QStringLiteral(" : ");
        if (!value.trimmed().isEmpty())
            line += value;
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

void insertInfoLines(CommandContext &context)
{
    TpktInfoFrm window(context.dialogParent());
    window.setWindowTitle(QStringLiteral("Indsæt INFO-linier på valgte"));
    window.CheckBox1->show();
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    const QStringList lines = infoGridLines(*window.StringGrid1);
    if (lines.isEmpty())
        return;
    UndoStepScope step(runningCommand.act_funktion);
    keepUndoStep();
    add_info_selected(newInfoBlock(lines), window.CheckBox1->isChecked());
    context.redrawMap();
}

void deleteInfoLines(CommandContext &context)
{
    UndoStepScope step(runningCommand.act_funktion);
    if (delete_info_selected() > 0)
        keepUndoStep();
    context.redrawMap();
}

void insertPointNumberInfo(CommandContext &context)
{
    QString codeText;
    bool ok = false;
    input_win(codeText, QStringLiteral("%D5103"), QStringLiteral("Indtast kodetekst :"), ok);
    if (!ok)
        return;
    UndoStepScope step(runningCommand.act_funktion);
    if (add_pointnumber_info(codeText.trimmed()) > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerSelectionInfo(CommandContext &context)
{
    CommandTable &table = context.commandTable();
    table.addMenuCommand({.item = QStringLiteral("Indst1"), .name = QStringLiteral("Info for valgte"),
                          .needsSelection = true, .noSelection = QStringLiteral("Der er ikke valgt punkter/tekster !"),
                          .run = [&context] { insertInfoLines(context); }});
    table.addMenuCommand({.item = QStringLiteral("SletInfo1"), .name = QStringLiteral("Slet info for valgte"),
                          .needsSelection = true, .run = [&context] { deleteInfoLines(context); }});
    table.addMenuCommand({.item = QStringLiteral("IndstPunktnr1"), .name = QStringLiteral("Pktnr. info for valgte"),
                          .needsSelection = true, .run = [&context] { insertPointNumberInfo(context); }});
}
