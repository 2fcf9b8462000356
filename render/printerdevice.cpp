/*
 * Holds the one QPrinter and turns its settings into page measures and Danish caption texts.
 * readPrinterPage copies the printable size into printerWidthMm and printerHeightMm, and
 * printerOrientationText prints those copies beside the printer's live orientation, so
 * readPrinterPage has to run after each change of printer or page.
 */
#include "render/printerdevice.h"

#include "render/printstate.h"

#include <QPageLayout>
#include <QPrinter>

QPrinter &tyxPrinter()
{
    // Built on the first call rather than at program start, because a QPrinter needs the Qt
    // application object to exist.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void readPrinterPage()
{
    QPrinter &printer = tyxPrinter();
    printerWidthMm = printer.widthMM();
    printerHeightMm = printer.heightMM();
}

QString printerNameText()
{
    QPrinter &printer = tyxPrinter();
    const QString name = printer.outputFormat() == QPrinter::PdfFormat && printer.printerName().isEmpty()
                             ? QStringLiteral("PDF")
                             : printer.printerName();
    return QStringLiteral("Printer: ") + name;
}

QString printerOrientationText()
{
    const bool landscape = tyxPrinter().pageLayout().orientation() == QPageLayout::Landscape;
    return (landscape ? QStringLiteral("Orientering: Liggende (") : QStringLiteral("Orientering: Stående (")) +
           QString::number(printerWidthMm) + QStringLiteral(",") + QString::number(printerHeightMm) +
           QStringLiteral(")");
}
