#include "windows/tovektorform.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TToVektorF::TToVektorF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Til vektor"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(1, 100);
    TrackBar1->setValue(10);
    RzNumericEdit1 = new QDoubleSpinBox(this);
    RzNumericEdit1->setRange(0.0, 1e9);
    RzNumericEdit1->setDecimals(3);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    CancelButton = new QPushButton(QStringLiteral("&Afbryd"), this);
    OKButton->setDefault(true);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tolerence"), TrackBar1);
    fields->addRow(QStringLiteral("Pil-højde"), RzNumericEdit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
