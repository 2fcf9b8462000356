#include "params/folderchooser.h"

#include "core/mainwindowhooks.h"
#include "params/driveroots.h"
#include "params/newdirform.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int dialogWidth = 320;
constexpr int dialogHeight = 360;

}  // namespace

TSelectDir::TSelectDir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectDir"));
    setWindowTitle(QStringLiteral("Vælg mappe"));
    setFixedSize(dialogWidth, dialogHeight);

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
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Afbryd"), this);
    NyMappeBtn = new QPushButton(QStringLiteral("&Ny mappe"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(NyMappeBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(NyMappeBtn, &QPushButton::clicked, this, &TSelectDir::NyMappeClick);
    connect(DriveComboBox1, &QComboBox::activated, this, &TSelectDir::DriveChange);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_directory = m_model->filePath(current);
            });

    setDirectory(QDir::homePath());
}

void TSelectDir::setDirectory(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return;
    m_directory = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = m_model->index(m_directory);
    {
        const QSignalBlocker blocker(DirectoryListBox1->selectionModel());
        DirectoryListBox1->setCurrentIndex(index);
    }
    DirectoryListBox1->scrollTo(index);
    showDriveOf(m_directory);
}

void TSelectDir::DriveChange()
{
    const QString root = DriveComboBox1->currentData().toString();
    if (!root.isEmpty())
        setDirectory(root);
}

void TSelectDir::NyMappeClick()
{
    TnewDirForm form(this);
    if (platform::runModal(form) != QDialog::Accepted)
        return;
    const QString name = form.Edit1->text();
    if (!createSubFolder(m_directory, name)) {
        platform::messageBox(QMessageBox::Warning, QStringLiteral("Advarsel"), QStringLiteral("Kan ikke oprette mappe"),
                             QMessageBox::Ok, QMessageBox::Ok, this);
        return;
    }
    setDirectory(QDir(m_directory).filePath(name));
}

void TSelectDir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mainwin::centreOnMainWindow(*this);
}

void TSelectDir::showDriveOf(const QString &folder)
{
    const int index = DriveComboBox1->findData(driveRootOf(folder));
    if (index >= 0)
        DriveComboBox1->setCurrentIndex(index);
}
