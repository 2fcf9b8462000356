// The busy gate of the main window: while a background task (the GIS
// import) owns the document lists, the menu bar and the tool bar are
// disabled, input to the window's own widgets is swallowed, and loadBusy
// holds the periodic timer.

#include "mainwindow/tyxmainform.h"

#include "mainwindow/mainstate.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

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

QPointer<InputGate> windowInputGate;

}  // namespace

void TTyxMainForm::setDocumentBusy(bool busy)
{
    loadBusy = busy;
    menuBar()->setEnabled(!busy);
    ToolBar1->setEnabled(!busy);
    if (busy) {
        windowInputGate = new InputGate(this);
        qApp->installEventFilter(windowInputGate);
    } else if (windowInputGate) {
        qApp->removeEventFilter(windowInputGate);
        delete windowInputGate.data();
    }
}
