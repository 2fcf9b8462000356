// The colour-table window in its two modes.

#include "params/colortableform.h"

#include "core/colors.h"
#include "core/errorwindow.h"
#include "projectfolder.h"

#include <QColorDialog>
#include <QPushButton>
#include <QTabBar>

namespace {

// Adds nothing of its own; path() and the project folder come from the base class.
class ColorTableForm : public qeltest::ProjectFolderTest {};

TEST_F(ColorTableForm, PagesNumberTheirSwatches)
{
    // A page holds 30 swatches, so swatch i on page p has number 30 * p + i: 2 * 30 + 7 = 67 and 8
    // * 30 + 16 = 256. The tab texts are compared character by character, uneven spaces included.
    TedtcolF form;
    ASSERT_EQ(form.Pages->count(), TedtcolF::pageCount);
    EXPECT_EQ(form.Pages->tabText(0), QStringLiteral("0 - 29"));
    EXPECT_EQ(form.Pages->tabText(4), QStringLiteral("120 -149"));
    EXPECT_EQ(form.Pages->tabText(8), QStringLiteral("240 - 255"));
    form.showPage(2);
    EXPECT_EQ(form.swatch(7)->text(), QStringLiteral("67"));
    form.showPage(8);
    EXPECT_EQ(form.swatch(16)->text(), QStringLiteral("256"));
    EXPECT_TRUE(form.swatch(17)->isHidden());  // 257 is outside the table
}

TEST_F(ColorTableForm, PickModeReportsTheClickedNumber)
{
    TedtcolF form;
    // With edt false a click chooses: it stores the number in selCol and closes the window as
    // accepted, with no colour dialog.
    form.edt = false;
    form.showPage(2);
    form.swatchClick(7);
    EXPECT_EQ(form.selCol, 67);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(ColorTableForm, FirstPageCannotBeEdited)
{
    // edt keeps its default here, which is editing. The refusal goes to the error window, and
    // selCol stays 0.
    TedtcolF form;
    form.swatchClick(3);
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Farverne 0 - 29 kan ikke ændres")});
    EXPECT_EQ(form.selCol, 0);
}

TEST_F(ColorTableForm, OkWritesTheEditedColour)
{
    colorTabFile = path(QStringLiteral("farver.tab"));
    qeltest::ScriptedDialogs dialogs;
    // Queued before the click, since the handler plays the user while the colour dialog is open.
    // The reference cast throws if another kind of dialog turns up.
    dialogs.onModal([](QDialog &dialog) {
        auto &colors = dynamic_cast<QColorDialog &>(dialog);
        colors.setCurrentColor(QColor(255, 128, 0));
        colors.accept();
        return int(QDialog::Accepted);
    });
    TedtcolF form;
    form.showPage(1);
    form.swatchClick(5);  // number 35
    form.OKBtn->click();
    EXPECT_TRUE(dialogs.allAnswered());
    const QByteArray written = qeltest::fileBytes(colorTabFile);
    // The file has red in the low byte, so 255, 128, 0 is written as $000080FF.
    EXPECT_TRUE(written.contains("35 $000080FF\r\n")) << written.constData();
    EXPECT_EQ(colorTableColor(35), qRgb(255, 128, 0));
}

TEST_F(ColorTableForm, AfbrydKeepsOnlyThePagesLeft)
{
    colorTabFile = path(QStringLiteral("farver.tab"));
    qeltest::ScriptedDialogs dialogs;
    // One handler for each of the two swatch clicks below.
    for (int i = 0; i < 2; ++i)
        dialogs.onModal([](QDialog &dialog) {
            auto &colors = dynamic_cast<QColorDialog &>(dialog);
            colors.setCurrentColor(QColor(0, 0, 255));
            colors.accept();
            return int(QDialog::Accepted);
        });
    TedtcolF form;
    form.showPage(1);
    form.swatchClick(0);  // 30, page left below: kept in memory
    // Leaving page 1 copies its colours to the table in memory. Page 2 is still showing at Afbryd,
    // so its change is lost, and neither change reaches the file.
    form.showPage(2);
    form.swatchClick(0);  // 60, dropped by Afbryd
    form.CancelBtn->click();
    EXPECT_EQ(colorTableColor(30), qRgb(0, 0, 255));
    EXPECT_NE(colorTableColor(60), qRgb(0, 0, 255));
    EXPECT_FALSE(QFile::exists(colorTabFile));
}

}  // namespace
