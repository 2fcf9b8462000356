/*
 * Builds a menu action from its caption, hint and command, and files it under its object name for
 * later lookup.
 */
#include "core/windowmenuitems.h"

#include <QAction>
#include <QMenu>

QAction *WindowMenuItems::add(QObject *context, QMenu *menu, const QString &name, const QString &text,
                              std::function<void()> command, const QString &hint)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? text : hint);
    action->setStatusTip(hint);
    if (command)
        QObject::connect(action, &QAction::triggered, context, std::move(command));
    else
        action->setEnabled(false);
    // A name used twice leads to the newer action from then on.
    m_items.insert(name, action);
    return action;
}
