// The frame every command of the main window shares: the command state,
// the refusal while a drawing is open, and the idle state 100 ("Info").

#include "mainwindow/tyxmainform.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/rubberband.h"
#include "commandfacets/memoryshortage.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"

#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

#include <cmath>
#include <utility>

void TTyxMainForm::setState(int stateIn, int substateIn)
{
    if (stateIn != startupState && stateIn != redrawPendingState) {
        // The number window is found by its class name among the direct children and is hidden,
        // not destroyed; the startup and pending-redraw states leave it open.
        for (QWidget *window : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (window->isWindow() && qstrcmp(window->metaObject()->className(), "TgetNumberFrm") == 0 &&
                window->isVisible())
                window->hide();
        }
    }
    runningCommand.cmdState = stateIn;
    runningCommand.cmdSubState = substateIn;
    // Drawing begins with the keyboard focus on the window itself, so a control such as the code
    // box does not keep it.
    if (stateIn == 2 && substateIn == 0)
        setFocus();
}

bool TTyxMainForm::checkDrawing()
{
    // True means the refusal has been reported already and the caller only has to return.
    if (!runningCommand.drawingOpen)
        return false;
    err_win(QStringLiteral("Afbryd først [") + trimBlanks(runningCommand.act_funktion) +
            QStringLiteral("] funktion (højreklik)"));
    commandRefused();
    return true;
}

std::shared_ptr<RectanglePick> TTyxMainForm::newRectanglePick()
{
    // The pick keeps this window and a pointer to its rubber band, so it must not be used after
    // they are gone.
    return std::make_shared<RectanglePick>([this](const QString &prompt) { wr_prompt(prompt); },
                                           &commandContext().rubberBand());
}

void TTyxMainForm::endCommandUndoStep() { m_commandUndoStep.reset(); }

void TTyxMainForm::openCommandUndoStep()
{
    // An earlier step ends before the new one opens. The new one is named by act_funktion, which
    // therefore has to be set first, as startCommand does.
    m_commandUndoStep.reset();
    m_commandUndoStep.emplace(runningCommand.act_funktion);
}

bool TTyxMainForm::runWithinMemory(const QString &command, const std::function<void()> &run, AfterShortage after)
{
    // A click goes on with the running command, whose messages stay.
    if (m_waysIn == 0 && after != AfterShortage::EndCommand)
        commandBegins();
    bool ran = false;
    {
        // Counts nested entries: a command started from within another finds 1 or more and does
        // not call commandBegins again. The guard lowers the count on every way out, exceptions
        // included.
        ++m_waysIn;
        const auto out = qScopeGuard([this] { --m_waysIn; });
        ran = runCommandWithinMemory(command, run);
    }
    if (ran)
        return true;
    // Idle before the redraw, so that it draws no work line of the
    // command that ended.
    if (after == AfterShortage::EndCommand)
        InfoState();
    // The frame's step was taken back with the command.
    endCommandUndoStep();
    redrawMap();
    return false;
}

QToolButton *TTyxMainForm::connectToolBarButton(const QString &name, std::function<void()> command)
{
    QToolButton *button = toolButtons.value(name);
    if (!button)
        return nullptr;
    button->setEnabled(true);
    // The command's name is read from the tool tip at the click, so a changed tip is followed.
    connect(button, &QToolButton::clicked, this, [this, button, command = std::move(command)] {
        runWithinMemory(commandNameFromCaption(button->toolTip()), command);
    });
    return button;
}

void TTyxMainForm::InfoState()
{
    // The undo step ends first, so nothing done after the return to idle falls into the old
    // command's step.
    endCommandUndoStep();
    setState(idleState, noSubState);
    runningCommand.act_funktion = QStringLiteral("Info");
    wr_status(runningCommand.act_funktion);
    showScaleText();
    for (const char *name : {"VindueButton", "ZoomUdButton", "PanButton"}) {
        if (QToolButton *button = toolButtons.value(QLatin1String(name)))
            button->setChecked(false);
    }
    if (QToolButton *info = toolButtons.value(QStringLiteral("InfoButton")))
        info->setChecked(true);
    // A locked cursor keeps its shape through the change of state.
    if (!cursorLocked)
        Image1->setCursor(mapCursor(3));
    Image1->PopupMenu = popups.PopupMenu1;
    wr_prompt(QStringLiteral(" Udpeg for info..."));
    // From here checkDrawing lets commands start again.
    runningCommand.drawingOpen = false;
}
