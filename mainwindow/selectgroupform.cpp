/*
 * Builds the question for a group number: an editable list, a count label and two buttons that end
 * the dialog as accepted or rejected. The list is filled by a separate call to listGroups, made
 * before the dialog is run. The answer is not stored anywhere; the caller reads it from the list's
 * text.
 */
#include "mainwindow/selectgroupform.h"

#include "core/groups.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TselGrpF::TselGrpF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("selGrpF"));
    setWindowTitle(QStringLiteral("Aktiv Gruppe"));
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Gruppe"), panel);
    AntalLabel = new QLabel(QStringLiteral("Antal"), panel);
    AntalLabel->setObjectName(QStringLiteral("AntalLabel"));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed number stays in the edit field and is not added to the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setEditText(QStringLiteral("0"));
    auto *grid = new QGridLayout(panel);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(AntalLabel, 1, 1);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Afbryd"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(panel);
    column->addLayout(buttons);
    ComboBox1->setFocus();
}

void TselGrpF::listGroups()
{
    // This also empties the edit field, so the "0" from the constructor is lost. The first group
    // added becomes the current one; with no groups the text stays empty.
    ComboBox1->clear();
    // Groups are read from index 1 up to and including numGroups; entry 0 is not listed.
    for (int i = 1; i <= numGroups; ++i)
        ComboBox1->addItem(QStringLiteral("%1").arg(groupPairs[std::size_t(i)].grp, 8));
}
