/*
 * An event filter on the whole application turns J and N into button clicks for one window.
 * answerYesNoByKeys marks the window with a property, which answersYesNo reads back, and creates
 * the filter as a child of the window, so that it is deleted along with it. Each key press passes
 * through a chain of tests, and one that fails any of them goes on to its normal receiver.
 */
#include "core/yesnokeys.h"

#include "platform/applicationfilters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

// A widget that would take the letter as text.
bool takesText(const QWidget *widget)
{
    // A read-only field does not count, so J and N still answer while it has the focus.
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox *>(widget) != nullptr;
}

const char *const answersYesNoProperty = "qelAnswersYesNo";

// Watches the keys of the whole program while its window lives and takes
// J and N typed in that window.
class YesNoKeys : public QObject {
public:
    YesNoKeys(QWidget &window, QAbstractButton *yes, QAbstractButton *no)
        : QObject(&window), m_window(&window), m_yes(yes), m_no(no)
    {
        platform::installApplicationFilter(platform::ApplicationFilter::YesNoKeys, *this);
    }
    ~YesNoKeys() override
    {
        platform::removeApplicationFilter(*this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        // The filter sees key presses for widgets of every window, so those of other windows must
        // be let through.
        if (widget->window() != m_window || takesText(widget))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift is allowed, so a capital J works too. Alt+J and Ctrl+J are passed on, which leaves
        // Alt+J to the button's own shortcut.
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
            return false;
        QAbstractButton *button = key->key() == Qt::Key_J ? m_yes.data()
                                  : key->key() == Qt::Key_N ? m_no.data()
                                                            : nullptr;
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        // True ends the handling of the key here, so the focused widget does not get it as well.
        return true;
    }

private:
    // QPointer turns null when its object is deleted, so a button that goes before the window is
    // just ignored.
    QPointer<QWidget> m_window;
    QPointer<QAbstractButton> m_yes;
    QPointer<QAbstractButton> m_no;
};

}  // namespace

void answerYesNoByKeys(QWidget &window, QAbstractButton *yes, QAbstractButton *no)
{
    if (!qApp || (!yes && !no))
        return;
    window.setProperty(answersYesNoProperty, true);
    new YesNoKeys(window, yes, no);
}

bool answersYesNo(const QWidget &window) { return window.property(answersYesNoProperty).toBool(); }
