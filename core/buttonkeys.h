#pragma once
// The keys of the buttons and of a window's own menus, the same in every
// window of the program:
// - the &-letter of a button (Alt and the letter) presses it in the window
//   that has the keyboard, also in a tool window over the main window,
//   where the letters of the main window's menu bar would otherwise take
//   the key as well and leave it to neither; two buttons of one window
//   with the same letter are left to the window (the letter takes the
//   keyboard to each in turn);
// - in a window with a menu bar of its own (the WMS, WFS and WCS lists,
//   "Billeder"), the letters are that window's: the &-letter of a menu
//   opens it, not a menu of the main window, and a letter that neither a
//   menu nor a button of the window has opens no other window's menu.
//   Where menus and buttons share a letter ("&Liste" and "&Luk"), each
//   press of it moves the keyboard on to the next of them, as the letters
//   in a menu do: a menu opens, a button takes the keyboard and is pressed
//   by Enter, none is pressed by the letter. The letter pressed in an open
//   menu of the window goes on the same way; the menu's own items keep
//   their letters without Alt;
// - Enter on a button that has the keyboard presses it, also in a window
//   that is no dialog (a dialog's buttons do so themselves).
// A main window's own menu bar keeps Qt's letters. A button that does not
// cancel or close its window does nothing while a field of the window
// holds a refused text but tell it again (core/numberfieldwatch.h). GUI
// thread only.

class QAbstractButton;
class QKeyEvent;
class QMenuBar;
class QWidget;

// Installs the keys on the application; once is enough, later calls do
// nothing.
void installButtonKeys();

// The one shown, enabled button of the window whose &-letter the key is;
// none when no button or more than one has it.
QAbstractButton *buttonOfLetter(const QWidget &window, const QKeyEvent &key);

// The menu bar of the window's own, shown: not that of a main window
// (QMainWindow), whose letters are Qt's; nullptr when it has none.
QMenuBar *ownMenuBar(const QWidget &window);
