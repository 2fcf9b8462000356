#pragma once
// The program's dialogs answered by a timing program as its script says:
// the file dialog with the file of the run, any window or message the
// script does not answer told on standard error, and the run failed.

#include "platform/dialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace bench {

class ScriptedAnswers : public platform::DialogHandler {
public:
    explicit ScriptedAnswers(const QString &file) : m_file(file) {}
    bool failed = false;

    int modal(QDialog &dialog) override
    {
        std::fprintf(stderr, "unexpected window: %s\n", qPrintable(dialog.windowTitle()));
        failed = true;
        return QDialog::Rejected;
    }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(request.text));
        failed = true;
        return QMessageBox::Cancel;
    }
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &, QWidget *) override
    {
        return {{m_file}, {}};
    }

protected:
    const QString &file() const { return m_file; }

private:
    QString m_file;
};

}  // namespace bench
