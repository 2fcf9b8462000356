#pragma once
// The number fields of the snap windows (offsets, direction, distance).
// Enter moves the keyboard on as in every field (core/numberfieldwatch.h);
// a typed comma enters a point. When the field loses the focus its text is checked once
// the focus has moved: it must hold exactly one number (a whole one for a
// direction), else the message box "Der skal indtastes én værdi - Prøv
// igen!" (or "Der skal indtastes et helt antal grader - Prøv igen!") is
// shown and the focus goes back into the field. The windows check their
// shown fields the same way before "&Ja" closes them, so a bad text never
// becomes a setting. GUI thread only.

#include <QLineEdit>

class TSnapNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Kind { AnyNumber, WholeNumber };
    explicit TSnapNumberEdit(QWidget *parent, Kind kind = AnyNumber);

    // The text holds what the field asks for.
    bool holdsValidNumber() const;
    // Checks the text; when it does not hold a valid number, shows the
    // message and puts the focus back. True when it is valid.
    bool validateInput();
    // The number of the text (getReal); call after validateInput.
    double number() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Kind m_kind;
};

// Whether text holds exactly one number (getReal reads one field and finds
// nothing after it); with wholeNumber also no fraction.
bool holdsOneNumber(const QString &text, bool wholeNumber);
