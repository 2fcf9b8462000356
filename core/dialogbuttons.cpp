/*
 * Builds up to three buttons as children of the window, each only when the style has a caption for
 * it, and connects OK and cancel as the arguments ask. Buttons the style leaves out stay null in
 * the returned struct, and so does the row when the style wants none.
 */
#include "core/dialogbuttons.h"

#include "core/numberfieldwatch.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons addOkCancelButtons(QWidget &window, OkAccepts okAccepts, const OkCancelStyle &style)
{
    // Null for a plain window, in which case OK stays unconnected even with OkAccepts::Yes.
    auto *dialog = qobject_cast<QDialog *>(&window);
    OkCancelButtons buttons;
    if (style.okCaption) {
        buttons.ok = new QPushButton(QString::fromUtf8(style.okCaption), &window);
        if (style.okName)
            buttons.ok->setObjectName(QLatin1String(style.okName));
        if (style.okDefault)
            buttons.ok->setDefault(true);
        markGoesOn(*buttons.ok);
        if (okAccepts == OkAccepts::Yes && dialog)
            QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    if (style.noCaption) {
        buttons.no = new QPushButton(QString::fromUtf8(style.noCaption), &window);
        if (style.noName)
            buttons.no->setObjectName(QLatin1String(style.noName));
        markCancelsWindow(*buttons.no);
    }
    if (style.cancelCaption) {
        buttons.cancel = new QPushButton(QString::fromUtf8(style.cancelCaption), &window);
        if (style.cancelName)
            buttons.cancel->setObjectName(QLatin1String(style.cancelName));
        markCancelsWindow(*buttons.cancel);
        switch (style.cancelDoes) {
        case CancelDoes::Reject:
            if (dialog) {
                QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
                break;
            }
            // A window that is no QDialog has no reject(), so Reject closes it instead.
            [[fallthrough]];
        case CancelDoes::Close:
            QObject::connect(buttons.cancel, &QPushButton::clicked, &window, &QWidget::close);
            break;
        case CancelDoes::Nothing: break;
        }
    }
    if (!style.inRow)
        return buttons;
    // Made without a parent, so it belongs to the caller until placed in a layout; the stretch
    // comes first to push the buttons right.
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    for (QPushButton *button : {buttons.ok, buttons.no, buttons.cancel}) {
        if (button)
            buttons.row->addWidget(button);
    }
    return buttons;
}
