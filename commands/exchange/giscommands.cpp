// The GIS exchange commands of the menu "Spe&cial": "&Import" > "&GIS/CAD"
// opens the import dialog (gisio/gisimportdialog.h) with its area set to
// the map window; "E&xport" > "&GIS" opens the export dialog over the codes
// of the selection (gisio/gisexportdialog.h).
//
// While the import task owns the document lists the window is gated
// (CommandContext::setDocumentBusy); the map keeps showing its last picture
// until the end handler redraws it.

#include "commands/exchange/giscommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/exchange/importarea.h"
#include "core/document.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "gisio/gisexportdialog.h"
#include "gisio/gisimportdialog.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QSize>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

QPointer<Tqel3shpF> importDialog;

}  // namespace

void registerGisCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Shapeformat1"), [&context] { openGisImport(context); });
    context.commandTable().addMenuCommand(
        {.item = QStringLiteral("GIS1"), .needsSelection = true, .run = [&context] { openGisExport(context); }});
}

void openGisImport(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    if (!importDialog) {
        importDialog = new Tqel3shpF(context, context.dialogParent());
        importDialog->PageControl1->setCurrentIndex(0);
        setImportAreaFields(importDialog->p1XEdit, importDialog->p1YEdit, importDialog->p2XEdit,
                            importDialog->p2YEdit);
    }
    importDialog->Button3Click();
    importDialog->clearListCells();
    importDialog->show();
    importDialog->raise();
}

void openGisExport(CommandContext &context)
{
    Tqel2shpF dialog(context, context.dialogParent());
    dialog.fillFromSelection();
    dialog.PageControl1->setCurrentIndex(0);
    platform::runModal(dialog);
}

Tqel3shpF *gisImportDialog() { return importDialog; }
