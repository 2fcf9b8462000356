/*
 * Turns menu tables written as text into Qt menus and lets commands be hooked to their items by
 * object name. parseMenuDefs makes one MenuDef per row; TMainMenus::build walks those rows,
 * creates menus and actions, and files them under unique names in m_menus and m_byName. Items
 * start out disabled and become usable when connect gives them a command, so build has to run
 * before connect. A triggered item passes its command through m_door instead of calling it
 * directly. The map's pop-up menus use the same parser but a simpler builder, which files their
 * actions in a hash of the caller.
 */
#include "mainwindow/mainmenus.h"

#include "commandfacets/memoryshortage.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The pop-up menus of the map in the form of the menu table; level 0 names
// the menu.
const char *const mapPopupText = R"(PopupMenu1 | PopupMenu1
  Redigér | Redigr1 | | | hidden
  Vælg objekt | Vlgobjekt2 | | | hidden
  -
  Zoom ind | Zoomind2
  Zoom ud | Zoomud2
  Tilpas | Tilpas2
  Vindue Center | VindueCenter2
  Vindue Center - Indtast | VindueCenterIndtast1
  Panorér | Panorr1
  Opdatér | Opdatr2
  -
  Vis menu'er | Menu21
  Fuld skærm | Fuldskrm1
PopupMenu2 | PopupMenu2
  &Afbryd | Afbryd1
  -
  &Indtast | Indtast1 | I
  Indtast &dx,dy,dz | Indtastdxdydz1 | D
  Vi&nkel, afstand | Vinkelafstand1 | V
  &Slet sidste | Sletsidste1 | S
  -
  &Zoom ind | Zoomind3
  Zoom &ud | Zoomud3
  &Tilpas | Tilpas3
  &Vindue Center | VindueCenter3
  Vindue &Center - Indtast | VindueCenterIndtast2
  &Opdatér | Opdatr3
PopupMenu3 | PopupMenu3
)";

// Plain ASCII tests on purpose: QChar's own letter test would also accept letters such as "å",
// which the names in the menu table leave out.
bool isNameChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// Flags are separated by blanks and may come in any order, so a group name cannot contain a blank.
// An unknown word is skipped without a message, and a tag that is not a number becomes 0.
void parseFlags(const QString &text, MenuDef &def)
{
    for (const QString &flag : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (flag == QLatin1String("check"))
            def.checkable = true;
        else if (flag == QLatin1String("hidden"))
            def.hidden = true;
        else if (flag.startsWith(QLatin1String("radio="))) {
            // The 6 is the length of "radio=". The item is made checkable as well, since a radio
            // item that cannot be ticked would show no choice.
            def.radioGroup = flag.mid(6);
            def.checkable = true;
        } else if (flag.startsWith(QLatin1String("tag=")))
            def.tag = flag.mid(4).toInt();
    }
}

}  // namespace

// Keeps ASCII letters and digits, guards against a leading digit and adds "1". For example "0.01"
// gives "001", then "N001" and finally "N0011"; "Å&bn..." gives "bn1", as both the "Å" and the
// ampersand drop out.
QString menuNameFromCaption(const QString &caption)
{
    QString name;
    for (QChar c : caption) {
        if (isNameChar(c))
            name += c;
    }
    // A name may not begin with a digit.
    if (!name.isEmpty() && name.front().isDigit())
        name.prepend(QLatin1Char('N'));
    return name + QLatin1Char('1');
}

// Each non-blank line becomes one MenuDef, in the order of the text. No nesting is checked or
// built here: a row just carries its level, and the builders work out the parents.
QList<MenuDef> parseMenuDefs(const QString &text)
{
    QList<MenuDef> defs;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        // Blanks alone count as indentation; a tab would end the count and become part of the
        // caption.
        int indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        MenuDef def;
        // Integer division: six blanks before "&Cirkelbue" give level 3, and an odd blank is
        // dropped, so three blanks give level 1.
        def.level = indent / 2;
        const QString rest = line.mid(indent);
        // The whole row must be a dash, so a caption such as "Print - &Sideopsætning" is not taken
        // for a separator. The level is already set, which lets build put the line in the right
        // menu.
        if (rest.trimmed() == QLatin1String("-")) {
            def.separator = true;
            defs.append(def);
            continue;
        }
        const QStringList fields = rest.split(QLatin1Char('|'));
        // The caption keeps its own blanks; only the one before " | " goes.
        def.caption = fields.at(0);
        // One blank at most is removed: "&Kopiér  | Kopir1" has two before the bar and keeps one
        // in its caption. A row without a bar has no such filler blank and is left alone.
        if (fields.size() > 1 && def.caption.endsWith(QLatin1Char(' ')))
            def.caption.chop(1);
        // value() gives an empty string for a field that is not there, so a row may stop after any
        // field.
        def.name = fields.value(1).trimmed();
        def.shortcut = fields.value(2).trimmed();
        def.hint = fields.value(3).trimmed();
        parseFlags(fields.value(4).trimmed(), def);
        defs.append(def);
    }
    return defs;
}

// Menus and items share one set of names, so both hashes are searched. The name is just found
// here, not reserved: the caller must file it before asking for the next one.
QString TMainMenus::uniqueName(const QString &wanted)
{
    if (!m_byName.contains(wanted) && !m_menus.contains(wanted))
        return wanted;
    // "Zoom1" taken: "Zoom2", "Zoom3", ...
    QString stem = wanted;
    // All trailing digits go, not just the last: if "N0011" is taken, the stem is "N" and the
    // first try is "N2", not "N0012".
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    // Ends at the first free number, which must come since the hashes hold a finite number of
    // names.
    for (int n = 2;; ++n) {
        const QString name = stem + QString::number(n);
        if (!m_byName.contains(name) && !m_menus.contains(name))
            return name;
    }
}

// Creates one leaf item, owned by its menu. The object name is settled before the action is filed,
// because m_byName uses it as the key; it can differ from the name in the row if that was taken.
QAction *TMainMenus::addItem(QMenu *parent, const MenuDef &def)
{
    auto *action = new QAction(def.caption, parent);
    action->setObjectName(uniqueName(def.name.isEmpty() ? menuNameFromCaption(def.caption) : def.name));
    if (!def.shortcut.isEmpty())
        action->setShortcut(QKeySequence::fromString(def.shortcut, QKeySequence::PortableText));
    if (!def.hint.isEmpty()) {
        action->setStatusTip(def.hint);
        action->setToolTip(def.hint);
    }
    action->setCheckable(def.checkable);
    // Code that handles a whole group can read the tag back from the action, for example 3 for
    // "Udsnit31", instead of taking the name apart.
    action->setData(def.tag);
    if (!def.radioGroup.isEmpty()) {
        // A reference to the hash slot, not a copy of the pointer. A new name gives a null slot,
        // so the first item of a group creates it and the assignment stores it for the others. The
        // group belongs to the menu of that first item.
        QActionGroup *&group = m_groups[def.radioGroup];
        if (!group) {
            group = new QActionGroup(parent);
            // updateChecks may leave every item of a group unticked.
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        group->addAction(action);
    }
    action->setVisible(!def.hidden);
    // A disabled action also ignores its shortcut, so an item without a command does nothing from
    // the keyboard either. connect() enables it.
    action->setEnabled(false);
    parent->addAction(action);
    m_byName.insert(action->objectName(), action);
    m_items.append(action);
    return action;
}

// Builds the tree in one pass. Rows have to follow their parent and may go at most one level
// deeper than the row above.
void TMainMenus::build(QMenuBar *bar, const QList<MenuDef> &defs)
{
    // The menus open on the path to the current row, outermost first. While the children of
    // "Resultat&fil" are added, it holds "&Filer" and "Resultat&fil".
    QList<QMenu *> parents;  // parents[level - 1] holds the items of that level
    for (qsizetype i = 0; i < defs.size(); ++i) {
        const MenuDef &def = defs.at(i);
        // The row's own text does not say that it is a submenu, so the next row decides. The size
        // test comes first because the last row has no successor.
        const bool opensSubmenu = i + 1 < defs.size() && defs.at(i + 1).level > def.level;
        // Closes the menus deeper than this row. When the separator after "Redigr3" comes at level
        // 1, the list shrinks from two menus to one, and the line lands in "&Filer" rather than in
        // "Resultat&fil". This has to happen before the parent is read.
        parents.resize(def.level);
        QMenu *parent = def.level > 0 ? parents.value(def.level - 1) : nullptr;
        if (def.separator) {
            if (parent)
                parent->addSeparator();
            continue;
        }
        // A top-level row becomes a menu even without children. For submenu rows just the caption,
        // name and hint are used; shortcut and flags are for leaf items.
        if (def.level == 0 || opensSubmenu) {
            QMenu *menu = def.level == 0 ? bar->addMenu(def.caption) : parent->addMenu(def.caption);
            const QString name = uniqueName(def.name.isEmpty() ? menuNameFromCaption(def.caption) : def.name);
            menu->setObjectName(name);
            // The action that shows the menu in its parent carries the same name, so either object
            // can be found by it. It is not put in m_byName, so item() does not find menus.
            menu->menuAction()->setObjectName(name);
            if (!def.hint.isEmpty())
                menu->menuAction()->setStatusTip(def.hint);
            m_menus.insert(name, menu);
            // After the resize the list has def.level entries, so this menu gets index def.level,
            // where rows one level deeper look for their parent.
            parents.append(menu);
            continue;
        }
        if (parent)
            addItem(parent, def);
    }
}

// Gives null for an unknown name and for the name of a menu; callers must test the result.
QAction *TMainMenus::item(const QString &name) const { return m_byName.value(name); }

QMenu *TMainMenus::menu(const QString &name) const { return m_menus.value(name); }

// An unknown name is passed over silently. Calling this twice for one item adds a second
// connection rather than replacing the first, so both commands would be passed on.
void TMainMenus::connect(const QString &name, QObject *context, std::function<void()> command)
{
    QAction *action = item(name);
    if (!action)
        return;
    action->setEnabled(true);
    // With context as receiver, Qt drops the connection when that object is destroyed, so a
    // command may use it without outliving it. The lambda also uses this object, which must exist
    // as long as the item can be triggered.
    QObject::connect(action, &QAction::triggered, context, [this, action, command = std::move(command)] {
        // The caption is read at the moment of the click, so an item whose text was changed passes
        // on a name made from the new text.
        m_door(commandNameFromCaption(action->text()), command);
    });
    // Keeps the list free of duplicates when an item is connected more than once.
    if (!m_connected.contains(name))
        m_connected.append(name);
}

bool TMainMenus::isConnected(const QString &name) const { return m_connected.contains(name); }

// Setting the tick from code does not emit triggered, so the item's command does not run. Ticking
// an item in a radio group unticks the others of that group.
void TMainMenus::setChecked(const QString &name, bool checked)
{
    if (QAction *action = item(name))
        action->setChecked(checked);
}

// An unknown name gives false, the same answer as an unticked item.
bool TMainMenus::isChecked(const QString &name) const
{
    const QAction *action = item(name);
    return action && action->isChecked();
}

// The menus belong to mapImage, and items receives the actions by name. Names are used as written,
// without uniqueName, so they must differ across the pop-ups: "Zoomind2" and "Zoomind3" have the
// same task but separate keys, and a repeated name would replace the earlier entry.
MapPopupMenus buildMapPopupMenus(QWidget *mapImage, QHash<QString, QAction *> &items)
{
    MapPopupMenus popups;
    QMenu *current = nullptr;
    for (const MenuDef &def : parseMenuDefs(QString::fromUtf8(mapPopupText))) {
        // A level 0 row opens the next menu, and deeper rows go straight into it whatever their
        // level; there are no submenus here. The table must begin with such a row, since current
        // is null until then.
        if (def.level == 0) {
            current = new QMenu(mapImage);
            current->setObjectName(def.name);
            if (def.name == QLatin1String("PopupMenu1"))
                popups.PopupMenu1 = current;
            else if (def.name == QLatin1String("PopupMenu2"))
                popups.PopupMenu2 = current;
            else
                popups.PopupMenu3 = current;
            continue;
        }
        if (def.separator) {
            current->addSeparator();
            continue;
        }
        auto *action = new QAction(def.caption, current);
        action->setObjectName(def.name);
        if (!def.shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(def.shortcut, QKeySequence::PortableText));
        action->setVisible(!def.hidden);
        // As in the main menu, the item stays grey until code that takes it from items enables it.
        action->setEnabled(false);
        current->addAction(action);
        items.insert(def.name, action);
    }
    return popups;
}
