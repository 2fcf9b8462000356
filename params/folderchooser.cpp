/*
 * Wraps a FolderBrowser in a fixed-size dialog with a button row below it. The constructor starts
 * the list in the home folder; a later setDirectory that names no existing folder leaves it there.
 * The chosen folder is not copied: Directory() reads it from the browser.
 */
#include "params/folderchooser.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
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

    Folders = new FolderBrowser(this);
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    NyMappeBtn = new QPushButton(QStringLiteral("&Ny mappe"), this);

    // Position 0 puts the button in front of those the row already holds.
    okCancel.row->insertWidget(0, NyMappeBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Folders, 1);
    layout->addLayout(okCancel.row);

    connect(NyMappeBtn, &QPushButton::clicked, this, &TSelectDir::NyMappeClick);

    setDirectory(QDir::homePath());
}

void TSelectDir::NyMappeClick()
{
    // Cancelled and Created need no message, and the browser has already moved its list after
    // Created.
    if (Folders->newFolder() == FolderBrowser::NewFolder::Failed)
        platform::messageBox(QMessageBox::Warning, QStringLiteral("Advarsel"), QStringLiteral("Kan ikke oprette mappe"),
                             QMessageBox::Ok, QMessageBox::Ok, this);
}

void TSelectDir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mainwin::centreOnMainWindow(*this);
}
