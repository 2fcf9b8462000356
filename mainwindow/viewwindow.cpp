// The window's side of the view commands (commands/view/viewcommands.h,
// commands/view/zoomcommands.h): the wheel over the window, full screen, the
// window sized for a map size, the mouse pointer put on the map, and the view
// tool buttons' looks.

#include "mainwindow/tyxmainform.h"

#include "commands/commandcontext.h"
#include "commands/view/viewcommands.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"

#include <QCursor>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Wheel up shows 0.8 times the view, wheel down 1.2 times.
constexpr double wheelInFactor = 0.4;
constexpr double wheelOutFactor = 0.6;

}  // namespace

void TTyxMainForm::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (modalBusy)
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // About the map position under the pointer when it is over the map.
    const QPoint onMap = Image1->mapFrom(this, event->position().toPoint());
    const bool overMap = Image1->rect().contains(onMap);
    zoomInOut(commandContext(), delta > 0 ? wheelInFactor : wheelOutFactor, overMap ? &onMap : nullptr);
    StatusBar1->repaint();
}

void TTyxMainForm::resizeMapTo(QSize size)
{
    // The window around a map of that size: what the window holds besides
    // the map (the bars above and below it) stays as it is.
    resize(size.width() + width() - Image1->width(), size.height() + height() - Image1->height());
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect available = where->availableGeometry();
    QRect bounds = geometry();
    if (frameGeometry().width() > available.width()) {
        bounds.setLeft(available.left() + 1);
        bounds.setWidth(available.width());
    }
    if (frameGeometry().height() > available.height()) {
        bounds.setTop(available.top() + 1);
        bounds.setHeight(available.height());
    }
    if (bounds != geometry())
        setGeometry(bounds);
}

void TTyxMainForm::Fuldskrm1Click()
{
    if (!isFullScreen()) {
        m_maximizedBeforeFullScreen = isMaximized();
        m_boundsBeforeFullScreen = geometry();
        showFullScreen();
        return;
    }
    if (m_maximizedBeforeFullScreen) {
        showMaximized();
        return;
    }
    showNormal();
    setGeometry(m_boundsBeforeFullScreen);
}

void TTyxMainForm::ImageGotoXY(int x, int y) { QCursor::setPos(Image1->mapToGlobal(QPoint(x, y))); }

void TTyxMainForm::showViewButtonDown(const QString &name)
{
    for (const char *button : {"VindueButton", "ZoomUdButton", "PanButton", "InfoButton"}) {
        if (QToolButton *tool = toolButtons.value(QLatin1String(button)))
            tool->setChecked(name == QLatin1String(button));
    }
}

void TTyxMainForm::connectViewCommands()
{
    // Full screen is the window's own.
    commandContext().connectMenuItem(QStringLiteral("Fuldskrm1"), [this] { Fuldskrm1Click(); });
}
