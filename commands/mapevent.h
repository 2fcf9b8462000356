#pragma once
// A press or release on the map as the click dispatcher hands it to the
// command of the state: its pixel, its map position and, when the command
// asks for it, its snap. The dispatcher converts the pixel once; the snap
// (snapAtPixel with the surveyor's confirmation in the snap windows) is
// made at the first call of snap() and kept for the rest of the click, so
// a command that does not snap asks nothing. GUI thread only.

#include "engine/snapping.h"

#include <QPoint>
#include <Qt>

#include <functional>
#include <optional>

struct MapEvent {
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    int x = 0, y = 0;  // pixel of the map image
    // The map position of the pixel, on the grid when grid snap is on
    // (screenToWorldGrid).
    double worldX = 0.0, worldY = 0.0;

    QPoint pixel() const { return {x, y}; }
    // The snap at the pixel: asked on the first call, kept afterwards. An
    // event made without a snapper snaps to nothing.
    const SnapResult &snap() const;

    std::function<SnapResult()> snapper;
    mutable std::optional<SnapResult> snapped;
};

// The event of a press or release at pixel (x, y): its map position and a
// snapper that asks the snap windows (snapWindowQuestions).
MapEvent mapEventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

// The questions of the snap windows "Snap Punkt" and "Acceptér linje"
// (core/snappointwindow.h, core/snaplinewindow.h).
SnapQuestions snapWindowQuestions();
