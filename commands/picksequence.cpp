/*
 * Starts a rectangle pick, moving the optional band before prompting, and snaps cursor axes to an
 * anchor.
 */
#include "commands/picksequence.h"

#include "commands/rubberband.h"

#include <cstdlib>

void RectanglePick::pickFirst(QPoint at, QPointF world)
{
    m_firstPixel = at;
    m_firstWorld = world;
    goTo(2);
    if (m_band)
        m_band->startAt(at);
    if (m_prompt)
        m_prompt(QStringLiteral("Udpeg 2. punkt"));
}

QPoint alignToAnchor(QPoint cursor, QPoint anchor)
{
    // Strictly less: with anchor x 100, 139 becomes 100 but 140 stays.
    if (std::abs(cursor.x() - anchor.x()) < anchorAlignPixels)
        cursor.setX(anchor.x());
    if (std::abs(cursor.y() - anchor.y()) < anchorAlignPixels)
        cursor.setY(anchor.y());
    return cursor;
}
