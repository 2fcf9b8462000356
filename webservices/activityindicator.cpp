/*
 * Draws a ring of sectors and, while its timer runs, moves a highlight one sector on at each tick.
 * The running timer is the animation state: setAnimate starts or stops it, animate reads it back,
 * and paintEvent lights sector m_frame only while it is active.
 */
#include "webservices/activityindicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

TActivityIndicator::TActivityIndicator(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(frameMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % sectorCount;
        update();
    });
    setFixedSize(sizeHint());
}

void TActivityIndicator::setAnimate(bool on)
{
    // Starting a running timer again would restart its interval, so an unchanged state returns at
    // once.
    if (on == animate())
        return;
    if (on) {
        m_timer->start();
    } else {
        m_timer->stop();
        m_frame = 0;
    }
    update();
}

bool TActivityIndicator::animate() const { return m_timer->isActive(); }

void TActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QRectF inner = outer.adjusted(outer.width() / 4, outer.height() / 4, -outer.width() / 4,
                                        -outer.height() / 4);
    const double step = 360.0 / sectorCount;
    const QColor idle = palette().color(QPalette::Mid);
    const QColor lit = palette().color(QPalette::Highlight);
    for (int i = 0; i < sectorCount; ++i) {
        // Sectors clockwise from twelve o'clock, each a little apart.
        const double start = 90.0 - i * step - step * 0.1;
        // Negative angles run clockwise. With eight sectors step is 45 degrees; each sector spans
        // 36 and leaves 4.5 free at both ends.
        const double span = -step * 0.8;
        QPainterPath sector;
        sector.arcMoveTo(outer, start);
        sector.arcTo(outer, start, span);
        sector.arcTo(inner, start + span, -span);
        sector.closeSubpath();
        const bool highlighted = animate() && i == m_frame;
        painter.fillPath(sector, highlighted ? lit : idle);
    }
}
