#pragma once
// "Arrangér &menu'er": the tool windows of the "&Menuer" submenu in one
// column along the right edge of the main window's client area, below its
// tool bar, a row apart (the height of "Tegn" and 12 pixels): "Tegn",
// "Udvælg", "Konstruktion", "Redigér Punkt", "Redigér", "Målefunktioner",
// then "3D" with "WEB" to its left, "Panorér Valgte", "Skitsering" and
// "Navigér". A window of the last four rows whose top would come below the
// client area's height (a height compared with a screen position, as the
// program always did) goes one row above it. Windows are moved whether
// they are shown or not; none is shown or hidden.

#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QMainWindow;

// The main window as the arrangement measures it, in screen pixels.
struct ArrangementEdges {
    int right = 0;         // the window's left edge plus its client width
    int top = 0;           // the top of the client area below the tool bar
    int clientHeight = 0;  // the client area's height below the menu bar
};

// The place of each window (by name) whose frame size is given; a window
// without a size is left out. The row step needs the size of "Tegn".
std::vector<std::pair<QString, QPoint>> toolWindowArrangement(const ArrangementEdges &edges,
                                                              const QHash<QString, QSize> &frames);

// The edges of the main window as it is now.
ArrangementEdges arrangementEdges(const QMainWindow &main);

// Moves every tool window of the main window to its arranged place.
void arrangeToolWindows(QMainWindow &main);

// The arranged place of one tool window now; none for a window outside the
// arrangement.
std::optional<QPoint> arrangedPlace(const QMainWindow &main, const QString &name);
