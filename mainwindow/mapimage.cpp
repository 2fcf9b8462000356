/*
 * Shows the finished map bitmap, shifted by the pan offset during a drag, and reports size changes
 * by a signal. Setting the picture or the offset only stores it and schedules a repaint.
 */
#include "mainwindow/mapimage.h"

#include "core/colors.h"
#include "params/tyxpar.h"

#include <QPainter>

TMapImage::TMapImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    // Qt then clears nothing before painting, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this, moves arrive only while a button is held.
    setMouseTracking(true);
    setMinimumSize(64, 64);
}

void TMapImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TMapImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The edge a drag uncovers shows the map's background colour.
    painter.fillRect(rect(), m_panOffset.isNull() ? palette().window().color()
                                                  : QColor::fromRgba(getColorPlain(bgColorNr)));
    painter.drawImage(m_panOffset, m_picture);
}

void TMapImage::setPanOffset(QPoint offset)
{
    if (offset == m_panOffset)
        return;
    m_panOffset = offset;
    update();
}

void TMapImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
