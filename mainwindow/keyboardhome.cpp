// Where the main window keeps the keyboard: in the control the user works
// in, the code box at start, so that the window's keys (mapkeys.cpp, which
// the window sees before its controls) work whichever of them has it. The
// tool bar's buttons never take it: they are pressed by the mouse, and
// Space or Enter never presses one. The menu bar has it only while the
// user walks its menus: Esc there with no menu open gives it back, and
// the window that gets the keyboard back (a window or message it opened
// closes) finds it at home, not in the menu bar.

#include "mainwindow/tyxmainform.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Esc in the menu bar with none of its menus open (the first Esc closed
// the menu): the keyboard goes back home, which ends the walk of the bar.
class MenuBarEscape : public QObject {
public:
    explicit MenuBarEscape(TTyxMainForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape ||
            QApplication::activePopupWidget())
            return false;
        QWidget *home = m_form.keyboardHome();
        if (!home)
            return false;
        home->setFocus(Qt::MenuBarFocusReason);
        return true;
    }

private:
    TTyxMainForm &m_form;
};

// A control of the window the keyboard may stay in.
bool homeFor(const QWidget &widget, const TTyxMainForm &form)
{
    return widget.window() == &form && !qobject_cast<const QToolButton *>(&widget) &&
           !qobject_cast<const QMenuBar *>(&widget) && &widget != &form;
}

}  // namespace

QWidget *TTyxMainForm::keyboardHome() const
{
    if (m_keyboardHome && m_keyboardHome->isVisible() && m_keyboardHome->isEnabled())
        return m_keyboardHome;
    return ComboBox2;
}

void TTyxMainForm::keyboardToHome()
{
    QWidget *home = keyboardHome();
    if (!home)
        return;
    home->setFocus(Qt::OtherFocusReason);
    if (home == ComboBox2 && ComboBox2->lineEdit()) {
        ComboBox2->lineEdit()->deselect();
        ComboBox2->lineEdit()->setCursorPosition(0);
    }
}

void TTyxMainForm::keepKeyboardHome()
{
    // The tool bar's own button for what does not fit it too.
    for (QToolButton *button : ToolBar1->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::NoFocus);
    menuBar()->installEventFilter(new MenuBarEscape(*this));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this)
            return;
        if (homeFor(*now, *this)) {
            m_keyboardHome = now;
            return;
        }
        // The menu bar has the keyboard while the user walks it (a title
        // marked); given it back by a window that closes, or by the end
        // of a walk that began with no control at home, it goes home.
        if (now == menuBar() && menuBar()->activeAction())
            return;
        if (QWidget *home = keyboardHome(); home && home != now)
            home->setFocus(Qt::OtherFocusReason);
    });
}
