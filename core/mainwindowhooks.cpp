/*
 * Keeps the one set of main-window hooks and calls them on behalf of core's windows. Each wrapper
 * that calls a hook tests it first, since calling an empty std::function throws. The set has no
 * lock, so it must be in place before other threads read it.
 */
#include "core/mainwindowhooks.h"

#include "core/tracelog.h"
#include "platform/tasks.h"
#include "platform/windowplace.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace {

MainWindowHooks installedHooks;

bool onGuiThread()
{
    // Also false while no application object exists; wr_status then takes the posting way.
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void setMainWindowHooks(MainWindowHooks hooks) { installedHooks = std::move(hooks); }

const MainWindowHooks &mainWindowHooks() { return installedHooks; }

void resetMainWindowHooks() { installedHooks = MainWindowHooks(); }

namespace mainwin {

void wr_status(const QString &text)
{
    traceLog(text);
    if (onGuiThread()) {
        if (installedHooks.wr_status)
            installedHooks.wr_status(text);
        return;
    }
    // The lambda holds its own copy of the text and looks the hook up when it runs, so hooks
    // replaced or emptied after the posting are respected.
    platform::postToGuiThread([text] {
        if (installedHooks.wr_status)
            installedHooks.wr_status(text);
    });
}

QString act_funktion() { return installedHooks.act_funktion ? installedHooks.act_funktion() : QString(); }

QWidget *window() { return installedHooks.mainWindow ? installedHooks.mainWindow() : nullptr; }

int image1Top() { return installedHooks.image1Top ? installedHooks.image1Top() : 0; }

QWidget *shape1() { return installedHooks.shape1 ? installedHooks.shape1() : nullptr; }

bool autoAcceptOn() { return installedHooks.autoAcceptOn && installedHooks.autoAcceptOn(); }

bool grpLock() { return installedHooks.grpLock && installedHooks.grpLock(); }

bool drawingOpen() { return installedHooks.drawingOpen && installedHooks.drawingOpen(); }

bool snapAngleAllowed() { return installedHooks.snapAngleAllowed && installedHooks.snapAngleAllowed(); }

void snapZChanged()
{
    if (installedHooks.snapZChanged)
        installedHooks.snapZChanged();
}

void centreOnMainWindow(QWidget &widget) { platform::placeCentredOn(widget, window()); }

}  // namespace mainwin
