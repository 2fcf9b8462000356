/*
 * Builds a row of icon buttons from a table of definitions and passes each click on to whatever
 * already carries the command. m_defs and m_buttons run in parallel, since the constructor adds
 * one button per definition, and an index means the same button in both. isAvailable is the single
 * test of whether a button can work: updateEnabled applies it when the window is built, before it
 * is placed and when a linked menu action changes, and run applies it again at the click.
 */
#include "toolwindows/buttontoolwindow.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "platform/keyboardhandover.h"
#include "toolwindows/toolicons.h"
#include "toolwindows/toolwindowhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QToolButton>

TButtonToolWindow::TButtonToolWindow(QMainWindow &main, const Setup &setup,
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
        // The lambda keeps its own copy of the definition, so a click does not depend on the
        // loop's reference.
        connect(button, &QToolButton::clicked, this, [this, def] { run(def); });
        // Only menu actions announce their changes here; the other two kinds are refreshed when
        // the window is built or placed, or when some linked menu action changes. With the button
        // as context object the connection ends when the button is destroyed.
        if (def.calls == ButtonCalls::MenuItem)
            if (QAction *item = host().menuItem(QLatin1String(def.target)))
                connect(item, &QAction::changed, button, [this] { updateEnabled(); });
    }
    row->addStretch(1);
    auto *layoutOfWindow = new QHBoxLayout(this);
    layoutOfWindow->setContentsMargins(0, 0, 0, 0);
    layoutOfWindow->addWidget(bar);
    // Has to follow the loop, because updateEnabled indexes m_buttons with every position of
    // m_defs.
    updateEnabled();
    fitSize();
}

QToolButton *TButtonToolWindow::button(const QString &hint) const
{
    // Hints double as object names, so of two buttons with equal hints the first in the row is
    // found.
    for (QToolButton *b : m_buttons)
        if (b->objectName() == hint)
            return b;
    return nullptr;
}

bool TButtonToolWindow::isAvailable(const ToolButtonDef &def) const
{
    switch (def.calls) {
    case ButtonCalls::MenuItem: {
        const QAction *item = host().menuItem(QLatin1String(def.target));
        return item && host().menuItemHasCommand(item->objectName()) && item->isEnabled();
    }
    case ButtonCalls::ToolBarButton: {
        const QToolButton *button = host().toolBarButton(QLatin1String(def.target));
        return button && button->isEnabled();
    }
    case ButtonCalls::PickState:
        // The state's clicks must exist for the starter to make sense.
        return host().commands().commandTable().find(def.state, noSubState) != nullptr;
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
    // Three standard buttons with the default layout give 3 * 39 + 2 = 119 wide and 38 + 2 = 40
    // high; perButton makes the width 122.
    int width = m_layout.extraWidth;
    for (const QToolButton *b : m_buttons)
        width += b->width() + (m_layout.perButton ? 1 : 0);
    setFixedSize(width, buttonHeight + 2);
}

void TButtonToolWindow::aboutToBePlaced() { updateEnabled(); }

void TButtonToolWindow::run(const ToolButtonDef &def)
{
    // The state may have changed since the last updateEnabled. This is also the null test for the
    // lookups below, which use the found item or button directly.
    if (!isAvailable(def))
        return;
    // By the button's hint where memory runs short; the menu item and the
    // tool-bar button it clicks refuse by their own names first.
    host().commands().runWithinMemory(QString::fromUtf8(def.hint), [this, &def] {
        switch (def.calls) {
        case ButtonCalls::MenuItem:
            host().menuItem(QLatin1String(def.target))->trigger();
            break;
        case ButtonCalls::ToolBarButton:
            host().toolBarButton(QLatin1String(def.target))->click();
            break;
        case ButtonCalls::PickState:
            // The starters of this window's own pick states test no open drawing.
            host().commands().setState(def.state, noSubState);
            host().showFunctionName(QString::fromUtf8(def.target));
            host().commands().prompt(QStringLiteral(" Udpeg punkt ..."));
            break;
        }
    });
    // This stands outside the lambda, so the focus moves whether or not runWithinMemory ran the
    // command; an unavailable button has already returned and leaves the focus alone.
    if (def.focusToMain) {
        platform::returnKeyboardTo(mainWindow());
        mainWindow().setFocus();
    }
}
