/*
 * Checks number fields by reading their text with getReal, either after a focus change or when a
 * caller asks. Both ways run through validateInput, which rests on holdsOneNumber; number() reads
 * the text again without checking it. One flag shared by the fields holds back checks while a
 * message is up.
 */
#include "core/snapnumberedit.h"

#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// A message of one field is up: the focus changes it causes check nothing.
bool messageShown = false;

}  // namespace

bool holdsOneNumber(const QString &text, bool wholeNumber)
{
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    if (err != 0 || isUndef(value))
        return false;
    // This read goes on from pos: after "12" nothing is left and err is -1, while "12 7" yields a
    // second number and is refused.
    double rest = 0.0;
    int restErr = 0;
    getReal(text, rest, pos, restErr);
    if (restErr != -1)
        return false;
    // 90.0 passes; 90.5 is 0.5 from its rounded value and fails.
    return !wholeNumber || std::abs(value - std::round(value)) < 1e-9;
}

TSnapNumberEdit::TSnapNumberEdit(QWidget *parent, Kind kind) : QLineEdit(parent), m_kind(kind) {}

bool TSnapNumberEdit::holdsValidNumber() const { return holdsOneNumber(text(), m_kind == WholeNumber); }

bool TSnapNumberEdit::validateInput()
{
    if (holdsValidNumber())
        return true;
    messageShown = true;
    // In a whole-number field "12.5" gets the message about degrees, "abc" the one about a single
    // value.
    platform::messageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                         m_kind == WholeNumber && holdsOneNumber(text(), false)
                             ? QStringLiteral("Der skal indtastes et helt antal grader - Prøv igen!")
                             : QStringLiteral("Der skal indtastes én værdi - Prøv igen!"));
    messageShown = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

double TSnapNumberEdit::number() const
{
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(text(), value, pos, err);
    return value;
}

void TSnapNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String(",")) {
        // Returning here keeps the comma itself out: typing "3,5" gives "3.5".
        insert(QStringLiteral("."));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSnapNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (messageShown || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const QPointer<TSnapNumberEdit> field(this);
    // The check waits for the event loop, when the new focus is settled. By then the field may be
    // hidden, disabled or destroyed, so each is tested first.
    QTimer::singleShot(0, this, [field] {
        if (field && field->isVisible() && field->isEnabled() && !field->hasFocus() && !messageShown)
            field->validateInput();
    });
}
