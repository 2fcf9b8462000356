// What the lower layers and the application need of the main window,
// installed by FormCreate: the map's redraw and mouse-move feedback, the
// hooks of the status line, the snap windows, the snapping's line pick,
// the undo, the extents and the program end, the
// Danish message boxes, the report of exceptions, the number format, and
// the keypad's decimal key.

#include "mainwindow/tyxmainform.h"
#include "mainwindow/mapredraw.h"
#include "mainwindow/mousefeedback.h"

#include "core/dialogcaptions.h"
#include "core/errorwindow.h"
#include "core/buttonkeys.h"
#include "core/numberfieldwatch.h"
#include "core/mainwindowhooks.h"
#include "engine/spatialindex.h"
#include "engine/undo.h"
#include "engine/extents.h"
#include "engine/snapping.h"
#include "commands/hittests.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "params/reloadparams.h"
#include "params/tyxpar.h"
#include "pictures/picturetable.h"
#include "platform/application.h"
#include "platform/applicationfilters.h"
#include "platform/progress.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>

namespace {

// From this many points on the status line tells a build of the index:
// about a second on two processors.
constexpr std::size_t longIndexBuildPoints = 3'000'000;

// The keypad's decimal key types "." whatever the keyboard layout says
// (Num Lock on; with Num Lock off the key is a Delete key and passes).
class KeypadDecimalFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::KeypadModifier))
            return false;
        const bool decimalKey = key->key() == Qt::Key_Comma || key->key() == Qt::Key_Period ||
                                key->text() == QLatin1String(",") || key->text() == QLatin1String(".");
        if (!decimalKey || (key->key() == Qt::Key_Period && key->text() == QLatin1String(".")))
            return false;
        QKeyEvent fullStop(key->type(), Qt::Key_Period, key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), QStringLiteral("."),
                           key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &fullStop);
        return true;
    }
};

const QString exceptionNotice =
    QStringLiteral("#Der er opstået en uventet fejl. Beskriv venligst hvordan fejlen opstod, "
                   "og send beskrivelsen til Qel support.");

}  // namespace

void TTyxMainForm::installHooks()
{
    const QPointer<TTyxMainForm> form(this);
    installMapRedraw(*this);
    installMouseFeedback(*this);
    installPictureHooks();

    MainWindowHooks hooks;
    hooks.wr_status = [form](const QString &text) {
        if (form && form->statusPanels[0])
            form->statusPanels[0]->setText(text);
    };
    hooks.act_funktion = [] { return runningCommand.act_funktion; };
    hooks.mainWindow = [form]() -> QWidget * { return form.data(); };
    hooks.image1Top = [form] { return form ? form->Image1->mapTo(form.data(), QPoint(0, 0)).y() : 0; };
    hooks.shape1 = [form]() -> QWidget * { return form ? form->Shape1 : nullptr; };
    hooks.autoAcceptOn = [] { return runningCommand.autoAcceptOn; };
    hooks.grpLock = [] { return runningCommand.grpLock; };
    hooks.drawingOpen = [] { return runningCommand.drawingOpen; };
    hooks.snapAngleAllowed = [] {
        return (runningCommand.cmdState == editState && (runningCommand.cmdSubState == editSub::copyObject ||
                                                         runningCommand.cmdSubState == editSub::moveObject)) ||
               (runningCommand.cmdState == drawState && runningCommand.cmdSubState == noSubState &&
                runningCommand.new_type == 1);
    };
    hooks.snapZChanged = [form] {
        if (form)
            form->menus.setChecked(QStringLiteral("SnapZ1"), snapZ);
    };
    setMainWindowHooks(std::move(hooks));
    // A click that snapped to no segment of its own tries the line pick,
    // which also knows arcs and splines.
    setLineSearchFallback([](int px, int py, punkttype *&node, double &x, double &y, double &z, bool &ok) {
        select_line(QPoint(px, py), node, x, y, z, ok, true);
    });

    setUndoHooks({[form] {
                      if (form)
                          form->redrawMap();
                  },
                  [form] {
                      if (form)
                          form->InfoState();
                  },
                  [](const QString &why) { err_win(why); }});
    setUndoIdleCheck([] { return !loadBusy && !modalBusy; });
    setNoIndexTeller([](const QString &message) { err_win(message); });
    // A build of the index over millions of points holds the click that
    // asked for a second or so: the status line says why meanwhile, under
    // the wait cursor, and gets its text back after.
    setIndexBuildNotice(longIndexBuildPoints, [form](const QString &text) {
        static QString before;
        QLabel *panel = form ? form->statusPanels[0] : nullptr;
        if (!text.isEmpty()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            if (!panel)
                return;
            before = panel->text();
            panel->setText(text);
            form->StatusBar1->repaint();
        } else {
            QGuiApplication::restoreOverrideCursor();
            if (panel)
                panel->setText(before);
        }
    });
    // While long work shows its progress, the periodic timer and the idle
    // preparation wait, as for a modal message.
    platform::setProgressBusyHook([](bool busy) {
        static bool wasBusy = false;
        if (busy) {
            wasBusy = modalBusy;
            modalBusy = true;
        } else {
            modalBusy = wasBusy;
        }
    });

    ExtentHooks extentHooks;
    extentHooks.usedPictureRects = usedPictureRects;
    extentHooks.setGridMenuChecked = [form](bool checked) {
        if (!form)
            return;
        form->menus.setChecked(QStringLiteral("Visnet1"), checked);
        if (QToolButton *button = form->toolButtons.value(QStringLiteral("NetButton")))
            if (QAction *item = button->menu()->findChild<QAction *>(QStringLiteral("Visnet2")))
                item->setChecked(checked);
    };
    setExtentHooks(std::move(extentHooks));

    // A project whose parameter files cannot be read ends the program once
    // the event loop runs: the window closes, writing no parameter file, and
    // with the last window the application ends.
    setProgramEndRequest([form] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [form] {
                if (form)
                    form->close();
                else
                    QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });

    installDanishCaptions();
    // A shortage of memory is the machine's, not a fault of the program:
    // its report asks for no description.
    platform::QelApplication::setExceptionReporter([](const QString &text) {
        err_win(text == platform::outOfMemoryReport ? text : text + exceptionNotice);
    });

    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(numbers);
    platform::installApplicationFilter(platform::ApplicationFilter::KeypadDecimal, *new KeypadDecimalFilter(this));
    installNumberFieldWatch();
    installButtonKeys();
}
