#pragma once
// The items of a window's own menus, by object name. An item added without
// a command stays disabled: its command is not part of the program.

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;

class WindowMenuItems {
public:
    // Adds the item to menu; hint is its tool tip and status text (the
    // caption is the tool tip when hint is empty). command runs in
    // context when the item is triggered.
    QAction *add(QObject *context, QMenu *menu, const QString &name, const QString &text,
                 std::function<void()> command, const QString &hint = QString());
    // The item of that object name; nullptr when none.
    QAction *item(const QString &name) const { return m_items.value(name); }

private:
    QHash<QString, QAction *> m_items;
};
