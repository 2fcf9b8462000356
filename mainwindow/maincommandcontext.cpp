#include "mainwindow/maincommandcontext.h"

#include "mainwindow/keyedentry.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "toolwindows/toolwindows.h"

#include <QAction>
#include <QMenu>

CommandContext &TTyxMainForm::commandContext()
{
    if (!m_commandContext)
        m_commandContext = std::make_unique<MainCommandContext>(*this);
    return *m_commandContext;
}

CommandTable &MainCommandContext::commandTable() { return m_form.commandTable; }

bool MainCommandContext::startCommand(int state, int subState) { return m_form.startCommand(state, subState); }

void MainCommandContext::setState(int state, int subState) { m_form.setState(state, subState); }

void MainCommandContext::endCommand() { m_form.InfoState(); }

void MainCommandContext::openUndoStep() { m_form.openCommandUndoStep(); }

bool MainCommandContext::checkDrawing() { return m_form.checkDrawing(); }

void MainCommandContext::connectMenuItem(const QString &item, std::function<void()> starter)
{
    if (m_form.menus.item(item)) {
        m_form.menus.connect(item, &m_form, std::move(starter));
        return;
    }
    QAction *popupItem = m_form.popupItems.value(item);
    if (!popupItem)
        return;
    popupItem->setEnabled(true);
    m_form.popupCommands.insert(item, starter);
    QObject::connect(popupItem, &QAction::triggered, &m_form, [starter = std::move(starter)] { starter(); });
}

void MainCommandContext::redrawMap() { m_form.redrawMap(); }

void MainCommandContext::showSelectionMarksOnce() { selMarksOnce = true; }

MapFigures *MainCommandContext::overlay() { return TMapOverlay::of(m_form.Image1); }

void MainCommandContext::movePointer(QPoint pixel) { m_form.ImageGotoXY(pixel.x(), pixel.y()); }

void MainCommandContext::setMapPopup(MapPopup popup) { m_form.setMapPopup(popup); }

bool MainCommandContext::popupMapMenu(QPoint pixel)
{
    QMenu *menu = m_form.Image1->PopupMenu;
    if (!menu)
        return false;
    menu->popup(m_form.Image1->mapToGlobal(pixel));
    return true;
}

void MainCommandContext::refreshView() { m_form.refreshView(); }

void MainCommandContext::updateChecks() { m_form.updateChecks(); }

QImage MainCommandContext::mapPicture() { return m_form.Image1->picture(); }

QSize MainCommandContext::mapSize() { return m_form.Image1->size(); }

QImage MainCommandContext::redrawnMap() { return m_form.Bitmap; }

RedrawSettings MainCommandContext::redrawSettings() { return ::redrawSettings(); }

QWidget *MainCommandContext::dialogParent() { return &m_form; }

void MainCommandContext::setHoverAllowed(bool allowed) { hoverAllowed = allowed; }

bool MainCommandContext::snapPickPosition(const MapEvent &click, int &px, int &py, double &x, double &y)
{
    return m_form.snapPickPosition(click, px, py, x, y);
}

void MainCommandContext::enableWebMapCommands(bool enabled) { m_form.enableWMSFunctions(enabled); }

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

bool MainCommandContext::editPoint(punkttype *point, const QString &placementCaption)
{
    return m_form.editPnt(point, placementCaption);
}

void MainCommandContext::showStatus(const QString &text) { m_form.wr_status(text); }

void MainCommandContext::prompt(const QString &text) { m_form.wr_prompt(text); }

void MainCommandContext::showMessage(const QString &text) { m_form.wr_scr_funktion(text); }

QStringList MainCommandContext::codeBoxCodes() { return m_form.kodeComboList; }

void MainCommandContext::showActiveCode()
{
    m_form.updateCodeCombo();
    m_form.activateWindow();
}

void MainCommandContext::showActiveRotation() { ::showActiveRotation(m_form); }
void MainCommandContext::showActiveHeight() { ::showActiveHeight(m_form); }

void MainCommandContext::placeKeyedVertex(double x, double y, double z) { ::placeKeyedVertex(m_form, x, y, z); }
