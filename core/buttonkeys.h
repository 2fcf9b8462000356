#pragma once
// The keys of the buttons, the same in every window of the program:
// - the &-letter of a button (Alt and the letter) presses it in the window
//   that has the keyboard, also in a tool window over the main window,
//   where the letters of the main window's menu bar would otherwise take
//   the key as well and leave it to neither; two buttons of one window
//   with the same letter are left to the window (the letter takes the
//   keyboard to each in turn);
// - Enter on a button that has the keyboard presses it, also in a window
//   that is no dialog (a dialog's buttons do so themselves).
// A button that does not cancel or close its window does nothing while a
// field of the window holds a refused text but tell it again
// (core/numberfieldwatch.h). GUI thread only.

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Installs the keys on the application; once is enough, later calls do
// nothing.
void installButtonKeys();

// The one shown, enabled button of the window whose &-letter the key is;
// none when no button or more than one has it.
QAbstractButton *buttonOfLetter(const QWidget &window, const QKeyEvent &key);
