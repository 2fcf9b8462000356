#include "core/inputwindow.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/expression.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/regcombobox.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr int maxShortPrompt = 20;

// The text a real is shown as: fixed-point, right-aligned; an undefined
// value as "-", the answer that means undefined.
QString realText(double value, int width, int decimals)
{
    return isUndef(value) ? alignRight(QStringLiteral("-"), width) : fmtReal(value, width, decimals);
}

// Enter (Return or the keypad's) in the field, but for an open list of
// its history, runs finish and goes no further.
class InputEnterFinishes : public QObject {
public:
    InputEnterFinishes(QObject &parent, std::function<void()> finish) : QObject(&parent), m_finish(std::move(finish)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        m_finish();
        return true;
    }

private:
    std::function<void()> m_finish;
};

}  // namespace

TinputFrm::TinputFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("inputFrm"));
    setWindowTitle(QStringLiteral("Indtast"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(429, 116);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 110, 40);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 16, 110, 16);

    RzMRUComboBox1 = new TRegComboBox(this);
    RzMRUComboBox1->setObjectName(QStringLiteral("RzMRUComboBox1"));
    RzMRUComboBox1->setGeometry(124, 12, 297, 24);
    RzMRUComboBox1->setRegKey(QString::fromLatin1(inputHistoryKey));
    RzMRUComboBox1->loadHistory();
    RzMRUComboBox1->offerHistoryRemoval();

    Label3 = new QLabel(QStringLiteral("Afslut indtastning med <ENTER>"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(124, 44, 297, 16);

    const OkCancelButtons okCancel =
        addOkCancelButtons(*this, OkAccepts::Yes, {.okName = "Button1", .cancelName = "Button2", .inRow = false});
    Button1 = okCancel.ok;
    Button1->setGeometry(254, 80, 80, 27);
    Button2 = okCancel.cancel;
    Button2->setGeometry(341, 80, 80, 27);
    // Enter in the field finishes the window, as Label3 asks, with one key:
    // the answer is checked as OK checks it, and the window closes with it;
    // a refused one is told there and the keyboard stays, and an
    // expression shows its value to be confirmed by the next Enter.
    markEnterItsOwn(*RzMRUComboBox1);
    RzMRUComboBox1->installEventFilter(new InputEnterFinishes(*RzMRUComboBox1, [this] {
        if (!answerCheck || answerCheck())
            QDialog::accept();
    }));

    RzMRUComboBox1->setFocus();
}

void TinputFrm::setPrompt(const QString &prompt)
{
    const bool shortPrompt = prompt.size() <= maxShortPrompt;
    QLabel *label = shortPrompt ? Label2 : Label1;
    label->setText(prompt);
    Label2->setVisible(shortPrompt);
    Label1->setVisible(!shortPrompt);
    fitPrompt(label);
}

// The prompt is shown whole: a short prompt gets the width of its text, a
// long one wraps and gets the height of its lines; the entry field, its
// hint and the buttons move aside, and the window grows by as much.
void TinputFrm::fitPrompt(QLabel *label)
{
    constexpr int left = 8, gap = 6, minLabelWidth = 110, entryWidth = 297, margin = 8;
    const QFontMetrics metrics = label->fontMetrics();
    int labelWidth = minLabelWidth;
    int labelHeight = label->height();
    if (label == Label2) {
        labelWidth = qMax(minLabelWidth, metrics.horizontalAdvance(label->text()) + 4);
        labelHeight = metrics.height() + 2;
    } else {
        labelHeight = qMax(40, label->heightForWidth(labelWidth));
    }
    label->setGeometry(left, label->y(), labelWidth, labelHeight);
    const int entryX = left + labelWidth + gap;
    RzMRUComboBox1->move(entryX, RzMRUComboBox1->y());
    Label3->move(entryX, Label3->y());
    const int width = entryX + entryWidth + margin;
    const int height = qMax(116, label->y() + labelHeight + margin + Button1->height());
    Button2->move(width - margin - Button2->width(), height - margin - Button2->height());
    Button1->move(Button2->x() - 7 - Button1->width(), Button2->y());
    setFixedSize(width, height);
}

void TinputFrm::accept()
{
    if (answerCheck && !answerCheck())
        return;
    QDialog::accept();
}

void input_win(QString &result, const QString &def, const QString &prompt, bool &ok)
{
    TinputFrm window;
    window.setPrompt(prompt);
    window.RzMRUComboBox1->setEditText(def);
    mainwin::centreOnMainWindow(window);
    ok = platform::runModal(window) == QDialog::Accepted;
    if (!ok)
        return;
    result = window.RzMRUComboBox1->currentText();
    window.RzMRUComboBox1->Save();
}

namespace {

// What an answer to a number question is.
struct NumberAnswer {
    enum Kind { Number, NoValue, Expression, Refused } kind = Refused;
    double value = undefReal;
};

// How an answer is read as a number: its first field (the plain questions
// of old), or the whole answer as the one number check reads a field, so
// that "0,5" or ",5" is refused rather than read as 0 or 5.
enum class NumberReading { FirstField, WholeAnswer };

// A real: "-" (when it may be no value), a number, or an expression whose
// value is shown for the user to confirm; each within the range.
NumberAnswer readRealAnswer(const QString &answer, const NumberRange &range, bool noValueAllowed,
                            NumberReading reading = NumberReading::FirstField)
{
    if (trimBlanks(answer) == QLatin1String("-"))
        return {noValueAllowed ? NumberAnswer::NoValue : NumberAnswer::Refused, undefReal};
    // The field reader ends a number at a comma: "12,5" would be taken as
    // 12 without a word. It is refused, and the message suggests 12.5.
    if (answer.contains(QLatin1Char(',')))
        return {};
    if (reading == NumberReading::WholeAnswer) {
        // Taken as the field reader reads it (a trace above the text), as
        // the values of the document were read.
        if (numberInRange(answer, range)) {
            int pos = 0, err = 0;
            double number = undefReal;
            getReal(answer, number, pos, err);
            return {NumberAnswer::Number, number};
        }
        const double value = evalExpr(answer);
        return {numberWithin(value, range) ? NumberAnswer::Expression : NumberAnswer::Refused, value};
    }
    int pos = 0, err = 0;
    double number = undefReal;
    getReal(answer, number, pos, err);
    if (err == 0)
        return {numberWithin(number, range) ? NumberAnswer::Number : NumberAnswer::Refused, number};
    const double value = evalExpr(answer);
    return {numberWithin(value, range) ? NumberAnswer::Expression : NumberAnswer::Refused, value};
}

// A whole number within the range.
NumberAnswer readWholeAnswer(const QString &answer, const NumberRange &range,
                             NumberReading reading = NumberReading::FirstField)
{
    if (answer.contains(QLatin1Char(',')))
        return {};  // "12,5" is no 12, as the field reader would read it
    if (reading == NumberReading::WholeAnswer) {
        if (const std::optional<double> number = numberInRange(answer, range))
            return {NumberAnswer::Number, *number};
        return {};
    }
    int pos = 0, err = 0, number = undefInt;
    getInt(answer, number, pos, err);
    if (err == 0 && numberWithin(double(number), range))
        return {NumberAnswer::Number, double(number)};
    return {};
}

// Asks until the answer reads as a number or no value, or the question is
// cancelled (no answer). In the window, a refused answer is told and the
// window stays open, and an expression is replaced by its value to be
// confirmed; an answer that comes back from the window unchecked is
// treated alike, with the window asked again.
std::optional<NumberAnswer> askNumber(const QString &shownFirst, const QString &prompt, const QString &field,
                                      const NumberRange &range,
                                      const std::function<NumberAnswer(const QString &)> &read,
                                      const std::function<QString(double)> &shownValue)
{
    const QString name = field.isEmpty() ? numberFieldName(prompt) : field;
    const auto message = [&name, &range](const QString &text) { return numberFieldMessage(name, range, text); };
    QString shown = shownFirst;
    for (;;) {
        TinputFrm window;
        window.setPrompt(prompt);
        window.RzMRUComboBox1->setEditText(shown);
        window.answerCheck = [&window, &read, &shownValue, &message] {
            const QString text = window.RzMRUComboBox1->currentText();
            const NumberAnswer answer = read(text);
            if (answer.kind == NumberAnswer::Expression) {
                window.RzMRUComboBox1->setEditText(shownValue(answer.value));
            } else if (answer.kind == NumberAnswer::Refused) {
                err_win(message(text));
            } else {
                return true;
            }
            window.RzMRUComboBox1->setFocus();
            return false;
        };
        mainwin::centreOnMainWindow(window);
        if (platform::runModal(window) != QDialog::Accepted)
            return std::nullopt;
        const QString text = window.RzMRUComboBox1->currentText();
        window.RzMRUComboBox1->Save();
        const NumberAnswer answer = read(text);
        switch (answer.kind) {
        case NumberAnswer::Number:
        case NumberAnswer::NoValue: return answer;
        case NumberAnswer::Expression: shown = shownValue(answer.value); break;
        case NumberAnswer::Refused:
            err_win(message(text));
            shown = text;
            break;
        }
    }
}

const NumberRange anyWholeNumber = NumberRange::wholeFrom(-std::numeric_limits<double>::infinity(),
                                                          std::numeric_limits<double>::infinity());

std::optional<int> askWholeNumber(const QString &prompt, int def, const NumberRange &range, const QString &field,
                                  NumberReading reading)
{
    const std::optional<NumberAnswer> answer = askNumber(
        QString::number(def), prompt, field, range,
        [&range, reading](const QString &text) { return readWholeAnswer(text, range, reading); },
        [](double value) { return QString::number(qint64(value)); });
    if (!answer)
        return std::nullopt;
    return int(std::lround(answer->value));
}

}  // namespace

void inputInt(int &value, int def, const QString &prompt, bool &ok)
{
    const std::optional<int> answer = askWholeNumber(prompt, def, anyWholeNumber, QString(), NumberReading::FirstField);
    ok = answer.has_value();
    if (ok)
        value = *answer;
}

std::optional<int> inputWholeNumber(const QString &prompt, int def, const NumberRange &range, const QString &field)
{
    return askWholeNumber(prompt, def, range, field, NumberReading::WholeAnswer);
}

void inputReal(double &value, double def, const QString &prompt, int width, int decimals, bool &ok)
{
    const NumberRange any = NumberRange::any();
    const std::optional<NumberAnswer> answer = askNumber(
        realText(def, width, decimals), prompt, QString(), any,
        [&any](const QString &text) { return readRealAnswer(text, any, true); },
        // An expression's value is received before it is shown again.
        [&value, width, decimals](double shown) {
            value = shown;
            return realText(shown, width, decimals);
        });
    ok = answer.has_value();
    if (ok)
        value = answer->value;
}

std::optional<double> inputNumber(const QString &prompt, double def, const NumberRange &range, int width,
                                  int decimals, const QString &field)
{
    const std::optional<NumberAnswer> answer = askNumber(
        realText(def, width, decimals), prompt, field, range,
        [&range](const QString &text) { return readRealAnswer(text, range, false, NumberReading::WholeAnswer); },
        [width, decimals](double shown) { return realText(shown, width, decimals); });
    if (!answer)
        return std::nullopt;
    return answer->value;
}

std::optional<QString> askInputWin(const QString &prompt, const QString &def)
{
    QString answer;
    bool ok = false;
    input_win(answer, def, prompt, ok);
    if (!ok)
        return std::nullopt;
    return answer;
}
