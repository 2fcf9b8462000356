// Placeholders of print-frame texts, and the small frame dialogs.

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "render/axisscaledialog.h"
#include "render/printframetexts.h"
#include "render/printframetextsdialog.h"
#include "support/guilayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Texts enter the shared text list through addText, which hands back the record so that a test can
// read it after the replacement.
class FrameTexts : public qeltest::GuiLayerTest {
protected:
    txt_type *addText(const QString &text)
    {
        txt_type *t = newTxtRecord();
        t->txt = text;
        appendTxtRecord(t);
        return t;
    }
};

TEST_F(FrameTexts, PlaceholdersTakeTheJobsValuesOnce)
{
    // The lines count from 1, and each gets its own number so that a placeholder taking the wrong
    // line shows up.
    for (int i = 1; i <= numAdmLines; ++i)
        admLines[std::size_t(i)] = QStringLiteral("linje %1").arg(i);
    opgave = QStringLiteral("Opgaven");
    printScale = 2500;
    systemName = QStringLiteral("DKTM2");
    fileDirs[0] = QStringLiteral("/proj/");
    dataFileName = QStringLiteral("/proj/a.pkt");
    // The last four must stay as typed: a placeholder counts only when it is the whole text, in
    // capitals, without a trailing blank and with a known name.
    const struct {
        const char *text;
        QString value;
    } cases[] = {{"TXT_OPGAVE", QStringLiteral("Opgaven")},  {"TXT_INIT", QStringLiteral("linje 8")},
                 {"TXT_JOURNAL", QStringLiteral("linje 7")}, {"TXT_LINIE1", QStringLiteral("linje 1")},
                 {"TXT_LINIE5", QStringLiteral("linje 5")},  {"TXT_MSTOK", QStringLiteral("1:2500")},
                 {"TXT_SYSTEM", QStringLiteral("DKTM2")},    {"TXT_PROJEKT", QStringLiteral("/proj/")},
                 {"TXT_FILNAVN", QStringLiteral("/proj/a.pkt")}, {"TXT_DATO", dateStr()},
                 {"TXT_MSTOK ", QStringLiteral("TXT_MSTOK ")},  {"txt_mstok", QStringLiteral("txt_mstok")},
                 {"TXT_LINIE6", QStringLiteral("TXT_LINIE6")}, {"Skel TXT_DATO", QStringLiteral("Skel TXT_DATO")}};
    std::vector<txt_type *> texts;
    for (const auto &c : cases)
        texts.push_back(addText(QString::fromUtf8(c.text)));
    texts.front()->slettet = 1;  // deleted texts too
    replace_title_texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->txt, cases[i].value) << cases[i].text;
    // A second run finds no placeholder left.
    opgave = QStringLiteral("Andet");
    replace_title_texts();
    EXPECT_EQ(texts.front()->txt, QStringLiteral("Opgaven"));
}

TEST_F(FrameTexts, DialogWritesEachFieldAtOnce)
{
    TprRammeFrm dialog;
    for (const QCheckBox *check : dialog.checks)
        EXPECT_TRUE(check->isChecked());
    // Box 4 has to be the date box for the next check to hold. The setting changes on the click
    // itself, with no OK pressed.
    dialog.checks[4]->click();
    EXPECT_FALSE(frameTexts[ftDate]);
    for (int i = 0; i < numFrameTexts; ++i) {
        if (i != ftDate) {
            EXPECT_TRUE(frameTexts[std::size_t(i)]) << i;
        }
    }
    EXPECT_EQ(dialog.checks[ftDate]->text(), QStringLiteral("Dato"));
    EXPECT_EQ(dialog.checks[ftTextLines]->text(), QStringLiteral("Tekstlinier"));
}

TEST_F(FrameTexts, ScaleDialogLocksTheFirstTwoFactors)
{
    // The blanks around the name are there to be trimmed from the label.
    axisNameX = QStringLiteral(" E ");
    TScaleFrm dialog;
    EXPECT_EQ(dialog.axisLabels[0]->text(), QStringLiteral("E"));
    // The third factor is outside the lock, so this 7 must survive every case below.
    dialog.factors[2]->setText(QStringLiteral("7"));
    // The rows build on each other: in the last one the lock is off, and the other field still
    // shows the 3 that the row before left in it.
    const struct {
        bool locked;
        int field;
        const char *typed;
        const char *other;
    } cases[] = {{true, 0, "2", "2"}, {true, 1, "3", "3"}, {false, 0, "4", "3"}};
    for (const auto &c : cases) {
        dialog.lock->setChecked(c.locked);
        QLineEdit *edit = dialog.factors[std::size_t(c.field)];
        edit->setText(QString::fromLatin1(c.typed));
        // Sent by hand, so the dialog needs neither to be shown nor to own the real focus.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &leave);
        // 1 - field is the partner in the pair: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(dialog.factors[std::size_t(1 - c.field)]->text(), QString::fromLatin1(c.other)) << c.typed;
        EXPECT_EQ(dialog.factors[2]->text(), QStringLiteral("7"));
    }
}

}  // namespace

// "Skalering" with "Lås" on, driven by keys as a user types: "abc" in the
// first factor is refused by that field's name as it is left; mended to 1
// the second holds 1 as well while it is typed, and Enter through the
// fields to "&OK" takes both without a word. A message names the field
// whose text it checked: the locked pair holds one text.
TEST_F(FrameTexts, ALockedScaleIsOneTextInBothFieldsSoTheMessageNamesTheFieldItChecked)
{
    // The axis names are crossed: axisNameX labels the first factor, so that field is reported as
    // "Y" and is called y below.
    axisNameX = QStringLiteral("Y");
    axisNameY = QStringLiteral("X");
    axisNameZ = QStringLiteral("Z");
    installNumberFieldWatch();
    TScaleFrm dialog;
    dialog.lock->setChecked(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Without an active window QApplication::focusWidget() is null and the key steps below have
    // nothing to act on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit &y = *dialog.factors[0];
    QLineEdit &x = *dialog.factors[1];
    // Empties the message list so that the comparison below sees only what this step reports.
    resetErrorWindow();

    y.setFocus();
    // Selected text is replaced by the typing, so the field holds exactly "abc" and nothing of its
    // former value.
    y.selectAll();
    QTest::keyClicks(&y, QStringLiteral("abc"));
    EXPECT_EQ(x.text(), QStringLiteral("abc"));
    QTest::keyClick(&y, Qt::Key_Tab);
    // Lets events posted by the Tab run before messages and focus are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Y: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!")});
    // The refusal keeps the focus in the field and its text unchanged, ready to be mended.
    EXPECT_EQ(dialog.focusWidget(), &y);
    EXPECT_EQ(y.text(), QStringLiteral("abc"));

    resetErrorWindow();
    // Activates the dialog again so that setFocus gives the field real keyboard focus for the
    // second round.
    QApplication::setActiveWindow(&dialog);
    y.setFocus();
    y.selectAll();
    QTest::keyClicks(&y, QStringLiteral("1"));
    EXPECT_EQ(x.text(), QStringLiteral("1")) << "the locked pair holds two texts";
    // Stops as soon as the dialog closes; the bound of five ends the loop when an Enter is refused
    // and the dialog stays open. The focus is looked up anew each time because Enter moves it on.
    for (int enter = 0; enter < 5 && dialog.isVisible(); ++enter) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(errWinShownMessages(), QStringList{}) << "x holds " << x.text().toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(x.text(), QStringLiteral("1"));
    EXPECT_EQ(y.text(), QStringLiteral("1"));
    // Leaves no messages behind in the shared error window for the next test.
    resetErrorWindow();
}
