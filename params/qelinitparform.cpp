/*
 * Lets the user pick a folder template by its short name and shows the long name and source folder
 * that go with it. The templates must be in initLines before setup is called; setup fills the
 * list, and a change of choice runs showTemplate. After OK the caller takes the source from
 * sourceFolder, which simply reads the field shown.
 */
#include "params/qelinitparform.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "params/qelinitpar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *initReadOnlyField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMinimumWidth(320);
    return edit;
}

}  // namespace

TqelInitParF::TqelInitParF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("qelInitParF"));
    setWindowTitle(QStringLiteral("Initialisér Qel-mappe"));

    TargetEdit = initReadOnlyField(this, "TargetEdit");
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    LangEdit = initReadOnlyField(this, "LangEdit");
    SourceEdit = initReadOnlyField(this, "SourceEdit");
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(TypeCombo, &QComboBox::currentIndexChanged, this, &TqelInitParF::showTemplate);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Par. kopieres til:"), TargetEdit);
    fields->addRow(QStringLiteral("Opgave-type:"), TypeCombo);
    fields->addRow(QString(), LangEdit);
    fields->addRow(QStringLiteral("Par. kopieres fra: "), SourceEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(okCancel.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TqelInitParF::setup(const QString &targetFolder)
{
    TargetEdit->setText(targetFolder);
    TypeCombo->clear();
    for (int i = 1; i <= numInitLines; ++i)
        TypeCombo->addItem(initLines[i].kort);
    // With templates, the box has already chosen its first row while being filled; without them it
    // stays at -1. Neither case need give a signal here, hence the direct call of showTemplate
    // below.
    TypeCombo->setCurrentIndex(numInitLines > 0 ? 0 : -1);
    showTemplate(TypeCombo->currentIndex());
}

int TqelInitParF::selectedTemplate() const { return TypeCombo->currentIndex() + 1; }

QString TqelInitParF::sourceFolder() const { return SourceEdit->text(); }

void TqelInitParF::showTemplate(int index)
{
    // Rows count from 0 and templates from 1: row 0 shows initLines[1], and -1, no choice, gives
    // entry 0 and empty fields.
    const int entry = index + 1;
    const bool valid = entry >= 1 && entry <= numInitLines;
    LangEdit->setText(valid ? initLines[entry].lang : QString());
    SourceEdit->setText(valid ? initLines[entry].sti : QString());
}

void TqelInitParF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    mainwin::centreOnMainWindow(*this);
}
