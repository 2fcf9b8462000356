/*
 * Drives a set of small windows through their widgets and checks what they return, show or leave
 * in global settings. Windows run by a static call, such as confirm_win and radio_win, are
 * answered by a handler queued with onModal before the call, since the call gives its result only
 * once the window has closed. The others are built directly and their widgets read and set in
 * place. Some take starting values from globals such as aktKode and labelType, which are therefore
 * set before the window is constructed.
 */
#include "core/errorwindow.h"
#include "core/radioform.h"
#include "editor/confirmform.h"
#include "params/tyxpar.h"
#include "render/fullredraw.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"
#include "windows/pktinfoform.h"
#include "windows/pkttextform.h"
#include "windows/polyoprform.h"
#include "windows/selkodeform.h"
#include "windows/txtparform.h"
#include "windows/waitform.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace qeltest {
namespace {

class SmallDialogs : public GuiLayerTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(SmallDialogs, ConfirmWinAnswersByButtonAndCloseBox)
{
    struct Case {
        const char *how;
        std::function<void(TtyxConfF &)> answer;
        // JaButton gives 6, NejButton 7, and AfbrydButton, the close box and Esc 2; these are not
        // QDialog's own Accepted (1) and Rejected (0).
        int expected;
    } cases[] = {
        {"Ja", [](TtyxConfF &w) { w.JaButton->click(); }, 6},
        {"Nej", [](TtyxConfF &w) { w.NejButton->click(); }, 7},
        {"Afbryd", [](TtyxConfF &w) { w.AfbrydButton->click(); }, 2},
        // The close box (and Esc) is "Afbryd", whatever was answered before.
        {"close box", [](TtyxConfF &w) { w.reject(); }, 2},
        {"Esc", [](TtyxConfF &w) { QTest::keyClick(&w, Qt::Key_Escape); }, 2},
    };
    // Each question after a "Nej", so that a kept answer would show.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // The handler clicks first and then returns d.result(), so the code set by the button
        // comes back, not one chosen by the test.
        dialogs.onModal([](QDialog &d) {
            static_cast<TtyxConfF &>(d).NejButton->click();
            return d.result();
        });
        EXPECT_EQ(TtyxConfF::confirm_win(QStringLiteral("Gem ?")), 7);
        dialogs.onModal([&c](QDialog &d) {
            auto &window = static_cast<TtyxConfF &>(d);
            EXPECT_EQ(window.windowTitle(), "Bekræft");
            EXPECT_EQ(window.Memo1->toPlainText(), "Gem data ?");
            EXPECT_TRUE(window.JaButton->isDefault());
            c.answer(window);
            return d.result();
        });
        EXPECT_EQ(TtyxConfF::confirm_win(QStringLiteral("Gem data ?")), c.expected);
    }
    // Catches a confirm_win that returned without opening its window, which would leave a handler
    // unused.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SmallDialogs, RadioWinShowsItsItemsAndGivesTheChoiceOnlyOnOk)
{
    dialogs.onModal([](QDialog &d) {
        auto &window = static_cast<TradioFrm &>(d);
        EXPECT_EQ(window.windowTitle(), "Valg");
        EXPECT_EQ(window.RadioGroup1->title(), "Metode");
        EXPECT_EQ(window.items(), QStringList({"Overlap", "Indenfor", "Skæring"}));
        EXPECT_EQ(window.itemIndex(), 1);  // the preselected one
        window.setItemIndex(2);
        return int(QDialog::Accepted);
    });
    // index goes both ways: 1 preselects the second item, and on OK the new choice, 2, is written
    // back.
    int index = 1;
    EXPECT_TRUE(TradioFrm::radio_win({"Overlap", "Indenfor", "Skæring"}, index, nullptr, "Metode"));
    EXPECT_EQ(index, 2);

    dialogs.onModal([](QDialog &d) {
        static_cast<TradioFrm &>(d).setItemIndex(0);
        return int(QDialog::Rejected);
    });
    // The handler picked item 0, yet a rejected window must leave index at the 2 from the first
    // call.
    EXPECT_FALSE(TradioFrm::radio_win({"a", "b"}, index));
    EXPECT_EQ(index, 2);
}

TEST_F(SmallDialogs, TextParametersSwatchesAndSample)
{
    TtxtParF window;
    EXPECT_EQ(window.windowTitle(), "Tekst Parametre");
    window.setValues(90, 250, 120, 7);
    // The sample is turned half a circle from the entered angle and kept below 360: 90 + 180 gives
    // 270, 200 + 180 = 380 gives 20, and 180 + 180 gives 0.
    EXPECT_DOUBLE_EQ(window.sampleAngle(), 270.0);
    EXPECT_EQ(window.redSwatch(), 4);

    // redSwatch() is an index into Swatches, not the justification itself: 12 marks swatch 6 and
    // 15 swatch 9. Values without a swatch, here 3 and 5, give -1.
    struct Case {
        int just;
        int red;
    } cases[] = {{0, 0}, {5, -1}, {12, 6}, {15, 9}, {3, -1}};
    for (const Case &c : cases) {
        window.JustEdit->setValue(c.just);
        EXPECT_EQ(window.redSwatch(), c.red) << c.just;
    }
    // A click on a swatch sets the spin to the number its hint starts with.
    window.Swatches[9]->click();
    EXPECT_EQ(window.justification(), 15);
    window.Swatches[7]->click();
    EXPECT_EQ(window.justification(), 13);
    EXPECT_EQ(window.redSwatch(), 7);
    EXPECT_EQ(window.Swatches[9]->toolTip(), "15 = Hævede bogstaver");

    window.VinkelEdit->setValue(200);
    EXPECT_DOUBLE_EQ(window.sampleAngle(), 20.0);
    window.VinkelEdit->setValue(180);
    EXPECT_DOUBLE_EQ(window.sampleAngle(), 0.0);
    EXPECT_DOUBLE_EQ(window.textSize(), 250.0);
    EXPECT_DOUBLE_EQ(window.spacing(), 120.0);
}

TEST_F(SmallDialogs, WaitWindowClearsTheAbortFlagAndHidesOnAClick)
{
    waitAbort = true;
    TVentFrm window;
    EXPECT_FALSE(waitAbort);
    EXPECT_EQ(VentFrm, &window);
    // Set again because the constructor has already cleared it; only this shows that show() clears
    // it too.
    waitAbort = true;
    window.show();
    EXPECT_FALSE(waitAbort);
    EXPECT_TRUE(window.animating());
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.animating());
}

TEST_F(SmallDialogs, TheOtherWindowsStartAsDescribed)
{
    TpktInfoFrm info;
    EXPECT_EQ(info.StringGrid1->rowCount(), 25);
    EXPECT_EQ(info.StringGrid1->horizontalHeaderItem(0)->text(), "Navn");
    EXPECT_EQ(info.StringGrid1->horizontalHeaderItem(1)->text(), "Data");
    EXPECT_EQ(info.StringGrid1->columnWidth(0), 150);
    EXPECT_EQ(info.StringGrid1->columnWidth(1), 300);
    EXPECT_TRUE(info.StringGrid1->verticalHeader()->sectionsMovable());
    // isHidden() is asked because the window has not been shown: isVisible() would be false for
    // any child here.
    EXPECT_TRUE(info.ListBox1->isHidden());
    EXPECT_TRUE(info.CheckBox1->isHidden());

    TPolyOprF operations;
    EXPECT_EQ(operations.operation(), TPolyOprF::Klip);
    operations.Choices[2]->click();
    EXPECT_EQ(operations.operation(), TPolyOprF::IkkeFaelles);

    // Set before the window is built, so that the listed code equal to it comes up as the chosen
    // one.
    aktKode = QStringLiteral("1010");
    TSelKodeFrm codes([] { return QStringList({"1000", "1010", "2000"}); });
    codes.show();
    EXPECT_EQ(codes.ListBox1->count(), 3);
    EXPECT_EQ(codes.chosenCode(), "1010");
    EXPECT_TRUE(codes.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(SmallDialogs, PunktteksterShowsAndStoresTheLabelSettings)
{
    // The window starts from these: "Z" checks Tekst[3], and 45.4 appears as 45 in the field while
    // labelRot keeps its decimal.
    labelType = QStringLiteral("Z");
    labelRot = 45.4;
    labelsSelectedOnly = true;
    labelFontName = QStringLiteral("DejaVu Sans");
    labelSize = 9;
    {
        TPkttextF window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Punkt-tekster"));
        EXPECT_TRUE(window.Tekst[3]->isChecked());  // "Ko&te"
        EXPECT_EQ(window.Drejning->text(), QStringLiteral("45"));
        EXPECT_TRUE(window.KunPaaValgte->isChecked());
        // The sample stays at 12 points whatever the label size, 9 here and 14 after the font
        // choice.
        EXPECT_EQ(window.Eksempel->font().pointSize(), 12);
        EXPECT_EQ(window.labelFont().pointSize(), 9);

        // A rotation that is no number keeps the window open.
        ScriptedDialogs dialogs;
        // "1e308" and "-361" are numbers, but outside -360 to 360. Qt's text-to-double conversion
        // accepts "nan" and "inf", so a successful conversion alone is not enough.
        for (const char *refused : {"ti", "nan", "inf", "1e308", "-361", ""}) {
            window.Drejning->setText(QString::fromLatin1(refused));
            // Emptied on each pass, so that the single message expected below belongs to this
            // text.
            resetErrorWindow();
            window.OKButton->click();
            EXPECT_NE(window.result(), int(QDialog::Accepted)) << refused;
            EXPECT_EQ(errWinShownMessages(),
                      QStringList{"Drejning: Der skal indtastes et tal fra -360 til 360 - Prøv igen!"})
                << refused;
            EXPECT_EQ(labelRot, 45.4);
        }

        // The font is stored as soon as it is chosen.
        dialogs.onModal([](QDialog &dialog) {
            auto &fonts = static_cast<QFontDialog &>(dialog);
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPointSize(14);
            fonts.setCurrentFont(font);
            return int(QDialog::Accepted);
        });
        window.FontButton->click();
        // Compared with the window's own font rather than a fixed name, as the family can depend
        // on the fonts installed.
        EXPECT_EQ(labelFontName, window.labelFont().family());
        EXPECT_EQ(window.labelFont().pointSize(), 14);
        EXPECT_EQ(window.Eksempel->font().pointSize(), 12);

        window.Tekst[0]->setChecked(true);
        window.Drejning->setText(QStringLiteral("90"));
        window.KunPaaValgte->setChecked(false);
        window.OKButton->click();
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
        EXPECT_EQ(labelType, QStringLiteral("P"));
        EXPECT_EQ(labelRot, 90.0);
        EXPECT_FALSE(labelsSelectedOnly);
    }
    // "&Afbryd" stores nothing.
    TPkttextF window;
    // Differs from the stored "P", so that a choice stored by mistake would show in labelType.
    window.Tekst[5]->setChecked(true);
    window.AfbrydButton->click();
    EXPECT_EQ(labelType, QStringLiteral("P"));
}

}  // namespace
}  // namespace qeltest
