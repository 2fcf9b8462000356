#include "toolwindows/buttontoolwindow.h"

#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"
#include "toolwindows/toolicons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

TButtonToolWindow::TButtonToolWindow(TTyxMainForm &main, const Setup &setup,
                                     const std::vector<ToolButtonDef> &buttons, Layout layout)
    : TToolWindowFrame(main, setup), m_defs(buttons), m_layout(layout)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    for (const ToolButtonDef &def : m_defs) {
        auto *button = new QToolButton(bar);
        const QString hint = QString::fromUtf8(def.hint);
        button->setObjectName(hint);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setFixedSize(buttonWidth, buttonHeight);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setIcon(toolIcon(QString::fromUtf8(def.icon)));
        row->addWidget(button);
        m_buttons.push_back(button);
        connect(button, &QToolButton::clicked, this, [this, def] { run(def); });
        if (def.calls == ButtonCalls::MenuItem)
            if (QAction *item = main.menus.item(QLatin1String(def.target)))
                connect(item, &QAction::changed, button, [this] { updateEnabled(); });
    }
    row->addStretch(1);
    auto *layoutOfWindow = new QHBoxLayout(this);
    layoutOfWindow->setContentsMargins(0, 0, 0, 0);
    layoutOfWindow->addWidget(bar);
    updateEnabled();
    fitSize();
}

QToolButton *TButtonToolWindow::button(const QString &hint) const
{
    for (QToolButton *b : m_buttons)
        if (b->objectName() == hint)
            return b;
    return nullptr;
}

bool TButtonToolWindow::isAvailable(const ToolButtonDef &def) const
{
    TTyxMainForm &main = mainForm();
    switch (def.calls) {
    case ButtonCalls::MenuItem: {
        const QAction *item = main.menus.item(QLatin1String(def.target));
        return item && main.menus.isConnected(item->objectName()) && item->isEnabled();
    }
    case ButtonCalls::ToolBarButton: {
        const QToolButton *button = main.toolButtons.value(QLatin1String(def.target));
        return button && button->isEnabled();
    }
    case ButtonCalls::PickState:
        // The state's clicks must exist for the starter to make sense.
        return main.commandTable.find(def.state, 0) != nullptr;
    }
    return false;
}

void TButtonToolWindow::updateEnabled()
{
    for (size_t i = 0; i < m_defs.size(); ++i)
        m_buttons[i]->setEnabled(isAvailable(m_defs[i]));
}

void TButtonToolWindow::fitSize()
{
    int width = m_layout.extraWidth;
    for (const QToolButton *b : m_buttons)
        width += b->width() + (m_layout.perButton ? 1 : 0);
    setFixedSize(width, buttonHeight + 2);
}

void TButtonToolWindow::aboutToBePlaced() { updateEnabled(); }

void TButtonToolWindow::run(const ToolButtonDef &def)
{
    if (!isAvailable(def))
        return;
    TTyxMainForm &main = mainForm();
    switch (def.calls) {
    case ButtonCalls::MenuItem:
        main.menus.item(QLatin1String(def.target))->trigger();
        break;
    case ButtonCalls::ToolBarButton:
        main.toolButtons.value(QLatin1String(def.target))->click();
        break;
    case ButtonCalls::PickState:
        // The starters of this window's own pick states test no open drawing.
        main.setState(def.state, 0);
        act_funktion = QString::fromUtf8(def.target);
        main.wr_status(act_funktion);
        main.wr_prompt(QStringLiteral(" Udpeg punkt ..."));
        break;
    }
    if (def.focusToMain) {
        main.activateWindow();
        main.setFocus();
    }
}
