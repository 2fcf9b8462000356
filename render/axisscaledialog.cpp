#include "render/axisscaledialog.h"

#include "core/numberfield.h"
#include "core/planecoords.h"

#include <QCheckBox>
#include <QEvent>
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
        edit->installEventFilter(this);
        factors[std::size_t(i)] = edit;
        grid->addWidget(axisLabels[std::size_t(i)], i, 0);
        grid->addWidget(edit, i, 1);
    }
    layout->addLayout(grid);
    lock = new QCheckBox(QStringLiteral("Lås"), this);
    lock->setObjectName(QStringLiteral("LockCheck"));
    layout->addWidget(lock);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
}

bool TScaleFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && lock->isChecked()) {
        if (watched == factors[0])
            factors[1]->setText(factors[0]->text());
        else if (watched == factors[1])
            factors[0]->setText(factors[1]->text());
    }
    return QDialog::eventFilter(watched, event);
}

void TScaleFrm::accept()
{
    if (checkNumberFields({{factors[0], numberFieldName(axisLabels[0]->text()), axisFactorRange},
                           {factors[1], numberFieldName(axisLabels[1]->text()), axisFactorRange},
                           {factors[2], numberFieldName(axisLabels[2]->text()), axisFactorRange}}))
        QDialog::accept();
}
