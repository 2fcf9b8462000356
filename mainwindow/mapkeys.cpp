// The key handler of the main window. It sees every key of the window
// before its controls; Shift, Ctrl and Alt must match a row exactly where
// the row names them.

#include "mainwindow/tyxmainform.h"

#include "commands/view/viewcommands.h"
#include "commands/view/zoomcommands.h"
#include "commandfacets/memoryshortage.h"
#include "engine/pankey.h"
#include "mainwindow/mapimage.h"

#include <QAction>
#include <QToolButton>

#include <functional>

namespace {

// The letters of the drawing menu, active while the map carries it.
struct DrawingMenuKey {
    int key;
    const char *item;
};
constexpr DrawingMenuKey drawingMenuKeys[] = {
    {Qt::Key_I, "Indtast1"},        // "&Indtast"
    {Qt::Key_D, "Indtastdxdydz1"},  // "Indtast &dx,dy,dz"
    {Qt::Key_V, "Vinkelafstand1"},  // "Vi&nkel, afstand"
    {Qt::Key_S, "Sletsidste1"},     // "&Slet sidste"
};

}  // namespace

bool TTyxMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // A key's command is refused by its name where memory runs short, as
    // its menu item or tool button would be.
    const auto runKey = [this](const QString &command, const std::function<void()> &run) {
        runWithinMemory(command, run);
        return true;
    };
    const auto buttonName = [this](const char *button) {
        const QToolButton *tool = toolButtons.value(QLatin1String(button));
        return tool ? commandNameFromCaption(tool->toolTip()) : QString();
    };
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Escape: {
        const QAction *cancel = popupItems.value(QStringLiteral("Afbryd1"));
        return runKey(cancel ? commandNameFromCaption(cancel->text()) : QStringLiteral("Afbryd"),
                      [this] { Afbryd1Click(); });
    }
    case Qt::Key_F6:
        // Ctrl+F6 measures a distance once that command is built.
        if (held != Qt::NoModifier)
            return false;
        return runKey(buttonName("VindueButton"), [this] { startZoomWindow(commandContext()); });
    case Qt::Key_S:
        if (held == Qt::ControlModifier) {
            if (QAction *save = menus.item(QStringLiteral("Save1")); save && save->isEnabled())
                save->trigger();
            return true;
        }
        break;
    case Qt::Key_PageDown:
        return runKey(buttonName("VindueButton"), [this] { zoomInAtMouse(commandContext()); });
    case Qt::Key_PageUp:
        return runKey(buttonName("ZoomUdButton"), [this] { zoomOutAtMouse(commandContext()); });
    case Qt::Key_P:
        if (held != Qt::AltModifier)
            break;
        if (QAction *points = menus.item(QStringLiteral("Punkt1")); points && points->isEnabled())
            points->trigger();
        return true;
    default: break;
    }
    if (panKey(key, modifiers))
        return runKey(buttonName("PanButton"), [this] { refreshView(commandContext()); });
    if (Image1->PopupMenu != popups.PopupMenu2)
        return false;
    for (const DrawingMenuKey &entry : drawingMenuKeys) {
        if (entry.key != key)
            continue;
        const std::function<void()> command = popupCommands.value(QLatin1String(entry.item));
        if (!command)
            return false;
        const QAction *item = popupItems.value(QLatin1String(entry.item));
        return runKey(item ? commandNameFromCaption(item->text()) : QString(), command);
    }
    return false;
}
