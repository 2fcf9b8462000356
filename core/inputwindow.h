#pragma once
// The input window "Indtast": asks for one text, integer or real and keeps
// the entered texts as a history in the registry store
// ("\Software\qel\tyx\input1"). Each call creates a window, runs it through
// platform::runModal and destroys it.

#include "core/numberfield.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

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

    // Asked when the window is to close with OK: false keeps it open (the
    // check has told the user why). None: every answer closes it. Asked on
    // Enter in the field too, where what it tells keeps the keyboard there.
    std::function<bool()> answerCheck;

    // OK: closes the window only when answerCheck lets it.
    void accept() override;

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
// The input question of core/questions.h asked in input_win: the answer,
// none when cancelled.
std::optional<QString> askInputWin(const QString &prompt, const QString &def);

// Asks for an integer: the first field of the answer (getInt). An answer
// that is not one is refused in the error window, named by the prompt
// (numberFieldName), and asked again; ok is true for a valid integer, and
// a cancelled question gives ok false and leaves value as it was.
void inputInt(int &value, int def, const QString &prompt, bool &ok);

// Asks for a whole number within the range; the whole answer is read by the
// one number check (core/numberfield.h), so "0,5", ",5" or "8 9" is
// refused as inputInt refuses, named field (the prompt's name when empty).
// No value when cancelled.
std::optional<int> inputWholeNumber(const QString &prompt, int def, const NumberRange &range,
                                    const QString &field = {});

// Asks for a real, shown in the given width and decimals. The answer "-"
// gives undefReal with ok true; a number (its first field, getReal) is
// taken; anything else is evaluated as an expression, and its value is
// shown again for the user to confirm or edit. An answer that is neither is
// refused in the error window, named by the prompt (numberFieldName), and
// the window stays open. Cancelling gives ok false and leaves value at what
// it last received.
void inputReal(double &value, double def, const QString &prompt, int width, int decimals, bool &ok);

// Asks for a number within the range as inputReal does, but "-" is no
// answer and the whole answer is read by the one number check
// (core/numberfield.h), not its first field: an answer outside the range,
// or one with a comma ("0,5", ",5"), is refused by the message of that
// check and the window stays open. No
// value when cancelled. The messages name field, or the prompt's name
// when it is empty.
std::optional<double> inputNumber(const QString &prompt, double def, const NumberRange &range, int width = 8,
                                  int decimals = 3, const QString &field = {});
