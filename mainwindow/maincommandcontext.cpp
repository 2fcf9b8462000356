/*
 * Carries out for the commands what they ask of the main window, so that they work through
 * CommandContext and need not know the form. Many methods pass straight on to m_form; others read
 * or set state shared with the rest of the window, such as the recorded mouse position,
 * hoverAllowed and showSelected. Starters registered by connectMenuItem are kept by name, so that
 * runMenuItem can run them later without a menu click. Popup items, tool buttons and runMenuItem
 * go through the form's runWithinMemory, which needs a command name to report.
 */
#include "mainwindow/maincommandcontext.h"

#include "calc/resultprotocol.h"
#include "mainwindow/mousestate.h"
#include "commands/web/wmscommands.h"
#include "commandfacets/commandstate.h"
#include "commandfacets/memoryshortage.h"
#include "core/mainwindowhooks.h"
#include "core/tracelog.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "platform/keyboardhandover.h"
#include "toolwindows/toolwindows.h"
#include "platform/tasks.h"
#include "webservices/wmslistwindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

CommandContext &TTyxMainForm::commandContext()
{
    // Made at the first call and the same object afterwards. The window owns it, and it refers
    // back to the window, so it must not be kept beyond the window's life.
    if (!m_commandContext)
        m_commandContext = std::make_unique<MainCommandContext>(*this);
    return *m_commandContext;
}

CommandTable &MainCommandContext::commandTable() { return m_form.commandTable; }

bool MainCommandContext::startCommand(int state, int subState) { return m_form.startCommand(state, subState); }

void MainCommandContext::setState(int state, int subState) { m_form.setState(state, subState); }

void MainCommandContext::startPick(const QString &pick, const QString &text)
{
    // An unknown pick name leaves the running state as it is. With an empty text the prompt stays
    // as setState left it.
    const CommandRow *row = m_form.commandTable.findWindowPick(pick);
    if (!row)
        return;
    m_form.setState(row->state, row->subState);
    if (!text.isEmpty())
        prompt(text);
}

void MainCommandContext::endCommand() { m_form.InfoState(); }

// Only sets the state; the periodic timer does the drawing later. Use redrawMap when the map must
// be redrawn at once.
void MainCommandContext::redrawWhenIdle() { m_form.setState(redrawPendingState, noSubState); }

void MainCommandContext::openUndoStep() { m_form.openCommandUndoStep(); }

bool MainCommandContext::checkDrawing() { return m_form.checkDrawing(); }

void MainCommandContext::connectMenuItem(const QString &item, std::function<void()> starter)
{
    // Stored before the item is looked up, so a command that no menu carries can still be started
    // by runMenuItem. This needs a copy, as the starter is moved away below.
    m_starters.insert(item, starter);
    if (m_form.menus.item(item)) {
        m_form.menus.connect(item, &m_form, std::move(starter));
        return;
    }
    // Reached only when the main menus lack the item: a main menu item takes precedence over a
    // popup item of the same name.
    QAction *popupItem = m_form.popupItems.value(item);
    if (!popupItem)
        return;
    popupItem->setEnabled(true);
    m_form.popupCommands.insert(item, starter);
    // The caption is read when the item is triggered, so a caption changed meanwhile gives the
    // current name. Connect an item once: a second connection would run its starter twice per
    // click.
    QObject::connect(popupItem, &QAction::triggered, &m_form, [this, popupItem, starter = std::move(starter)] {
        m_form.runWithinMemory(commandNameFromCaption(popupItem->text()), starter);
    });
}

void MainCommandContext::runMenuItem(const QString &item)
{
    // An unknown name or an empty starter does nothing.
    const auto starter = m_starters.constFind(item);
    if (starter == m_starters.constEnd() || !*starter)
        return;
    // Refused where memory runs short by the menu item's name, or, for a
    // command no menu carries, by the title of the window whose button
    // asked for it.
    const QAction *action = m_form.menus.item(item);
    if (!action)
        action = m_form.popupItems.value(item);
    QString name = action ? commandNameFromCaption(action->text()) : QString();
    // With the main window active there is no other title to take, and the name falls through to
    // the running command's.
    if (name.isEmpty())
        if (const QWidget *window = QApplication::activeWindow(); window && window != &m_form)
            name = window->windowTitle();
    if (name.isEmpty())
        name = runningCommand.act_funktion;
    m_form.runWithinMemory(name, *starter);
}

void MainCommandContext::redrawMap() { m_form.redrawMap(); }

// Sets the flag without redrawing.
void MainCommandContext::showSelectionMarksOnce() { selMarksOnce = true; }

// Test the result for null before drawing on it, as the keyed entry does.
MapFigures *MainCommandContext::overlay() { return TMapOverlay::of(m_form.Image1); }

void MainCommandContext::movePointer(QPoint pixel) { m_form.ImageGotoXY(pixel.x(), pixel.y()); }

QPoint MainCommandContext::pointerPixel() { return {mouse.mouseX, mouse.mouseY}; }

// Changes the recorded position only; movePointer is the call that goes to the form's ImageGotoXY.
// Placing a keyed vertex needs both.
void MainCommandContext::setPointerPixel(QPoint pixel)
{
    mouse.mouseX = pixel.x();
    mouse.mouseY = pixel.y();
}

RubberBand &MainCommandContext::rubberBand() { return m_band; }

void MainCommandContext::setPanOffset(QPoint offset) { m_form.Image1->setPanOffset(offset); }

void MainCommandContext::setMapPopup(MapPopup popup) { m_form.setMapPopup(popup); }

bool MainCommandContext::popupMapMenu(QPoint pixel)
{
    QMenu *menu = m_form.Image1->PopupMenu;
    if (!menu)
        return false;
    // popup returns at once, so true means that the menu was opened, not that an item was chosen.
    menu->popup(m_form.Image1->mapToGlobal(pixel));
    return true;
}

void MainCommandContext::updateChecks() { m_form.updateChecks(); }

QImage MainCommandContext::mapPicture() { return m_form.Image1->picture(); }

QSize MainCommandContext::mapSize() { return m_form.Image1->size(); }

// The form's own Bitmap, whereas mapPicture asks the map control for its picture. Both come back
// as QImage values, which share their pixels until one is written to.
QImage MainCommandContext::redrawnMap() { return m_form.Bitmap; }

// The leading :: is needed: without it the method would call itself without end.
RedrawSettings MainCommandContext::redrawSettings() { return ::redrawSettings(); }

QWidget *MainCommandContext::dialogParent() { return &m_form; }

void MainCommandContext::centreOnWindow(QWidget &window) { mainwin::centreOnMainWindow(window); }

void MainCommandContext::setHoverAllowed(bool allowed) { hoverAllowed = allowed; }

// The cursor lock is released together with the label, so it does not outlast it.
void MainCommandContext::hideHoverLabel()
{
    m_form.Label1->hide();
    cursorLocked = false;
}

void MainCommandContext::setMapSize(QSize size) { m_form.resizeMapTo(size); }

void MainCommandContext::resetPanOffset() { m_form.Image1->setPanOffset({}); }

void MainCommandContext::connectToolButton(const QString &button, std::function<bool()> command)
{
    QToolButton *tool = m_form.toolButtons.value(button);
    if (!tool)
        return;
    tool->setEnabled(true);
    QObject::connect(tool, &QToolButton::clicked, &m_form, [this, tool, command = std::move(command)] {
        // Stays false when runWithinMemory refuses to run the command, so that case also puts the
        // button up. The inner lambda holds a reference to this local and must therefore run
        // before runWithinMemory returns.
        bool started = false;
        m_form.runWithinMemory(commandNameFromCaption(tool->toolTip()), [&] { started = command(); });
        // A refused start leaves the button up.
        if (!started)
            tool->setChecked(false);
    });
}

bool MainCommandContext::runWithinMemory(const QString &command, const std::function<void()> &run)
{
    return m_form.runWithinMemory(command, run);
}

void MainCommandContext::showViewToolDown(const QString &button) { m_form.showViewButtonDown(button); }

void MainCommandContext::markStoredView(int number) { m_form.markStoredView(number); }

bool MainCommandContext::showsSelection() { return showSelected; }

// Stores the choice only; the map is not redrawn here.
void MainCommandContext::setShowSelection(bool on) { showSelected = on; }

void MainCommandContext::setMenuChecked(const QString &item, bool on) { m_form.menus.setChecked(item, on); }

QPoint MainCommandContext::mapPixelOnScreen(QPoint pixel) { return m_form.Image1->mapToGlobal(pixel); }

void MainCommandContext::showPictureFrame(bool on) { m_form.showPictureFrame(on); }


void MainCommandContext::enableWebMapCommands(bool enabled)
{
    // Names without a menu item are skipped, as are a missing tool button and a list window that
    // does not exist.
    for (const char *name : {"WMSUpdate1", "Opdatrvalgteomrder1", "WMSOpdatromrde1", "WMSInfo1"}) {
        if (QAction *item = m_form.menus.item(QLatin1String(name)))
            item->setEnabled(enabled);
    }
    if (QToolButton *button = m_form.toolButtons.value(QStringLiteral("WMSButton")))
        button->setEnabled(enabled);
    if (TWMSListF *list = wmsListWindow())
        list->enableUpdateButtons(enabled);
}

bool MainCommandContext::webMapCommandsEnabled()
{
    // WMSUpdate1 stands for the whole group, so it must be switched together with the others by
    // enableWebMapCommands. Without that item the answer is true.
    const QAction *update = m_form.menus.item(QStringLiteral("WMSUpdate1"));
    return !update || update->isEnabled();
}

void MainCommandContext::fitMapToWmsService(int index) { wmsFitMap(*this, index); }

void MainCommandContext::setMapBusy(bool busy)
{
    // Calls are not counted: after two with true, the first with false already gives the cursor
    // back to the form.
    if (busy)
        m_form.Image1->setCursor(Qt::WaitCursor);
    else
        m_form.setCursor();
}

std::shared_ptr<RectanglePick> MainCommandContext::newRectanglePick() { return m_form.newRectanglePick(); }

void MainCommandContext::showMarker(int k, const QString &hint, double x, double y)
{
    m_form.showKShapeAt(k, hint, x, y);
}

void MainCommandContext::hideMarker(int k)
{
    if (QWidget *marker = m_form.kShape(k))
        marker->hide();
}

void MainCommandContext::showPointMarker(QPoint pixel, const QString &hint)
{
    QWidget *marker = m_form.Shape1;
    // The marker is placed in window coordinates, so the map pixel is converted first. Half its
    // size is then taken off to centre it: a marker 11 wide at x 200 gets its left edge at 195.
    const QPoint at = m_form.Image1->mapTo(&m_form, pixel);
    marker->move(at.x() - marker->width() / 2, at.y() - marker->height() / 2);
    marker->setToolTip(hint);
    marker->show();
}

void MainCommandContext::hidePointMarker() { m_form.Shape1->hide(); }

void MainCommandContext::holdPeriodicTimer(bool hold)
{
    // Hold it while a dialog works on a record, since the timer could reload the data under it.
    // Holds do not nest: one release restarts the timer however many came before.
    if (hold)
        m_form.Timer2->stop();
    else
        m_form.Timer2->start();
}

void MainCommandContext::setDocumentBusy(bool busy) { m_form.setDocumentBusy(busy); }

void MainCommandContext::updateCaption() { m_form.updateCaption(); }

void MainCommandContext::resultFileOn()
{
    // The button is pressed only while results are off, so asking again when they are on does
    // nothing.
    if (!resultActive)
        m_form.ToolButton19Click();
}

void MainCommandContext::showStatus(const QString &text)
{
    // Widgets may be touched on the GUI thread only, so the calling thread decides which way the
    // text takes.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        m_form.wr_status(text);
        return;
    }
    // From a worker: traced at once, the panel written on the GUI thread.
    traceLog(text);
    // The window may be gone when the posted call runs; the QPointer is then null and the text is
    // dropped. The text is captured by value because the caller's string may no longer exist.
    platform::postToGuiThread([form = QPointer<TTyxMainForm>(&m_form), text] {
        if (form && form->statusPanels[0])
            form->statusPanels[0]->setText(text);
    });
}

void MainCommandContext::prompt(const QString &text) { m_form.wr_prompt(text); }

void MainCommandContext::showMessage(const QString &text) { m_form.wr_scr_funktion(text); }

QStringList MainCommandContext::codeBoxCodes() { return m_form.kodeComboList; }

void MainCommandContext::showActiveCode()
{
    // Unlike updateCodeBox, this also gives the keyboard back to the window after the box is
    // refreshed.
    m_form.updateCodeCombo();
    platform::returnKeyboardTo(m_form);
}

void MainCommandContext::updateCodeBox() { m_form.updateCodeCombo(); }

// The :: reaches the free function that takes the form; the plain name would find this method,
// which takes no argument.
void MainCommandContext::showActiveRotation() { ::showActiveRotation(m_form); }
void MainCommandContext::showActiveHeight() { ::showActiveHeight(m_form); }
