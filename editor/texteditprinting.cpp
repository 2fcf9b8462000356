// Printing from the text editor: the print dialog, the page set-up dialog
// and the system's printer set-up, with the settings of
// editor/textprinting.h.

#include "editor/texteditform.h"

#include "core/errorwindow.h"
#include "editor/printsetupform.h"
#include "params/zupoadm.h"
#include "platform/dialogs.h"
#include "render/printtofile.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QPageSetupDialog>
#include <QPrintDialog>

// The settings must be read first, since the header is built from them.
void TEditForm::readPrintSetup()
{
    printSettings = readPrintSettings();
    DefPrintHeader();
}

// The header carries the time of this call, not of the printing. With the header switched off its
// texts are empty.
void TEditForm::DefPrintHeader()
{
    printHeader = printSettings.header ? definePrintHeader(QDateTime::currentDateTime(), opgave) : PrintHeaderTexts();
}

TextPrintResult TEditForm::FilePrint(QPrinter &printer)
{
    return printEditorText(*QelEditor, printer, printSettings, printHeader, PathName, this);
}

void TEditForm::Print1Click()
{
    QPrintDialog dialog(&m_printer, this);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // Created after the dialog has closed, because the user may have chosen another printer or
    // file there. The order is ready, print, commit.
    PrintToFile file(m_printer);
    QString reason;
    // Holds reason by reference, so it reports what ready or commit filled in later.
    const auto failed = [&] {
        err_win_reason(QStringLiteral("Udskriften ") + file.target() + QStringLiteral(" kunne ikke gemmes"), reason);
    };
    if (!file.ready(reason))
        return failed();
    // A stopped print is not kept: the file printed to goes with `file`.
    const TextPrintResult printed = FilePrint(m_printer);
    // A stopped print, or one without pages, ends here with neither a commit nor a message.
    if (printed.end == TextPrintEnd::Failed)
        err_win(QStringLiteral("Udskriften kunne ikke skrives på ") +
                (file.target().isEmpty() ? m_printer.printerName() : file.target()));
    else if (printed.end == TextPrintEnd::Printed && printed.pages > 0 && !file.commit(reason))
        failed();
}

void TEditForm::Printersetup1Click()
{
    TprnFrm1 dialog(this);
    dialog.fill(printSettings);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    if (dialog.read(printSettings))
        DefPrintHeader();
    else
        err_win(QStringLiteral("Indtast kun heltal"));
    writePrintSettings(printSettings);
}

// The choices go into m_printer itself, which Print1Click uses later, so the dialog's result is
// not needed.
void TEditForm::Printeropstning1Click()
{
    QPageSetupDialog dialog(&m_printer, this);
    platform::runModal(dialog);
}
