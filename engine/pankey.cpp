/*
 * Shifts the current view window by a share of its own size when a pan key is pressed. directionOf
 * sorts the key, and panKey moves both edges of one axis by the same amount, so the scale stays as
 * it was.
 */
#include "engine/pankey.h"

#include "engine/viewwindows.h"

namespace {

enum class PanDirection { None, Up, Down, Left, Right };

PanDirection directionOf(int key, bool keypad)
{
    switch (key) {
    case Qt::Key_Up: return PanDirection::Up;
    case Qt::Key_Down: return PanDirection::Down;
    case Qt::Key_Left: return PanDirection::Left;
    case Qt::Key_Right: return PanDirection::Right;
    // A digit counts only with the keypad modifier; the same digit from the main row gives None,
    // and panKey returns false with the view untouched.
    case Qt::Key_8: return keypad ? PanDirection::Up : PanDirection::None;
    case Qt::Key_2: return keypad ? PanDirection::Down : PanDirection::None;
    case Qt::Key_4: return keypad ? PanDirection::Left : PanDirection::None;
    case Qt::Key_6: return keypad ? PanDirection::Right : PanDirection::None;
    default: return PanDirection::None;
    }
}

}  // namespace

bool panKey(int key, Qt::KeyboardModifiers modifiers)
{
    const PanDirection direction = directionOf(key, modifiers.testFlag(Qt::KeypadModifier));
    if (direction == PanDirection::None)
        return false;
    // The mask drops the keypad flag, so Ctrl with a keypad digit still equals Ctrl alone. A
    // window 200 wide then moves 10; with no modifier, or with Ctrl and Shift together, it moves
    // 100.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const double factor = held == Qt::ControlModifier ? 0.05 : 0.5;
    view_type &v = curView();
    const double dx = factor * (v.xmax - v.xmin);
    const double dy = factor * (v.ymax - v.ymin);
    switch (direction) {
    case PanDirection::Up:
        v.ymin += dy;
        v.ymax += dy;
        break;
    case PanDirection::Down:
        v.ymin -= dy;
        v.ymax -= dy;
        break;
    case PanDirection::Left:
        v.xmin += dx;
        v.xmax += dx;
        break;
    case PanDirection::Right:
        v.xmin -= dx;
        v.xmax -= dx;
        break;
    case PanDirection::None: break;
    }
    return true;
}
