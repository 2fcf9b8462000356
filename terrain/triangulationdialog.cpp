/*
 * Lays out the triangulation settings and lets the dialog close only with a usable maximum side.
 * The constructor creates the fields, stacks them in two forms with check boxes between, and binds
 * Edit4, its label and its range into one number field. Both accept() and maxSide() read through
 * that field, so OK and a later caller apply the same test.
 */
#include "terrain/triangulationdialog.h"

#include "core/dialogbuttons.h"
#include "core/numberfieldwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TqelTrekantF::TqelTrekantF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Triangulering"));
    CheckBox3 = new QCheckBox(QStringLiteral("Benyt omfangspolygon"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    Edit4 = new QLineEdit(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Data i grid"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Check for overlap"), this);
    // The one check box that starts ticked; the others start clear.
    CheckBox2->setChecked(true);
    CheckBox4 = new QCheckBox(QStringLiteral("Dan centroider"), this);
    Edit1 = new QLineEdit(QStringLiteral("CTR"), this);
    Edit2 = new QLineEdit(QStringLiteral("TRK"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox3);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kode for omfangspolygon"), ComboBox1);
    form->addRow(QStringLiteral("Kode for brudlinjer"), ComboBox2);
    form->addRow(QStringLiteral("Max. trekant sidelængde"), Edit4);
    layout->addLayout(form);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(CheckBox4);
    auto *codes = new QFormLayout;
    codes->addRow(QStringLiteral("Kode for centroidepunkter"), Edit1);
    codes->addRow(QStringLiteral("Kode for trekanter"), Edit2);
    layout->addLayout(codes);
    const OkCancelButtons buttons = addOkCancelButtons(*this);
    OKButton = buttons.ok;
    Button2 = buttons.cancel;
    layout->addLayout(buttons.row);
    // Checked as it is left or entered, as OK checks it.
    m_maxSideField = {Edit4, QStringLiteral("Max. trekant sidelængde"), tinMaxSideRange};
    // Comes after the field has been filled in, since the watch needs its edit, name and range.
    watchNumberField(m_maxSideField);
}

void TqelTrekantF::accept()
{
    // Tests whether there is a value, not its size. With no value the dialog stays open and the
    // text can be corrected.
    if (maxSide())
        QDialog::accept();
}

std::optional<double> TqelTrekantF::maxSide() const { return readNumberField(m_maxSideField); }
