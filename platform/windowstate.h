#pragma once
// The window-state store: a window's place on the screen kept in the
// registry store under a key of its own ("\Software\qel\winstate\..."),
// restored when the window is made and saved when it goes. The values are
// "Left", "Top", "Width" and "Height" of the window's inner rectangle (the
// frame is the window manager's and may differ from run to run) and
// "State" (0 normal, 2 maximised), as much as the window keeps.

#include <QString>

class QWidget;

namespace platform {

enum class WindowKeeps {
    Position,                 // the place only; the window keeps its own size
    PositionAndSize,
    PositionSizeAndMaximised, // a main window: also whether it was maximised
};

// Puts the window where the key says, whole on its screen (moved to the
// nearest place there, made smaller when larger than the screen). False, with the window untouched,
// when the key holds no place (or a size below minSize in either direction).
bool restoreWindowState(QWidget &window, const QString &keyPath, WindowKeeps keeps, int minSize = 1);
// Stores the window's place as it is now; of a maximised window the place
// it returns to.
void saveWindowState(const QWidget &window, const QString &keyPath, WindowKeeps keeps);

}  // namespace platform
