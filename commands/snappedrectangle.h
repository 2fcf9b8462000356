#pragma once
// The click of a two-corner pick whose corners snap as a rectangle's corner
// does (the click's pick, the pointer moved onto a snapped point): the first click takes the first
// corner; the second ends the command and, unless the two corners share a
// pixel row or column, hands over the rectangle in map units, lower-left
// corner first. GUI thread only.

#include <QPointF>

#include <functional>

class CommandContext;
class RectanglePick;
struct MapEvent;

void snappedRectangleClick(CommandContext &context, RectanglePick &corners, const MapEvent &click,
                           const std::function<void(QPointF low, QPointF high)> &picked);
