/*
 * Carries a window's geometry from one run to the next as integers under one registry key.
 * saveWindowState writes them and restoreWindowState reads them back, with WindowKeeps choosing on
 * both sides how many take part. Restoring makes its checks before it touches the window, then
 * sets the geometry, the maximised state and the correction to the screen, in that order.
 */
#include "platform/windowstate.h"

#include "platform/registry.h"
#include "platform/windowplace.h"

#include <QWidget>

namespace platform {

namespace {

const QString leftValue = QStringLiteral("Left");
const QString topValue = QStringLiteral("Top");
const QString widthValue = QStringLiteral("Width");
const QString heightValue = QStringLiteral("Height");
const QString stateValue = QStringLiteral("State");
constexpr int maximisedState = 2;

bool keepsSize(WindowKeeps keeps) { return keeps != WindowKeeps::Position; }

}  // namespace

bool restoreWindowState(QWidget &window, const QString &keyPath, WindowKeeps keeps, int minSize)
{
    if (!Registry::keyExists(keyPath))
        return false;
    const Registry key(keyPath);
    if (!key.valueExists(leftValue) || !key.valueExists(topValue))
        return false;
    const QPoint place(key.readInteger(leftValue), key.readInteger(topValue));
    // With Position the stored place is joined to the window's present size, and minSize is not
    // checked.
    QSize size = window.size();
    if (keepsSize(keeps)) {
        size = QSize(key.readInteger(widthValue), key.readInteger(heightValue));
        if (size.width() < minSize || size.height() < minSize)
            return false;
    }
    window.setGeometry(QRect(place, size));
    // Comes after setGeometry, so that the stored rectangle is the one to return to; the OR keeps
    // the other state flags.
    if (keeps == WindowKeeps::PositionSizeAndMaximised && key.readInteger(stateValue) == maximisedState)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // A place kept from another screen, or one where the frame reached
    // beyond the screen, comes back whole on the screen.
    keepWholeOnScreen(window);
    return true;
}

void saveWindowState(const QWidget &window, const QString &keyPath, WindowKeeps keeps)
{
    Registry key(keyPath);
    const bool maximised = window.isMaximized();
    const QRect normal = maximised ? window.normalGeometry() : window.geometry();
    key.writeInteger(leftValue, normal.x());
    key.writeInteger(topValue, normal.y());
    if (keepsSize(keeps)) {
        key.writeInteger(widthValue, normal.width());
        key.writeInteger(heightValue, normal.height());
    }
    if (keeps == WindowKeeps::PositionSizeAndMaximised)
        key.writeInteger(stateValue, maximised ? maximisedState : 0);
}

}  // namespace platform
