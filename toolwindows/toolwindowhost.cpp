/*
 * Construction hangs the host directly under the main window, the one level where the lookup
 * searches, so deeper objects never match.
 */
#include "toolwindows/toolwindowhost.h"

#include <QMainWindow>

#include <stdexcept>

ToolWindowHost::ToolWindowHost(QMainWindow &mainWindow) : QObject(&mainWindow) {}

ToolWindowHost &ToolWindowHost::of(const QWidget &mainWindow)
{
    if (auto *host = mainWindow.findChild<ToolWindowHost *>(QString(), Qt::FindDirectChildrenOnly))
        return *host;
    throw std::logic_error("the main window has no tool-window host");
}
