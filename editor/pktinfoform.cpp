/*
 * Builds a dialog with a two-column grid for names and data above OK and cancel buttons, which end
 * it through accept and reject; the constructor leaves the grid's cells empty.
 */
#include "editor/pktinfoform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TpktInfoFrm::TpktInfoFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pktInfoFrm"));
    setWindowTitle(QStringLiteral("Info linier"));

    StringGrid1 = new QTableWidget(gridRows, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Data")});
    StringGrid1->setColumnWidth(0, 150);
    StringGrid1->setColumnWidth(1, 300);
    // Dragging a row header changes only the visual order. The logical row numbers that item()
    // takes stay the same, so code that wants the order on screen must map through the header's
    // logicalIndex().
    StringGrid1->verticalHeader()->setSectionsMovable(true);
    StringGrid1->setMinimumWidth(150 + 300 + 60);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("Gem eksisterende info"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Afbryd"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    // CheckBox1 and ListBox1 are in the layouts though hidden, and take no room until they are
    // shown.
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(StringGrid1, 1);
    column->addWidget(ListBox1);
    column->addLayout(buttons);
}
