// The GIS exchange commands of the menu "Spe&cial": "&Import" > "&GIS/CAD"
// opens the import dialog (gisio/gisimportdialog.h) with its area set to
// the map window; "E&xport" > "&GIS" opens the export dialog over the codes
// of the selection (gisio/gisexportdialog.h).
//
// While the import task owns the document lists the window is gated: the
// menu bar and the tool bar are disabled, input to the window's own widgets
// is swallowed, and loadBusy holds the periodic timer; the map keeps
// showing its last picture until the end handler redraws it.

#include "mainwindow/tyxmainform.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "gisio/gisexportdialog.h"
#include "gisio/gisimportdialog.h"
#include "mainwindow/giscommands.h"
#include "commands/importarea.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <algorithm>

namespace {

// Imports of more points than this rebuild the block numbers at the next redraw.
constexpr int importRebuildsBlocksAbove = 5000;

QPointer<Tqel3shpF> importDialog;

// Swallows the input of one window's widgets.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget *window) : m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        return watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window;
    }

private:
    QPointer<QWidget> m_window;
};

}  // namespace

void TTyxMainForm::registerGisCommands()
{
    menus.connect(QStringLiteral("Shapeformat1"), this, [this] { Shapeformat1Click(); });
    menus.connect(QStringLiteral("GIS1"), this, [this] { Shapeformat2Click(); });
}

void TTyxMainForm::Shapeformat1Click()
{
    if (checkDrawing())
        return;
    if (!importDialog) {
        GisImportHooks hooks;
        hooks.mapExtent = [this](double &minX, double &minY, double &maxX, double &maxY) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            screenToWorldGrid(0, 0, x1, y1);
            screenToWorldGrid(Image1->width(), Image1->height(), x2, y2);
            minX = std::min(x1, x2);
            maxX = std::max(x1, x2);
            minY = std::min(y1, y2);
            maxY = std::max(y1, y2);
        };
        hooks.pickArea = [this] { startCommand(1, 14); };
        hooks.status = [this](const QString &text) { wr_status(text); };
        auto gate = std::make_shared<QPointer<InputGate>>();
        hooks.setBusy = [this, gate](bool busy) {
            loadBusy = busy;
            menuBar()->setEnabled(!busy);
            ToolBar1->setEnabled(!busy);
            if (busy) {
                *gate = new InputGate(this);
                qApp->installEventFilter(*gate);
            } else if (*gate) {
                qApp->removeEventFilter(*gate);
                delete gate->data();
            }
        };
        hooks.afterImport = [this] {
            if (numPkt > importRebuildsBlocksAbove)
                rebuildBlocks = true;
            initBlockFrame();
            updateCodeCombo();
            dataChanged = true;
            redrawMap();
        };
        hooks.codesChanged = [this] { updateCodeCombo(); };
        hooks.redraw = [this] { redrawMap(); };
        importDialog = new Tqel3shpF(this, std::move(hooks));
        importDialog->PageControl1->setCurrentIndex(0);
        setImportAreaFields(importDialog->p1XEdit, importDialog->p1YEdit, importDialog->p2XEdit,
                            importDialog->p2YEdit);
    }
    importDialog->Button3Click();
    importDialog->clearListCells();
    importDialog->show();
    importDialog->raise();
}

void TTyxMainForm::Shapeformat2Click()
{
    if (checkDrawing())
        return;
    if (numSel <= 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    Tqel2shpF dialog(this);
    dialog.fillFromSelection();
    dialog.PageControl1->setCurrentIndex(0);
    platform::runModal(dialog);
}

Tqel3shpF *gisImportDialog() { return importDialog; }
