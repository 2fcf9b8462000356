#include "params/openprojform.h"

#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/projectregistry.h"
#include "core/tracelog.h"
#include "params/driveroots.h"
#include "params/newdirform.h"
#include "params/projectdirs.h"
#include "params/projectinit.h"
#include "params/recentfiles.h"
#include "params/recentfolders.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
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
    buildControls();

    PointFileBox->clear();
    PointFileBox->addItems(readRecentFiles(pointFileListKey));
    PointFileBox->setCurrentIndex(-1);
    PointFileBox->setEditText(QString());

    // The list starts in the user's home folder.
    setDirectory(QDir::homePath());
    traceLog(QStringLiteral("Topenproj.FormCreate End"));
}

void Topenproj::buildControls()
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
    DirectoryListBox1->setToolTip(QStringLiteral("Vælg med dobbelt-klik"));
    DirectoryListBox1->setModel(m_model);
    DirectoryListBox1->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->setMinimumSize(360, 220);

    StatusLabel = new QLabel(QStringLiteral("Parameter-filer findes ikke i mappe"), this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    NyMappeBtn = new QPushButton(QStringLiteral("&Ny mappe"), this);
    InitBtn = new QPushButton(QStringLiteral("&Initialisér"), this);
    InitBtn->setToolTip(QStringLiteral("Kopiér Qel parameter-filer til mappe"));
    InitBtn->setVisible(false);

    RecentFolderBox = new QComboBox(this);
    RecentFolderBox->setObjectName(QStringLiteral("RecentFolderBox"));
    RecentFolderBox->setEditable(true);
    RecentFolderBox->setInsertPolicy(QComboBox::NoInsert);
    RecentFolderBox->addItems(readRecentFolders());
    RecentFolderBox->view()->setContextMenuPolicy(Qt::CustomContextMenu);

    PunktLabel = new QLabel(QStringLiteral("Punktkatalog"), this);
    PointFileBox = new QComboBox(this);
    PointFileBox->setObjectName(QStringLiteral("PointFileBox"));
    PointFileBox->setEditable(true);
    PointFileBox->setInsertPolicy(QComboBox::NoInsert);
    PointFileBox->setToolTip(QStringLiteral("Seneste punktkataloger"));
    VaelgKatalogBtn = new QPushButton(QStringLiteral("Vælg katalog"), this);
    // Edits the file in the text editor window, which the program does not
    // have yet.
    RedigerFilBtn = new QPushButton(QStringLiteral("Redigér fil"), this);
    RedigerFilBtn->setEnabled(false);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Afbryd"), this);

    auto *folderButtons = new QHBoxLayout;
    folderButtons->addWidget(NyMappeBtn);
    folderButtons->addWidget(InitBtn);
    folderButtons->addStretch();
    auto *pointFileRow = new QHBoxLayout;
    pointFileRow->addWidget(PointFileBox, 1);
    pointFileRow->addWidget(VaelgKatalogBtn);
    pointFileRow->addWidget(RedigerFilBtn);
    auto *closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(OKBtn);
    closeButtons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1);
    layout->addWidget(StatusLabel);
    layout->addLayout(folderButtons);
    layout->addWidget(RecentFolderBox);
    layout->addWidget(PunktLabel);
    layout->addLayout(pointFileRow);
    layout->addLayout(closeButtons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DriveComboBox1, &QComboBox::activated, this, &Topenproj::DriveChange);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                m_directory = m_model->filePath(current);
                FolderCheck();
            });
    // The list fills in the background: show the folder again once the
    // folders around it are there.
    connect(
        m_model, &QFileSystemModel::directoryLoaded, this,
        [this] { DirectoryListBox1->scrollTo(m_model->index(m_directory), QAbstractItemView::PositionAtCenter); },
        Qt::QueuedConnection);
    connect(NyMappeBtn, &QPushButton::clicked, this, &Topenproj::NyMappeClick);
    connect(InitBtn, &QPushButton::clicked, this, &Topenproj::InitBtnClick);
    connect(RecentFolderBox, &QComboBox::activated, this, &Topenproj::RecentFolderChange);
    connect(RecentFolderBox->lineEdit(), &QLineEdit::editingFinished, this, &Topenproj::RecentFolderChange);
    connect(RecentFolderBox->view(), &QWidget::customContextMenuRequested, this, &Topenproj::showRecentFolderMenu);
    connect(VaelgKatalogBtn, &QPushButton::clicked, this, &Topenproj::VaelgKatalogClick);
    connect(OKBtn, &QPushButton::clicked, this, &Topenproj::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Topenproj::setDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return;
    moveList(QFileInfo(folder).isDir() ? folder : QDir::currentPath());
    FolderCheck();
}

void Topenproj::moveList(const QString &folder)
{
    m_directory = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QModelIndex index = m_model->index(m_directory);
    {
        const QSignalBlocker blocker(DirectoryListBox1->selectionModel());
        DirectoryListBox1->setCurrentIndex(index);
    }
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        DirectoryListBox1->expand(above);
    DirectoryListBox1->scrollTo(index);
    const int drive = DriveComboBox1->findData(driveRootOf(m_directory));
    if (drive >= 0)
        DriveComboBox1->setCurrentIndex(drive);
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
    if (result != QDialog::Accepted)
        m_before.restore();
    return result;
}

void Topenproj::setStatus(const QString &text, bool okEnabled)
{
    StatusLabel->setText(text);
    OKBtn->setEnabled(okEnabled);
}

void Topenproj::FolderCheck()
{
    InitBtn->setEnabled(true);
    const QString parameterFile = platform::findFileNoCase(QDir(m_directory).filePath(QStringLiteral("zupo.par")));
    if (QFileInfo(parameterFile).isFile()) {
        setStatus(statusProject, true);
        QelPrjDir = m_directory;
        int err = 0;
        read_zupo_par_file(err);
        if (fileReadOnly(parameterFile))
            setStatus(statusReadOnlyParams, false);
    } else {
        setStatus(statusNoParams, false);
    }
    if (!dirWritable(m_directory))
        setStatus(statusReadOnlyFolder, false);
    {
        const QSignalBlocker blocker(RecentFolderBox);
        RecentFolderBox->setEditText(m_directory);
        RecentFolderBox->lineEdit()->deselect();
    }
    if (sameFolder(m_directory, QelProgramDir))
        InitBtn->setEnabled(false);
}

void Topenproj::DriveChange()
{
    const QString root = DriveComboBox1->currentData().toString();
    if (!root.isEmpty())
        setDirectory(root);
}

void Topenproj::NyMappeClick()
{
    TnewDirForm form(this);
    if (platform::runModal(form) != QDialog::Accepted)
        return;
    const QString name = form.Edit1->text();
    const QString path = QDir(m_directory).filePath(name);
    if (!createSubFolder(m_directory, name)) {
        platform::messageBox(QMessageBox::Warning, QStringLiteral("Advarsel"),
                             QStringLiteral("Kan ikke oprette mappe") + path, QMessageBox::Ok, QMessageBox::Ok, this);
        return;
    }
    setDirectory(path);
}

void Topenproj::InitBtnClick()
{
    initialiseFolder(m_directory);
    FolderCheck();
}

void Topenproj::VaelgKatalogClick()
{
    QString fileName;
    bool ok = false;
    file_win(fileName, QString(), QStringLiteral("Åbn punktkatalog"), 8, 1, 0, ok, 0, 1);
    PointFileBox->setEditText(ok ? fileName : QStringLiteral("-"));
}

void Topenproj::RecentFolderChange()
{
    const QString folder = RecentFolderBox->currentText();
    if (!QFileInfo(folder).isDir()) {
        StatusLabel->setText(statusNoFolder);
        return;
    }
    setDirectory(folder);
}

void Topenproj::OKBtnClick()
{
    const QStringList folders = withRecentFolder(readRecentFolders(), m_directory);
    writeRecentFolders(folders);
    accept();
}

void Topenproj::showRecentFolderMenu(const QPoint &pos)
{
    QAbstractItemView *list = RecentFolderBox->view();
    const QModelIndex index = list->indexAt(pos);
    if (!index.isValid())
        return;
    QMenu menu(list);
    const QAction *remove = menu.addAction(QStringLiteral("&Fjern fra liste"));
    if (menu.exec(list->viewport()->mapToGlobal(pos)) == remove)
        removeRecentFolder(index.row());
}

void Topenproj::removeRecentFolder(int row)
{
    if (row < 0 || row >= RecentFolderBox->count())
        return;
    QStringList folders = readRecentFolders();
    folders.removeAll(RecentFolderBox->itemText(row));
    writeRecentFolders(folders);
    const QSignalBlocker blocker(RecentFolderBox);
    const QString text = RecentFolderBox->currentText();
    RecentFolderBox->removeItem(row);
    RecentFolderBox->setEditText(text);
}
