/*
 * Gives the tool windows their view of the main window and keeps them arranged around it. One
 * class forwards the host interface to the form's menus, tool buttons and running-command state;
 * another, an event filter on the form, waits for a burst of moves and resizes to end and then
 * arranges the windows again. The connecting function makes the host first, then wires the
 * commands, and installs the filter last.
 */
#include "mainwindow/toolwindowhost.h"

#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"
#include "toolwindows/menuchooser.h"
#include "toolwindows/toolwindowarrangement.h"
#include "toolwindows/toolwindowhost.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class MainToolWindowHost : public ToolWindowHost {
public:
    explicit MainToolWindowHost(TTyxMainForm &form) : ToolWindowHost(form), m_form(form) {}

    CommandContext &commands() override { return m_form.commandContext(); }
    QAction *menuItem(const QString &name) override { return m_form.menus.item(name); }
    bool menuItemHasCommand(const QString &name) override { return m_form.menus.isConnected(name); }
    // An unknown name gives nullptr, the default value of the hash, so callers must check.
    QToolButton *toolBarButton(const QString &name) override { return m_form.toolButtons.value(name); }

    void showFunctionName(const QString &name) override
    {
        runningCommand.act_funktion = name;
        m_form.wr_status(runningCommand.act_funktion);
    }

    // Writes the state alone: the substate stays as it was, and the further work of the form's
    // setState, such as hiding the number-input window, is not done.
    void setStateOnly(int state) override { runningCommand.cmdState = state; }

    int toolBarHeight() override { return m_form.ToolBar1 ? m_form.ToolBar1->height() : 0; }

private:
    TTyxMainForm &m_form;
};

// The arrangement at the end of a move or resize of the main window, while
// the placements are kept: the window's moves and resizes come in bursts,
// and the last of a burst ends it.
class ToolWindowPlacementKeeper : public QObject {
public:
    explicit ToolWindowPlacementKeeper(TTyxMainForm &form) : QObject(&form), m_form(form)
    {
        // Each start() of a running timer begins the wait anew, so a burst ends in one call: with
        // events at 0, 100 and 200 ms, the arrangement runs once, at about 450 ms.
        m_settled.setSingleShot(true);
        m_settled.setInterval(settleMs);
        connect(&m_settled, &QTimer::timeout, this, [this] { WMExitSizeMove(); });
    }

    static constexpr int settleMs = 250;

    // The end of a move or resize.
    void WMExitSizeMove()
    {
        // Tested when the timer fires, not when the window moved, so a close or a switched-off
        // setting within the wait still stops the arrangement.
        if (m_form.keepMenuPlacements && !m_form.AppClosing)
            arrangeToolWindows(m_form);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_form && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            m_settled.start();
        // False lets the form handle the event as usual; the filter only watches.
        return false;
    }

private:
    TTyxMainForm &m_form;
    QTimer m_settled;
};

}  // namespace

void connectToolWindowCommands(TTyxMainForm &form)
{
    new MainToolWindowHost(form);
    form.menus.connect(QStringLiteral("Resetmenuer1"), &form, [&form] { arrangeToolWindows(form); });
    // keepMenuPlacements is read at each call, so the chooser gets the setting as it is then.
    const std::function<void()> chooser = [&form] { Menu21Click(form, form.keepMenuPlacements); };
    if (QAction *item = form.popupItems.value(QStringLiteral("Menu21"))) {
        item->setEnabled(true);
        form.popupCommands.insert(item->objectName(), chooser);
        QObject::connect(item, &QAction::triggered, &form, chooser);
    }
    if (form.ToolBar1) {
        // Without this policy the tool bar does not emit customContextMenuRequested. The position
        // the signal carries is dropped, as chooser takes no argument.
        form.ToolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(form.ToolBar1, &QToolBar::customContextMenuRequested, &form, chooser);
    }
    form.installEventFilter(new ToolWindowPlacementKeeper(form));
}
