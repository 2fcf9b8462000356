/*
 * Draws the temporary figures over the map on a see-through child widget, so the map picture
 * itself is never altered. A setter takes the area of the old figure, stores the new one and asks
 * for a repaint of both areas; paintEvent later draws whatever is stored. The area functions and
 * the painting must therefore agree: a stroke that falls outside its reported area could be cut
 * off or leave remnants behind. Coordinates are pixels of the widget, except for outlines, which
 * pass through their placement first.
 */
#include "mainwindow/mapoverlay.h"

#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "render/drawcontext.h"
#include "render/drawprimitives.h"

#include <QEvent>
#include <QPaintEvent>

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

namespace {

// Pen width plus a pixel of antialiasing and rounding on every side.
int margin(const TMapOverlay::Pen &pen) { return pen.width / 2 + 2; }

// Normalising first lets a box with swapped corners grow outwards instead of shrinking. The right
// and bottom edges get one pixel more than the others.
QRect around(const QRect &box, int by) { return box.normalized().adjusted(-by, -by, by + 1, by + 1); }

// Takes the points in any order; a horizontal or vertical line still gives a box one pixel thick,
// not an empty one.
QRect pointsBox(std::initializer_list<QPoint> points)
{
    QPolygon polygon;
    for (const QPoint &p : points)
        polygon << p;
    return polygon.boundingRect();
}

// Sets every attribute the figures depend on, because they share one canvas and would otherwise
// inherit from the one drawn before. Without a brush, closed shapes stay outlines.
void setPen(DrawCanvas &canvas, const TMapOverlay::Pen &pen)
{
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenStyle(Qt::SolidLine);
    canvas.setPenColor(pen.color);
    canvas.setPenWidth(pen.width);
    canvas.setBrushStyle(Qt::NoBrush);
}

}  // namespace

TMapOverlay::TMapOverlay(QWidget *mapImage) : QWidget(mapImage)
{
    setObjectName(QStringLiteral("MapOverlay"));
    // Presses and moves go through to the map image, which would otherwise get none where the
    // overlay covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(mapImage->rect());
    // The overlay is in no layout, so it follows the size of the map by watching its resize
    // events.
    mapImage->installEventFilter(this);
    // A child created after its parent became visible stays hidden until shown.
    show();
}

TMapOverlay *TMapOverlay::of(const QWidget *mapImage)
{
    return mapImage ? mapImage->findChild<TMapOverlay *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TMapOverlay::setBand(std::vector<QLine> lines, Pen pen)
{
    // The old area must be taken before the assignment, since it is computed from the stored band;
    // otherwise the old lines would stay on the screen.
    const QRegion before = bandArea();
    m_band = Band{std::move(lines), pen};
    update(before | bandArea());
}

void TMapOverlay::setCircle(QPoint p1, QPoint p2, QPoint p3, bool arc, Pen pen)
{
    const QRegion before = circleArea();
    m_circle = Circle{p1, p2, p3, arc, pen};
    update(before | circleArea());
}

void TMapOverlay::clearCircle()
{
    // Asked for before the reset, because without a circle the area is empty.
    update(circleArea());
    m_circle.reset();
}

void TMapOverlay::setOutlines(std::vector<QPolygon> polylines, const QTransform &placement, Pen pen)
{
    const QRegion before = outlineArea();
    m_outlines = Outlines{std::move(polylines), placement, pen};
    update(before | outlineArea());
}

void TMapOverlay::setPickRect(const QRect &rect)
{
    update(QRegion(m_pickRect) | QRegion(rect));
    // An empty rectangle is stored as a null one, since hasFigures and paintEvent test isNull,
    // which is false for one with a negative size.
    m_pickRect = rect.isEmpty() ? QRect() : rect;
}

void TMapOverlay::setFrameRect(const QRect &rect)
{
    // The margin covers the frame's stroke. A null rectangle still grows to a few pixels in the
    // top left corner, which costs only a small extra repaint.
    update(QRegion(around(m_frameRect, 1)) | QRegion(around(rect, 1)));
    m_frameRect = rect.isEmpty() ? QRect() : rect;
}

// Leaves the crosshair standing; it is not counted by hasFigures and goes only through
// hideCrosshair.
void TMapOverlay::clearFigures()
{
    if (!hasFigures())
        return;
    setBand({}, {});
    clearCircle();
    setOutlines({}, QTransform(), {});
    setPickRect(QRect());
    setFrameRect(QRect());
}

bool TMapOverlay::hasFigures() const
{
    return !m_band.lines.empty() || m_circle || !m_outlines.polylines.empty() || !m_pickRect.isNull() ||
           !m_frameRect.isNull();
}

void TMapOverlay::showCrosshair(QPoint at, QRgb color)
{
    const QRegion before = crosshairArea();
    m_crosshair = Crosshair{at, color};
    update(before | crosshairArea());
}

void TMapOverlay::hideCrosshair()
{
    update(crosshairArea());
    m_crosshair.reset();
}

QRegion TMapOverlay::bandArea() const
{
    QRegion area;
    for (const QLine &line : m_band.lines)
        area += around(pointsBox({line.p1(), line.p2()}), margin(m_band.pen));
    return area;
}

// The box of the three points does not hold the whole curve, which may bulge far outside it, so
// the box of the full circle is added, for an arc too. When no circle is found, or its radius is
// 1e6 or more, the box of the points alone remains; the limit also keeps the conversion to int in
// range.
QRegion TMapOverlay::circleArea() const
{
    if (!m_circle)
        return {};
    const Circle &c = *m_circle;
    const int by = margin(c.pen);
    QRegion area = around(pointsBox({c.p1, c.p2, c.p3}), by);
    const std::array<double, 3> xs{double(c.p1.x()), double(c.p2.x()), double(c.p3.x())};
    const std::array<double, 3> ys{double(c.p1.y()), double(c.p2.y()), double(c.p3.y())};
    double cx = 0.0, cy = 0.0, r = 0.0;
    int err = geomOk;
    circle3Pkt(xs, ys, cx, cy, r, err);
    if (err == geomOk && r < 1e6) {
        // The extra pixel makes up for cutting the centre to whole pixels: a radius of 10.4 gives
        // 12, and so a box 25 wide.
        const int ir = int(std::ceil(r)) + 1;
        area += around(QRect(int(cx) - ir, int(cy) - ir, 2 * ir + 1, 2 * ir + 1), by);
    }
    return area;
}

QRegion TMapOverlay::outlineArea() const
{
    QRegion area;
    // The placement is applied before the box is taken, just as in paintEvent, so a rotated or
    // scaled outline is covered where it really appears.
    for (const QPolygon &polyline : m_outlines.polylines)
        area += around(m_outlines.placement.map(polyline).boundingRect(), margin(m_outlines.pen));
    return area;
}

QRegion TMapOverlay::crosshairArea() const
{
    if (!m_crosshair)
        return {};
    // Only one row and one column of pixels, which matches the pen of width 1 and spares a repaint
    // of the whole map at each move.
    return QRegion(0, m_crosshair->at.y(), width(), 1) | QRegion(m_crosshair->at.x(), 0, 1, height());
}

bool TMapOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class returns false, so the map image still handles its
    // own resize.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// The caller must have checked that a circle is stored.
void TMapOverlay::paintCircle(DrawCanvas &canvas) const
{
    const Circle &c = *m_circle;
    setPen(canvas, c.pen);
    circ(canvas, c.p1.x(), c.p1.y(), c.p2.x(), c.p2.y(), c.p3.x(), c.p3.y(), c.arc);
}

// Later figures lie over earlier ones: the pick rectangle is at the bottom and the crosshair on
// top.
void TMapOverlay::paintEvent(QPaintEvent *)
{
    DrawCanvas canvas(*this);
    if (!m_pickRect.isNull())
        canvas.painter().fillRect(m_pickRect, QColor(255, 0, 0, pickRectOpacity));
    if (!m_frameRect.isNull()) {
        setPen(canvas, Pen{qRgb(255, 0, 0), 1});
        // QRect's right() is the last pixel inside, so one is added to pass the edge beyond it:
        // left 10 and width 5 give 14, passed as 15.
        canvas.rectangle(m_frameRect.left(), m_frameRect.top(), m_frameRect.right() + 1,
                         m_frameRect.bottom() + 1);
    }
    if (!m_outlines.polylines.empty()) {
        setPen(canvas, m_outlines.pen);
        for (const QPolygon &polyline : m_outlines.polylines) {
            const QPolygon placed = m_outlines.placement.map(polyline);
            canvas.polyline(std::span<const QPoint>(placed.constData(), std::size_t(placed.size())));
        }
    }
    if (m_circle)
        paintCircle(canvas);
    if (!m_band.lines.empty()) {
        setPen(canvas, m_band.pen);
        for (const QLine &line : m_band.lines) {
            const QPoint ends[2] = {line.p1(), line.p2()};
            canvas.polyline(ends);
        }
    }
    if (m_crosshair) {
        setPen(canvas, Pen{m_crosshair->color, 1});
        const QPoint at = m_crosshair->at;
        const QPoint horizontal[2] = {QPoint(0, at.y()), QPoint(width() - 1, at.y())};
        const QPoint vertical[2] = {QPoint(at.x(), 0), QPoint(at.x(), height() - 1)};
        canvas.polyline(horizontal);
        canvas.polyline(vertical);
    }
}
