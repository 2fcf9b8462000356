#pragma once
// TnewDirForm: the small "Qel Landmåling" dialog that asks for the name of a
// new folder ("Ny mappe"). It lives only while shown; like every dialog
// with an owner it opens centred on it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TnewDirForm : public QDialog {
    Q_OBJECT
public:
    explicit TnewDirForm(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// Creates the folder name inside parent. False when the name is empty, holds
// a '/' (it would name a folder elsewhere), or the folder cannot be created
// (it exists already, no right to write, ...).
bool createSubFolder(const QString &parent, const QString &name);
