#include "commands/picks.h"

#include "mainwindow/mainstate.h"
#include "mainwindow/mousestate.h"

void PickSequence::goTo(int step)
{
    m_next = step;
    pickStep = step;
}

void RectanglePick::pickFirst(QPoint at, QPointF world)
{
    m_firstPixel = at;
    m_firstWorld = world;
    goTo(2);
    mouse.anchorPx = at;
    mouse.lastMousePx = at;
    if (m_prompt)
        m_prompt(QStringLiteral("Udpeg 2. punkt"));
}
