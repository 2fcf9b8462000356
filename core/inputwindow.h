#pragma once
// The input window "Indtast": asks for one text, integer or real and keeps
// the entered texts as a history in the registry store
// ("\Software\qel\tyx\input1"). Each call creates a window, runs it through
// platform::runModal and destroys it.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TRegComboBox;

// Registry key of the history of the input field.
inline constexpr char inputHistoryKey[] = "\\Software\\qel\\tyx\\input1";

class TinputFrm : public QDialog {
    Q_OBJECT
public:
    explicit TinputFrm(QWidget *parent = nullptr);

    // A prompt of at most 20 characters goes to the one-line Label2, a
    // longer one to the word-wrapped Label1; either is shown whole (the
    // window grows to fit it).
    void setPrompt(const QString &prompt);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    TRegComboBox *RzMRUComboBox1;
    QPushButton *Button1;
    QPushButton *Button2;

private:
    void fitPrompt(QLabel *label);
};

// Asks for a text that starts as def. OK: result := the answer, ok := true;
// otherwise ok := false and result is left as it was.
void input_win(QString &result, const QString &def, const QString &prompt, bool &ok);

// Asks for an integer: the first field of the answer (getInt). ok is true
// only for a valid integer; a bad answer gives -999 (undefInt), a cancelled
// one leaves value as it was.
void inputInt(int &value, int def, const QString &prompt, bool &ok);

// Asks for a real, shown in the given width and decimals. The answer "-"
// gives undefReal with ok true; a number (its first field, getReal) is
// taken; anything else is evaluated as an expression, and its value is
// shown again for the user to confirm or edit. An expression that cannot be
// evaluated gives undefReal with ok false. Cancelling leaves value at what
// it last received.
void inputReal(double &value, double def, const QString &prompt, int width, int decimals, bool &ok);
