#include "core/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons addOkCancelButtons(QDialog &dialog, OkAccepts okAccepts, const OkCancelStyle &style)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    if (style.okName)
        buttons.ok->setObjectName(QLatin1String(style.okName));
    if (style.okDefault)
        buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QString::fromUtf8(style.cancelCaption), &dialog);
    if (style.cancelName)
        buttons.cancel->setObjectName(QLatin1String(style.cancelName));
    if (okAccepts == OkAccepts::Yes)
        QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (style.cancelCloses)
        QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::close);
    else
        QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
