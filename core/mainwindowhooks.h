#pragma once
// What the shared small windows of core/ need of the main window. The main
// window (mainwindow/) installs these hooks at start-up; core never includes
// it. Without a main window every hook is empty and the wrappers below fall
// back to something harmless: no status panel, no marker, windows centred on
// the screen. Tests install hooks of their own.

#include <QString>

#include <functional>

class QWidget;

struct MainWindowHooks {
    // Shows a text in status panel 0 (the tracing is done by mainwin::wr_status).
    std::function<void(const QString &text)> wr_status;
    // The name of the running command (act_funktion), for the undo levels.
    std::function<QString()> act_funktion;
    // The main window itself; windows centre on it and the accept-point
    // window places itself from its position.
    std::function<QWidget *()> mainWindow;
    // Top of the map image Image1 in the main window: adding it turns a map
    // pixel row into a main-window row.
    std::function<int()> image1Top;
    // The marker shape Shape1 on the map, a child of the main window.
    std::function<QWidget *()> shape1;
    // The main window's switches "Acceptér auto" (autoAcceptOn) and
    // "Gruppe lås" (grpLock).
    std::function<bool()> autoAcceptOn;
    std::function<bool()> grpLock;
    // A drawing or editing command holds an unfinished object (drawingOpen).
    std::function<bool()> drawingOpen;
    // The snap-line window may offer a direction: state 102 with sub-state
    // 4 or 5, or state 2 with sub-state 0 while a single point is drawn.
    std::function<bool()> snapAngleAllowed;
    // A snap window changed snapZ: the menu item "Snap &Z" shows it.
    std::function<void()> snapZChanged;
};

// Installs the hooks (GUI thread, before other threads run).
void setMainWindowHooks(MainWindowHooks hooks);
const MainWindowHooks &mainWindowHooks();
// Empties every hook.
void resetMainWindowHooks();

namespace mainwin {

// Traces the text and shows it in status panel 0. May be called from any
// thread: the panel is written on the GUI thread.
void wr_status(const QString &text);
// Empty without a main window.
QString act_funktion();
QWidget *window();
int image1Top();
QWidget *shape1();
bool autoAcceptOn();
bool grpLock();
// False without a main window.
bool drawingOpen();
// False without a main window.
bool snapAngleAllowed();
void snapZChanged();

// Moves a window (not yet shown or shown) so that it is centred on the main
// window, or on the primary screen when there is none; whole on that
// screen and clear of the program's windows that stay on top where there
// is room (platform/windowplace.h).
void centreOnMainWindow(QWidget &window);

}  // namespace mainwin
