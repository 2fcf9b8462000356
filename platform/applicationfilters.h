#pragma once
// The filters that see every event of the program before the object it is
// meant for (the application's event filters), in one written order: each
// takes its place below, and an event meets them in that order, whenever
// each was installed. Within one place the one installed last comes first.
// A filter that takes an event (its eventFilter returns true) keeps it from
// the places after its own. No file installs a filter on the application
// but through here (tools/keyboard-doors.py names one that does).
// The filters that see the window system's own events before Qt reads them
// (native event filters) have an order of their own, written below in the
// same way.
// GUI thread only.

class QAbstractNativeEventFilter;
class QObject;

namespace platform {

// The places, in the order an event meets them.
enum class ApplicationFilter {
    // A test's look at the events; it takes none.
    TestLook,
    // Input held back while something must not be disturbed (inputgate.h:
    // the busy main window, the redraw's polls): what it holds back reaches
    // no key rule below.
    InputGate,
    // J and N of the window that asks yes or no (core/yesnokeys.h), while
    // it is open.
    YesNoKeys,
    // The main window's keys (its key preview): a key its key handler uses
    // goes no further; Esc in a tool window ends the command.
    MainWindowKeys,
    // The &-letters of the window with the keyboard (its buttons, the menus
    // of its own menu bar) and Enter on a button (core/buttonkeys.h), before
    // a shortcut of another window takes the letter.
    Letters,
    // Enter in a number field and the check of a refused text
    // (core/numberfieldwatch.h), which the letters above ask first.
    NumberFields,
    // The keypad's decimal key types "." whatever the keyboard layout says.
    KeypadDecimal,
    // Keys typed for a closed window go to the window it handed the
    // keyboard to (keyboardhandover.h), and the time of the last key or
    // click is kept.
    KeyboardHandOver,
    // Captions whole, windows whole on their screen, a click into a field
    // gives its window the keyboard, a window that closes gives it back
    // (windowplace.h).
    WindowManners,
};

// Installs filter at its place; a filter already installed moves there.
// Nothing without an application.
void installApplicationFilter(ApplicationFilter place, QObject &filter);

// Takes filter out; nothing when it is not installed.
void removeApplicationFilter(QObject &filter);

// The places of the native event filters, in the order an event meets them.
enum class NativeFilter {
    // A key typed for a closed window is sent on to the window it handed
    // the keyboard to (keyboardhandover.h): the filters after it see the
    // key in the window it goes to.
    KeyboardHandOver,
    // Esc typed in a window that a progress window blocks stops its work
    // (escapewatch.h).
    EscapeWatch,
};

// Installs filter at its place, as installApplicationFilter does; a filter
// must be removed before it is destroyed. Nothing without an application.
void installNativeFilter(NativeFilter place, QAbstractNativeEventFilter &filter);

// Takes filter out; nothing when it is not installed.
void removeNativeFilter(QAbstractNativeEventFilter &filter);

}  // namespace platform
