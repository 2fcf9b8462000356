/*
 * A widget that draws a frame with eight handles and lets the mouse move or resize it within its
 * parent. Hovering with no button held picks the handle and the cursor, a press records the grab
 * point and takes the focus from sibling boxes, moves with the left button held change the
 * geometry, and the release ends the drag. m_dragBox carries the choice from hover to drag. The
 * setters ask for a repaint only when a value changes, and painting runs the OnPaint callback
 * before the frame, handles and texts, which therefore lie on top.
 */
#include "pictures/framebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// a < v < b or b < v < a.
bool inRange(int v, int a, int b) { return (a < v && v < b) || (b < v && v < a); }

}  // namespace

TRectBox2::TRectBox2(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is down, and chooseDragBox would
    // have no hover moves to pick a handle from before the press.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TRectBox2::setAutoSizeToCaption(bool on)
{
    if (on != m_autoSize) {
        m_autoSize = on;
        update();
    }
}

void TRectBox2::setFrameType(TFrameType type)
{
    if (type != m_frameType) {
        m_frameType = type;
        update();
    }
}

void TRectBox2::setHidePassiveFrame(bool on)
{
    if (on != m_hideFrame) {
        m_hideFrame = on;
        update();
    }
}

void TRectBox2::setCaption(const QString &caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

void TRectBox2::setBoxSize(int size)
{
    // Sizes 2 to 50 are taken and made odd, so that a handle has a middle pixel: 6 and 7 both give
    // 7, and 50 gives 51. Other sizes are ignored.
    if (size > 1 && size <= 50 && size / 2 * 2 + 1 != m_boxSize) {
        m_boxSize = size / 2 * 2 + 1;
        update();
    }
}

void TRectBox2::setBoxColor(const QColor &color)
{
    if (color != m_boxColor) {
        m_boxColor = color;
        update();
    }
}

void TRectBox2::setActiveFrameColor(const QColor &color)
{
    if (color != m_activeFrameColor) {
        m_activeFrameColor = color;
        // m_frameColor is the colour in use, so it follows only when the box is in the state this
        // colour belongs to; otherwise setFrameFocus picks the new colour up later.
        if (m_hasFocus)
            m_frameColor = color;
        update();
    }
}

void TRectBox2::setPassiveFrameColor(const QColor &color)
{
    if (color != m_passiveFrameColor) {
        m_passiveFrameColor = color;
        if (!m_hasFocus)
            m_frameColor = color;
        update();
    }
}

void TRectBox2::setDrawFrame(bool on)
{
    if (on != m_drawFrame) {
        m_drawFrame = on;
        update();
    }
}

void TRectBox2::setDrawBoxes(bool on)
{
    if (on != m_drawBoxes) {
        m_drawBoxes = on;
        update();
    }
}

void TRectBox2::setShowPos(bool on)
{
    if (on != m_showPos) {
        m_showPos = on;
        update();
    }
}

void TRectBox2::setShowSize(bool on)
{
    if (on != m_showSize) {
        m_showSize = on;
        update();
    }
}

void TRectBox2::setInfoTextColor(const QColor &color)
{
    if (color != m_textColor) {
        m_textColor = color;
        update();
    }
}

void TRectBox2::setFrameFocus(bool on)
{
    if (on != m_hasFocus) {
        m_hasFocus = on;
        m_frameColor = on ? m_activeFrameColor : m_passiveFrameColor;
        update();
    }
}

void TRectBox2::RemoveAllFocus()
{
    if (!parentWidget())
        return;
    // The search covers this box too, which is why mousePressEvent calls this before
    // setFrameFocus(true): the other order would take the focus away again.
    for (TRectBox2 *box : parentWidget()->findChildren<TRectBox2 *>(Qt::FindDirectChildrenOnly))
        box->setFrameFocus(false);
}

QRect TRectBox2::frameRect() const
{
    // The inset from the widget's edge: none, a full handle, or half a handle. With handles of 7
    // the last gives 3, so a box 100 wide has a frame rectangle from 3 to 96.
    const int a = m_frameType == ftOuter ? 0 : m_frameType == ftInner ? m_boxSize : m_boxSize / 2;
    return QRect(QPoint(a, a), QPoint(width() - a - 1, height() - a - 1));
}

void TRectBox2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    m_posX = at.x();
    m_posY = at.y();
    if (m_autoForeGround)
        raise();
    RemoveAllFocus();
    setFrameFocus(true);
    update();
}

void TRectBox2::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Must be read before the fields are reset below. A press and release on a handle without
    // movement also counts, so OnDragEnd may come with the geometry unchanged.
    const bool dragged = m_posX >= 0 && m_dragBox != dbNone;
    m_posX = m_posY = -1;
    m_dragBox = dbNone;
    update();
    if (dragged && OnDragEnd)
        OnDragEnd(*this);
}

void TRectBox2::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) && m_posX >= 0 && m_posY >= 0)
        dragTo(at.x(), at.y());
    else if (!(event->buttons() & Qt::LeftButton))
        chooseDragBox(at.x(), at.y());
}

void TRectBox2::dragTo(int x, int y)
{
    const int w = width(), h = height();
    int left = geometry().left(), top = geometry().top(), newW = w, newH = h;
    // x and y are relative to the widget, so x is also how far the left edge has to move. With
    // left 100 and width 80, x = 10 gives left 110 and width 70, and the right edge stays at 180.
    // A plain move subtracts the grab point instead, which keeps that point under the mouse.
    switch (m_dragBox) {
    case dbNone: return;
    case dbDrag: left += x - m_posX; top += y - m_posY; break;
    case dbTopLeft: left += x; top += y; newW = w - x; newH = h - y; break;
    case dbTopMid: top += y; newH = h - y; break;
    case dbTopRight: top += y; newW = x; newH = h - y; break;
    case dbMidLeft: left += x; newW = w - x; break;
    case dbMidRight: newW = x; break;
    case dbBottomLeft: left += x; newW = w - x; newH = y; break;
    case dbBottomMid: newH = y; break;
    case dbBottomRight: newW = x; newH = y; break;
    }
    // A step that would make the box narrower or lower than three handles is dropped whole, so the
    // last accepted geometry stays.
    if (newW < 3 * m_boxSize || newH < 3 * m_boxSize)
        return;
    setGeometry(left, top, newW, newH);
    update();
}

void TRectBox2::chooseDragBox(int x, int y)
{
    const int w = width(), h = height(), s = m_boxSize;
    // inRange excludes both ends, so with handles of 7 the top zone is y 1 to 6.
    const bool top = inRange(y, 0, s), bottom = inRange(y, h - s, h);
    const bool midRow = inRange(y, (h - s) / 2, (h - s) / 2 + s);
    const bool leftCol = inRange(x, 0, s), rightCol = inRange(x, w - s, w);
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (leftCol || rightCol) {
        if (top) {
            m_dragBox = leftCol ? dbTopLeft : dbTopRight;
            shape = leftCol ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
        } else if (midRow) {
            m_dragBox = leftCol ? dbMidLeft : dbMidRight;
            shape = Qt::SizeHorCursor;
        } else if (bottom) {
            m_dragBox = leftCol ? dbBottomLeft : dbBottomRight;
            shape = leftCol ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
        } else {
            // Between the handles of a side column nothing is chosen: a press there still gives
            // focus, but dragTo returns at once.
            m_dragBox = dbNone;
        }
    } else if (inRange(x, (w - s) / 2, (w - s) / 2 + s)) {
        m_dragBox = top ? dbTopMid : bottom ? dbBottomMid : dbNone;
        if (m_dragBox != dbNone)
            shape = Qt::SizeVerCursor;
    } else if (inRange(x, 0, w) && inRange(y, 0, h)) {
        m_dragBox = dbDrag;
    } else {
        // On the outermost pixels, where no zone matches, the earlier choice and cursor are kept.
        return;
    }
    setCursor(shape);
}

void TRectBox2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_autoSize && !m_caption.isEmpty()) {
        // The caption's size in the widget's own font becomes the widget's size. The comparison
        // keeps a fitting box from being resized at every paint, and the frame, w and h are read
        // afterwards so that they use the new size.
        const QSize text = fontMetrics().size(0, m_caption);
        if (text != size())
            resize(text);
    }
    const QRect frame = frameRect();
    if (OnPaint)
        OnPaint(*this, frame);
    const int s = m_boxSize, w = width(), h = height();
    if (m_drawFrame && (m_hasFocus || !m_hideFrame)) {
        p.setPen(m_frameColor);
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
    }
    if (m_drawBoxes && m_hasFocus) {
        const int mx = w / 2 - s / 2, my = h / 2 - s / 2;
        for (const QPoint corner : {QPoint(0, 0), QPoint(mx, 0), QPoint(w - s, 0), QPoint(0, my), QPoint(w - s, my),
                                    QPoint(0, h - s), QPoint(mx, h - s), QPoint(w - s, h - s)})
            p.fillRect(QRect(corner, QSize(s, s)), m_boxColor);
    }
    const int a = frame.left();
    const QRect textRect = rect().adjusted(a + 1, -a, -(a + 1), -(a + 1));
    QFont info = font();
    info.setPixelSize(10);
    p.setFont(info);
    p.setPen(m_textColor);
    if (m_showPos && m_hasFocus)
        p.drawText(QPoint(s + 2, s + 10), QStringLiteral("L:%1 T:%2").arg(x()).arg(y()));
    if (m_showSize && m_hasFocus)
        p.drawText(QPoint(s + 2, s + 23 + 0), QStringLiteral("W:%1 H:%2").arg(width()).arg(height()));
    if (!m_caption.isEmpty()) {
        // Back from the 10 pixel font of the position and size texts, because fontMetrics() below
        // measures the widget's own font.
        p.setFont(font());
        p.setClipRect(textRect);
        const QSize text = fontMetrics().size(0, m_caption);
        // drawText places the baseline, hence the added ascent: height 40, text height 16 and
        // ascent 12 give 12 + 12 = 24.
        p.drawText(QPoint((w - text.width()) / 2, (h - text.height()) / 2 + fontMetrics().ascent()), m_caption);
    }
}
