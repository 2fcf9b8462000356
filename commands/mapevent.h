#pragma once
// A press or release on the map as the click dispatcher hands it to the
// command of the state: its pixel, its map position and, when the command
// asks for it, its snap. The dispatcher converts the pixel once; the snap
// (snapAtPixel with the surveyor's confirmation in the snap windows) is
// made at the first call of snap() and kept for the rest of the click, so
// a command that does not snap asks nothing. GUI thread only.

#include "engine/snapping.h"

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

struct punkttype;

// What a click picks: the world point, snapped when the click snapped, with
// its height, the node it snapped to and the pixel of the snapped point.
struct MapPick {
    double x = 0.0, y = 0.0;  // the snapped position, else the click's map position
    // The snap's height; the active height (defaultZ) where it gives none,
    // or the terrain's height for a free pick under PickRules::terrainHeight.
    double z = 0.0;
    // The snap's own height: none where the click did not snap or the snap
    // gives no height (and under PickRules::hovered), for a command whose
    // height otherwise is not the active one.
    std::optional<double> snapZ;
    bool snapped = false;       // to a point or a line
    bool onPoint = false;       // to a point
    punkttype *node = nullptr;  // the point, or the segment's first vertex; nullptr when not snapped
    QPoint pixel;               // the pixel of (x, y) when snapped; the click's otherwise

    // The point snapped to; nullptr when the pick is not on a point.
    punkttype *point() const { return onPoint ? node : nullptr; }
    // The number of the point snapped to, blanks trimmed; empty when none.
    QString pktnr() const;
};

// How a click becomes a pick beyond the snap.
struct PickRules {
    // The point the cursor hovers counts as snapped to, and nothing is
    // asked ("&Snap auto" in the drawing and measuring commands).
    bool hovered = false;
    // A pick that snapped to nothing takes the terrain's height where it
    // has one ("Snap &DTM" in the drawing commands).
    bool terrainHeight = false;
};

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
    // The pick of the click: the snap (asked here unless rules.hovered)
    // with the height and node it gives. Moves nothing: a command that
    // wants the pointer on the snapped point moves it to pick().pixel.
    MapPick pick(PickRules rules = {}) const;

    std::function<SnapResult()> snapper;
    mutable std::optional<SnapResult> snapped;
};

// The event of a press or release at pixel (x, y): its map position and a
// snapper that asks the snap windows (snapWindowQuestions).
MapEvent mapEventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

// The questions of the snap windows "Snap Punkt" and "Acceptér linje"
// (windows/snappointwindow.h, windows/snaplinewindow.h).
SnapQuestions snapWindowQuestions();
