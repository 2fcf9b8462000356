#pragma once
// A print to a PDF file goes through the safe save like every other file
// the system writes: while a PrintToFile lives, the printer writes a
// temporary file of its own, and commit() puts it whole in place of the
// file the user chose. When the printer did not finish its file, or it
// cannot replace the chosen one, the old file stays as it was. A print to
// a printer passes through untouched. The printer gets its own file name
// back when the PrintToFile goes.

#include <QString>
#include <QTemporaryFile>

#include <memory>

class QPrinter;

class PrintToFile {
public:
    explicit PrintToFile(QPrinter &printer);
    ~PrintToFile();
    PrintToFile(const PrintToFile &) = delete;
    PrintToFile &operator=(const PrintToFile &) = delete;

    // False, with the reason, when the temporary file cannot be made.
    bool ready(QString &reason) const;
    // Once the painter has ended. False, with the reason, when the printer
    // did not write its file whole or it could not replace the chosen one.
    bool commit(QString &reason);
    // The file the user chose; empty for a print to a printer.
    const QString &target() const { return m_target; }

private:
    QPrinter &m_printer;
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_print;
    QString m_error;
};
