/*
 * Checks the dialogs that edit a survey line through the global lineBuffer. A dialog fills its
 * fields from the buffer and writes them back in done(), so the tests set the buffer first, edit
 * the widgets and read the buffer afterwards. Text is tidied on the way, and a number that cannot
 * be read becomes undefReal. Real key events test the typing and leaving of number fields, with
 * the watch installed in SetUp(). Another global, fieldChoice, carries the choice of visible
 * fields from one dialog to the next.
 */
#include "core/numberfieldwatch.h"
#include "editor/linebuffer.h"
#include "editor/surveylinedialogs.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace qeltest {
namespace {

class SurveyLineDialogs : public GuiLayerTest {
protected:
    // lineBuffer outlives a test, so it is reset on both sides: no values come in from an earlier
    // test or leak into a later one.
    SurveyLineDialogs() { resetLineBuffer(); }
    ~SurveyLineDialogs() override { resetLineBuffer(); }
    // The editor's keys, as it installs them at start-up.
    void SetUp() override { installNumberFieldWatch(); }
    ScriptedDialogs dialogs;
};

TEST(NumericField, AcceptsNumbersSignsAndDashesOnly)
{
    struct Case {
        const char *text;
        bool accepted;
    };
    // A space inside is not refused as such: "1 2" passes but "12 3" does not. Letters are
    // refused, even the e of an exponent, while an empty field and a row of dashes, which is how
    // an undefined value is shown, are accepted.
    const Case cases[] = {
        {"", true},          {"123.456", true}, {"-12.5", true},     {"------------", true}, {"1-", true},
        {"1 2", true},       {"12 3", false},   {"12.3 4.5", false}, {"abc", false},         {"12abc", false},
        {" 12", true},       {"12 ", true},     {"1e5", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numericFieldAccepted(QString::fromLatin1(c.text)), c.accepted) << c.text;
}

TEST_F(SurveyLineDialogs, PointDialogShowsTheBufferAndWritesItBack)
{
    lineBuffer.pktnrInput = QStringLiteral("  1001 ");
    lineBuffer.kodeInput = QStringLiteral("KANT");
    lineBuffer.xInput = 6123456.789;
    lineBuffer.yInput = 512345.678;
    lineBuffer.zInput = undefReal;
    lineBuffer.i1Input = 45;
    lineBuffer.i3Input = 7;
    TredigerPunktEx dialog;
    EXPECT_EQ(dialog.windowTitle(), "Rediger Punkt");
    EXPECT_EQ(dialog.Edit1->text(), "1001");
    EXPECT_EQ(dialog.Edit2->text(), "KANT");
    EXPECT_EQ(dialog.Edit3->text(), "6123456.789");
    EXPECT_TRUE(dialog.Edit5->text().startsWith("---")) << dialog.Edit5->text().toStdString();
    EXPECT_EQ(dialog.Edit7->text(), "45");
    EXPECT_EQ(dialog.labels[0]->text(), headPktnr);
    EXPECT_EQ(dialog.labels[6]->text(), "I1 - Punktrot.");
    EXPECT_EQ(dialog.Edit1->maxLength(), 13);
    EXPECT_EQ(dialog.Edit2->maxLength(), 10);

    // done() tidies these: the emptied point number becomes "-", "skel b" is cut at the space and
    // upper-cased to "SKEL", and "abc" gives undefReal.
    dialog.Edit1->clear();
    dialog.Edit2->setText("skel b");
    dialog.Edit4->setText("abc");
    dialog.Edit5->setText("12.5");
    dialog.done(QDialog::Rejected);
    // Cancel too leaves the edited values in the buffer.
    EXPECT_EQ(lineBuffer.pktnrInput, "-");
    EXPECT_EQ(lineBuffer.kodeInput, "SKEL");
    EXPECT_DOUBLE_EQ(lineBuffer.xInput, 6123456.789);
    EXPECT_EQ(lineBuffer.yInput, undefReal);
    EXPECT_NEAR(lineBuffer.zInput, 12.5, 1e-9);
    EXPECT_EQ(lineBuffer.i1Input, 45);
    EXPECT_EQ(lineBuffer.i3Input, 7);
}

TEST_F(SurveyLineDialogs, PointDialogKeysAndFieldCheck)
{
    TredigerPunktEx dialog;
    dialog.show();
    // Keyboard focus needs an active window, so the test stops here if the dialog cannot become
    // one.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Edit3->setFocus();
    dialog.Edit3->clear();
    // Typed key by key, because setText() sends no key events and the comma would not be turned
    // into a point.
    QTest::keyClicks(dialog.Edit3, "12,5");
    EXPECT_EQ(dialog.Edit3->text(), "12.5");
    // Enter moves on without being typed.
    QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    EXPECT_TRUE(dialog.Edit4->hasFocus());

    // Leaving a field with two numbers: the message, and the focus comes back.
    dialog.Edit4->setText("12 3");
    // Queued before the Tab, since leaving the field is what brings up the message.
    dialogs.answerMessage(QMessageBox::Ok);
    QTest::keyClick(dialog.Edit4, Qt::Key_Tab);
    QTRY_COMPARE(dialogs.messages().size(), size_t(1));
    EXPECT_EQ(dialogs.messages()[0].text, "Fejl i numerisk input");
    EXPECT_TRUE(dialog.Edit4->hasFocus());
    // A negative number and dashes pass silently.
    for (const char *text : {"-12.5", "------------"}) {
        dialog.Edit4->setText(QString::fromLatin1(text));
        QTest::keyClick(dialog.Edit4, Qt::Key_Tab);
        // Gives a message posted for later the chance to appear before the count is checked; the
        // one counted is still that from "12 3".
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages().size(), size_t(1)) << text;
    }
    // The point number is no number field.
    dialog.Edit1->setText("12 3");
    EXPECT_TRUE(dialog.checkNumberField(dialog.Edit5));
    dialog.hide();
}

TEST_F(SurveyLineDialogs, FormatChoiceHidesFieldsNowAndInTheNextDialog)
{
    // boxes counts from 0 and the edits from 1, so boxes[4] governs Edit5, the field beside
    // labels[4].
    auto untickHeight = [](QDialog &choice) {
        auto &format = dynamic_cast<FieldChoiceDialog &>(choice);
        EXPECT_EQ(format.boxes.size(), size_t(11));
        format.boxes[4]->setChecked(false);
        format.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
    {
        TredigerPunktEx dialog;
        dialog.show();
        dialogs.onModal(untickHeight);
        dialog.FormatButton->click();
        EXPECT_FALSE(dialog.Edit5->isVisible());
        EXPECT_TRUE(dialog.labels[4]->isVisible());
        EXPECT_TRUE(dialog.Edit4->isVisible());
    }
    EXPECT_FALSE(fieldChoice[4]);
    TredigerPunktEx next;
    next.show();
    EXPECT_FALSE(next.Edit5->isVisible());
    // Cancelling the choice keeps the fields but sets every flag.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    next.FormatButton->click();
    // The open dialog and the flags now differ: Edit5 stays hidden although fieldChoice[4] is true
    // again.
    EXPECT_FALSE(next.Edit5->isVisible());
    EXPECT_TRUE(fieldChoice[4]);
}

TEST_F(SurveyLineDialogs, ObservationStationAndTextDialogs)
{
    lineBuffer.pktnrInput = "17";
    lineBuffer.hzInput = 123.4567;
    lineBuffer.excLangsInput = 0.05;
    {
        TredigerPoObs dialog;
        EXPECT_EQ(dialog.windowTitle(), "Redigér polær obs");
        EXPECT_EQ(dialog.Edit3->text(), "123.4567");
        EXPECT_EQ(dialog.Edit7->text(), "0.05");
        dialog.Edit6->setText("55.123");
        // An empty code is stored as empty, unlike an empty point number, which becomes "-".
        dialog.Edit2->setText("");
        dialog.done(QDialog::Accepted);
        EXPECT_NEAR(lineBuffer.afstInput, 55.123, 1e-9);
        EXPECT_EQ(lineBuffer.kodeInput, "");
    }
    lineBuffer.repHz = 2;
    lineBuffer.repNiv = 9;
    {
        TredigerSta dialog;
        EXPECT_EQ(dialog.HzSpin->value(), 2);
        EXPECT_EQ(dialog.NivSpin->value(), 9);
        dialog.AfsSpin->setValue(3);
        dialog.Edit3->setText("x");
        dialog.done(QDialog::Accepted);
        EXPECT_EQ(lineBuffer.repAfs, 3);
        EXPECT_EQ(lineBuffer.instrInput, undefReal);
    }
    // Trailing spaces are dropped both when the text is shown and when it is stored; leading ones
    // are kept.
    lineBuffer.tekstInput = "  Skel mod nabo   ";
    lineBuffer.justInput = 15;
    {
        TredigerTekst dialog;
        EXPECT_EQ(dialog.Edit1->text(), "  Skel mod nabo");
        EXPECT_EQ(dialog.JustSpin->value(), 15);
        EXPECT_FALSE(dialog.PaaBueBox->isVisible());
        dialog.Edit1->setText("  Ny tekst  ");
        dialog.done(QDialog::Accepted);
        EXPECT_EQ(lineBuffer.tekstInput, "  Ny tekst");
    }
}

}  // namespace
}  // namespace qeltest
