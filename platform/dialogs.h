#pragma once
// Every modal dialog, message box and file dialog of the programs opens
// through these functions. A test installs a DialogHandler that answers them
// (fills fields, presses a button) so that every flow that asks the user
// something runs headless. When a modal window closes, the window that was
// active before it (else its parent's window) is active again, with the
// widget that had the focus, so that its shortcuts work at once.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace platform {

struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

enum class FileDialogKind { Open, OpenMany, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString directory;  // start folder, or a file name to preselect
    QString filter;     // Qt filter text: "Punktfiler (*.pkt);;Alle filer (*)"
    QString selectedFilter;
    bool mustExist = true;         // Open: only an existing file may be chosen
    bool confirmOverwrite = true;  // Save: ask before an existing file is replaced
};

struct FileDialogAnswer {
    QStringList files;       // empty when cancelled
    QString selectedFilter;  // the filter the user picked
};

// The one place where dialogs are shown. The default shows real windows.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // Runs a modal dialog and returns its result (QDialog::Accepted, ...).
    virtual int modal(QDialog &dialog);
    virtual QMessageBox::StandardButton message(const MessageRequest &request, QWidget *parent);
    virtual FileDialogAnswer fileDialog(const FileDialogRequest &request, QWidget *parent);
};

// Installs a handler (not owned); nullptr restores the default.
void setDialogHandler(DialogHandler *handler);
DialogHandler &dialogHandler();

int runModal(QDialog &dialog);

// Gives each message box that the default handler shows its final wording
// (button texts, a caption for an empty title); the programs install theirs
// at start-up. An empty function removes it.
using MessageBoxPreparer = std::function<void(QMessageBox &box)>;
void setMessageBoxPreparer(MessageBoxPreparer preparer);
// Applies the installed preparer to a box; nothing when none is installed.
void prepareMessageBox(QMessageBox &box);

QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                       QWidget *parent = nullptr);

// File dialogs; an empty result means cancelled. selectedFilter is in and out.
// The one taking a request lets the caller set every option.
FileDialogAnswer fileDialog(const FileDialogRequest &request, QWidget *parent = nullptr);
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter = nullptr);
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                             const QString &filter, QString *selectedFilter = nullptr);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter = nullptr);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory);

}  // namespace platform
