/*
 * Checks how one line of the code table file becomes a table_type row and how a row becomes a line
 * again. Text goes through getKodeLine on top of a default row and then through completeKodeRow,
 * which fills in or corrects what the line left open; putKodeLine is the way back. Most cases take
 * one full sample line, change a piece of it or of the decoded row, and look at the fields behind
 * the change, since a slip in one field would show there. The steps must run in that order,
 * because completion derives later fields from earlier ones.
 */
#include "core/codetablerow.h"

#include "codetablefixture.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <functional>

namespace {

using qeltest::CodeTableTest;

class CodeTableRow : public CodeTableTest {
protected:
    // A row decoded from a line on top of the default row, then completed.
    static table_type completed(const QString &line, bool *ok = nullptr)
    {
        table_type row;
        setDefaultKodeRow(row);
        bool lineOk = false;
        // The flag comes from this step alone. Completion runs whatever the flag says, so a line
        // with a bad field still gives a usable row.
        getKodeLine(line, row, lineOk);
        completeKodeRow(row);
        if (ok)
            *ok = lineOk;
        return row;
    }
};

// A line as the system writes it; the fields that the layout fixes start at
// these 0-based positions.
const QString fullLine = QStringLiteral(
    "K1     K  FE123      2  5   3 0  2   0 Cell1     1.50    1.20 Skel                ---          0      50000 "
    "Sym1     4   0    2.00   5   0 1 0  1  0   3   4   5  2 1 0   6 2 SKEL                 0 1 0    0");

TEST_F(CodeTableRow, ALineDecodesIntoEveryFieldAndEncodesBackByteForByte)
{
    // Starts as the opposite of the expected result, so the check also shows that the helper wrote
    // it.
    bool ok = false;
    const table_type row = completed(fullLine, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(row.kode, QStringLiteral("K1"));
    EXPECT_EQ(row.dsfl_k, QStringLiteral("K"));
    EXPECT_EQ(row.dsfl_u, QStringLiteral("FE123"));
    EXPECT_EQ(row.accu, 2);
    EXPECT_EQ(row.level, 5);
    EXPECT_EQ(row.color_org, 3);
    EXPECT_EQ(row.lineStyle, 0);
    EXPECT_EQ(row.lineWidth, 2);
    EXPECT_EQ(row.cell, QStringLiteral("Cell1"));
    EXPECT_NEAR(row.text_height, 1.5, 1e-9);
    EXPECT_NEAR(row.text_width, 1.2, 1e-9);
    EXPECT_EQ(row.beskriv, QStringLiteral("Skel"));
    EXPECT_NEAR(row.minScale, 0.0, 1e-9);
    EXPECT_NEAR(row.maxScale, 50000.0, 1e-6);
    EXPECT_EQ(row.symb, QStringLiteral("Sym1"));
    EXPECT_EQ(row.symbColor_org, 4);
    EXPECT_NEAR(row.symbSize, 2.0, 1e-9);
    EXPECT_EQ(row.textColor_org, 5);
    EXPECT_EQ(row.textboks, 1);
    EXPECT_EQ(row.shapeLineWidth, 1);
    EXPECT_EQ(row.shapeLineColor_org, 3);
    EXPECT_EQ(row.shapeFillColor_org, 4);
    EXPECT_EQ(row.lineColor1_org, 5);
    EXPECT_EQ(row.lineWidth1, 2);
    EXPECT_EQ(row.lineStyle1, 1);
    EXPECT_EQ(row.textOutLineColor_org, 6);
    EXPECT_EQ(row.geomType, 2);
    EXPECT_EQ(row.feature, QStringLiteral("SKEL"));
    EXPECT_EQ(row.symbType, 0);
    EXPECT_EQ(row.snapActive, 1);
    EXPECT_EQ(row.locked, 0);
    EXPECT_EQ(row.priority, 0);
    EXPECT_TRUE(row.vis);

    const QString written = putKodeLine(row);
    EXPECT_EQ(written, fullLine);
    // The blank in the search text matters: it passes over the K of K1 at position 0 and finds the
    // DSFL code at position 7.
    EXPECT_EQ(written.indexOf(QStringLiteral("K ")), 7);
    EXPECT_EQ(written.indexOf(QStringLiteral("FE123")), 10);
    EXPECT_EQ(written.indexOf(QStringLiteral("Skel")), 62);
    EXPECT_EQ(written.indexOf(QStringLiteral(" --- ")), 81);
}

TEST_F(CodeTableRow, TextsAreUpperCasedButCellAndSymbolKeepTheirCase)
{
    QString line = fullLine;
    line.replace(0, 2, QStringLiteral("k1"));
    // The replacement is case-sensitive and therefore changes only the theme SKEL, not the
    // description Skel.
    line.replace(QStringLiteral("SKEL "), QStringLiteral("skel "));
    const table_type row = completed(line);
    EXPECT_EQ(row.kode, QStringLiteral("K1"));
    EXPECT_EQ(row.feature, QStringLiteral("SKEL"));
    EXPECT_EQ(row.cell, QStringLiteral("Cell1"));
    EXPECT_EQ(row.symb, QStringLiteral("Sym1"));
}

TEST_F(CodeTableRow, ADescriptionFillingAllNineteenCharactersSurvives)
{
    table_type row = completed(fullLine);
    // The first and last texts are exactly 19 characters, and the ø counts as one. The maximum
    // scale and the symbol stand right after the description, so they would be the first to go
    // wrong if its end were misjudged.
    for (const char *text : {"Vejmidte med kantst", "A", "Bygningsfløj med ku"}) {
        row.beskriv = QString::fromUtf8(text);
        const table_type back = completed(putKodeLine(row));
        EXPECT_EQ(back.beskriv, row.beskriv);
        EXPECT_NEAR(back.maxScale, 50000.0, 1e-6) << text;
        EXPECT_EQ(back.symb, QStringLiteral("Sym1")) << text;
    }
    // These 25 characters are cut to the first 19 on writing, so the tail "nd det" is gone after
    // reading.
    row.beskriv = QStringLiteral("Tyve tegn og mere end det");
    EXPECT_EQ(completed(putKodeLine(row)).beskriv, QStringLiteral("Tyve tegn og mere e"));
}

TEST_F(CodeTableRow, ALineEndingAfterTheDescriptionIsCompleted)
{
    bool ok = true;
    // The line gives colour 7, line style 2, line width 3, font 4, cell Cell2 and text height
    // 2.00. The symbol, shape, text and second line fields that are missing here take these
    // values, so the numbers differ from each other to show which source was used. The flag is
    // false although the row ends up complete.
    const table_type row =
        completed(QStringLiteral("K2     -  -          0  0   7 2  3   4 Cell2     2.00    1.00 Kant"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(row.beskriv, QStringLiteral("Kant"));
    EXPECT_EQ(row.minScale, 0.0);
    EXPECT_EQ(row.maxScale, 1000000000.0);
    EXPECT_EQ(row.symb, QStringLiteral("Cell2"));  // the symbol takes the cell
    EXPECT_EQ(row.feature, QStringLiteral("----------"));
    for (int colorNumber : {row.symbColor_org, row.textColor_org, row.shapeLineColor_org, row.shapeFillColor_org,
                            row.lineColor1_org, row.textOutLineColor_org})
        EXPECT_EQ(colorNumber, 7);
    EXPECT_EQ(row.symbColor, 7);
    EXPECT_NEAR(row.symbSize, 2.0, 1e-9);  // the text height
    EXPECT_EQ(row.lineStyle1, 2);
    EXPECT_EQ(row.lineWidth1, 3);
    EXPECT_EQ(row.shapeLineWidth, 3);
    EXPECT_EQ(row.shapeLineStyle, 2);
    EXPECT_EQ(row.shapeFillStyle, 0);
    EXPECT_EQ(row.textFontNr, 4);
    EXPECT_EQ(row.symbFontNr, 4);
    EXPECT_EQ(row.symbType, 1);
    EXPECT_EQ(row.textboks, 0);
    EXPECT_EQ(row.geomType, 0);
    EXPECT_EQ(row.snapActive, 1);
    EXPECT_EQ(row.locked, 0);
    EXPECT_EQ(row.priority, 0);
}

TEST_F(CodeTableRow, CompletionRules)
{
    struct Case {
        const char *what;
        const char *line;
        std::function<bool(const table_type &)> holds;
    };
    // The head stops after the colour. Each case adds line style, line width, font, cell, text
    // height, text width and description, parted by blanks and not lined up in columns, so "-1  1
    // 0 C" means style -1, width 1, font 0 and cell C.
    const QString head = QStringLiteral("K3     -  -          0  0   1 ");
    const Case cases[] = {
        {"negative line style becomes 1", "-1  1   0 C 1.00 1.00 Tekst",
         [](const table_type &r) { return r.lineStyle == 1; }},
        {"line width below 1 becomes 1", "0  0   0 C 1.00 1.00 Tekst",
         [](const table_type &r) { return r.lineWidth == 1 && r.lineWidth1 == 1; }},
        {"negative font and level become 0", "0  1  -3 C 1.00 1.00 Tekst",
         [](const table_type &r) { return r.fontNr == 0 && r.symbFontNr == 0; }},
        {"missing text sizes become 1", "0  1   0 C - - Tekst",
         [](const table_type &r) { return r.text_height == 1.0 && r.text_width == 1.0 && r.symbSize == 1.0; }},
        {"symbol font 99 gives bitmap symbols", "0  1  99 C 1.00 1.00 Tekst",
         [](const table_type &r) { return r.symbType == 2; }},
        {"symbol font 0 gives point symbols", "0  1   0 C 1.00 1.00 Tekst",
         [](const table_type &r) { return r.symbType == 0; }},
    };
    for (const Case &c : cases) {
        const table_type row = completed(head + QString::fromUtf8(c.line));
        EXPECT_TRUE(c.holds(row)) << c.what;
    }
    // The shared head fixes the level at 0, so a negative level needs a line of its own: here accu
    // is 0 and level is -2.
    table_type negativeLevel = completed(QStringLiteral("K4     -  -          0 -2   1 0  1   0 C 1.00 1.00 T"));
    EXPECT_EQ(negativeLevel.level, 0);
}

TEST_F(CodeTableRow, TheFlagTellsOfBadFieldsButTheScalesDoNotCount)
{
    QString badScale = fullLine;
    // An unreadable maximum scale ends up as the same 1000000000 that a missing one gets, and the
    // flag stays true.
    badScale.replace(QStringLiteral("     50000"), QStringLiteral("     5x000"));
    bool ok = false;
    table_type row = completed(badScale, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(row.maxScale, 1000000000.0);

    QString badColor = fullLine;
    // A bad colour does clear the flag, and the field keeps the undefined value instead of a
    // default.
    badColor.replace(QStringLiteral("FE123      2  5   3"), QStringLiteral("FE123      2  5   x"));
    row = completed(badColor, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(row.color_org, undefInt);
    EXPECT_EQ(row.symbColor_org, 4);  // the fields after it are read all the same
}

TEST_F(CodeTableRow, UndefinedNumbersAreWrittenAsTheLayoutSays)
{
    table_type row = completed(fullLine);
    row.accu = undefInt;
    row.symbColor_org = undefInt;
    row.symbSize = undefReal;
    const QString line = putKodeLine(row);
    // The accu column is three wide and starts at 19, so -999 takes one place more and pushes the
    // rest of the line to the right. The symbol colour and size are written as dashes filling
    // their columns of three and seven instead.
    EXPECT_EQ(line.mid(19, 4), QStringLiteral("-999"));
    EXPECT_TRUE(line.contains(QStringLiteral(" Sym1   ---   0 ------- ")));
}

TEST_F(CodeTableRow, LongerNumbersAreWrittenWhole)
{
    table_type row = completed(fullLine);
    // The columns hold three and one characters, so 12345 and 12 make the line three longer and
    // the description starts at 65 instead of 62. Reading must follow the order of the fields
    // here, not their fixed positions.
    row.color_org = 12345;
    row.lineStyle = 12;
    const table_type back = completed(putKodeLine(row));
    EXPECT_EQ(back.color_org, 12345);
    EXPECT_EQ(back.lineStyle, 12);
    EXPECT_EQ(back.beskriv, QStringLiteral("Skel"));
}

}  // namespace
