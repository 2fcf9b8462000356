/*
 * Drives the two confirmation windows through their static calls and checks both what they show
 * and what they return. Each test first gives a ScriptedDialogs object a handler, then makes the
 * call. The handler gets the dialog, casts it with as(), inspects its widgets and returns the
 * dialog's result, from which the call makes its own return value. The handler therefore has to be
 * set before the call.
 */
#include "core/confirmwindows.h"

#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Throws instead of using an ASSERT, because gtest's fatal assertions only work in functions
// returning void and this one must hand back a reference.
template <typename Window>
Window &as(QDialog &dialog)
{
    auto *window = qobject_cast<Window *>(&dialog);
    if (!window)
        throw std::runtime_error("another window than expected");
    return *window;
}

// Presses a button of the dialog as the user would and returns the result.
class AcceptWindow : public qeltest::BaseLayerTest {};
class InfoWindow : public qeltest::BaseLayerTest {};

TEST_F(AcceptWindow, OneLineQuestion)
{
    struct Case {
        const char *what;
        QString msg;
        bool yes;
    };
    const std::vector<Case> cases = {
        {"Ja", QStringLiteral("Slet punkt ?"), true},
        {"Nej", QStringLiteral("Slet punkt ?"), false},
        {"empty message, Ja", QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::ScriptedDialogs dialogs;
        // Capturing c by reference is enough, since accept_win is called within the same round of
        // the loop.
        dialogs.onModal([&c](QDialog &dialog) {
            TacceptForm &window = as<TacceptForm>(dialog);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Qel Accept"));
            // isHidden tells whether the field itself was hidden. isVisible would also be false
            // for a shown field whose window is not on the screen yet.
            EXPECT_TRUE(window.Edit1->isHidden());
            EXPECT_TRUE(window.Edit3->isHidden());
            EXPECT_FALSE(window.Edit2->isHidden());
            EXPECT_EQ(window.Edit2->text(), c.msg);
            EXPECT_TRUE(window.Edit2->isReadOnly());
            EXPECT_EQ(window.JaButton->text(), QStringLiteral("&Ja"));
            EXPECT_EQ(window.NejButton->text(), QStringLiteral("&Nej"));
            return qeltest::pressButton(dialog, c.yes ? window.JaButton : window.NejButton);
        });
        EXPECT_EQ(TacceptForm::accept_win(c.msg), c.yes);
    }
}

// No button is pressed here. A QDialog that was never accepted has the result Rejected, and
// accept_win must turn that into false just as it does for Nej.
TEST_F(AcceptWindow, ClosingCountsAsNo)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        dialog.close();
        return dialog.result();
    });
    EXPECT_FALSE(TacceptForm::accept_win(QStringLiteral("Gem ændringer ?")));
}

// The three arguments fill Edit1, Edit2 and Edit3 in that order, so the question comes last. The
// leading blanks in the expected texts show that nothing is trimmed on the way.
TEST_F(AcceptWindow, TwoInformationLinesAboveTheQuestion)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TacceptForm &window = as<TacceptForm>(dialog);
        EXPECT_EQ(window.Edit1->text(), QStringLiteral(" Tekst: Vej"));
        EXPECT_EQ(window.Edit2->text(), QStringLiteral(" Kode: 5001"));
        EXPECT_EQ(window.Edit3->text(), QStringLiteral(" Acceptér J/N ?"));
        for (const QLineEdit *edit : {window.Edit1, window.Edit2, window.Edit3})
            EXPECT_FALSE(edit->isHidden());
        return qeltest::pressButton(dialog, window.JaButton);
    });
    EXPECT_TRUE(TacceptForm::accept_2(QStringLiteral(" Tekst: Vej"), QStringLiteral(" Kode: 5001"),
                                      QStringLiteral(" Acceptér J/N ?")));
}

// A question longer than the window is shown whole from its start.
TEST_F(AcceptWindow, ALongQuestionWidensTheWindowAndShowsItsStart)
{
    const QString question = QStringLiteral("Skal Højde/bredde-forhold justeres til bitmap ? Skal Højde/bredde-forhold");
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([&question](QDialog &dialog) {
        TacceptForm &window = as<TacceptForm>(dialog);
        // QLineEdit scrolls to keep its cursor in view and setText leaves the cursor at the end,
        // so position 0 is what keeps the start of a long text visible.
        EXPECT_EQ(window.Edit2->cursorPosition(), 0);
        // The field must be at least as wide as the text drawn in its own font, and the next two
        // checks keep the field and the right-hand button inside the window, so the window has to
        // grow along with the field.
        EXPECT_GE(window.Edit2->width(), window.Edit2->fontMetrics().horizontalAdvance(question));
        EXPECT_LE(window.Edit2->x() + window.Edit2->width(), window.width());
        EXPECT_LE(window.NejButton->x() + window.NejButton->width(), window.width());
        // The buttons stay in the middle.
        EXPECT_NEAR(window.JaButton->x() + window.JaButton->width() + 9, window.width() / 2, 1);
        return qeltest::pressButton(dialog, window.JaButton);
    });
    EXPECT_TRUE(TacceptForm::accept_win(question));
}

TEST_F(InfoWindow, ALongLineIsShownFromItsStart)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        TinfoFrm &window = as<TinfoFrm>(dialog);
        // The scroll bar gets its range from the laid-out memo, so the window is shown before the
        // position is read.
        window.show();
        EXPECT_EQ(window.Memo1->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(window.Memo1->textCursor().position(), 0);
        return qeltest::pressButton(dialog, window.OKButton);
    });
    TinfoFrm::info_win(QStringLiteral("Skitsering gemt i: /tmp/en/meget/lang/sti/til/projektet/demo_1.bmp"), false);
}

// The # in the message becomes a line break in the memo. The return value is false for both values
// of copyHelp, even though OK was pressed.
TEST_F(InfoWindow, HashSplitsLinesAndTheResultIsFalse)
{
    struct Case {
        bool copyHelp;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.copyHelp);
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([c](QDialog &dialog) {
            TinfoFrm &window = as<TinfoFrm>(dialog);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Tyx INFO"));
            EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("Areal: 12.5 m2\nOmkreds: 14.2 m"));
            EXPECT_TRUE(window.Memo1->isReadOnly());
            EXPECT_EQ(window.Label1->text(), QStringLiteral("Markér tekst og kopiér vha. højreklik menu."));
            // The help text is set in both rounds; copyHelp only decides whether the label is
            // shown.
            EXPECT_EQ(window.Label1->isHidden(), !c.copyHelp);
            return qeltest::pressButton(dialog, window.OKButton);
        });
        EXPECT_FALSE(TinfoFrm::info_win(QStringLiteral("Areal: 12.5 m2#Omkreds: 14.2 m"), c.copyHelp));
    }
}

}  // namespace
