/*
 * Drives the modal input window and the functions that ask through it: input_win for text,
 * inputInt and inputReal for numbers, inputNumber for a number in a range. Such a call returns
 * only when the asking is over, so a test first queues a handler with dialogs.onModal; the handler
 * gets the open window, types or clicks, and returns the result code. InputAnswers wraps this for
 * plain answers and records what each window started with. Some tests return a code without
 * touching the buttons, others click OK or press Enter to test the window's own check.
 */
#include "core/inputwindow.h"

#include "core/errorwindow.h"
#include "core/numberfieldwatch.h"

#include "core/records.h"
#include "core/regcombobox.h"
#include "core/texthelpers.h"
#include "platform/registry.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QString inputHistory = QString::fromLatin1(inputHistoryKey);

TinputFrm &inputWindow(QDialog &dialog)
{
    // qobject_cast gives null for a dialog of another class. Throwing reports that at once, where
    // using the null pointer would crash the test program.
    auto *window = qobject_cast<TinputFrm *>(&dialog);
    if (!window)
        throw std::runtime_error("not the input window");
    return *window;
}

// One answer to an input window: a text typed before OK, OK on what the
// window shows, or "&Afbryd".
struct Answer {
    // text is read only for Typed; unchanged and cancelled leave it empty.
    enum Kind { Typed, Unchanged, Cancelled } kind;
    QString text;
};
Answer typedAnswer(const QString &text) { return {Answer::Typed, text}; }
const Answer unchanged{Answer::Unchanged, {}};
const Answer cancelled{Answer::Cancelled, {}};

// Answers the input windows of a test in order and keeps the text each
// window started with.
class InputAnswers {
public:
    explicit InputAnswers(qeltest::ScriptedDialogs &dialogs) : m_dialogs(dialogs) {}

    void answer(const Answer &answer)
    {
        // The handler copies the answer, since the reference may name a temporary that is gone
        // when the window opens. Each window uses up one handler, so an answer that is refused
        // needs a further one for the window that follows.
        m_dialogs.onModal([this, answer](QDialog &dialog) {
            TinputFrm &window = inputWindow(dialog);
            shown << window.RzMRUComboBox1->currentText();
            if (answer.kind == Answer::Cancelled)
                return int(QDialog::Rejected);
            if (answer.kind == Answer::Typed)
                window.RzMRUComboBox1->setEditText(answer.text);
            // Only the code is returned; Button1 is not clicked. A refusal by inputInt or
            // inputReal therefore shows as a new window, with its own entry in shown.
            return int(QDialog::Accepted);
        });
    }

    QStringList shown;

private:
    qeltest::ScriptedDialogs &m_dialogs;
};

class InputWindow : public qeltest::BaseLayerTest {
protected:
    // A handler still queued means that fewer windows opened than the test planned, which fails
    // the test even when its values were right.
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    // Declared before answers, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    qeltest::ScriptedDialogs dialogs;
    InputAnswers answers{dialogs};
};

TEST_F(InputWindow, OkGivesTheTypedTextAndCancelKeepsTheOld)
{
    QString result = "old";
    bool ok = false;
    answers.answer(typedAnswer("P17"));
    input_win(result, "P1", "Punktnr", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, "P17");

    // ok is still true from the first call, so false afterwards proves that a cancel writes it.
    // result keeps P17 and does not take the proposed P1.
    answers.answer(cancelled);
    input_win(result, "P1", "Punktnr", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(result, "P17");
    EXPECT_EQ(answers.shown, (QStringList{"P1", "P1"}));
}

TEST_F(InputWindow, WindowHasItsTexts)
{
    dialogs.onModal([](QDialog &dialog) {
        TinputFrm &window = inputWindow(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Indtast"));
        EXPECT_EQ(window.Label3->text(), QStringLiteral("Afslut indtastning med <ENTER>"));
        EXPECT_EQ(window.Button1->text(), QStringLiteral("&OK"));
        EXPECT_EQ(window.Button2->text(), QStringLiteral("&Afbryd"));
        EXPECT_EQ(window.RzMRUComboBox1->RegKey(), QStringLiteral("\\Software\\qel\\tyx\\input1"));
        return int(QDialog::Rejected);
    });
    QString result;
    bool ok = true;
    input_win(result, QString(), "Kote", ok);
}

TEST_F(InputWindow, ShortPromptOnOneLineLongerPromptWrapped)
{
    struct Case {
        QString prompt;
        bool oneLine;
    };
    // 20 and 21 characters lie on each side of the limit for one line.
    const std::vector<Case> cases = {
        {QString(20, QLatin1Char('a')), true},
        {QString(21, QLatin1Char('a')), false},
        {QStringLiteral("Højde"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        dialogs.onModal([&c](QDialog &dialog) {
            TinputFrm &window = inputWindow(dialog);
            // Two labels share the job: Label2 holds a prompt on one line, Label1 a wrapped one,
            // and the one not in use is hidden.
            QLabel *shown = c.oneLine ? window.Label2 : window.Label1;
            QLabel *hidden = c.oneLine ? window.Label1 : window.Label2;
            EXPECT_EQ(shown->text(), c.prompt);
            // isHidden tells only whether the label itself was hidden; isVisible would also be
            // false while the window has not been shown.
            EXPECT_FALSE(shown->isHidden());
            EXPECT_TRUE(hidden->isHidden());
            EXPECT_TRUE(window.Label1->wordWrap());
            return int(QDialog::Rejected);
        });
        QString result;
        bool ok = true;
        input_win(result, QString(), c.prompt, ok);
    }
}

TEST_F(InputWindow, EnterConfirms)
{
    dialogs.onModal([](QDialog &dialog) {
        TinputFrm &window = inputWindow(dialog);
        window.show();
        window.RzMRUComboBox1->setEditText("12.5");
        QTest::keyClick(window.RzMRUComboBox1, Qt::Key_Return);
        // The window's own result is handed back, so Accepted can only come from the Enter key.
        return window.result();
    });
    QString result;
    bool ok = false;
    input_win(result, QString(), "Afstand", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, "12.5");
}

// "Afslut indtastning med <ENTER>": with the program's keys on, one Enter
// finishes the window with a number it takes; an expression is shown as
// its value, which the next Enter takes; a refused answer is told and the
// window stays, the keyboard in the field.
TEST_F(InputWindow, OneEnterFinishesAsTheLabelSays)
{
    installNumberFieldWatch();
    const NumberRange range = NumberRange::from(0.0, 1000.0);
    // 2*3 comes twice to show the two steps: one Enter evaluates it and leaves the window open
    // without a message, the second takes 6. abc is the refused answer, which does give a message.
    const struct {
        const char *typed;
        int enters;
        bool accepted;
        double value;
        bool told;
    } rows[] = {
        {"12.5", 1, true, 12.5, false},
        {"2*3", 1, false, 0, false},
        {"2*3", 2, true, 6.0, false},
        {"abc", 1, false, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.typed << ", Enter x" << row.enters);
        resetErrorWindow();
        bool stayedOpen = false;
        bool keyboardInField = false;
        dialogs.onModal([&](QDialog &dialog) {
            TinputFrm &window = inputWindow(dialog);
            window.show();
            // QApplication::focusWidget needs an active window of this program, so without this
            // step keyboardInField might stay false although the field was given the focus.
            QApplication::setActiveWindow(&window);
            window.RzMRUComboBox1->setFocus();
            window.RzMRUComboBox1->setEditText(QString::fromLatin1(row.typed));
            for (int i = 0; i < row.enters && window.isVisible(); ++i)
                QTest::keyClick(window.RzMRUComboBox1, Qt::Key_Return);
            stayedOpen = window.isVisible();
            keyboardInField = QApplication::focusWidget() == window.RzMRUComboBox1;
            return stayedOpen ? int(QDialog::Rejected) : window.result();
        });
        const std::optional<double> answer = inputNumber(QStringLiteral("Afstand"), 1.0, range);
        EXPECT_EQ(answer.has_value(), row.accepted);
        if (answer)
            EXPECT_NEAR(*answer, row.value, 1e-9);  // read with the field reader's trace
        EXPECT_EQ(stayedOpen, !row.accepted);
        if (stayedOpen)
            EXPECT_TRUE(keyboardInField);
        EXPECT_EQ(!errWinShownMessages().isEmpty(), row.told) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(InputWindow, AnswersAreRememberedForTheNextWindow)
{
    QString result;
    bool ok = false;
    answers.answer(typedAnswer("first"));
    input_win(result, QString(), "Tekst", ok);
    answers.answer(typedAnswer("second"));
    input_win(result, QString(), "Tekst", ok);

    // The newest answer comes first. The history is only a list to choose from: the field itself
    // starts with the default passed in.
    dialogs.onModal([](QDialog &dialog) {
        const TRegComboBox *history = inputWindow(dialog).RzMRUComboBox1;
        EXPECT_EQ(history->count(), 2);
        EXPECT_EQ(history->itemText(0), "second");
        EXPECT_EQ(history->itemText(1), "first");
        EXPECT_EQ(history->currentText(), "default");  // the field starts with the default
        return int(QDialog::Rejected);
    });
    input_win(result, "default", "Tekst", ok);
    EXPECT_EQ(platform::Registry(inputHistory).valueNames().size(), 2);
}

struct IntCase {
    const char *what;
    std::vector<Answer> answers;
    int expected;
    bool ok;
    QStringList refusals;  // the error window's messages
};

TEST_F(InputWindow, InputIntReadsTheFirstField)
{
    const QString refused = QStringLiteral("Antal: Der skal indtastes et helt tal - Prøv igen!");
    // A blank ends the field, so 8 9 gives 8, but a comma or a letter inside it makes the field
    // invalid: 12,5 and 12a are refused, not cut to 12. A refused answer opens the window again,
    // until an answer is valid or the window is cancelled.
    const std::vector<IntCase> cases = {
        {"number", {typedAnswer("42")}, 42, true, {}},
        {"between blanks", {typedAnswer(" 17 ")}, 17, true, {}},
        {"first field only", {typedAnswer("8 9")}, 8, true, {}},
        {"decimal comma asked again", {typedAnswer("12,5"), typedAnswer("12")}, 12, true, {refused}},
        {"comma-separated asked again", {typedAnswer("8,9"), cancelled}, 5, false, {refused}},
        {"letters after digits asked again", {typedAnswer("12a"), typedAnswer("4")}, 4, true, {refused}},
        {"empty asked again, then cancelled", {typedAnswer(""), cancelled}, 5, false, {refused}},
        {"default taken", {unchanged}, 3, true, {}},
        {"cancelled", {cancelled}, 5, false, {}},
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        answers.shown.clear();
        for (const Answer &answer : c.answers)
            answers.answer(answer);
        // 5 differs from the default 3, so a cancel, which leaves the variable alone, cannot be
        // mistaken for the default taken.
        int value = 5;
        // Starts as the opposite of what is expected, so that a call that does not set ok fails.
        bool ok = !c.ok;
        inputInt(value, 3, "Antal", ok);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(answers.shown.value(0), "3");
        EXPECT_EQ(errWinShownMessages(), c.refusals);
    }
}

struct RealCase {
    const char *what;
    std::vector<Answer> answers;
    double expected;
    bool ok;
    QStringList shown;  // the text each window started with
};

TEST_F(InputWindow, InputRealTakesNumbersAndEvaluatesExpressions)
{
    // Default 1.5 in width 10 with 3 decimals; value starts at 42.
    const QString def = QStringLiteral("     1.500");
    // A number that is taken comes back 1e-13 larger, as in 12.5000000000001. An expression is
    // first evaluated and shown: 2*3 puts 6.0 in the variable and opens the window again with
    // 6.000. A cancel then leaves 6.0, not 42, so only ok tells whether the value was confirmed. A
    // bad expression is shown again as typed.
    const std::vector<RealCase> cases = {
        {"number", {typedAnswer("12.5")}, 12.5000000000001, true, {def}},
        {"default taken", {unchanged}, 1.5000000000001, true, {def}},
        {"decimal comma asked again, then cancelled", {typedAnswer("12,5"), cancelled}, 42.0, false,
         {def, QStringLiteral("12,5")}},
        {"dash is undefined", {typedAnswer("  - ")}, undefReal, true, {def}},
        {"expression shown again, then taken", {typedAnswer("2*3"), unchanged}, 6.0000000000001, true,
         {def, QStringLiteral("     6.000")}},
        {"shown value edited", {typedAnswer("10/4"), typedAnswer("2.6")}, 2.6000000000001, true,
         {def, QStringLiteral("     2.500")}},
        {"bad expression asked again", {typedAnswer("2*/3"), cancelled}, 42.0, false,
         {def, QStringLiteral("2*/3")}},
        {"empty answer asked again", {typedAnswer(""), typedAnswer("3")}, 3.0000000000001, true,
         {def, QString()}},
        {"cancelled", {cancelled}, 42.0, false, {def}},
        {"cancelled after an expression", {typedAnswer("2*3"), cancelled}, 6.0, false,
         {def, QStringLiteral("     6.000")}},
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.what);
        answers.shown.clear();
        for (const Answer &answer : c.answers)
            answers.answer(answer);
        double value = 42.0;
        bool ok = !c.ok;
        inputReal(value, 1.5, "Afstand", 10, 3, ok);
        EXPECT_EQ(ok, c.ok);
        // EXPECT_DOUBLE_EQ allows 4 units in the last place, far less than 1e-13 at these sizes,
        // so the small addition is really tested.
        if (isUndef(c.expected))
            EXPECT_TRUE(isUndef(value)) << value;
        else
            EXPECT_DOUBLE_EQ(value, c.expected);
        EXPECT_EQ(answers.shown, c.shown);
    }
}

// A number with a decimal comma is no number ended by the comma: it is
// refused by the field's name, suggesting the number with a point, and the
// window shows it again as typed.
TEST_F(InputWindow, InputRealRefusesADecimalCommaSuggestingThePoint)
{
    for (const char *typed : {"12,5", ",5", "-0,25"}) {
        SCOPED_TRACE(typed);
        resetErrorWindow();
        answers.shown.clear();
        answers.answer(typedAnswer(typed));
        answers.answer(typedAnswer("12.5"));
        double value = 42.0;
        bool ok = false;
        inputReal(value, 1.5, "Kote for udgangsniveau (volumen)", 8, 3, ok);
        EXPECT_TRUE(ok);
        EXPECT_DOUBLE_EQ(value, 12.5000000000001);
        // Index 1 is the second window, opened after the refusal; value() gives an empty string
        // rather than failing if it did not open.
        EXPECT_EQ(answers.shown.value(1).toStdString(), typed);
        // Only the comma is exchanged, no zero is added: ,5 is suggested as .5 and -0,25 as -0.25.
        QString pointed = QString::fromLatin1(typed).replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Kote for udgangsniveau (volumen): Der skal indtastes et tal med "
                                             "decimalpunktum, ikke komma - brug punktum: ") +
                              pointed + QStringLiteral(" - Prøv igen!")});
    }
}

TEST_F(InputWindow, UndefinedDefaultShowsADashThatReadsBackAsUndefined)
{
    // One dash set right in the width of 8, not the row of dashes fmtReal writes for an undefined
    // value.
    dialogs.onModal([](QDialog &dialog) {
        EXPECT_EQ(inputWindow(dialog).RzMRUComboBox1->currentText(), QStringLiteral("       -"));
        return int(QDialog::Accepted);
    });
    double value = 1.0;
    bool ok = false;
    inputReal(value, undefReal, "Kote", 8, 2, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(isUndef(value));
}

TEST(InputWindowLayout, ThePromptIsShownWhole)
{
    for (const char *prompt : {"Indtast RekvirentId", "Indtast Journalnr.", "Kort",
                               "Indtast afstanden fra basislinjens første punkt til punktet i meter"}) {
        SCOPED_TRACE(prompt);
        TinputFrm window;
        window.setPrompt(QString::fromUtf8(prompt));
        // No handler is needed here: the window is shown without being run modally, so show()
        // returns and the geometry can be read.
        window.show();
        const QLabel *label = window.Label2->isVisibleTo(&window) ? window.Label2 : window.Label1;
        // A wrapped label has no single size: the height it needs follows from the width it has.
        // For such a label the width check below is met by itself, and the height check does the
        // work.
        const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                               : label->sizeHint();
        EXPECT_GE(label->width(), needed.width());
        EXPECT_GE(label->height(), needed.height());
        // Nothing overlaps the prompt, and everything stays inside the window.
        EXPECT_GT(window.RzMRUComboBox1->x(), label->geometry().right());
        for (const QWidget *w : {static_cast<const QWidget *>(label), static_cast<const QWidget *>(window.RzMRUComboBox1),
                                 static_cast<const QWidget *>(window.Button1), static_cast<const QWidget *>(window.Button2)})
            EXPECT_TRUE(window.rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_FALSE(window.Button1->geometry().intersects(label->geometry()));
    }
}

}  // namespace

// The OK of the window itself checks the answer: a refused one is told by
// the field's name and what it accepts, and the window stays open with it.
struct WindowCheckCase {
    const char *typed;
    bool closes;
};

TEST_F(InputWindow, OkKeepsTheWindowOpenOnAnAnswerThatIsNoNumberInTheRange)
{
    // above leaves out its lower limit, so 0 is refused like -5, while the upper limit counts as
    // inside, as the message says.
    const NumberRange range = NumberRange::above(0.0, 1000.0);
    const QString message = QStringLiteral("Radius: Der skal indtastes et tal større end 0 og højst 1000 - Prøv igen!");
    // A lone dash, which inputReal takes as undefined, is refused here, and so is 12 13, of which
    // inputInt would take the first field.
    const std::vector<WindowCheckCase> cases = {
        {"abc", false}, {"nan", false}, {"inf", false}, {"1e308", false}, {"-5", false},
        {"", false},    {"-", false},   {"0", false},   {"1000.5", false}, {"12.5", true},
        // A comma is no decimal separator (and said so), and the answer is
        // one number.
        {",5", false},  {"0,5", false}, {"5,", false},  {"12 13", false},
    };
    for (const WindowCheckCase &c : cases) {
        SCOPED_TRACE(c.typed);
        resetErrorWindow();
        dialogs.onModal([&c](QDialog &dialog) {
            TinputFrm &window = inputWindow(dialog);
            window.RzMRUComboBox1->setEditText(QString::fromLatin1(c.typed));
            // A real click on OK runs the window's own check, which the codes returned by
            // InputAnswers pass by.
            QTest::mouseClick(window.Button1, Qt::LeftButton);
            EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closes);
            EXPECT_EQ(window.RzMRUComboBox1->currentText(), QString::fromLatin1(c.typed));
            return c.closes ? dialog.result() : int(QDialog::Rejected);
        });
        // The blanks and the colon around Radius are taken off before the name is put in a
        // message.
        const std::optional<double> value = inputNumber(QStringLiteral(" Radius: "), 10.0, range);
        EXPECT_EQ(value.has_value(), c.closes);
        // A number written with a decimal comma is told to be written with
        // the point.
        QString told = message;
        if (QString::fromLatin1(c.typed).contains(QLatin1Char(',')) && !QString::fromLatin1(c.typed).contains(' '))
            told = QStringLiteral("Radius: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: ") +
                   QString::fromLatin1(c.typed).replace(QLatin1Char(','), QLatin1Char('.')) +
                   QStringLiteral(" - Prøv igen!");
        EXPECT_EQ(errWinShownMessages(), c.closes ? QStringList() : QStringList{told});
    }
}

TEST_F(InputWindow, AnExpressionIsShownForConfirmationInTheOpenWindow)
{
    dialogs.onModal([](QDialog &dialog) {
        TinputFrm &window = inputWindow(dialog);
        window.RzMRUComboBox1->setEditText(QStringLiteral("2*3"));
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        // The first click only swaps the expression for its value, in width 8 with 3 decimals; the
        // second reads that text as a plain number and closes the window.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(window.RzMRUComboBox1->currentText(), QStringLiteral("   6.000"));
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        return dialog.result();
    });
    const std::optional<double> value = inputNumber(QStringLiteral("Afstand"), 1.0, NumberRange::from(0.0));
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, 6.0, 1e-9);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}
