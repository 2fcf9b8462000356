#include "windows/radiuswindow.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "platform/windowplace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TradFrm::TradFrm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("radFrm"));
    setWindowTitle(QStringLiteral("Radius"));
    // The radius first in the tab order: the window opens with the keyboard
    // there.
    Label1 = new QLabel(QStringLiteral("Radius"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The window's one button: "&Gem", which Enter in the radius goes on to.
    Button1 = addOkCancelButtons(*this, OkAccepts::No,
                                 {.okCaption = "&Gem", .okName = "Button1", .cancelCaption = nullptr, .inRow = false})
                  .ok;
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Button1);
    // Checked as it is left or entered, as "&Gem" checks it.
    m_radiusField = {Edit1, QStringLiteral("Radius"), NumberRange::above(0.0, largestTypedRadius)};
    watchNumberField(m_radiusField);

    connect(Button1, &QPushButton::clicked, this, [this] {
        const auto radius = readNumberField(m_radiusField);
        if (!radius)
            return;
        if (onSave)
            onSave(*radius);
    });
}

TradFrm &TradFrm::of(QWidget *mainWindow)
{
    if (!mainWindow) {  // no main window: one window of its own
        static QPointer<TradFrm> alone;
        if (!alone)
            alone = new TradFrm;
        return *alone;
    }
    auto *window = mainWindow->findChild<TradFrm *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TradFrm(mainWindow);
    return *window;
}

void TradFrm::showForRadius(QWidget *owner) { platform::showForInput(*this, owner); }
