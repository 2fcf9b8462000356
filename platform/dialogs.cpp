#include "platform/dialogs.h"

#include "platform/keyboardhandover.h"
#include "platform/messagetext.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpacerItem>

namespace platform {

namespace {
DialogHandler defaultHandler;
DialogHandler *installedHandler = nullptr;
MessageBoxPreparer installedPreparer;

// A modal window hands the keyboard back when it closes: the window that
// was active before it (else the window of its parent) is activated again,
// with the widget that had the focus, so that its shortcuts (Ctrl+Z,
// Ctrl+S) work at once. Without a window manager, or with one that picks
// another window, the focus would stay on no window of ours.
class KeyboardReturn {
public:
    explicit KeyboardReturn(QWidget *parent)
        : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget())
    {
        if (!m_window && parent)
            m_window = parent->window();
    }
    ~KeyboardReturn()
    {
        if (!m_window || !m_window->isVisible() || QApplication::activeWindow() == m_window)
            return;
        returnKeyboardTo(*m_window);
        if (m_focus && m_focus->window() == m_window && m_focus->isVisible())
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// Qt's file dialog takes several quoted names typed into its name field
// ("a.ply" "b.ply") in every mode. Where one file is asked for, it or the
// caller would use one of them and drop the others without a word: the
// dialog says so instead and stays open for one name.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (fileMode() != QFileDialog::ExistingFiles) {
            QStringList names = typedNames();
            if (names.size() < 2) {
                names.clear();
                for (const QString &file : selectedFiles())
                    names << QFileInfo(file).fileName();
            }
            if (names.size() > 1) {
                messageBox(QMessageBox::Warning, windowTitle(),
                           QStringLiteral("Der kan kun vælges én fil her, ikke %1 (%2) - Prøv igen!")
                               .arg(names.size())
                               .arg(names.join(QStringLiteral(", "))),
                           QMessageBox::Ok, QMessageBox::NoButton, this);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // The names typed into the name field: each quoted one, or the text.
    QStringList typedNames() const
    {
        const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString text = edit ? edit->text() : QString();
        if (!text.contains(QLatin1Char('"')))
            return text.trimmed().isEmpty() ? QStringList() : QStringList{text.trimmed()};
        QStringList names;
        const QStringList parts = text.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < parts.size(); i += 2)
            if (!parts[i].trimmed().isEmpty())
                names << parts[i];
        return names;
    }
};
}  // namespace

void setMessageBoxPreparer(MessageBoxPreparer preparer) { installedPreparer = std::move(preparer); }

void prepareMessageBox(QMessageBox &box)
{
    if (installedPreparer)
        installedPreparer(box);
}

int DialogHandler::modal(QDialog &dialog)
{
    openInFront(dialog, dialog.parentWidget());
    return dialog.exec();
}

QMessageBox::StandardButton DialogHandler::message(const MessageRequest &request, QWidget *parent)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    prepareMessageBox(box);
    fitMessageBox(box, parent);
    // The box sizes itself to its text as it is shown; a short text would
    // leave too little of the title bar for the caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int room = captionWidth(box) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    openInFront(box, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

FileDialogAnswer DialogHandler::fileDialog(const FileDialogRequest &request, QWidget *parent)
{
    FileDialog dialog(parent, request.caption, request.directory, request.filter);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    switch (request.kind) {
    case FileDialogKind::Open:
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        break;
    case FileDialogKind::OpenMany:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogKind::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        break;
    case FileDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    // Choosing a filter makes Qt's save dialog put the filter's extension
    // on the proposed name (demo.pkt became demo.PKT, a second file on
    // Linux): the name is proposed as given.
    if (save && !QFileInfo(request.directory).isDir())
        dialog.selectFile(QFileInfo(request.directory).fileName());
    FileDialogAnswer answer;
    answer.selectedFilter = request.selectedFilter;
    openInFront(dialog, parent);
    if (dialog.exec() == QDialog::Accepted) {
        answer.files = dialog.selectedFiles();
        answer.selectedFilter = dialog.selectedNameFilter();
    }
    return answer;
}

void setDialogHandler(DialogHandler *handler) { installedHandler = handler; }

DialogHandler &dialogHandler() { return installedHandler ? *installedHandler : defaultHandler; }

int runModal(QDialog &dialog)
{
    const KeyboardReturn keyboard(dialog.parentWidget());
    return dialogHandler().modal(dialog);
}

QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    const KeyboardReturn keyboard(parent);
    return dialogHandler().message({icon, title, text, buttons, defaultButton}, parent);
}

FileDialogAnswer fileDialog(const FileDialogRequest &request, QWidget *parent)
{
    const KeyboardReturn keyboard(parent);
    return dialogHandler().fileDialog(request, parent);
}

namespace {
FileDialogAnswer askFiles(FileDialogKind kind, QWidget *parent, const QString &caption,
                          const QString &directory, const QString &filter, QString *selectedFilter)
{
    FileDialogRequest request;
    request.kind = kind;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    request.selectedFilter = selectedFilter ? *selectedFilter : QString();
    FileDialogAnswer answer = fileDialog(request, parent);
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
