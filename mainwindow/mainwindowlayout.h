#pragma once
// Decisions of the main window's start-up that depend on the screen and on
// the view, kept apart so that they can be checked without a window.

#include "core/monitorinfo.h"  // isHighDpi, the large layout of the window's bars
#include "core/records.h"

#include <QRect>
#include <QString>

// The main window's place and size in the window-state store, kept from one
// run to the next; its tool windows keep theirs in sub-keys of it.
inline const QString mainWindowStateKey = QStringLiteral("\\Software\\qel\\winstate\\tyx");
// A stored size below this is no place to restore.
inline constexpr int minRestoredWindowSize = 100;

// The window's rectangle fitted to the screen: a window wider than the
// screen gets the screen's width with its left edge at 1 (from the screen's
// left), one taller than the screen its height with its top at 1; a window
// whose left edge lies beyond the desktop is centred across the desktop,
// and likewise a window whose top lies below it.
QRect fitWindowToScreen(const QRect &window, const QRect &screen, const QRect &desktop);

// Grid snap ("J") stays on at start-up unless a tenth of the grid distance
// is larger than the view's width; the result tells whether grid snap is on.
bool gridSnapAfterStartCheck(const QString &gridSnap, double gridDist, const view_type &view);
