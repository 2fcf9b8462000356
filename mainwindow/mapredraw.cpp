#include "mainwindow/mapredraw.h"

#include "engine/viewwindows.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "pictures/sketch.h"
#include "platform/applicationfilters.h"
#include "platform/inputgate.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"
#include "render/previews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// How often a running redraw lets the window look at its input.
constexpr int pollIntervalMs = 20;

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

// Input that came while a redraw ran, to be handed on once it has stopped:
// the first press, key, wheel turn or menu request that stopped it, and
// everything after it, in order.
struct HeldInput {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};
std::vector<HeldInput> heldInput;
// The last redraw was stopped by input other than a stop of the user's own
// (a right press on the map, Esc): the map is to be drawn again.
bool stoppedByInput = false;

bool startsInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress ||
           type == QEvent::Wheel || type == QEvent::Shortcut || type == QEvent::ContextMenu;
}

// What the poll does with a piece of input it holds back: a right press on
// the map or Esc stops the redraw; any other start of input stops it too
// and is handed on after it, with what follows.
void watchInput(QWidget *map, QObject *watched, const QEvent &event)
{
    const QEvent::Type type = event.type();
    if (heldInput.empty()) {
        if (type == QEvent::MouseButtonPress) {
            const auto &press = static_cast<const QMouseEvent &>(event);
            if (map && press.button() == Qt::RightButton && pressOnMap(*map, watched, press)) {
                abortRedraw = true;
                return;
            }
        }
        if (type == QEvent::KeyPress && static_cast<const QKeyEvent &>(event).key() == Qt::Key_Escape) {
            abortRedraw = true;
            return;
        }
        if (!startsInput(type))
            return;
        abortRedraw = true;
        abortForInput = true;
        stoppedByInput = true;
    }
    heldInput.push_back({watched, std::unique_ptr<QEvent>(event.clone())});
}

// A close of the main window asked for while the redraw polled: closing
// there would clear the document the redraw is reading, so the close waits
// until the redraw has stopped.
QPointer<QWidget> heldClose;

class CloseHold : public QObject {
public:
    explicit CloseHold(QWidget *window) : m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || watched != m_window)
            return false;
        event->ignore();
        heldClose = m_window;
        abortRedraw = true;
        abortForInput = true;
        stoppedByInput = true;
        return true;
    }

private:
    QWidget *m_window;
};

// The input held while the redraw ran, handed on in its order, and then
// the close asked for meanwhile.
void handOnHeldInput()
{
    std::vector<HeldInput> held;
    held.swap(heldInput);
    for (HeldInput &h : held)
        if (h.receiver)
            QCoreApplication::postEvent(h.receiver, h.event.release());
    if (QWidget *window = heldClose.data()) {
        heldClose = nullptr;
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

}  // namespace

bool redrawStoppedByInput()
{
    const bool stopped = stoppedByInput;
    stoppedByInput = false;
    return stopped;
}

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
        stoppedByInput = false;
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
        handOnHeldInput();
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
        // While the redraw polls, the window answers: input is held back
        // and stops the redraw (see watchInput).
        platform::InputGate filter;
        const QPointer<QWidget> map(window->Image1);
        filter.setInputWatcher([map](QObject *watched, const QEvent &event) { watchInput(map, watched, event); });
        CloseHold closeHold(window);
        platform::installApplicationFilter(platform::ApplicationFilter::InputGate, filter);
        window->installEventFilter(&closeHold);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        window->removeEventFilter(&closeHold);
        platform::removeApplicationFilter(filter);
        sinceLastPoll.restart();
    };
    hooks.showPartial = [window](const QImage &partial) {
        if (window)
            window->Image1->setPicture(partial.copy());
    };
    hooks.shownPicture = [window] { return window ? window->Image1->picture() : QImage(); };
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
