/*
 * Lets the user choose the project folder and checks each folder on the way. The user's moves in
 * the browser arrive through folderChanged, the dialog's own through setDirectory, and both end in
 * FolderCheck. That sets the status text and OKBtn and, for a folder with zupo.par, already
 * switches QelPrjDir and reads the parameters. run therefore calls m_before.restore() unless the
 * dialog was accepted. The recent folders are written on OK or when an entry is removed from the
 * list.
 */
#include "params/openprojform.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/projectinit.h"
#include "params/recentfiles.h"
#include "params/recentfolders.h"
#include "params/startprogram.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The main window's recent point files (read only here).
const QString pointFileListKey = QStringLiteral("software\\qel\\tyx");

const QString statusProject = QStringLiteral("Qel Projektmappe");
const QString statusNoParams = QStringLiteral("Qel Parameterfiler findes ikke i mappe!");
const QString statusReadOnlyParams = QStringLiteral("Qel Parameterfiler kan ikke være readonly!");
const QString statusReadOnlyFolder = QStringLiteral("Qel Projektmappe kan ikke være readonly!");
const QString statusNoFolder = QStringLiteral("Qel Projektmappe findes ikke!");

}  // namespace

Topenproj::Topenproj(QWidget *parent) : QDialog(parent)
{
    traceLog(QStringLiteral("Topenproj.FormCreate Start"));
    setObjectName(QStringLiteral("openproj"));
    setWindowTitle(QStringLiteral("Qel - Projektmappe"));
    // Shown before the main window exists at start-up: closing it must not
    // count as closing the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Must come first: setDirectory below reaches FolderCheck, which uses the browser, the status
    // label and the buttons.
    buildControls();

    PointFileBox->clear();
    PointFileBox->addItems(readRecentFiles(pointFileListKey));
    // An editable box takes the first added item as its current one. The index and the text are
    // reset so that no point file is preselected.
    PointFileBox->setCurrentIndex(-1);
    PointFileBox->setEditText(QString());

    // The list starts in the user's home folder.
    setDirectory(QDir::homePath());
    traceLog(QStringLiteral("Topenproj.FormCreate End"));
}

void Topenproj::buildControls()
{
    Folders = new FolderBrowser(this);
    Folders->DirectoryListBox1->setToolTip(QStringLiteral("Vælg med dobbelt-klik"));
    Folders->DirectoryListBox1->setMinimumSize(360, 220);

    StatusLabel = new QLabel(QStringLiteral("Parameter-filer findes ikke i mappe"), this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    NyMappeBtn = new QPushButton(QStringLiteral("&Ny mappe"), this);
    InitBtn = new QPushButton(QStringLiteral("&Initialisér"), this);
    InitBtn->setToolTip(QStringLiteral("Kopiér Qel parameter-filer til mappe"));
    InitBtn->setVisible(false);

    RecentFolderBox = new QComboBox(this);
    RecentFolderBox->setObjectName(QStringLiteral("RecentFolderBox"));
    RecentFolderBox->setEditable(true);
    // Without NoInsert, Enter would add any typed text to the drop-down list, whether or not it is
    // a folder.
    RecentFolderBox->setInsertPolicy(QComboBox::NoInsert);
    RecentFolderBox->addItems(readRecentFolders());
    // The view emits customContextMenuRequested, which opens the remove menu, only under this
    // policy.
    RecentFolderBox->view()->setContextMenuPolicy(Qt::CustomContextMenu);

    PunktLabel = new QLabel(QStringLiteral("Punktkatalog"), this);
    PointFileBox = new QComboBox(this);
    PointFileBox->setObjectName(QStringLiteral("PointFileBox"));
    PointFileBox->setEditable(true);
    PointFileBox->setInsertPolicy(QComboBox::NoInsert);
    PointFileBox->setToolTip(QStringLiteral("Seneste punktkataloger"));
    VaelgKatalogBtn = new QPushButton(QStringLiteral("Vælg katalog"), this);
    RedigerFilBtn = new QPushButton(QStringLiteral("Redigér fil"), this);
    // With the own editor chosen, the button needs editFileInWindow. That is looked at here once,
    // so the function has to be set before the dialog is built.
    RedigerFilBtn->setEnabled(bool(editFileInWindow) || !useQelEditor);

    // OkAccepts::No because OKBtnClick stores the recent folder first and then accepts.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;

    auto *folderButtons = new QHBoxLayout;
    folderButtons->addWidget(NyMappeBtn);
    folderButtons->addWidget(InitBtn);
    folderButtons->addStretch();
    auto *pointFileRow = new QHBoxLayout;
    pointFileRow->addWidget(PointFileBox, 1);
    pointFileRow->addWidget(VaelgKatalogBtn);
    pointFileRow->addWidget(RedigerFilBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Folders);
    layout->addWidget(StatusLabel);
    layout->addLayout(folderButtons);
    layout->addWidget(RecentFolderBox);
    layout->addWidget(PunktLabel);
    layout->addLayout(pointFileRow);
    layout->addLayout(okCancel.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Folders, &FolderBrowser::folderChanged, this, &Topenproj::FolderCheck);
    connect(NyMappeBtn, &QPushButton::clicked, this, &Topenproj::NyMappeClick);
    connect(InitBtn, &QPushButton::clicked, this, &Topenproj::InitBtnClick);
    connect(RecentFolderBox, &QComboBox::activated, this, &Topenproj::RecentFolderChange);
    // editingFinished comes on Enter and also when the field loses focus, so RecentFolderChange
    // can run again for an unchanged folder; it then just repeats the check.
    connect(RecentFolderBox->lineEdit(), &QLineEdit::editingFinished, this, &Topenproj::RecentFolderChange);
    connect(RecentFolderBox->view(), &QWidget::customContextMenuRequested, this, &Topenproj::showRecentFolderMenu);
    connect(VaelgKatalogBtn, &QPushButton::clicked, this, &Topenproj::VaelgKatalogClick);
    connect(RedigerFilBtn, &QPushButton::clicked, this, &Topenproj::RedigerFilClick);
    connect(OKBtn, &QPushButton::clicked, this, &Topenproj::OKBtnClick);
}

// An empty folder changes nothing. A folder that does not exist falls back to the current folder.
// moveTo does not signal, so FolderCheck is called by hand.
void Topenproj::setDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return;
    if (!Folders->moveTo(folder))
        Folders->moveTo(QDir::currentPath());
    FolderCheck();
}

void Topenproj::hidePointFileRow()
{
    PunktLabel->setVisible(false);
    PointFileBox->setVisible(false);
    VaelgKatalogBtn->setVisible(false);
}

int Topenproj::run()
{
    const int result = platform::runModal(*this);
    // Closing the window or pressing Cancel both end here. By then FolderCheck may have set
    // QelPrjDir to a folder the user merely passed through.
    if (result != QDialog::Accepted)
        m_before.restore();
    return result;
}

void Topenproj::setStatus(const QString &text, bool okEnabled)
{
    StatusLabel->setText(text);
    OKBtn->setEnabled(okEnabled);
}

// The tests run from weak to strong and a later setStatus replaces an earlier one. A folder with a
// writable zupo.par that is itself read-only first gets statusProject with OK enabled, then
// statusReadOnlyFolder with OK disabled.
void Topenproj::FolderCheck()
{
    const QString folder = Directory();
    InitBtn->setEnabled(true);
    const QString parameterFile = platform::findFileNoCase(QDir(folder).filePath(QStringLiteral("zupo.par")));
    if (QFileInfo(parameterFile).isFile()) {
        setStatus(statusProject, true);
        // read_zupo_par_file is not given the folder, so QelPrjDir is set before the call.
        QelPrjDir = folder;
        int err = 0;
        read_zupo_par_file(err);
        if (fileReadOnly(parameterFile))
            setStatus(statusReadOnlyParams, false);
    } else {
        setStatus(statusNoParams, false);
    }
    if (!dirWritable(folder))
        setStatus(statusReadOnlyFolder, false);
    {
        // Shows the checked folder in the box without sending the box's own text signals.
        const QSignalBlocker blocker(RecentFolderBox);
        RecentFolderBox->setEditText(folder);
        RecentFolderBox->lineEdit()->deselect();
    }
    // InitBtn was enabled at the top and is switched off for the program's own folder alone.
    if (sameFolder(folder, QelProgramDir))
        InitBtn->setEnabled(false);
}

void Topenproj::NyMappeClick()
{
    QString path;
    // path was filled even though the folder could not be made, so the message can name it.
    if (Folders->newFolder(&path) == FolderBrowser::NewFolder::Failed)
        platform::messageBox(QMessageBox::Warning, QStringLiteral("Advarsel"),
                             QStringLiteral("Kan ikke oprette mappe") + path, QMessageBox::Ok, QMessageBox::Ok, this);
}

void Topenproj::InitBtnClick()
{
    // The folder's contents may have changed, so the status and OK are worked out again.
    initialiseFolder(Directory());
    FolderCheck();
}

void Topenproj::VaelgKatalogClick()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, QString(), QStringLiteral("Åbn punktkatalog"), 8, 1, 0, ok, 0, 1);
    // Cancel replaces the earlier text with "-".
    PointFileBox->setEditText(ok ? fileName : QStringLiteral("-"));
}

void Topenproj::RecentFolderChange()
{
    const QString folder = RecentFolderBox->currentText();
    // Typed text may name no folder. Then the status label alone changes; the list, Directory()
    // and OKBtn stay as the last check left them.
    if (!QFileInfo(folder).isDir()) {
        StatusLabel->setText(statusNoFolder);
        return;
    }
    setDirectory(folder);
}

void Topenproj::OKBtnClick()
{
    // Starts from the stored list, not from the box, and adds the chosen folder to it.
    const QStringList folders = withRecentFolder(readRecentFolders(), Directory());
    writeRecentFolders(folders);
    accept();
}

void Topenproj::showRecentFolderMenu(const QPoint &pos)
{
    QAbstractItemView *list = RecentFolderBox->view();
    const QModelIndex index = list->indexAt(pos);
    // A click below the last entry hits no row, so no menu opens.
    if (!index.isValid())
        return;
    QMenu menu(list);
    const QAction *remove = menu.addAction(QStringLiteral("&Fjern fra liste"));
    // exec returns null when the menu is dismissed, which never equals remove.
    if (menu.exec(list->viewport()->mapToGlobal(pos)) == remove)
        removeRecentFolder(index.row());
}

void Topenproj::removeRecentFolder(int row)
{
    if (row < 0 || row >= RecentFolderBox->count())
        return;
    // Removes by text, not by row number, because the stored list is read afresh and need not
    // match the rows of the box.
    QStringList folders = readRecentFolders();
    folders.removeAll(RecentFolderBox->itemText(row));
    writeRecentFolders(folders);
    const QSignalBlocker blocker(RecentFolderBox);
    // Removing the current row makes the box choose another entry and change its text. The text is
    // saved first and put back, so removing "/a" while "/a" is shown leaves "/a" in the field.
    const QString text = RecentFolderBox->currentText();
    RecentFolderBox->removeItem(row);
    RecentFolderBox->setEditText(text);
}

// Empty until someone assigns it; editFileAsConfigured then does nothing when the own editor is
// chosen.
std::function<void(const QString &fileName)> Topenproj::editFileInWindow;

void editFileAsConfigured(const QString &file)
{
    if (file.isEmpty())
        return;
    if (!useQelEditor) {
        // The outside editor is named by parameter 65, with blanks trimmed from its value.
        startProgram(trimBlanks(zupoPar[65].value), true, {file});
        return;
    }
    if (Topenproj::editFileInWindow)
        Topenproj::editFileInWindow(file);
}

void Topenproj::RedigerFilClick()
{
    // The own window opens the name in the chosen folder; the outside
    // editor gets it as typed.
    const QString file = trimBlanks(PointFileBox->currentText());
    // With Directory() "/home/p", the name "a.txt" becomes "/home/p/a.txt" for the own window,
    // while "/tmp/a.txt" stays as it is. Text of blanks alone is empty after trimming and must not
    // be joined, or the folder itself would be passed on as the file.
    const bool inFolder = useQelEditor && !file.isEmpty() && !QDir::isAbsolutePath(file);
    editFileAsConfigured(inFolder ? QDir(Directory()).filePath(file) : file);
}
