/*
 * Draws lines, shapes, pixels and texts on a paint device through one QPainter, and holds the
 * globals that a redraw shares. Most setters only record state; a drawing call compares it with
 * what the painter was last given and hands over what differs. Polygons, single pixels and stamps
 * on an image may be kept for later instead of painted, so the other drawing calls first have that
 * kept work painted, which preserves the order. begin() must succeed before anything can be drawn,
 * and end() or the destructor paints what is still kept while the image is known.
 */
#include "render/drawcontext.h"

#include "params/tyxpar.h"
#include "render/deferredpainting.h"
#include "render/pixelstamp.h"

#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

DrawCanvas *drawCanvas = nullptr;
int penBase = 1;
bool printing = false;
bool plotFramePass = false;
double pixPerUnit = 1.0;

namespace {

constexpr QRgb opaqueBlack = 0xFF000000u;
constexpr QRgb opaqueWhite = 0xFFFFFFFFu;

// The dash patterns of the Windows pens, in pen widths.
void setWindowsDashes(QPen &pen, Qt::PenStyle style)
{
    // setDashPattern also turns the style into Qt::CustomDashLine, so the finished pen no longer
    // reports the style asked for; compare PenKey, not QPen::style(). At width 2 the dash {18, 6}
    // is 36 pixels on and 12 off.
    switch (style) {
    case Qt::DashLine:
        pen.setDashPattern({18, 6});
        break;
    case Qt::DotLine:
        pen.setDashPattern({3, 3});
        break;
    case Qt::DashDotLine:
        pen.setDashPattern({9, 6, 3, 6});
        break;
    case Qt::DashDotDotLine:
        pen.setDashPattern({9, 3, 3, 3, 3, 3});
        break;
    default:
        pen.setStyle(style);
        break;
    }
}

// Windows pens have round ends and joins; on pens up to 2 pixels wide they
// cannot be told from square ones, which are much cheaper to draw.
constexpr int minRoundPenWidth = 3;

QPen makePen(QRgb color, int width, Qt::PenStyle style)
{
    const bool round = width >= minRoundPenWidth;
    QPen pen(QColor::fromRgba(color), width, Qt::SolidLine, round ? Qt::RoundCap : Qt::SquareCap,
             round ? Qt::RoundJoin : Qt::MiterJoin);
    setWindowsDashes(pen, style);
    return pen;
}

// The direction of (x, y) from the centre, degrees counter-clockwise on the
// screen from the x axis.
double screenAngle(double dx, double dy) { return std::atan2(-dy, dx) * 180.0 / std::numbers::pi; }

// What the line painter keeps for later on the image (render/deferredpainting.h) is
// painted before anything else is drawn on it, so that everything lands in
// the order drawn. Drawing elsewhere (a widget painted while a redraw polls
// the window) leaves it alone.
void paintKeptWork(const QImage *image)
{
    if (image && hasDeferredPaintingFor(*image))
        paintDeferred();
}

}  // namespace

// m_metrics is built from m_font, so m_font must stay declared before it in the class.
DrawCanvas::DrawCanvas() : m_metrics(m_font) { resetState(); }

// A failed begin() is not reported here; isActive() tells whether the device was taken.
DrawCanvas::DrawCanvas(QPaintDevice &device) : m_metrics(m_font) { begin(device); }

// The device must outlive the canvas, because end() may still paint kept work into it.
DrawCanvas::~DrawCanvas() { end(); }

bool DrawCanvas::begin(QPaintDevice &device)
{
    // The old device is finished first, even if the new one then fails; after a failure the canvas
    // has no device and a width and height of 0.
    end();
    if (!m_painter.begin(&device))
        return false;
    m_device = &device;
    m_image = device.devType() == QInternal::Image ? static_cast<QImage *>(&device) : nullptr;
    // A freshly begun painter has its own default pen and brush, so the record of what was applied
    // no longer holds.
    m_penApplied = false;
    m_brushApplied = false;
    resetState();
    // Needed although resetState() sets the font: setFont() returns early for an unchanged font,
    // which would leave metrics of the previous device and a font the new painter never received.
    updateFontMetrics();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    return true;
}

void DrawCanvas::end()
{
    // Must come before m_image is cleared and the painter ends, or the kept work for this image
    // would not be painted here.
    paintKeptWork(m_image);
    if (m_painter.isActive())
        m_painter.end();
    m_device = nullptr;
    m_image = nullptr;
}

void DrawCanvas::resetState()
{
    m_penColor = opaqueBlack;
    m_penWidth = 1;
    m_penStyle = Qt::SolidLine;
    m_brushColor = opaqueWhite;
    m_brushStyle = Qt::SolidPattern;
    m_fontColor = opaqueBlack;
    m_fontOrientation = 0;
    m_alignH = TextAlignH::Left;
    m_alignV = TextAlignV::Top;
    m_transparentBackground = false;
    m_penPos = QPoint(0, 0);
    setFont(QFont());
    setPenMode(PenMode::Copy);
    if (m_painter.isActive())
        m_painter.setRenderHint(QPainter::Antialiasing, false);
}

int DrawCanvas::width() const { return m_device ? m_device->width() : 0; }
int DrawCanvas::height() const { return m_device ? m_device->height() : 0; }
int DrawCanvas::dpiX() const { return m_device ? m_device->logicalDpiX() : 96; }
int DrawCanvas::dpiY() const { return m_device ? m_device->logicalDpiY() : 96; }

QPainter &DrawCanvas::painter()
{
    // The caller's drawing bypasses the canvas, so kept work is painted now. Fetch the painter
    // again after other canvas calls, since they may have kept something new. A pen or brush left
    // changed on it goes unnoticed by usePen() and applyBrush(), which trust their own record.
    paintKeptWork(m_image);
    applyPenAndBrush();
    return m_painter;
}

void DrawCanvas::setPenMode(PenMode mode)
{
    m_penMode = mode;
    if (!m_painter.isActive())
        return;
    // The raster operation is used on images only; on another device NotXor is remembered in
    // m_penMode but paints as plain source-over.
    const bool raster = m_image != nullptr;
    m_painter.setCompositionMode(mode == PenMode::NotXor && raster ? QPainter::RasterOp_NotSourceXorDestination
                                                                   : QPainter::CompositionMode_SourceOver);
}

void DrawCanvas::setBrushColor(QRgb color)
{
    m_brushColor = color;
    // To get a clear brush, set the style after the colour, since setting a colour makes a clear
    // brush solid again.
    if (m_brushStyle == Qt::NoBrush)
        m_brushStyle = Qt::SolidPattern;
}

void DrawCanvas::setFont(const QFont &font)
{
    // Only a font sharing its data with the current one is skipped; an equal font built separately
    // is measured again.
    if (font.isCopyOf(m_font))
        return;
    m_font = font;
    updateFontMetrics();
}

void DrawCanvas::updateFontMetrics()
{
    // The painter gets the font only at the next text, so several font changes in a row cost it
    // nothing.
    m_fontApplied = false;
    m_metrics = m_device ? QFontMetricsF(m_font, m_device) : QFontMetricsF(m_font);
}

void DrawCanvas::setFontHeight(int height)
{
    if (height == 0)
        return;
    QFont font = m_font;
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        // A cell height: the em size that gives it.
        font.setPixelSize(height);
        // The font is measured at a trial size and scaled in proportion. For height 20, if the
        // trial cell is 25 high, the size becomes 20 * 20 / 25 = 16.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(height * height / cell))));
    }
    setFont(font);
}

void DrawCanvas::setTextAlign(TextAlignH horizontal, TextAlignV vertical)
{
    m_alignH = horizontal;
    m_alignV = vertical;
}

// Finds the pen in the slots or builds it, replacing slots in turn: with 8 slots, the ninth
// different pen overwrites slot 0. The count stops at 8, and the search covers only slots already
// filled.
void DrawCanvas::usePen(const PenKey &key)
{
    if (m_penApplied && key == m_appliedPen)
        return;
    int slot = -1;
    for (int i = 0; i < m_numPens; ++i) {
        if (m_penKeys[i] == key) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        slot = m_nextPenSlot;
        m_nextPenSlot = (m_nextPenSlot + 1) % numSlots;
        m_numPens = std::max(m_numPens, slot + 1);
        m_penKeys[slot] = key;
        m_pens[slot] = key.style == Qt::NoPen ? QPen(Qt::NoPen) : makePen(key.color, key.width, key.style);
    }
    m_painter.setPen(m_pens[slot]);
    m_appliedPen = key;
    m_penApplied = true;
}

void DrawCanvas::applyPen()
{
    // A pen without colour draws nothing, like no pen at all.
    const bool none = m_penStyle == Qt::NoPen || qAlpha(m_penColor) == 0;
    // Pens that draw nothing share one key, whatever their colour or width, so they take up a
    // single slot.
    usePen(none ? PenKey{0, 0, Qt::NoPen} : PenKey{m_penColor, m_penWidth, m_penStyle});
}

void DrawCanvas::applyBrush()
{
    const bool none = m_brushStyle == Qt::NoBrush || qAlpha(m_brushColor) == 0;
    // As with pens, clear and colourless brushes share one key; the slots are found and replaced
    // as in usePen().
    const BrushKey key = none ? BrushKey{0, Qt::NoBrush} : BrushKey{m_brushColor, m_brushStyle};
    if (m_brushApplied && key == m_appliedBrush)
        return;
    int slot = -1;
    for (int i = 0; i < m_numBrushes; ++i) {
        if (m_brushKeys[i] == key) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        slot = m_nextBrushSlot;
        m_nextBrushSlot = (m_nextBrushSlot + 1) % numSlots;
        m_numBrushes = std::max(m_numBrushes, slot + 1);
        m_brushKeys[slot] = key;
        m_brushes[slot] = QBrush(QColor::fromRgba(key.color), key.style);
    }
    m_painter.setBrush(m_brushes[slot]);
    m_appliedBrush = key;
    m_brushApplied = true;
}

void DrawCanvas::applyPenAndBrush()
{
    applyPen();
    applyBrush();
}

void DrawCanvas::lineTo(int x, int y)
{
    paintKeptWork(m_image);
    applyPen();
    m_painter.drawLine(m_penPos, QPoint(x, y));
    m_penPos = QPoint(x, y);
}

void DrawCanvas::polyline(std::span<const QPoint> points)
{
    paintKeptWork(m_image);
    if (points.size() < 2)
        return;
    applyPen();
    m_painter.drawPolyline(points.data(), int(points.size()));
}

// Reads the pen and brush from the painter, so applyPenAndBrush() must have run. It returns false
// as soon as anything on the painter, perhaps changed through painter(), could make another
// painter's pixels differ; deferShape() may still decline after that.
bool DrawCanvas::keepShape(std::span<const QPoint> points, std::span<const int> ringSizes, bool rings)
{
    // The render hints a polygon's pixels do not depend on.
    constexpr QPainter::RenderHints noMatter = QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;
    if (m_image == nullptr)
        return false;
    const QBrush &brush = m_painter.brush();
    const QPen &pen = m_painter.pen();
    // Relies on the order of Qt's brush styles: gradients and textures come after DiagCrossPattern
    // and are refused.
    const bool plainBrush = brush.style() <= Qt::DiagCrossPattern;  // a colour or a pattern
    const QImage::Format format = m_image->format();
    if (m_penMode != PenMode::Copy || m_painter.hasClipping() || !m_painter.transform().isIdentity() ||
        (m_painter.renderHints() & ~noMatter) != 0 || m_painter.opacity() != 1.0 ||
        m_painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        m_painter.backgroundMode() != Qt::TransparentMode || m_painter.brushOrigin() != QPointF(0, 0) ||
        m_image->devicePixelRatio() != 1.0 || !plainBrush || pen.brush().style() > Qt::SolidPattern ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied))
        return false;
    return deferShape(*m_image, points, ringSizes, rings, pen, brush);
}

void DrawCanvas::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    applyPenAndBrush();
    // A kept shape joins the kept work in its turn, so that work is painted early only when this
    // shape has to be drawn directly.
    if (keepShape(points, {}, false))
        return;
    paintKeptWork(m_image);
    drawPolygonSet(m_painter, points, {}, false, m_path);
}

void DrawCanvas::polyPolygon(std::span<const QPoint> points, std::span<const int> ringSizes)
{
    applyPenAndBrush();
    if (keepShape(points, ringSizes, true))
        return;
    paintKeptWork(m_image);
    drawPolygonSet(m_painter, points, ringSizes, true, m_path);
}

void DrawCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    paintKeptWork(m_image);
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    applyPenAndBrush();
    // drawRect's outline reaches one pixel beyond the given width, hence the - 1: corners 10 and
    // 20 give width 9 and cover columns 10 to 19.
    m_painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void DrawCanvas::fillRect(const QRect &rect)
{
    paintKeptWork(m_image);
    applyBrush();
    m_painter.fillRect(rect, m_painter.brush());
}

void DrawCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    paintKeptWork(m_image);
    applyPenAndBrush();
    m_painter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(0, 0, -1, -1));
}

void DrawCanvas::arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY)
{
    paintKeptWork(m_image);
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(0, 0, -1, -1);
    const QPointF centre = QRectF(box).center();
    const double from = screenAngle(startX - centre.x(), startY - centre.y());
    double span = screenAngle(endX - centre.x(), endY - centre.y()) - from;
    // Brings the span above 0 and up to 360: from 90 to 0 degrees is -90, which becomes 270
    // counter-clockwise. Equal directions give a full turn.
    while (span <= 0.0)
        span += 360.0;
    applyPen();
    // Qt takes arc angles in sixteenths of a degree, positive counter-clockwise.
    m_painter.drawArc(box, int(std::lround(from * 16.0)), int(std::lround(span * 16.0)));
}

void DrawCanvas::setPixel(int x, int y, QRgb color)
{
    // Without a device, width() and height() are 0, so everything is rejected here; the direct
    // write below relies on the coordinates being inside.
    if (qAlpha(color) == 0 || x < 0 || y < 0 || x >= width() || y >= height())
        return;
    // An opaque pixel in copy mode needs no blending and can skip the painter; translucent colours
    // and NotXor need its composition mode.
    if (m_image && qAlpha(color) == 255 && m_penMode == PenMode::Copy) {
        if (deferPixel(*m_image, x, y, color))
            return;
        paintKeptWork(m_image);
        m_image->setPixel(x, y, color);
        return;
    }
    paintKeptWork(m_image);
    m_painter.fillRect(QRect(x, y, 1, 1), QColor::fromRgba(color));
}

bool DrawCanvas::stamp(const PixelStamp &stamp, int x, int y)
{
    // A stamp is written straight into the image, where the painter's clip, transform and pen mode
    // would have no effect, so such states are refused.
    if (m_image == nullptr || m_penMode != PenMode::Copy || m_painter.hasClipping() ||
        !m_painter.transform().isIdentity() || m_image->devicePixelRatio() != 1.0)
        return false;
    const QImage::Format format = m_image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (deferStamp(*m_image, stamp, x, y))
        return true;
    paintKeptWork(m_image);
    return stamp.setDown(*m_image, x, y);
}

void DrawCanvas::stretchDraw(const QRect &rect, const QImage &picture)
{
    paintKeptWork(m_image);
    if (picture.isNull() || rect.isEmpty())
        return;
    m_painter.drawImage(rect, picture);
}

void DrawCanvas::textOut(int x, int y, const QString &text)
{
    paintKeptWork(m_image);
    if (text.isEmpty())
        return;
    const double advance = m_metrics.horizontalAdvance(text);
    const double ascent = m_metrics.ascent();
    const double descent = m_metrics.descent();
    // Offsets are relative to the reference point. Centred and bottom-aligned with advance 40,
    // ascent 12 and descent 4, left is -20 and baseline -4, so the background spans -16 to 0
    // vertically.
    double left = 0.0;
    if (m_alignH == TextAlignH::Center)
        left = -advance / 2.0;
    else if (m_alignH == TextAlignH::Right)
        left = -advance;
    double baseline = 0.0;
    if (m_alignV == TextAlignV::Top)
        baseline = ascent;
    else if (m_alignV == TextAlignV::Bottom)
        baseline = -descent;

    const QTransform before = m_painter.worldTransform();
    QTransform placed = before;
    // Translating before rotating makes the text turn about (x, y). Qt's positive angles run
    // clockwise on the screen, hence the minus: 900 tenths become -90 degrees.
    placed.translate(x, y);
    if (m_fontOrientation % 3600 != 0)
        placed.rotate(-m_fontOrientation / 10.0);
    m_painter.setWorldTransform(placed);
    if (!m_transparentBackground && m_brushStyle != Qt::NoBrush && qAlpha(m_brushColor) != 0)
        m_painter.fillRect(QRectF(left, baseline - ascent, advance, ascent + descent),
                           QColor::fromRgba(m_brushColor));
    if (!m_fontApplied) {
        m_painter.setFont(m_font);
        m_fontApplied = true;
    }
    // Qt draws text in the pen's colour. Going through usePen() records this pen, so the next line
    // gets its own pen back.
    usePen(PenKey{m_fontColor, 0, Qt::SolidLine});
    m_painter.drawText(QPointF(left, baseline), text);
    m_painter.setWorldTransform(before);
}

void DrawCanvas::fillOutline(const QPainterPath &outline, int x, int y, int tenths, QRgb color)
{
    paintKeptWork(m_image);
    if (outline.isEmpty() || qAlpha(color) == 0)
        return;
    const QTransform before = m_painter.worldTransform();
    QTransform placed = before;
    placed.translate(x, y);
    if (tenths % 3600 != 0)
        placed.rotate(-tenths / 10.0);
    m_painter.setWorldTransform(placed);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.fillPath(outline, QColor::fromRgba(color));
    // Must be off again afterwards: the other shapes are drawn unsmoothed, and keepShape() refuses
    // polygons while this hint is set.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setWorldTransform(before);
}

void DrawCanvas::drawStaticText(int x, int y, const QStaticText &text, QRgb color)
{
    paintKeptWork(m_image);
    if (!m_fontApplied) {
        m_painter.setFont(m_font);
        m_fontApplied = true;
    }
    usePen(PenKey{color, 0, Qt::SolidLine});
    m_painter.drawStaticText(x, y, text);
}

int DrawCanvas::textWidth(const QString &text) const
{
    return int(std::lround(m_metrics.horizontalAdvance(text)));
}

int DrawCanvas::textHeight(const QString &) const { return int(std::lround(m_metrics.ascent() + m_metrics.descent())); }

// The factor is clamped before multiplying: a setting of 9 with penBase 2 gives 12.
int standardPenWidth() { return std::clamp(lineWidthScale, 1, 6) * penBase; }

void restoreStandardPenWidth(DrawCanvas &canvas) { canvas.setPenWidth(standardPenWidth()); }

Qt::PenStyle getPenStyle(int lineStyle)
{
    switch (lineStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

void resetDrawContext()
{
    // Only the pointer is dropped; the canvas is neither ended nor deleted. plotFramePass keeps
    // its value.
    drawCanvas = nullptr;
    penBase = 1;
    printing = false;
    pixPerUnit = 1.0;
}
