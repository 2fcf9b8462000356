#include "platform/dialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace platform {

namespace {
DialogHandler defaultHandler;
DialogHandler *installedHandler = nullptr;
}  // namespace

int DialogHandler::modal(QDialog &dialog) { return dialog.exec(); }

QMessageBox::StandardButton DialogHandler::message(const MessageRequest &request, QWidget *parent)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

FileDialogAnswer DialogHandler::fileDialog(const FileDialogRequest &request, QWidget *parent)
{
    FileDialogAnswer answer;
    answer.selectedFilter = request.selectedFilter;
    QString *filter = &answer.selectedFilter;
    switch (request.kind) {
    case FileDialogKind::Open: {
        const QString file = QFileDialog::getOpenFileName(parent, request.caption, request.directory,
                                                          request.filter, filter);
        if (!file.isEmpty())
            answer.files << file;
        break;
    }
    case FileDialogKind::OpenMany:
        answer.files = QFileDialog::getOpenFileNames(parent, request.caption, request.directory,
                                                     request.filter, filter);
        break;
    case FileDialogKind::Save: {
        const QString file = QFileDialog::getSaveFileName(parent, request.caption, request.directory,
                                                          request.filter, filter);
        if (!file.isEmpty())
            answer.files << file;
        break;
    }
    case FileDialogKind::Folder: {
        const QString folder = QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
        if (!folder.isEmpty())
            answer.files << folder;
        break;
    }
    }
    return answer;
}

void setDialogHandler(DialogHandler *handler) { installedHandler = handler; }

DialogHandler &dialogHandler() { return installedHandler ? *installedHandler : defaultHandler; }

int runModal(QDialog &dialog) { return dialogHandler().modal(dialog); }

QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    return dialogHandler().message({icon, title, text, buttons, defaultButton}, parent);
}

namespace {
FileDialogAnswer askFiles(FileDialogKind kind, QWidget *parent, const QString &caption,
                          const QString &directory, const QString &filter, QString *selectedFilter)
{
    FileDialogRequest request{kind, caption, directory, filter, selectedFilter ? *selectedFilter : QString()};
    FileDialogAnswer answer = dialogHandler().fileDialog(request, parent);
    if (selectedFilter && !answer.files.isEmpty())
        *selectedFilter = answer.selectedFilter;
    return answer;
}
}  // namespace

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter)
{
    return askFiles(FileDialogKind::Open, parent, caption, directory, filter, selectedFilter).files.value(0);
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                             const QString &filter, QString *selectedFilter)
{
    return askFiles(FileDialogKind::OpenMany, parent, caption, directory, filter, selectedFilter).files;
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter)
{
    return askFiles(FileDialogKind::Save, parent, caption, directory, filter, selectedFilter).files.value(0);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    return askFiles(FileDialogKind::Folder, parent, caption, directory, QString(), nullptr).files.value(0);
}

}  // namespace platform
