// The busy gate of the main window: while a background task (the GIS
// import) owns the document lists, the menu bar and the tool bar are
// disabled, input to the window's own widgets is swallowed, and loadBusy
// holds the periodic timer.

#include "mainwindow/tyxmainform.h"

#include "mainwindow/mainstate.h"
#include "platform/applicationfilters.h"
#include "platform/inputgate.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

QPointer<platform::InputGate> windowInputGate;

}  // namespace

void TTyxMainForm::setDocumentBusy(bool busy)
{
    loadBusy = busy;
    menuBar()->setEnabled(!busy);
    ToolBar1->setEnabled(!busy);
    if (busy) {
        windowInputGate = new platform::InputGate(this);
        platform::installApplicationFilter(platform::ApplicationFilter::InputGate, *windowInputGate);
    } else if (windowInputGate) {
        platform::removeApplicationFilter(*windowInputGate);
        delete windowInputGate.data();
    }
}
