#include "mainwindow/mapredraw.h"

#include "engine/viewwindows.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "pictures/sketch.h"
#include "platform/inputgate.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"
#include "render/previews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {

// How often a running redraw lets the window look at its input.
constexpr int pollIntervalMs = 100;

QElapsedTimer sinceLastPoll;

// Whether a press is one on the map: sent to the map itself, or to the map's
// top-level window at a point where the map is the widget under the mouse.
// A press from the window system comes to the top-level window first, and
// the poll's gate holds it back there before the window hands it on.
bool pressOnMap(QWidget &map, QObject *watched, const QMouseEvent &press)
{
    if (watched == &map)
        return true;
    QWidget *top = map.window();
    if (!watched->isWindowType() || watched != top->windowHandle())
        return false;
    QWidget *under = top->childAt(top->mapFromGlobal(press.globalPosition()).toPoint());
    return under && (under == &map || map.isAncestorOf(under));
}

}  // namespace

void installMapRedraw(TTyxMainForm &form)
{
    const QPointer<TTyxMainForm> window(&form);
    RedrawHooks hooks;
    hooks.mapBitmap = [window]() -> QImage * { return window ? &window->Bitmap : nullptr; };
    hooks.mapSize = [window] { return window ? window->Image1->size() : QSize(); };
    hooks.begin = [window] {
        // A sketch painted on the shown map is kept as a picture first.
        if (window)
            saveSketchBeforeRedraw(window->Image1->picture());
        redrawStarts();
        sinceLastPoll.start();
        if (!window)
            return;
        window->Timer1->stop();
        window->Timer2->stop();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    };
    hooks.finish = [window](bool show) {
        QGuiApplication::restoreOverrideCursor();
        redrawEnds();
        if (!window)
            return;
        if (show) {
            // The new map replaces everything the mouse-move feedback showed.
            if (TMapOverlay *overlay = TMapOverlay::of(window->Image1))
                overlay->clearFigures();
            window->Image1->setPicture(window->Bitmap);
            if (viewIdx >= 1 && viewIdx <= int(window->viewBitmaps.size()))
                window->viewBitmaps[std::size_t(viewIdx - 1)] = window->Bitmap;
        }
        if (window->drawBitmap.size() != window->Bitmap.size())
            window->drawBitmap = QImage(window->Bitmap.size(), QImage::Format_RGB32);
        window->Timer2->start();
    };
    hooks.status = [window](int panel, const QString &text) {
        if (!window || panel < 0 || panel >= int(window->statusPanels.size()) || !window->statusPanels[panel])
            return;
        window->statusPanels[std::size_t(panel)]->setText(text);
        window->StatusBar1->repaint();
    };
    hooks.pollAbort = [window] {
        if (!window || sinceLastPoll.elapsed() < pollIntervalMs)
            return;
        // While the redraw polls, a right press on the map sets
        // abortRedraw; all other user input is held back.
        platform::InputGate filter;
        const QPointer<QWidget> map(window->Image1);
        filter.setPressWatcher([map](QObject *watched, const QMouseEvent &press) {
            if (map && press.button() == Qt::RightButton && pressOnMap(*map, watched, press))
                abortRedraw = true;
        });
        qApp->installEventFilter(&filter);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        qApp->removeEventFilter(&filter);
        sinceLastPoll.restart();
    };
    setRedrawHooks(std::move(hooks));

    setShownMapPainter([window](const std::function<void(DrawCanvas &)> &draw) {
        if (!window)
            return;
        QImage shown = window->Image1->picture();
        if (shown.isNull())
            return;
        if (shown.format() != QImage::Format_RGB32)
            shown = shown.convertToFormat(QImage::Format_RGB32);
        {
            DrawCanvas canvas(shown);
            draw(canvas);
        }
        window->Image1->setPicture(shown);
    });
}
