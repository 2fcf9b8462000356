/*
 * Builds the window that asks for a point code, with an editable box that starts at 100 and a
 * check box for taking the code from the table. It keeps no result of its own: the answer is read
 * from the two public widgets.
 */
#include "gisio/codechoicedialog.h"

#include "core/dialogbuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TdefCodeF::TdefCodeF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kode"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("PunktKode"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Must come before setCurrentText: a box that is not editable only selects entries it already
    // has, and with the list still empty the 100 would be lost.
    ComboBox1->setEditable(true);
    ComboBox1->setToolTip(QStringLiteral("Punktkode i database"));
    ComboBox1->setCurrentText(QStringLiteral("100"));
    ComboBox1->setMinimumWidth(220);
    row->addWidget(ComboBox1, 1);
    layout->addLayout(row);
    CheckBox1 = new QCheckBox(QStringLiteral("Punktkode fra kodetabel"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    layout->addLayout(addOkCancelButtons(*this).row);
}
