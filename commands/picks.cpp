/*
 * Stores a rectangle's first corner, sets both mouse anchors to it and prompts for the second.
 */
#include "commands/picks.h"

#include "commands/commandtable.h"
#include "mainwindow/mousestate.h"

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

int nextPickOf(const CommandTable &table, int state, int subState)
{
    const CommandRow *row = table.find(state, subState);
    // A missing row or one without picks counts as pick 1.
    return row && row->picks ? row->picks->next() : 1;
}
