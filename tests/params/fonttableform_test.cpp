// The font-table window: its rows, its three row buttons and the copy to
// and from the font table.

#include "params/fonttableform.h"

#include "core/fonttable.h"
#include "platform/fontmap.h"
#include "projectfolder.h"

#include <QFontDialog>
#include <QPushButton>
#include <QTableWidget>

namespace {

class FontTableForm : public qeltest::ProjectFolderTest {
protected:
    // Each row holds a number and a styled font name. The four differ in both, so a row that moves
    // can be recognised, and the second is bold for the test of RetClick.
    static std::array<TedtFntF::Row, TedtFntF::rowCount> fourRows()
    {
        std::array<TedtFntF::Row, TedtFntF::rowCount> rows;
        rows[0] = {"1", "ARIAL"};
        rows[1] = {"2", "Courier New Bold"};
        rows[2] = {"3", "Times"};
        rows[3] = {"4", "Verdana Italic"};
        return rows;
    }
};

TEST_F(FontTableForm, StyleSuffixesRoundTrip)
{
    const QFont font = fontFromStyledName(QStringLiteral("Arial Italic Bold"));
    // Both sides go through installedFontFamily, so the test does not depend on Arial itself being
    // installed.
    EXPECT_EQ(font.family(), platform::installedFontFamily(QStringLiteral("Arial")));
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.bold());
    // The style is written back as " Italic Bold", in the same order as it was read.
    EXPECT_EQ(fontNameWithStyle(font), platform::installedFontFamily(QStringLiteral("Arial")) + QStringLiteral(" Italic Bold"));
}

TEST_F(FontTableForm, FjernMovesTheRowsBelowUp)
{
    TedtFntF form;
    form.setRows(fourRows());
    // Grid rows count from 0, so this is the row with number 2. Numbers move up together with
    // their fonts, and the fourth row is left empty.
    form.Grid->selectRow(1);
    form.FjernClick();
    const auto rows = form.rows();
    EXPECT_EQ(rows[1], (TedtFntF::Row{"3", "Times"}));
    EXPECT_EQ(rows[2], (TedtFntF::Row{"4", "Verdana Italic"}));
    EXPECT_EQ(rows[3], (TedtFntF::Row{"", ""}));
}

TEST_F(FontTableForm, RetStartsWithTheRowsFontAndStoresTheChoice)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &fonts = dynamic_cast<QFontDialog &>(dialog);
        // Row 1 holds "Courier New Bold", so the dialog must open with a bold font.
        EXPECT_TRUE(fonts.currentFont().bold());
        QFont chosen(QStringLiteral("Courier New"));
        chosen.setItalic(true);
        fonts.setCurrentFont(chosen);
        fonts.accept();
        return int(QDialog::Accepted);
    });
    TedtFntF form;
    form.setRows(fourRows());
    form.Grid->selectRow(1);
    form.RetClick();
    // The old suffix must be replaced, not added to. Only the style is checked, because the family
    // can depend on the installed fonts.
    EXPECT_TRUE(form.rows()[1][1].endsWith(QStringLiteral(" Italic"))) << form.rows()[1][1].toStdString();
    EXPECT_FALSE(form.rows()[1][1].contains(QStringLiteral(" Bold")));
}

TEST_F(FontTableForm, OkWritesTheTableAndAfbrydLeavesIt)
{
    fontTabFile = path(QStringLiteral("qelWin.fon"));
    writeFile(QStringLiteral("qelWin.fon"), {QStringLiteral("1 ARIAL"), QStringLiteral("3 Courier New")});
    // The form is filled from the table in memory, so the file has to be read before editFontTable
    // is called.
    read_font_table();
    qeltest::ScriptedDialogs dialogs;
    // Removes the first row and then cancels. The table must still begin with ARIAL, or the second
    // round would remove the wrong font.
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TedtFntF &>(dialog);
        EXPECT_EQ(form.rows()[1], (TedtFntF::Row{"3", "Courier New"}));
        form.Grid->selectRow(0);
        form.FjernClick();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editFontTable(nullptr));
    EXPECT_EQ(fontName[1], QStringLiteral("ARIAL"));
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TedtFntF &>(dialog);
        form.Grid->selectRow(0);
        form.FjernClick();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(editFontTable(nullptr));
    // Only the remaining row is written, with no lines for empty ones. fontName goes by position
    // from 1, not by number, so number 3 is found at fontName[1].
    EXPECT_EQ(qeltest::fileBytes(fontTabFile), QByteArray("3 Courier New\r\n"));
    EXPECT_EQ(fontName[1], QStringLiteral("Courier New"));
}

}  // namespace
