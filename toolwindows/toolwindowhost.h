#pragma once
// What the tool windows see of the main window that owns them, besides the
// widget itself: its commands (the command table and the steps of the
// command frame, commands/commandcontext.h), its menu items and tool-bar
// buttons by object name, and the height of its tool bar. The main window
// makes its host at start-up (mainwindow/toolwindowhost.h), as a child
// object of itself, before it makes its tool windows; a tool window never
// sees the window class. GUI thread only.

#include <QObject>
#include <QString>

class CommandContext;
class QAction;
class QMainWindow;
class QToolButton;
class QWidget;

class ToolWindowHost : public QObject {
    Q_OBJECT

public:
    explicit ToolWindowHost(QMainWindow &mainWindow);

    // The host of the main window's tool windows; throws std::logic_error
    // when the window has none.
    static ToolWindowHost &of(const QWidget &mainWindow);

    // --- Commands ----------------------------------------------------------
    // The main window's commands: the table of their rows, the states of the
    // command frame, the prompt, and the starters of menu items.
    virtual CommandContext &commands() = 0;
    // The main-menu item of that object name; nullptr when there is none.
    virtual QAction *menuItem(const QString &name) = 0;
    // A command is connected to the main-menu item of that name.
    virtual bool menuItemHasCommand(const QString &name) = 0;
    // The tool-bar button of that object name; nullptr when there is none.
    virtual QToolButton *toolBarButton(const QString &name) = 0;
    // The name of the running command (the one the undo levels and the
    // protocol use) becomes name and shows on the status line.
    virtual void showFunctionName(const QString &name) = 0;
    // The command state alone becomes state: the sub-state, the pick step,
    // the command's name and the prompt stay.
    virtual void setStateOnly(int state) = 0;

    // --- The window ----------------------------------------------------------
    // The height of the tool bar below the menu bar; 0 without one.
    virtual int toolBarHeight() = 0;
};
