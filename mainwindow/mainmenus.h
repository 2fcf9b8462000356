#pragma once
// The menus of the main window: the main menu bar, built whole from one
// table (mainmenudefs.cpp) with the captions, shortcuts and hints of the
// program, and the three pop-up menus of the map.
//
// Every item has an object name: the designer name of its handler's item
// ("New1" for "&Ny", whose handler is New1Click) where the program knows
// it, else one made the same way from the caption ("Zoomskala1"), with a
// higher number when the name is taken. An item is disabled until a command
// is connected to it (connect()), so nothing in the menus pretends to work.
// Submenus and separators are always enabled. Hints are "short|long": the
// long part goes to the status line when the item is hovered.

#include "commandfacets/memoryshortage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

// One line of the menu table.
struct MenuDef {
    int level = 0;          // 0 a menu of the bar, 1 its items, 2 items of a submenu, ...
    bool separator = false;
    QString caption;
    QString name;           // object name; empty: made from the caption
    QString shortcut;       // portable text, "Ctrl+N"
    QString hint;           // "short|long" or one text for both
    bool checkable = false;
    QString radioGroup;     // items of one group tick one another off
    bool hidden = false;    // built with the menu, never shown
    int tag = 0;
};

// The table of the main menu bar, parsed from its text form (below).
const QList<MenuDef> &mainMenuDefs();

// Parses the text form: one item per line, two blanks of indentation per
// level, fields separated by " | ": caption | name | shortcut | hint |
// flags, where flags are "check", "radio=<group>", "hidden" and "tag=<n>"
// separated by blanks; a line "-" is a separator.
QList<MenuDef> parseMenuDefs(const QString &text);

// The designer name made from a caption: its letters and digits (a-z,
// A-Z, 0-9, no accented letters) followed by "1" ("Å&bn..." gives "bn1").
QString menuNameFromCaption(const QString &caption);

class TMainMenus {
public:
    // Builds the menus of the table into the bar.
    void build(QMenuBar *bar, const QList<MenuDef> &defs = mainMenuDefs());

    // The item (or submenu item) of that object name; nullptr when none.
    QAction *item(const QString &name) const;
    // The submenu of that object name; nullptr when none.
    QMenu *menu(const QString &name) const;
    // Every item of the bar with its object name, in table order.
    const QList<QAction *> &items() const { return m_items; }

    // Enables the item and runs the command when it is triggered, through
    // the door: a command that runs out of memory is refused by the name of
    // its caption (commandfacets/memoryshortage.h).
    void connect(const QString &name, QObject *context, std::function<void()> command);
    // The way every command of the menus runs: the window's own
    // (TTyxMainForm::runWithinMemory, which also does what follows a
    // refusal); the bare refusal until the window sets it.
    using CommandDoor = std::function<bool(const QString &command, const std::function<void()> &run)>;
    void setDoor(CommandDoor door) { m_door = std::move(door); }
    // Whether a command is connected to the item.
    bool isConnected(const QString &name) const;

    // Ticks the item (no command runs).
    void setChecked(const QString &name, bool checked);
    bool isChecked(const QString &name) const;

private:
    QAction *addItem(QMenu *parent, const MenuDef &def);
    QString uniqueName(const QString &wanted);

    QHash<QString, QAction *> m_byName;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QActionGroup *> m_groups;
    QList<QAction *> m_items;
    QStringList m_connected;
    CommandDoor m_door = runCommandWithinMemory;
};

// The pop-up menus of the map: PopupMenu1 (idle), PopupMenu2 (drawing) and
// PopupMenu3 (hovered points, filled when it opens).
struct MapPopupMenus {
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QMenu *PopupMenu3 = nullptr;
};
// Builds them with the map image as parent; their items are disabled until
// connected, like those of the bar. items gets them by object name.
MapPopupMenus buildMapPopupMenus(QWidget *mapImage, QHash<QString, QAction *> &items);
