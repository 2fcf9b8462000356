#pragma once
// The windows of Tyxmain that start-up creates, in their fixed order: the
// main window first (it is the application's main window: closing it ends
// the program), then the dialogs and tool windows that live for the whole
// run, hidden and owned by the main window, each once. Every other window
// is created when it is used.

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TTyxMainForm;

// One window that start-up creates: its name and how it is made.
struct StartupWindow {
    QString name;
    std::function<QWidget *(QWidget *owner)> create;
};

// The windows created after the main window, in their fixed order.
const std::vector<StartupWindow> &startupWindowList();

// Creates the main window, then every window of the list, hidden, with the
// main window as owner. Installs the main window as the one other windows
// centre on when nothing else has.
std::unique_ptr<TTyxMainForm> createStartupWindows(const std::vector<StartupWindow> &list = startupWindowList());

// The splash window at splashPos while the windows are created, then the
// main window shown with the tool windows remembered in the registry, and
// above it the error messages held since start-up began.
std::unique_ptr<TTyxMainForm> openTyxWindows(const QPoint &splashPos);

// The rest of start-up: openTyxWindows, and the event loop until the main
// window closes. Returns the exit code, 0.
int runTyxWindows(const QPoint &splashPos);
