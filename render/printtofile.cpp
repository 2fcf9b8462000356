/*
 * Redirects a PDF printer to a temporary file and, on request, copies the finished result over the
 * chosen one. The constructor swaps the file name, so the object must exist before painting starts
 * and must not outlive the printer it refers to. An empty m_target marks a print that needs no
 * redirecting, and commit() then succeeds at once.
 */
#include "render/printtofile.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <algorithm>

PrintToFile::PrintToFile(QPrinter &printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    m_target = printer.outputFileName();
    m_print = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/qel-print-XXXXXX.pdf"));
    if (!m_print->open()) {
        // The text is fetched before reset() destroys the file object that holds it.
        m_error = m_print->errorString();
        m_print.reset();
        return;
    }
    m_print->close();  // the printer opens it by its name
    printer.setOutputFileName(m_print->fileName());
}

PrintToFile::~PrintToFile()
{
    if (!m_target.isEmpty())
        m_printer.setOutputFileName(m_target);
}

bool PrintToFile::ready(QString &reason) const
{
    if (m_error.isEmpty())
        return true;
    reason = m_error;
    return false;
}

bool PrintToFile::commit(QString &reason)
{
    if (m_target.isEmpty())
        return true;
    if (!ready(reason))
        return false;
    // The printer reports no failed write; a PDF it finished ends with its
    // end-of-file mark, which it writes last.
    QFile written(m_print->fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        reason = written.errorString();
        return false;
    }
    const qint64 size = written.size();
    // A file shorter than 32 bytes is searched whole, and an empty one fails for lack of the mark.
    const qint64 tail = std::min<qint64>(size, 32);
    if (!written.seek(size - tail) || !written.read(tail).contains("%%EOF")) {
        reason = QStringLiteral("udskriften blev ikke skrevet færdig");
        return false;
    }
    written.close();
    return platform::copyFileSafely(m_print->fileName(), m_target, reason);
}
