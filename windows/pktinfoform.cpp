/*
 * Lays out the info-line window, with its grid over a hidden list and the button row; the widgets
 * are public, and callers work on them directly.
 */
#include "windows/pktinfoform.h"

#include "core/dialogbuttons.h"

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
    // Dragging a row header changes only where the row is shown. Its items keep their logical row
    // number, so code that wants the order on screen must ask the vertical header for it.
    StringGrid1->verticalHeader()->setSectionsMovable(true);
    // 510 pixels: both columns at full width and 60 for what stands beside them.
    StringGrid1->setMinimumWidth(150 + 300 + 60);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("Gem eksisterende info"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();

    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    QHBoxLayout *buttons = okCancel.row;
    buttons->insertWidget(0, CheckBox1);
    auto *column = new QVBoxLayout(this);
    column->addWidget(StringGrid1, 1);
    column->addWidget(ListBox1);
    column->addLayout(buttons);
}
