// The map image and the housekeeping around it: the full redraw of the
// map, the view previews, the resize handler and the periodic timer (a
// pending redraw, the cursor of the command state, the map again after a
// resize, the window's geometry, and the age of the point file, which
// another program may have changed).

#include "mainwindow/tyxmainform.h"

#include "commands/view/viewcommands.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/finding.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapredraw.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/statecursors.h"
#include "params/tyxpar.h"
#include "render/fullredraw.h"

#include <QApplication>
#include <QFileInfo>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

namespace {

QImage backgroundImage(const QSize &size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    image.fill(QColor::fromRgba(getColorPlain(bgColorNr)));
    return image;
}

}  // namespace

void TTyxMainForm::redrawMap()
{
    // The work line outlives the redraw only while a drawing holds it.
    if (runningCommand.cmdState != drawState)
        clearWorkLine();
    plotpunkter(0, redrawSettings());
    mapUnfinished = redrawStoppedByInput();
    selMarksOnce = false;
    hoverAllowed = true;
    // The markers stay on the points they mark.
    if (kShape1)
        placeKShapes();
}

void TTyxMainForm::showBackgroundMap() { Image1->setPicture(backgroundImage(Image1->size())); }

void TTyxMainForm::resetWinBitmaps()
{
    for (QImage &preview : viewBitmaps)
        preview = backgroundImage(Image1->size());
}

void TTyxMainForm::FormResize()
{
    if (AppClosing)
        return;
    traceLog(QStringLiteral("FormResize"));
    if (modalBusy)
        return;
    traceLog(QStringLiteral("FormResize True"));
    formResized = true;
    Image1->hide();
}

void TTyxMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The handler is attached once start-up has fitted the window. The map
    // image has its new size already (the layout goes first); a resize that
    // leaves it the size of the map shown, such as the one every window gets
    // when it is first shown, needs no new map.
    if (runningCommand.cmdState != startupState && Image1->size() != Image1->picture().size())
        FormResize();
}

void TTyxMainForm::Timer2Timer()
{
    // Nothing while a redraw or a message of this timer runs, or while data
    // is read.
    if (modalBusy || loadBusy)
        return;
    if (runningCommand.cmdState == redrawPendingState) {
        redrawMap();
        InfoState();
        return;
    }
    if (!cursorLocked && !crossHairOn) {  // the crosshair hides the cursor
        if (const int number = stateCursorNumber(runningCommand.cmdState, runningCommand.cmdSubState,
                                                 runningCommand.new_type, CursorUse::PeriodicTimer);
            number > 0)
            Image1->setCursor(mapCursor(number));
    }
    if (formResized) {
        Image1->show();
        refreshView(commandContext());
        formResized = false;
        StatusBar1->repaint();
    }
    // An unfinished map is drawn again while nothing else is going on: no
    // command, no menu open, no window waiting for an answer.
    if (mapUnfinished && runningCommand.cmdState == idleState && !QApplication::activePopupWidget() &&
        !QApplication::activeModalWidget())
        redrawMap();
    mainLeft = x();
    mainTop = y();
    mainWidth = width();
    mainHeight = height();
    checkDataFileAge();
}

void TTyxMainForm::checkDataFileAge()
{
    if (isUnnamedDocument(dataFileName))
        return;
    // A file that cannot be found has no age to compare; the time stamp is
    // kept, so a file that comes back changed is noticed once.
    const QFileInfo file(dataFileName);
    if (!file.exists())
        return;
    const QDateTime age = file.lastModified();
    if (!age.isValid() || age == dataFileAge)
        return;
    modalBusy = true;
    TinfoFrm::info_win(QStringLiteral("Filen blev ændret af et andet program!#"
                                      "Genindlæs evt. filen, hvis aktuelle rettelser ikke ønskes gemt."),
                       false);
    dataFileAge = age;
    modalBusy = false;
}

bool TTyxMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}
