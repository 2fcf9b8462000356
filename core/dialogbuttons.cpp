#include "core/dialogbuttons.h"

#include "core/numberfieldwatch.h"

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
    markCancelsWindow(*buttons.cancel);
    if (okAccepts == OkAccepts::Yes)
        QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    switch (style.cancelDoes) {
    case CancelDoes::Reject:
        QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        break;
    case CancelDoes::Close:
        QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::close);
        break;
    case CancelDoes::Nothing: break;
    }
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
