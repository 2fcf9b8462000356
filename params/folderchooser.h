#pragma once
// TSelectDir: the modal "Vælg mappe" dialog in which the settings dialogs
// let the user pick a folder. The caller creates it, may set its caption,
// sets the folder with setDirectory, shows it with platform::runModal and
// reads Directory() after OK.
//
// Controls: the folder browser (drive box and folder list), "&OK",
// "&Afbryd" and "&Ny mappe".

#include "params/folderbrowser.h"

#include <QDialog>
#include <QString>

class QPushButton;

class TSelectDir : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDir(QWidget *parent = nullptr);

    // The folder chosen in the list, without a closing '/' (but "/").
    QString Directory() const { return Folders->folder(); }
    // Moves the list (and the drive box) to an existing folder; any other
    // text leaves the list where it is.
    void setDirectory(const QString &folder) { Folders->moveTo(folder); }

    // "&Ny mappe": asks for a name (TnewDirForm) and creates that folder in
    // the list's folder, then moves the list to it. When it cannot be
    // created, a warning "Kan ikke oprette mappe" is shown and the list
    // stays.
    void NyMappeClick();

    FolderBrowser *Folders;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QPushButton *NyMappeBtn;

protected:
    void showEvent(QShowEvent *event) override;
};
