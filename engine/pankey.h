#pragma once
// Panning the current view window one step with the arrow keys and the
// numeric pad's 2, 4, 6 and 8. GUI thread only.

#include <Qt>

// Moves the current window (curView()) by half its width or height, by a
// twentieth when the modifiers are exactly Ctrl: Up and pad 8 show the map
// above it, Down and pad 2 below, Left and pad 4 to the left, Right and
// pad 6 to the right. The shift runs along the world axes, so a rotated
// window moves along them; its size stays and the previous window is not
// saved. The pad's digits count only with the keypad modifier. True when
// the key was one of the eight (and the window moved); any other key
// changes nothing.
bool panKey(int key, Qt::KeyboardModifiers modifiers);
