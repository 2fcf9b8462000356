// The command machine of the main window: the steps every starter shares,
// the map cursor of the state, the pop-up menu the map carries, and the
// wiring of presses on the map and keys of the window to the click
// dispatcher and the key handler.

#include "mainwindow/tyxmainform.h"

#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/commandfamilies.h"
#include "pictures/picturemanager.h"
#include "commands/dhm/dtmcommands.h"
#include "commands/drawing/drawingband.h"
#include "commands/keyedentry.h"
#include "commandfacets/memoryshortage.h"
#include "core/errorwindow.h"
#include "engine/noselection.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "mainwindow/commandfeedback.h"
#include "mainwindow/hoverlabels.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousefeedback.h"
#include "mainwindow/statecursors.h"
#include "params/tyxpar.h"
#include "platform/applicationfilters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Presses and releases on the map image go to the click dispatcher.
class MapMouseFilter : public QObject {
public:
    MapMouseFilter(TTyxMainForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *press = static_cast<QMouseEvent *>(event);
            const QPoint at = press->position().toPoint();
            m_form.Image1MouseDown(press->button(), press->modifiers(), at.x(), at.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto *release = static_cast<QMouseEvent *>(event);
            const QPoint at = release->position().toPoint();
            m_form.Image1MouseUp(release->button(), release->modifiers(), at.x(), at.y());
            return true;
        }
        default: return false;
        }
    }

private:
    TTyxMainForm &m_form;
};

// The window sees its keys before its controls do (the key preview): a key
// that the key handler uses goes no further. Esc in a window of its own that
// is no dialog (a tool window, the window of a running command's value)
// goes to the key handler as well: it ends the command there too.
class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(TTyxMainForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::ShortcutOverride) {
            // Alt+P draws points: the key goes to the key handler, not to
            // the menu bar's "&Par" or the menu item's own shortcut.
            auto *key = static_cast<QKeyEvent *>(event);
            const auto held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (widget && widget->window() == &m_form && key->key() == Qt::Key_P && held == Qt::AltModifier) {
                key->accept();
                return true;
            }
            return false;
        }
        // The menu bar walked by the keyboard keeps its keys (Esc, the
        // arrows, the menus' letters) until it gives the keyboard back.
        if (event->type() != QEvent::KeyPress || !widget || QApplication::activePopupWidget() ||
            QApplication::activeModalWidget() || qobject_cast<const QMenuBar *>(widget))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (widget->window() == &m_form)
            return m_form.FormKeyDown(key->key(), key->modifiers());
        if (key->key() == Qt::Key_Escape && ownWindowNoDialog(*widget->window()))
            return m_form.FormKeyDown(key->key(), key->modifiers());
        return false;
    }

private:
    // A window the main window owns that is no dialog and has no menus of
    // its own (the text editor): its Esc is the main window's (a dialog's
    // Esc cancels the dialog).
    bool ownWindowNoDialog(const QWidget &window) const
    {
        return !qobject_cast<const QDialog *>(&window) && !qobject_cast<const QMainWindow *>(&window) &&
               window.parentWidget() &&
               window.parentWidget()->window() == &m_form;
    }

private:
    TTyxMainForm &m_form;
};

}  // namespace

bool TTyxMainForm::startRefused(Refusal refusal, bool needsSelection, const QString &noSelection)
{
    if (refusal == Refusal::WithMessage && checkDrawing())
        return true;
    if (refusal == Refusal::ActiveCode) {
        for (const QString &warning : checkAktuelKode(aktKode))
            err_win(warning);
        if (runningCommand.drawingOpen) {
            commandRefused();
            return true;
        }
    }
    if (needsSelection && numSel <= 0) {
        err_win(noSelection.isEmpty() ? noPointsSelected() : noSelection);
        commandRefused();
        return true;
    }
    return false;
}

void TTyxMainForm::runMenuCommand(const MenuCommand &command)
{
    if (startRefused(command.refusal, false))
        return;
    if (startRefused(Refusal::None, command.needsSelection, command.noSelection)) {
        if (command.idleWhenNoSelection)
            InfoState();
        return;
    }
    if (!command.name.isEmpty()) {
        runningCommand.act_funktion = command.name;
        if (command.showName)
            wr_status(runningCommand.act_funktion);
    }
    if (command.run)
        command.run();
}

bool TTyxMainForm::startCommand(int state, int subState)
{
    const CommandRow *row = commandTable.find(state, subState);
    if (!row || startRefused(row->refusal, row->needsSelection))
        return false;
    runningCommand.act_funktion = row->name;
    wr_status(runningCommand.act_funktion);
    if (row->writesProtocol)
        result_function(runningCommand.act_funktion);
    endCommandUndoStep();
    if (row->undo == UndoStep::WholeCommand)
        openCommandUndoStep();
    setState(state, subState);
    if (row->picks)
        row->picks->restart();
    if (!row->prompt.isEmpty())
        wr_prompt(row->prompt);
    if (row->cursor == systemCrossCursor)
        Image1->setCursor(Qt::CrossCursor);
    else if (row->cursor > 0)
        Image1->setCursor(mapCursor(row->cursor));
    else
        setCursor();
    setMapPopup(row->popup);
    return true;
}

void TTyxMainForm::setCursor()
{
    if (cursorLocked || crossHairOn)  // the crosshair hides the cursor
        return;
    const int number = stateCursorNumber(runningCommand.cmdState, runningCommand.cmdSubState, runningCommand.new_type, CursorUse::SetCursor);
    if (number > 0)
        Image1->setCursor(mapCursor(number));
}

void TTyxMainForm::setMapPopup(MapPopup popup)
{
    switch (popup) {
    case MapPopup::None: Image1->PopupMenu = nullptr; break;
    case MapPopup::PopupMenu1: Image1->PopupMenu = popups.PopupMenu1; break;
    case MapPopup::PopupMenu2: Image1->PopupMenu = popups.PopupMenu2; break;
    case MapPopup::PopupMenu3: Image1->PopupMenu = popups.PopupMenu3; break;
    }
}

void TTyxMainForm::connectCommandMachine()
{
    // The dispatcher opens the map's menus itself.
    Image1->setContextMenuPolicy(Qt::PreventContextMenu);
    Image1->installEventFilter(new MapMouseFilter(*this));
    platform::installApplicationFilter(platform::ApplicationFilter::MainWindowKeys, *new WindowKeyFilter(*this));
    menus.setDoor([this](const QString &command, const std::function<void()> &run) {
        return runWithinMemory(command, run);
    });

    // The idle state: a right click opens the menu the map carries.
    CommandRow idle;
    idle.state = idleState;
    idle.name = QStringLiteral("Info");
    idle.prompt = QStringLiteral(" Udpeg for info...");
    idle.refusal = Refusal::None;
    idle.cursor = 3;
    idle.popup = MapPopup::PopupMenu1;
    idle.rightClick = [this](const MapEvent &click) {
        if (Image1->PopupMenu)
            Image1->PopupMenu->popup(Image1->mapToGlobal(QPoint(click.x, click.y)));
    };
    commandTable.add(std::move(idle));

    auto connectPopupItem = [this](const char *name, std::function<void()> command) {
        QAction *item = popupItems.value(QLatin1String(name));
        if (!item)
            return;
        item->setEnabled(true);
        popupCommands.insert(item->objectName(), command);
        connect(item, &QAction::triggered, this, [this, item, command = std::move(command)] {
            runWithinMemory(commandNameFromCaption(item->text()), command);
        });
    };
    connectPopupItem("Afbryd1", [this] { Afbryd1Click(); });
    connectPopupItem("Sletsidste1", [this] { Sletsidste1Click(); });
    connectPopupItem("Indtast1", [this] { Indtast1Click(commandContext()); });

    // The items of the drawing menu that suit what is being drawn.
    connect(popups.PopupMenu2, &QMenu::aboutToShow, this, [this] {
        QAction *deleteLast = popupItems.value(QStringLiteral("Sletsidste1"));
        QAction *angleDistance = popupItems.value(QStringLiteral("Vinkelafstand1"));
        QAction *offsets = popupItems.value(QStringLiteral("Indtastdxdydz1"));
        auto hasCommand = [this](const QAction *item) { return item && popupCommands.contains(item->objectName()); };
        for (QAction *item : {deleteLast, angleDistance, offsets}) {
            if (item)
                item->setEnabled(false);
        }
        const bool lineKind = runningCommand.new_type == 2 || runningCommand.new_type == 3 || runningCommand.new_type == 5 || runningCommand.new_type == 6;
        if (runningCommand.cmdState != drawState || !lineKind || runningCommand.retVinkel)
            return;
        if (hasCommand(deleteLast))
            deleteLast->setEnabled(runningCommand.new_type != 2);
        if (hasCommand(angleDistance))
            angleDistance->setEnabled(numWork > 0);
        if (hasCommand(offsets))
            offsets->setEnabled(true);
    });

    CommandContext &context = commandContext();
    registerEditFamily(context, [] { updatePictureManager(); });
    registerFileFamily(context);
    registerViewFamily(context);
    registerObjectsFamily(context);
    registerDrawingFamily(context);
    registerSelectionFamily(context);
    registerTextFamily(context);
    registerConstructionFamily(context);
    registerMeasureFamily(context);
    registerCodesFamily(context);
    registerDhmFamily(context);
    registerExchangeFamily(context);
    registerWebFamily(context, {[this](const QString &grid) { getDTMFile(commandContext(), grid); }});
    registerImageryFamily(context);
    // The menu commands that work at once, each refused as a start is.
    for (const MenuCommand &command : commandTable.menuCommands())
        context.connectMenuItem(command.item, [this, &command] { runMenuCommand(command); });
    // The drawing's rubber band and typed vertex.
    CommandRow &drawingRow = commandTable.rowFor(drawState, noSubState);
    drawingRow.keyedEntry = [this] { keyDrawingVertex(commandContext()); };
    drawingRow.mouseMove = [this](int x, int y, Qt::KeyboardModifiers modifiers) {
        drawingRubberBand(commandContext(), runningCommand.new_type, x, y, modifiers);
    };
    installHoverLabels(*this);
    attachMouseFeedback(*this);  // once the rows are in the table
}
