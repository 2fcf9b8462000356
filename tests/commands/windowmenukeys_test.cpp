// The letters of the menus, walked over every window the program opens
// (commands/windowwalkfixture.h), not a list of windows:
// - in every window but the main window with a menu bar of its own, Alt
//   and the &-letter of one of its menus opens that menu, not a menu of
//   the main window; where its menus and buttons share a letter, each
//   press moves the keyboard on to the next of them and none is pressed;
//   a letter of the main window's menus that the window has not opens
//   nothing;
// - no two items of one menu, of the main window or of such a window,
//   share an &-letter, but those that share one on purpose.
// The tool windows that take the keyboard are walked through the window
// manager (tests/windowsystem/windowmenukeys_test.cpp).

#include "commands/windowwalkfixture.h"

#include "editor/texteditform.h"
#include "support/menuletters.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qeltest::letterOf;
using qeltest::plainCaption;

// Items of one menu that share a letter on purpose, as the program's menus
// were given them (the letter takes the keyboard to each in turn): the
// menu (its path of captions without the &), the letter and the captions
// that share it. Any other share is a fault.
struct SharedLetter {
    const char *menu;
    const char *letter;
    std::vector<const char *> captions;
};
const SharedLetter sharedOnPurpose[] = {
    {"main window > Filer", "F", {"Gem grid-fil", "Resultatfil"}},
    {"main window > Filer", "G", {"Gem", "Indstillinger - Qel"}},
    {"main window > Vis > Menuer", "M", {"Målefunktioner", "Arrangér menu'er"}},
    {"main window > Vis", "A", {"Punktfarver", "Punktnr auto"}},
    {"main window > Vis", "K", {"Linje kantudjævning", "Vis afh. af skala", "Vis Koordinater"}},
    {"main window > Zoom", "S", {"Zoom skala", "Vindue Størrelse"}},
    {"main window > Zoom", "U", {"Zoom ud", "Udsnit"}},
    {"main window > Rediger", "N", {"Nyt punkt", "Find næste"}},
    {"main window > Udvælg > Vælg speciel", "G", {"Gruppe", "Punktkode (inkl. geom.)"}},
    {"main window > Udvælg > Vælg speciel", "P", {"Omfangspolygon", "Punktkode"}},
    {"main window > Valgte > Diverse", "F", {"Udfyld", "Vend flader"}},
    {"main window > Valgte", "I", {"Info", "Vis"}},
    {"main window > DHM > DHM - Grid", "G", {"Åbn grid-fil", "Dan Asc grid-fil"}},
    {"main window > Special", "F", {"WFS", "Foto"}},
    {"main window > Special", "I", {"Import", "Billeder (Baggrundskort)"}},
    {"main window > Hjælp", "T", {"Tastatur genveje - Navigation", "Tastatur genveje - Tegn"}},
    {"Billeder (Baggrundskort) > Filer", "L", {"Luk", "Sluk alle"}},
    {"Billeder (Baggrundskort) > Rediger", "F", {"Flyt", "Transformér"}},
    {"Qel Editor > Filer", "I", {"Sideopsætning...", "Indstillinger"}},
    {"Qel Editor > Rediger", "R", {"Redo", "Redigér linie"}},
    {"Qel Editor > Speciel", "L", {"Linje farvekodning", "Vis linjenumre"}},
};

bool sharesOnPurpose(const QString &menu, const QString &letter, QStringList captions)
{
    captions.sort();
    for (const SharedLetter &shared : sharedOnPurpose) {
        QStringList listed;
        for (const char *caption : shared.captions)
            listed << QString::fromUtf8(caption);
        listed.sort();
        if (menu == QString::fromUtf8(shared.menu) && letter == QString::fromUtf8(shared.letter) && captions == listed)
            return true;
    }
    return false;
}

// The items of the menu (or bar) that share a letter, the menus below it
// too; path names the menu.
void lookAtLettersIn(const QString &path, const QList<QAction *> &items, QStringList &failing, int &menusSeen)
{
    ++menusSeen;
    std::map<QString, QStringList> byLetter;
    for (QAction *item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        if (const QString letter = letterOf(item->text()); !letter.isEmpty())
            byLetter[letter] << plainCaption(item->text());
        if (QMenu *menu = item->menu())
            lookAtLettersIn(path + QStringLiteral(" > ") + plainCaption(item->text()), menu->actions(), failing, menusSeen);
    }
    for (const auto &[letter, captions] : byLetter)
        if (captions.size() > 1 && !sharesOnPurpose(path, letter, captions))
            failing << QStringLiteral("%1: %2 share %3").arg(path, captions.join(QStringLiteral(", ")), letter);
}

// The menu bar of the window's own, shown.
QMenuBar *ownBar(QWidget &window)
{
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        if (bar->window() == &window && bar->isVisible())
            return bar;
    return nullptr;
}

// What of the window a letter may reach: a menu of its bar (the menu's
// title) or a button with that &-letter.
struct Reached {
    QPointer<QAction> title;
    QPointer<QAbstractButton> button;
    QString caption;
};

std::vector<Reached> holdersOf(QWidget &window, QMenuBar &bar, const QString &letter)
{
    std::vector<Reached> holders;
    for (QAction *title : bar.actions())
        if (title->menu() && title->isVisible() && title->isEnabled() && letterOf(title->text()) == letter)
            holders.push_back({title, nullptr, plainCaption(title->text())});
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->window() == &window && button->isVisible() && button->isEnabled() &&
            !qobject_cast<QToolButton *>(button) && letterOf(button->text()) == letter)
            holders.push_back({nullptr, button, plainCaption(button->text())});
    return holders;
}

void closePopups()
{
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

// What the walk found wrong, by window: "how: title: what".
struct MenuWalk {
    std::set<QString> bars;
    QStringList failing;
    int lettersTried = 0;
    int menusSeen = 0;

    void fail(const QString &title, const QString &what) { failing << title + QStringLiteral(": ") + what; }

    void look(QWidget &window, const QString &how, const QWidget &main)
    {
        if (&window == &main)
            return;
        QMenuBar *bar = ownBar(window);
        if (!bar)
            return;
        const QString title = how + QStringLiteral(": ") + window.windowTitle();
        // The editor's caption names its file after " - ".
        const QString name = window.windowTitle().section(QStringLiteral(" - "), 0, 0);
        bars.insert(name);
        lookAtLettersIn(name, bar->actions(), failing, menusSeen);
        std::set<QString> letters;
        for (QAction *item : bar->actions())
            if (item->menu() && item->isVisible() && item->isEnabled() && !letterOf(item->text()).isEmpty())
                letters.insert(letterOf(item->text()));
        for (const QString &letter : letters)
            if (window.isVisible())
                lookAtLetter(window, *bar, letter, title);
        if (window.isVisible())
            lookAtOthersLetters(window, *bar, main, title);
    }

    // The letters of the main window's menus that no menu nor button of
    // the window has open no menu of the main window from here.
    void lookAtOthersLetters(QWidget &window, QMenuBar &bar, const QWidget &main, const QString &title)
    {
        const QMenuBar *mainBar = ownBar(const_cast<QWidget &>(main));
        if (!mainBar)
            return;
        for (QAction *item : mainBar->actions()) {
            const QString letter = letterOf(item->text());
            if (letter.isEmpty() || !item->isVisible() || !holdersOf(window, bar, letter).empty())
                continue;
            ++lettersTried;
            closePopups();
            QApplication::setActiveWindow(&window);
            QTest::keyPress(window.windowHandle(), Qt::Key(letter[0].unicode()), Qt::AltModifier);
            QTest::keyRelease(window.windowHandle(), Qt::Key(letter[0].unicode()), Qt::AltModifier);
            QCoreApplication::processEvents();
            if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                fail(title, QStringLiteral("Alt+%1, no letter of its own, opened %2").arg(letter, plainCaption(open->title())));
            closePopups();
        }
    }

    // Alt and the letter, pressed as often as menus and buttons of the
    // window have it: each press reaches one of them, every one is
    // reached, and no button is pressed.
    void lookAtLetter(QWidget &window, QMenuBar &bar, const QString &letter, const QString &title)
    {
        ++lettersTried;
        const std::vector<Reached> holders = holdersOf(window, bar, letter);
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            button->blockSignals(true);
            buttons.emplace_back(button);
        }
        closePopups();
        QApplication::setActiveWindow(&window);
        std::set<QString> reached;
        const int key = letter[0].unicode();
        for (std::size_t press = 0; press < holders.size() && window.isVisible(); ++press) {
            // Through the window, as the window system sends a key: Alt
            // first, then the letter, each to where the keyboard is then
            // (an open menu, the widget with the keyboard).
            QTest::keyPress(window.windowHandle(), Qt::Key(key), Qt::AltModifier);
            QCoreApplication::processEvents();
            QTest::keyRelease(window.windowHandle(), Qt::Key(key), Qt::AltModifier);
            QCoreApplication::processEvents();
            const QString pressName = QStringLiteral("Alt+%1 (press %2)").arg(letter).arg(press + 1);
            for (const QPointer<QAbstractButton> &button : buttons)
                if (button && button->isDown())
                    fail(title, QStringLiteral("%1 pressed %2").arg(pressName, plainCaption(button->text())));
            QString now;
            if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const Reached &holder : holders)
                    if (holder.title && holder.title->menu() == open)
                        now = holder.caption;
                if (now.isEmpty())
                    fail(title, QStringLiteral("%1 opened %2 of %3")
                                    .arg(pressName, plainCaption(open->title()),
                                         open->parentWidget() ? open->parentWidget()->window()->windowTitle()
                                                              : QStringLiteral("no window")));
            } else {
                for (const Reached &holder : holders)
                    if (holder.button && holder.button == QApplication::focusWidget())
                        now = holder.caption;
                if (now.isEmpty())
                    fail(title, QStringLiteral("%1 reached nothing of the letter").arg(pressName));
            }
            reached.insert(now);
        }
        closePopups();
        for (const Reached &holder : holders)
            if (!reached.count(holder.caption))
                fail(title, QStringLiteral("Alt+%1 never reached %2").arg(letter, holder.caption));
        if (!window.isVisible())
            fail(title, QStringLiteral("Alt+%1 closed the window").arg(letter));
        // A press let go of a moment later.
        QTest::qWait(150);
        for (const QPointer<QAbstractButton> &button : buttons)
            if (button)
                button->blockSignals(false);
    }
};

class WindowMenuKeys : public qeltest::WindowWalkTest {};

TEST_F(WindowMenuKeys, EveryWindowsOwnMenusOpenByTheirLettersAndNoTwoItemsShareOne)
{
    MenuWalk walk;
    walkEveryWindow([&walk, this](QWidget &window, const QString &how) {
        m_looksOpenMenus = true;
        walk.look(window, how, *form);
        m_looksOpenMenus = false;
    });
    // The text editor, which the walk reaches only through a file chosen.
    {
        TEditForm editor(form.get());
        editor.show();
        QApplication::setActiveWindow(&editor);
        walk.look(editor, QStringLiteral("Tekst Editor"), *form);
    }
    QStringList mainLetters;
    lookAtLettersIn(QStringLiteral("main window"), form->menuBar()->actions(), mainLetters, walk.menusSeen);
    // A walk that found nothing would pass by finding nothing wrong: the
    // lists of the three web services, the picture window and the text
    // editor at least.
    EXPECT_GE(walk.bars.size(), 5u);
    EXPECT_GE(walk.menusSeen, 60);
    std::printf("walked %zu windows with menu bars, %d letters, %d menus\n", walk.bars.size(), walk.lettersTried,
                walk.menusSeen);
    EXPECT_TRUE(mainLetters.isEmpty()) << mainLetters.size() << " failing:\n"
                                       << mainLetters.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(walk.failing.isEmpty()) << walk.failing.size() << " failing:\n"
                                        << walk.failing.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
