#include "core/buttonkeys.h"

#include "core/numberfieldwatch.h"
#include "platform/applicationfilters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// The window whose buttons the key is for: the window with the keyboard,
// unless it is the main window, whose menu bar and tool buttons keep their
// own letters, or a popup.
QWidget *keyboardWindow(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // The key comes first to the widget with the keyboard, else to the
    // active window itself.
    const QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!widget || widget != first || QApplication::activePopupWidget())
        return nullptr;
    QWidget *window = widget->window();
    if (qobject_cast<QMainWindow *>(window))
        return nullptr;
    return window;
}

bool isEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// The button is pressed as by its letter: the keyboard goes to it and it
// is clicked, unless a refused field holds it.
void pressByLetter(QAbstractButton &button)
{
    if (heldByRefusedField(button))
        return;
    button.setFocus(Qt::ShortcutFocusReason);
    button.animateClick();
}

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *window = keyboardWindow(watched);
        if (!window)
            return false;
        if (QAbstractButton *button = buttonOfLetter(*window, *key)) {
            // Taken before any shortcut of another window: the key comes
            // as a key press, which presses the button.
            if (event->type() == QEvent::ShortcutOverride) {
                key->accept();
                return true;
            }
            const QPointer<QAbstractButton> guarded(button);
            pressByLetter(*guarded);
            return true;
        }
        if (event->type() != QEvent::KeyPress || !isEnter(*key) || qobject_cast<QDialog *>(window))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (!heldByRefusedField(*button))
            button->animateClick();
        return true;
    }
};

}  // namespace

QAbstractButton *buttonOfLetter(const QWidget &window, const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::AltModifier || key.key() == Qt::Key_Alt)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->window() != &window || !button->isVisible() || !button->isEnabled() ||
            qobject_cast<QToolButton *>(button))
            continue;
        if (QKeySequence::mnemonic(button->text()) != pressed)
            continue;
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

void installButtonKeys()
{
    static QPointer<ButtonKeys> keys;
    if (keys || !QCoreApplication::instance())
        return;
    keys = new ButtonKeys(QCoreApplication::instance());
    platform::installApplicationFilter(platform::ApplicationFilter::Letters, *keys);
}
