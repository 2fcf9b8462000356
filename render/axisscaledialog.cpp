#include "render/axisscaledialog.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TScaleFrm::TScaleFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScaleFrm"));
    setWindowTitle(QStringLiteral("Skalering"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const QString names[3] = {axisNameX.trimmed(), axisNameY.trimmed(), axisNameZ.trimmed()};
    for (int i = 0; i < 3; ++i) {
        axisLabels[std::size_t(i)] = new QLabel(names[i], this);
        auto *edit = new QLineEdit(QStringLiteral("1"), this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        factors[std::size_t(i)] = edit;
        grid->addWidget(axisLabels[std::size_t(i)], i, 0);
        grid->addWidget(edit, i, 1);
    }
    layout->addLayout(grid);
    lock = new QCheckBox(QStringLiteral("Lås"), this);
    lock->setObjectName(QStringLiteral("LockCheck"));
    layout->addWidget(lock);
    layout->addLayout(addOkCancelButtons(*this, OkAccepts::Yes, {.cancelCaption = nullptr}).row);
    // Locked, the first two are one factor: each holds what is written in
    // the other as it is written, so that a factor told refused is the one
    // the message names, with the text it checked.
    for (int i = 0; i < 2; ++i)
        connect(factors[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (lock->isChecked())
                factors[std::size_t(1 - i)]->setText(text);
        });
    connect(lock, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            factors[1]->setText(factors[0]->text());
    });
    // Each factor checked as it is left or entered, as OK checks it.
    watchNumberFields(numberFields());
}

std::vector<NumberField> TScaleFrm::numberFields() const
{
    return {{factors[0], numberFieldName(axisLabels[0]->text()), axisFactorRange},
            {factors[1], numberFieldName(axisLabels[1]->text()), axisFactorRange},
            {factors[2], numberFieldName(axisLabels[2]->text()), axisFactorRange}};
}

void TScaleFrm::accept()
{
    if (checkNumberFields(numberFields()))
        QDialog::accept();
}
