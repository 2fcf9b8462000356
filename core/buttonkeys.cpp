#include "core/buttonkeys.h"

#include "core/numberfieldwatch.h"
#include "platform/applicationfilters.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <vector>

namespace {

// The menu bar a menu was opened from, through the menus it is a sub-menu
// of; nullptr for a menu of no bar (a pop-up menu).
QMenuBar *menuBarOf(const QMenu &menu)
{
    const QMenu *at = &menu;
    // Deeper than any menu of the program.
    for (int depth = 0; at && depth < 16; ++depth) {
        const QMenu *up = nullptr;
        for (QObject *holder : at->menuAction()->associatedObjects()) {
            if (auto *bar = qobject_cast<QMenuBar *>(holder))
                return bar;
            if (auto *menu = qobject_cast<QMenu *>(holder))
                up = menu;
        }
        at = up;
    }
    return nullptr;
}

// The window whose letters the key is for: the window with the keyboard,
// unless it is the main window, whose menu bar and tool buttons keep their
// own letters; for a menu, the window whose own menu bar it came from
// (none for another menu). A menu has keys coming also just after it
// closed: the window system sent them to it while it was open (the Alt
// before a letter closes it).
QWidget *keyboardWindow(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        QMenuBar *bar = menuBarOf(*menu);
        return bar && ownMenuBar(*bar->window()) == bar ? bar->window() : nullptr;
    }
    if (QApplication::activePopupWidget())
        return nullptr;
    // The key comes first to the widget with the keyboard, else to the
    // active window itself.
    const QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (widget != first)
        return nullptr;
    QWidget *window = widget->window();
    if (qobject_cast<QMainWindow *>(window))
        return nullptr;
    return window;
}

bool isEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// Alt and a letter or digit, as an &-letter is pressed; the letter as a
// key sequence, as QKeySequence::mnemonic gives it.
QKeySequence letterOf(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Keys beyond the characters (Alt+F4, the arrows) are no letters.
    constexpr int firstSpecialKey = Qt::Key_Escape;
    if (held != Qt::AltModifier || key.key() >= firstSpecialKey || !QChar::isLetterOrNumber(char32_t(key.key())))
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
}

// The button is pressed as by its letter: the keyboard goes to it and it
// is clicked, unless a refused field holds it.
void pressByLetter(QAbstractButton &button)
{
    if (heldByRefusedField(button))
        return;
    button.setFocus(Qt::ShortcutFocusReason);
    button.animateClick();
}

// A button a letter presses: shown, enabled, in the window itself, and
// no tool button (their captions are symbols, their letters none).
bool takesLetters(const QAbstractButton &button, const QWidget &window)
{
    return button.window() == &window && button.isVisible() && button.isEnabled() &&
           !qobject_cast<const QToolButton *>(&button);
}

// What an &-letter reaches in a window with menus of its own: a menu of
// its bar or a button.
struct LetterHolder {
    QPointer<QAction> menu;  // the menu's title in the bar
    QPointer<QAbstractButton> button;
};

// The menus of the bar, left to right, then the buttons of the window,
// whose &-letter is letter.
std::vector<LetterHolder> holdersOf(const QWidget &window, const QMenuBar &bar, const QKeySequence &letter)
{
    std::vector<LetterHolder> holders;
    for (QAction *title : bar.actions())
        if (title->menu() && title->isVisible() && title->isEnabled() && QKeySequence::mnemonic(title->text()) == letter)
            holders.push_back({title, nullptr});
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (takesLetters(*button, window) && QKeySequence::mnemonic(button->text()) == letter)
            holders.push_back({nullptr, button});
    return holders;
}

// Closes the menus of the bar that are open.
void closeOpenMenus(const QMenuBar &bar)
{
    // A menu open in another window keeps the key from here: only the
    // bar's own menus are open when this is asked.
    for (int open = 0; open < 16; ++open) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menuBarOf(*menu) != &bar)
            return;
        menu->close();
    }
}

// The menu opens with its first item marked, as by its letter in a main
// window's bar.
void openMenu(QMenuBar &bar, QAction &title)
{
    bar.setActiveAction(&title);
    QMenu *menu = title.menu();
    if (!menu)
        return;
    for (QAction *item : menu->actions())
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu->setActiveAction(item);
            return;
        }
}

// The holder that has the keyboard now: its menu open (or the menu the
// Alt of this letter closed), or the button.
int holderWithKeyboard(const std::vector<LetterHolder> &holders, const QMenuBar &bar, const QAction *leftByAlt)
{
    const QAction *open = QApplication::activePopupWidget() ? bar.activeAction() : leftByAlt;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        if (holders[i].menu && holders[i].menu == open)
            return int(i);
        if (!open && holders[i].button && holders[i].button == QApplication::focusWidget())
            return int(i);
    }
    return -1;
}

// The letter in a window with a menu bar of its own, leftByAlt the menu
// the Alt pressed for it closed; whether the key is taken.
bool letterInWindowWithMenus(QWidget &window, QMenuBar &bar, QKeyEvent &key, const QKeySequence &letter,
                             const QAction *leftByAlt)
{
    const std::vector<LetterHolder> holders = holdersOf(window, bar, letter);
    if (holders.empty()) {
        // Kept from the main window's menus; in an open menu it may be the
        // letter of an item.
        if (key.type() != QEvent::ShortcutOverride || QApplication::activePopupWidget())
            return false;
        key.accept();
        return true;
    }
    // Taken before any shortcut: the key comes as a key press.
    if (key.type() == QEvent::ShortcutOverride) {
        key.accept();
        return true;
    }
    if (holders.size() == 1) {
        // The only one of its letter: a menu opens (one open stays so), a
        // button is pressed.
        const LetterHolder &only = holders.front();
        if (only.menu) {
            if (!QApplication::activePopupWidget() || bar.activeAction() != only.menu)
                openMenu(bar, *only.menu);
            return true;
        }
        closeOpenMenus(bar);
        if (only.button)
            pressByLetter(*only.button);
        return true;
    }
    // One of several: the next after the one with the keyboard, pressed by
    // none.
    const int now = holderWithKeyboard(holders, bar, leftByAlt);
    const LetterHolder &next = holders[std::size_t(now + 1) % holders.size()];
    if (next.menu) {
        openMenu(bar, *next.menu);
        return true;
    }
    closeOpenMenus(bar);
    if (next.button)
        next.button->setFocus(Qt::ShortcutFocusReason);
    return true;
}

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_menuLeftByAlt = nullptr;
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *window = keyboardWindow(watched);
        if (event->type() == QEvent::KeyPress && !isAltOrLetter(*key))
            m_menuLeftByAlt = nullptr;
        if (!window)
            return false;
        if (QMenuBar *bar = ownMenuBar(*window)) {
            if (key->key() == Qt::Key_Alt && event->type() == QEvent::KeyPress && QApplication::activePopupWidget())
                rememberMenuLeftByAlt(*bar);
            if (const QKeySequence letter = letterOf(*key); !letter.isEmpty()) {
                const QPointer<QAction> leftByAlt = m_menuLeftByAlt;
                if (event->type() == QEvent::KeyPress)
                    m_menuLeftByAlt = nullptr;
                return letterInWindowWithMenus(*window, *bar, *key, letter, leftByAlt);
            }
        }
        if (QApplication::activePopupWidget())
            return false;
        if (QAbstractButton *button = buttonOfLetter(*window, *key)) {
            // Taken before any shortcut of another window: the key comes
            // as a key press, which presses the button.
            if (event->type() == QEvent::ShortcutOverride) {
                key->accept();
                return true;
            }
            const QPointer<QAbstractButton> guarded(button);
            pressByLetter(*guarded);
            return true;
        }
        if (event->type() != QEvent::KeyPress || !isEnter(*key) || qobject_cast<QDialog *>(window))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (!heldByRefusedField(*button))
            button->animateClick();
        return true;
    }

private:
    static bool isAltOrLetter(const QKeyEvent &key) { return key.key() == Qt::Key_Alt || !letterOf(key).isEmpty(); }

    // Alt pressed in an open menu of the bar closes it (QMenu does so)
    // before the letter comes: the letter moves on from that menu.
    void rememberMenuLeftByAlt(const QMenuBar &bar)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menuBarOf(*menu) == &bar)
            m_menuLeftByAlt = bar.activeAction();
    }

    QPointer<QAction> m_menuLeftByAlt;
};

}  // namespace

QAbstractButton *buttonOfLetter(const QWidget &window, const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::AltModifier || key.key() == Qt::Key_Alt)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!takesLetters(*button, window))
            continue;
        if (QKeySequence::mnemonic(button->text()) != pressed)
            continue;
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

QMenuBar *ownMenuBar(const QWidget &window)
{
    if (qobject_cast<const QMainWindow *>(&window))
        return nullptr;
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        if (bar->window() == &window && bar->isVisible())
            return bar;
    return nullptr;
}

void installButtonKeys()
{
    static QPointer<ButtonKeys> keys;
    if (keys || !QCoreApplication::instance())
        return;
    keys = new ButtonKeys(QCoreApplication::instance());
    platform::installApplicationFilter(platform::ApplicationFilter::Letters, *keys);
}
