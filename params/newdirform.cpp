/*
 * Asks for a folder name and, separately, creates the folder. The dialog does not check the name:
 * the caller reads Edit1 after OK and passes the text to createSubFolder, which does the checking.
 */
#include "params/newdirform.h"

#include "core/dialogbuttons.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TnewDirForm::TnewDirForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("newDirForm"));
    setWindowTitle(QStringLiteral("Qel Landmåling"));

    Label1 = new QLabel(QStringLiteral("Ny mappe"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addLayout(okCancel.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool createSubFolder(const QString &parent, const QString &name)
{
    // With '/' refused, "a/b" cannot reach into another folder. A null character would end the
    // name early in the system call.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    return QDir(parent).mkdir(name);
}
