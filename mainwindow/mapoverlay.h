#pragma once
// TMapOverlay: a transparent layer over the map image Image1 that shows the
// live feedback of the map commands while the mouse moves: rubber bands,
// circles and arcs through three pixels, moved or turned object outlines,
// the translucent rectangle of a rectangle pick, the red rectangles of
// frames and windows, and the crosshair lines of the cursor.
//
// The figures are state: each setter replaces its figure (a band that
// follows the mouse is set again at every move) and the layer repaints only
// the pixels where a figure was or is. The map image underneath is never
// drawn on and never redrawn; the full redraw clears the figures
// (clearFigures) since the new map replaces everything they showed. The
// crosshair is the cursor, not a figure: it stays until hidden.
//
// The layer is a child of the map image, always its size, and lets every
// mouse event through to it. GUI thread only.

#include "commands/mapfigures.h"

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

class DrawCanvas;

// The opacity, of 255, with which the rectangle of a rectangle pick lays
// its red over the map.
inline constexpr int pickRectOpacity = 50;

class TMapOverlay : public QWidget, public MapFigures {
    Q_OBJECT
public:
    // Made over the map image; it follows the image's size.
    explicit TMapOverlay(QWidget *mapImage);

    // The overlay of a map image; nullptr when it has none.
    static TMapOverlay *of(const QWidget *mapImage);

    // The figures (commands/mapfigures.h).
    void setBand(std::vector<QLine> lines, Pen pen) override;
    void setCircle(QPoint p1, QPoint p2, QPoint p3, bool arc, Pen pen) override;
    void clearCircle() override;
    void setOutlines(std::vector<QPolygon> polylines, const QTransform &placement, Pen pen) override;
    void setPickRect(const QRect &rect) override;
    void setFrameRect(const QRect &rect) override;
    // Every figure cleared; the crosshair stays.
    void clearFigures() override;
    bool hasFigures() const override;

    // The crosshair: one thin line across the whole width at y and one
    // across the whole height at x.
    void showCrosshair(QPoint at, QRgb color);
    void hideCrosshair();
    bool crosshairShown() const { return m_crosshair.has_value(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Band {
        std::vector<QLine> lines;
        Pen pen;
    };
    struct Circle {
        QPoint p1, p2, p3;
        bool arc = false;
        Pen pen;
    };
    struct Outlines {
        std::vector<QPolygon> polylines;
        QTransform placement;
        Pen pen;
    };
    struct Crosshair {
        QPoint at;
        QRgb color = 0;
    };

    // The pixels the figure covers, its pen included.
    QRegion bandArea() const;
    QRegion circleArea() const;
    QRegion outlineArea() const;
    QRegion crosshairArea() const;

    void paintCircle(DrawCanvas &canvas) const;

    Band m_band;
    std::optional<Circle> m_circle;
    Outlines m_outlines;
    QRect m_pickRect;
    QRect m_frameRect;
    std::optional<Crosshair> m_crosshair;
};
