#pragma once
// Where the keyboard goes as a window of the program that has it closes:
// to the window it was opened for, at once. The program tells the X server
// itself which window has the keyboard, before the closing window is
// taken off the screen, instead of asking the window manager (which would
// do so once it comes to it, and pick a window of its own first when the
// closing window goes while it has the keyboard): a key typed after that
// goes to the window it was typed for. Keys the X server gave the closing
// window before, and that the program reads only after it closed (a busy
// program, a user typing ahead), go to that window too, in their order;
// a button the user pressed in that window meanwhile is released on as
// pressed, while the window manager hands the keyboard to and fro.
// The user's own choice wins: a window he clicked into or typed in since
// the last key or click the program has read keeps the keyboard.
//
// This is the program's one door for the keyboard: a window shown for the
// user to type in, the keyboard given back to a window after a value was
// entered elsewhere, and the keyboard handed on by a closing window all go
// through here, never through a window's own activateWindow().

class QWidget;

namespace platform {

// Gives the keyboard to window now, in the X server (on other platforms
// through the window system) and in the program, unless the user went to
// another window since the last key or click the program has read. A
// window the window system has yet to put on the screen (shown a moment
// ago) is asked for through it, and takes the keyboard as it comes.
void returnKeyboardTo(QWidget &window);

// Shows window above the program's other windows with the keyboard
// (returnKeyboardTo): a window the user asked for, to work in it.
void showWithKeyboard(QWidget &window);

// closing, which has the keyboard, is about to be taken off the screen:
// the keyboard goes to to (returnKeyboardTo), and what is typed for
// closing from now on goes to to.
void handKeyboardOver(QWidget &closing, QWidget &to);

// Installs the watch that takes the keys typed for a closed window to the
// window it handed the keyboard to; once is enough.
void installKeyboardHandOver();

}  // namespace platform
