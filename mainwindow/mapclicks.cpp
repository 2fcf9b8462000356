// The click dispatcher of the map image: what every press does before the
// state's own step, then the step of the current state's row for the left
// button or its right-button action; and the release, which ends a pan
// drag or goes to the state's row. Each gets the map event of the pixel
// (commands/mapevent.h): its map position, and its snap when asked.

#include "mainwindow/tyxmainform.h"

#include "commands/view/pandrag.h"
#include "commandfacets/memoryshortage.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/outcome.h"
#include "engine/undo.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/statecursors.h"

#include <QMenu>

#include <utility>

void TTyxMainForm::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    mouse.panActive = false;
    // Shift and the left button pan the map in any state, and do nothing else.
    if (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier)) {
        mouse.panDrag = true;
        mouse.rectX1 = x;
        mouse.rectY1 = y;
        Image1->setCursor(mapCursor(1));
        mouse.panActive = true;
        return;
    }
    // The cursor of the state, also over a hovered point; the crosshair
    // keeps its own.
    if (!crossHairOn) {
        if (runningCommand.cmdState == rectangleState && runningCommand.cmdSubState == rectangleSub::importArea) {
            Image1->setCursor(Qt::CrossCursor);
        } else if (const int number = stateCursorNumber(runningCommand.cmdState, runningCommand.cmdSubState,
                                                        runningCommand.new_type, CursorUse::SetCursor);
                   number > 0) {
            Image1->setCursor(mapCursor(number));
        }
    }
    mouse.mouseX = x;
    mouse.mouseY = y;
    traceLog(QStringLiteral("State Funktion:") + QString::number(runningCommand.cmdState));

    const CommandRow *row = commandTable.find(runningCommand.cmdState, runningCommand.cmdSubState);
    // A command takes the values of the tool windows with the click (the
    // active height, the airbrush's size): not while one of their fields
    // holds a text it refuses, which is told instead.
    if (button == Qt::LeftButton && row && row->leftClick && !liveValuesTaken(*row))
        return;
    const MapEvent click = mapEventAt(button, modifiers, x, y);
    if (button == Qt::LeftButton) {
        if (row && row->leftClick) {
            // A click that runs out of memory ends its command, the document
            // as it was when the command's step began.
            runWithinMemory(
                row->name,
                [&] {
                    if (row->undo == UndoStep::EachClick) {
                        if (const Outcome opened = beginUndoStep(runningCommand.act_funktion); !opened)
                            err_win(opened.why());  // the command goes on without a level
                        row->leftClick(click);
                        dropUndoStep();  // nothing when the click kept it
                    } else {
                        row->leftClick(click);
                    }
                },
                AfterShortage::EndCommand);
        }
        return;
    }
    if (row) {
        if (row->rightClick)
            row->rightClick(click);
        else
            InfoState();
    }
    // The drawing and hover menus open by themselves after the press.
    QMenu *carried = Image1->PopupMenu;
    if (button == Qt::RightButton && carried && (carried == popups.PopupMenu2 || carried == popups.PopupMenu3) &&
        !carried->isVisible())
        carried->popup(Image1->mapToGlobal(QPoint(x, y)));
}

void TTyxMainForm::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    mouse.mouseX = x;
    mouse.mouseY = y;
    if (mouse.panDrag) {
        mouse.panDrag = false;
        endPanDrag(commandContext(), QPoint(mouse.rectX1, mouse.rectY1), std::exchange(mouse.panActive, false),
                   QPoint(x, y));
        return;
    }
    const CommandRow *row = commandTable.find(runningCommand.cmdState, runningCommand.cmdSubState);
    if (row && row->release)
        row->release(mapEventAt(button, modifiers, x, y));
}
