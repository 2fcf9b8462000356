// Panning by dragging the map: a Shift-drag in any state, or a drag in the
// pan state 4/1. While the mouse moves the map image follows it; at the
// release the image goes back to its place and the view moves by the
// distance dragged, so the map stays where the mouse left it.

#include "mainwindow/tyxmainform.h"

#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"

#include <utility>

void TTyxMainForm::beginPanDrag(int x, int y)
{
    m_panHome = Image1->geometry();
    mouse.rectX1 = x;
    mouse.rectY1 = y;
}

void TTyxMainForm::endPanDrag(int x, int y)
{
    const QRect home = std::exchange(m_panHome, QRect());
    const bool shiftDrag = std::exchange(mouse.panActive, false);
    // In the window's frame: the image may have moved with the mouse.
    const QPoint release = Image1->mapToParent(QPoint(x, y));
    const int dx = release.x() - (home.left() + mouse.rectX1);
    const int dy = release.y() - (home.top() + mouse.rectY1);
    Image1->setGeometry(home);
    // An object being drawn stays open across a pan.
    if (shiftDrag && !(cmdState == 2 && new_type != 11))
        drawingOpen = false;
    if (cmdState == 4)
        pickStep = 1;
    if (dx == 0 && dy == 0)
        return;
    saveLastView();
    double startX = 0, startY = 0, endX = 0, endY = 0;
    screenToWorldGrid(mouse.rectX1, mouse.rectY1, startX, startY);
    screenToWorldGrid(mouse.rectX1 + dx, mouse.rectY1 + dy, endX, endY);
    view_type &v = curView();
    v.xmin += startX - endX;
    v.xmax += startX - endX;
    v.ymin += startY - endY;
    v.ymax += startY - endY;
    refreshView();
}
