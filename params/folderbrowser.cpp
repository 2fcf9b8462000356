/*
 * Keeps one folder, m_folder, in step with a drive box and a folder tree. User actions reach it
 * through the tree's currentChanged, DriveChange or newFolder, and these emit folderChanged. The
 * last two go through moveTo, which sets m_folder, tree and box silently and leaves the signal to
 * its caller.
 */
#include "params/folderbrowser.h"

#include "params/driveroots.h"
#include "params/newdirform.h"
#include "platform/dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

FolderBrowser::FolderBrowser(QWidget *parent) : QWidget(parent)
{
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QString &root : driveRoots())
        DriveComboBox1->addItem(root, root);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_model);
    DirectoryListBox1->setHeaderHidden(true);
    // Column 0 holds the folder name; the file model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1, 1);

    // activated comes from a user's choice and not from setCurrentIndex, so moveTo can set the box
    // without starting DriveChange.
    connect(DriveComboBox1, &QComboBox::activated, this, &FolderBrowser::DriveChange);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                m_folder = m_model->filePath(current);
                emit folderChanged(m_folder);
            });
    // The list fills in the background: show the folder again once the
    // folders around it are there.
    connect(
        m_model, &QFileSystemModel::directoryLoaded, this,
        [this] { DirectoryListBox1->scrollTo(m_model->index(m_folder), QAbstractItemView::PositionAtCenter); },
        Qt::QueuedConnection);
}

bool FolderBrowser::moveTo(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    // A relative path is resolved against the current folder, and "/home/a/../b/" becomes
    // "/home/b".
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = m_model->index(m_folder);
    {
        // Without the blocker the currentChanged handler would run and emit folderChanged for a
        // move the user did not make.
        const QSignalBlocker blocker(DirectoryListBox1->selectionModel());
        DirectoryListBox1->setCurrentIndex(index);
    }
    // Walks from the parent up to the top, so the branch is open before scrollTo.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        DirectoryListBox1->expand(above);
    DirectoryListBox1->scrollTo(index);
    const int drive = DriveComboBox1->findData(driveRootOf(m_folder));
    // A volume missing from the box, such as one mounted after it was filled, gives -1 and leaves
    // the box as it was.
    if (drive >= 0)
        DriveComboBox1->setCurrentIndex(drive);
    return true;
}

void FolderBrowser::DriveChange()
{
    const QString root = DriveComboBox1->currentData().toString();
    if (moveTo(root))
        emit folderChanged(m_folder);
}

FolderBrowser::NewFolder FolderBrowser::newFolder(QString *path)
{
    TnewDirForm form(window());
    if (platform::runModal(form) != QDialog::Accepted)
        return NewFolder::Cancelled;
    const QString name = form.Edit1->text();
    const QString created = QDir(m_folder).filePath(name);
    // Set before the attempt, so the caller can name the folder in its message when creation
    // fails; after Cancel path is untouched.
    if (path)
        *path = created;
    if (!createSubFolder(m_folder, name))
        return NewFolder::Failed;
    // moveTo is silent, so the signal is emitted here by hand.
    moveTo(created);
    emit folderChanged(m_folder);
    return NewFolder::Created;
}
