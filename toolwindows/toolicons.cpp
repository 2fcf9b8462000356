/*
 * Paints the button icons in code on a transparent square image. toolIconImage prepares the
 * painter with antialiasing and an ink pen two pixels wide, then calls the drawing function that
 * figure finds for the name, or tile when there is none. The drawing functions count on that
 * prepared pen and on starting without a brush, and their coordinates are fixed numbers for a side
 * of 32, so a different side would not scale them.
 */
#include "toolwindows/toolicons.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int side = 32;
const QColor ink(0x20, 0x30, 0x60);
const QColor fill(0x9c, 0xc8, 0xf0);
const QColor vertex(0xc0, 0x20, 0x20);

void drawDot(QPainter &p, QPointF at)
{
    // Saving and restoring keeps the ink pen for strokes drawn after a dot.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vertex);
    p.drawEllipse(at, 2.5, 2.5);
    p.restore();
}

void magnifier(QPainter &p, bool plus)
{
    p.drawEllipse(QPointF(13, 13), 8, 8);
    // The handle starts at the rim: a radius of 8 around (13, 13) meets the diagonal near (18.7,
    // 18.7).
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.drawLine(QPointF(9, 13), QPointF(17, 13));
    if (plus)
        p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void arrow(QPainter &p, bool left)
{
    // The barbs begin 8 pixels behind the tip, at 13 for a tip at 5 and at 19 for a tip at 27, and
    // end 8 above and below the shaft, which makes them slope at 45 degrees.
    const qreal tip = left ? 5 : 27, tail = left ? 27 : 5, head = left ? 13 : 19;
    p.drawLine(QPointF(tail, 16), QPointF(tip, 16));
    p.drawLine(QPointF(tip, 16), QPointF(head, 8));
    p.drawLine(QPointF(tip, 16), QPointF(head, 24));
}

// The figures by name.
const std::function<void(QPainter &)> *figure(const QString &name)
{
    // Built at the first call and kept for the rest of the run. Because the table is static and
    // constant, the pointer returned into it stays valid for the caller.
    static const QHash<QString, std::function<void(QPainter &)>> figures = {
        {QStringLiteral("point"), [](QPainter &p) { drawDot(p, {16, 16}); }},
        {QStringLiteral("line"),
         [](QPainter &p) {
             p.drawLine(QPointF(5, 26), QPointF(27, 6));
             // The dots come after the line so that they cover its ends.
             drawDot(p, {5, 26});
             drawDot(p, {27, 6});
         }},
        {QStringLiteral("linestring"),
         [](QPainter &p) {
             const QPointF points[] = {{4, 26}, {12, 10}, {20, 22}, {28, 6}};
             p.drawPolyline(points, 4);
             for (const QPointF &at : points)
                 drawDot(p, at);
         }},
        {QStringLiteral("spline"),
         [](QPainter &p) {
             QPainterPath path(QPointF(4, 26));
             // The control points pull the curve up first and then down into an S; they are not on
             // it. Halfway it passes (16, 16), for example y = (26 + 3 * 0 + 3 * 32 + 6) / 8.
             path.cubicTo(QPointF(10, 0), QPointF(22, 32), QPointF(28, 6));
             p.drawPath(path);
         }},
        {QStringLiteral("area"),
         [](QPainter &p) {
             const QPointF points[] = {{5, 24}, {10, 6}, {26, 9}, {27, 26}};
             p.setBrush(fill);
             p.drawPolygon(points, 4);
         }},
        {QStringLiteral("circle"), [](QPainter &p) { p.drawEllipse(QPointF(16, 16), 11, 11); }},
        {QStringLiteral("arc"), [](QPainter &p) { p.drawArc(QRectF(5, 8, 22, 22), 0, 180 * 16); }},
        {QStringLiteral("box"), [](QPainter &p) { p.drawRect(QRectF(6, 8, 20, 16)); }},
        {QStringLiteral("zoomin"), [](QPainter &p) { magnifier(p, true); }},
        {QStringLiteral("zoomout"), [](QPainter &p) { magnifier(p, false); }},
        {QStringLiteral("pan"),
         [](QPainter &p) {
             p.drawLine(QPointF(16, 4), QPointF(16, 28));
             p.drawLine(QPointF(4, 16), QPointF(28, 16));
             // Each triple is barb, tip, barb, with the tip on an end of the cross drawn above;
             // (12, 8), (16, 4), (20, 8) is the upper arrowhead.
             for (const auto &[a, b, c] : {std::tuple{QPointF(12, 8), QPointF(16, 4), QPointF(20, 8)},
                                           std::tuple{QPointF(12, 24), QPointF(16, 28), QPointF(20, 24)},
                                           std::tuple{QPointF(8, 12), QPointF(4, 16), QPointF(8, 20)},
                                           std::tuple{QPointF(24, 12), QPointF(28, 16), QPointF(24, 20)}}) {
                 p.drawLine(a, b);
                 p.drawLine(b, c);
             }
         }},
        {QStringLiteral("refresh"),
         [](QPainter &p) {
             // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
             // The arc runs from 30 to 330 degrees, leaving a gap on the right, and its start near
             // (24.7, 11) is where the arrowhead's corner lies.
             p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
             p.drawLine(QPointF(24, 4), QPointF(25, 11));
             p.drawLine(QPointF(25, 11), QPointF(18, 11));
         }},
        {QStringLiteral("fit"),
         [](QPainter &p) {
             // The outer frame is drawn before the brush is set and so stays hollow; only the
             // inner square is filled.
             p.drawRect(QRectF(4, 4, 24, 24));
             p.setBrush(fill);
             p.drawRect(QRectF(10, 10, 12, 12));
         }},
        {QStringLiteral("back"), [](QPainter &p) { arrow(p, true); }},
        {QStringLiteral("forward"), [](QPainter &p) { arrow(p, false); }},
    };
    const auto found = figures.constFind(name);
    return found == figures.constEnd() ? nullptr : &found.value();
}

void tile(QPainter &p, const QString &label)
{
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 4, 28, 24), 4, 4);
    QFont font = p.font();
    // Up to three characters, such as "Afs", get 11 pixels; four or more get 9, to suit the tile's
    // width of 28.
    font.setPixelSize(label.size() > 3 ? 9 : 11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 4, 28, 24), Qt::AlignCenter, label);
}

}  // namespace

QImage toolIconImage(const QString &name)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2));
    if (const auto *draw = figure(name))
        (*draw)(p);
    else
        tile(p, name);
    return image;
}

QIcon toolIcon(const QString &name) { return QIcon(QPixmap::fromImage(toolIconImage(name))); }
