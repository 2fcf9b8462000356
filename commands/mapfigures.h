#pragma once
// The live feedback figures a map command shows over the map while the mouse
// moves: rubber bands, a circle or arc through three pixels, moved or turned
// object outlines, the translucent rectangle of a rectangle pick and a red
// frame rectangle. Each setter replaces its figure; the next full redraw
// clears them all. The main window's overlay (mainwindow/mapoverlay.h) shows
// them; a command reaches it through CommandContext::overlay. GUI thread
// only.

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <vector>

class MapFigures {
public:
    // A figure's pen: colour and width in pixels.
    struct Pen {
        QRgb color = 0xFF000000u;
        int width = 1;
    };

    // Straight segments (rubber bands); none clears them.
    virtual void setBand(std::vector<QLine> lines, Pen pen) = 0;
    // The circle through three pixels or, with arc, the arc from the first
    // through the second to the third (render/drawprimitives.h's circ).
    virtual void setCircle(QPoint p1, QPoint p2, QPoint p3, bool arc, Pen pen) = 0;
    virtual void clearCircle() = 0;
    // Object outlines as polylines in map-image pixels, shown moved or
    // turned by placement; none clears them.
    virtual void setOutlines(std::vector<QPolygon> polylines, const QTransform &placement, Pen pen) = 0;
    // The translucent red rectangle of a rectangle pick; an empty rectangle
    // clears it.
    virtual void setPickRect(const QRect &rect) = 0;
    // A red outline rectangle (print area, net or picture window); an empty
    // rectangle clears it.
    virtual void setFrameRect(const QRect &rect) = 0;
    // Every figure above cleared.
    virtual void clearFigures() = 0;
    virtual bool hasFigures() const = 0;

protected:
    ~MapFigures() = default;
};
