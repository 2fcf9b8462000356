#include "core/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons addOkCancelButtons(QDialog &dialog, OkAccepts okAccepts)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    buttons.ok->setObjectName(QStringLiteral("OKButton"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("&Afbryd"), &dialog);
    buttons.cancel->setObjectName(QStringLiteral("CancelButton"));
    if (okAccepts == OkAccepts::Yes)
        QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
