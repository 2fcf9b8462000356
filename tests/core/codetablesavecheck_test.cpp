/*
 * Checks which rows can be written to the code table file and read back without loss.
 * lostKodeFields names the fields that would be damaged, kodeSurvivesSave judges the code itself,
 * and kodeRowReadBack gives the row as it would look after a save and a load. Each case starts
 * from the same completed row and changes a few fields, so a result can be traced to that change.
 * Rows without lost fields are then really sent through the round trip and compared with the
 * original.
 */
#include "core/codetablesavecheck.h"

#include "codetablefixture.h"
#include "core/codetablerow.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <functional>
#include <limits>

namespace {

using qeltest::CodeTableTest;

class CodeTableSaveCheck : public CodeTableTest {
protected:
    // A completed row as a table holds it, code K1.
    static table_type plainRow()
    {
        // Completion comes last, after the names are set, so that the derived fields match them.
        // The cases change the row afterwards, which lets them hold values that completion would
        // have replaced, such as a line width of 0.
        table_type row;
        setDefaultKodeRow(row);
        row.kode = QStringLiteral("K1");
        row.cell = QStringLiteral("Cel1");
        row.symb = QStringLiteral("Sym1");
        row.feature = QStringLiteral("SKEL");
        row.beskriv = QStringLiteral("Skel");
        completeKodeRow(row);
        return row;
    }
};

TEST_F(CodeTableSaveCheck, EachFieldIsWrittenSoOrNamed)
{
    struct Case {
        const char *what;
        std::function<void(table_type &)> change;
        // The names expected from lostKodeFields, in the order of the fields in the line; the
        // lists are compared with their order. An empty list means that the row must come back.
        QStringList lost;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Written so that they come back.
        {"a plain row", [](table_type &) {}, {}},
        {"empty DSFL codes", [](table_type &r) { r.dsfl_k.clear(); r.dsfl_u.clear(); }, {}},
        {"empty cell, symbol and theme", [](table_type &r) { r.cell.clear(); r.symb.clear(); r.feature.clear(); }, {}},
        {"no cell, symbol and theme", [](table_type &r) { r.cell = r.symb = r.feature = noKodeName; }, {}},
        {"empty description", [](table_type &r) { r.beskriv.clear(); }, {}},
        {"description of 19 characters", [](table_type &r) { r.beskriv = QStringLiteral("Vejmidte med kantst"); }, {}},
        {"blanks, comma and quotes in a description",
         [](table_type &r) { r.beskriv = QStringLiteral("Hus, \"gl.\" skur"); }, {}},
        {"a description padded by position", [](table_type &r) { r.beskriv = QStringLiteral(" Skel mod vej      "); },
         {}},
        {"Danish letters", [](table_type &r) {
             // These letters exist in the code page of the file, unlike the Ł in the refused
             // cases, and each takes one place: the description is 16 characters long, within the
             // limit of 19.
             r.beskriv = QStringLiteral("Bygningsfløj ÆØÅ");
             r.cell = QStringLiteral("Brønd");
             r.symb = QStringLiteral("Hæk");
             r.feature = QStringLiteral("VÆG");
         }, {}},
        {"lower-case theme and DSFL codes", [](table_type &r) { r.feature = QStringLiteral("vej"); r.dsfl_u = QStringLiteral("fe1"); },
         {}},
        {"texts filling their columns", [](table_type &r) {
             // The column widths are 2, 8, 6, 6 and 20 characters, and each text fills its column
             // exactly.
             r.dsfl_k = QStringLiteral("KK");
             r.dsfl_u = QStringLiteral("12345678");
             r.cell = QStringLiteral("ABCDEF");
             r.symb = QStringLiteral("abcdef");
             r.feature = QStringLiteral("TEMA_MED_TYVE_TEGN_X");
         }, {}},
        {"numbers wider than their columns", [](table_type &r) {
             // A number may outgrow its column because it is written whole and the fields after it
             // move along; a text that is too long is refused instead.
             r.color_org = 12345;
             r.priority = -123456;
             r.maxScale = 123456789012.0;
         }, {}},
        {"undefined numbers", [](table_type &r) { r.color_org = undefInt; r.symbSize = undefReal; }, {}},
        {"sizes rounded to the written decimals", [](table_type &r) { r.text_height = 1.234; r.minScale = 99.6; }, {}},
        {"a line width the reader completes", [](table_type &r) { r.lineWidth = 0; }, {}},
        // Refused.
        {"blank in a cell", [](table_type &r) { r.cell = QStringLiteral("A B"); }, {"celle"}},
        {"blank in a symbol", [](table_type &r) { r.symb = QStringLiteral("S 1"); }, {"symbol"}},
        {"blank in a theme", [](table_type &r) { r.feature = QStringLiteral("BYG NING"); }, {"tema"}},
        {"comma, TAB and quote", [](table_type &r) {
             // These texts fit their columns in length, so the comma, the TAB and the quote alone
             // are the reason for refusal.
             r.dsfl_k = QStringLiteral("A,");
             r.cell = QStringLiteral("C\t1");
             r.symb = QStringLiteral("\"S");
         }, {"DSFL-kode", "celle", "symbol"}},
        {"texts longer than their columns", [](table_type &r) {
             // Here the texts are one character over their columns, 9 against 8, 7 against 6 and
             // 21 against 20, while the description has 25 characters against 19.
             r.dsfl_u = QStringLiteral("123456789");
             r.cell = QStringLiteral("Celle12");
             r.beskriv = QStringLiteral("Tyve tegn og mere end det");
             r.symb = QStringLiteral("Symbol1");
             r.feature = QStringLiteral("TEMA_MED_TYVE_TEGN_XY");
         }, {"DSFL-underkode", "celle", "beskrivelse", "symbol", "tema"}},
        {"a line break in a description", [](table_type &r) { r.beskriv = QStringLiteral("Hus\nVej"); }, {"beskrivelse"}},
        {"a character the code page lacks", [](table_type &r) { r.symb = QStringLiteral("Łódź"); }, {"symbol"}},
        {"an integer the reader cannot hold", [](table_type &r) { r.color_org = std::numeric_limits<int>::min(); },
         {"farve"}},
        {"reals that are no number", [nan, inf](table_type &r) { r.text_height = nan; r.maxScale = inf; },
         {"teksthøjde", "max. skala"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        table_type row = plainRow();
        c.change(row);
        // Holds for the refused cases too, because the code is K1 throughout and this function
        // does not look at the other fields.
        EXPECT_TRUE(kodeSurvivesSave(row));
        const QStringList lost = lostKodeFields(row);
        EXPECT_EQ(lost, c.lost);
        if (!lost.isEmpty())
            continue;
        // What passes comes back: the same line, and a line that reads the
        // same again.
        const table_type back = kodeRowReadBack(row);
        // The first save may round, as when the text height 1.234 is written with two decimals.
        // Lines are therefore compared from the first read-back onward, where nothing may change
        // any more.
        EXPECT_EQ(putKodeLine(back), putKodeLine(kodeRowReadBack(back)));
        table_type expected = row;
        // Reading completes the row, so the expected row must be completed as well: a line width
        // of 0 comes back as 1.
        completeKodeRow(expected);
        EXPECT_EQ(back.cell, trimBlanks(expected.cell));
        EXPECT_EQ(back.symb, trimBlanks(expected.symb));
        EXPECT_EQ(back.beskriv, trimBlanks(expected.beskriv));
        // The reader turns the theme and the DSFL codes into upper case, so "vej" returns as
        // "VEJ". The cell, symbol and description above keep their case and are compared exactly.
        EXPECT_EQ(QString::compare(back.feature, trimBlanks(expected.feature), Qt::CaseInsensitive), 0);
        EXPECT_EQ(QString::compare(back.dsfl_k, trimBlanks(expected.dsfl_k), Qt::CaseInsensitive), 0);
        EXPECT_EQ(QString::compare(back.dsfl_u, trimBlanks(expected.dsfl_u), Qt::CaseInsensitive), 0);
        EXPECT_EQ(back.color_org, expected.color_org);
        EXPECT_EQ(back.priority, expected.priority);
        EXPECT_EQ(back.lineWidth, expected.lineWidth);
    }
}

TEST_F(CodeTableSaveCheck, AnEmptyTextKeepsTheFieldsAfterItInPlace)
{
    table_type row = plainRow();
    row.dsfl_k.clear();
    row.cell.clear();
    row.feature.clear();
    // Values to look for behind the emptied texts. Priority is the last field of the line, so a
    // shift caused by any of the three gaps would show in it.
    row.symbColor_org = 7;
    row.priority = 42;
    const QString line = putKodeLine(row);
    // An empty text is written as two quotes. With blanks alone the field would disappear between
    // its neighbours, and the reader would take the next one in its place.
    EXPECT_TRUE(line.contains(QStringLiteral(" \"\"     ")));  // the cell
    const table_type back = kodeRowReadBack(row);
    EXPECT_EQ(back.dsfl_k, QString());
    EXPECT_EQ(back.cell, QString());
    EXPECT_EQ(back.feature, QString());
    EXPECT_EQ(back.beskriv, QStringLiteral("Skel"));
    EXPECT_EQ(back.symb, QStringLiteral("Sym1"));
    EXPECT_EQ(back.symbColor_org, 7);
    EXPECT_EQ(back.priority, 42);
}

TEST_F(CodeTableSaveCheck, ThePlaceholderOfAMissingNameIsWrittenWhole)
{
    table_type row = plainRow();
    row.cell = noKodeName;
    row.symb = noKodeName;
    const QString line = putKodeLine(row);
    // The theme is still SKEL, so the two hits can only be the cell and the symbol.
    EXPECT_EQ(line.count(noKodeName), 2);
    const table_type back = kodeRowReadBack(row);
    EXPECT_EQ(back.cell, noKodeName);
    EXPECT_EQ(back.symb, noKodeName);
    EXPECT_EQ(back.beskriv, QStringLiteral("Skel"));
}

TEST_F(CodeTableSaveCheck, CodesThatWouldNotComeBack)
{
    struct Case {
        const char *kode;
        bool survives;
    };
    // Outer blanks and lower case do no harm, and six characters is the limit. The numbers 999 and
    // -1 are refused, and so is a code beginning with !TYP in upper or lower case, although "!A"
    // passes.
    const Case cases[] = {
        {"K1", true},     {" k1 ", true},   {"ABCDEF", true}, {"ÆØÅ", true},   {"!A", true},
        {"", false},      {"ABCDEFG", false}, {"A B", false}, {"A,B", false},  {"A\"B", false},
        {"999", false},   {"-1", false},    {"!TYP", false}, {"!typ1", false}, {"Ł1", false},
        {"A\rB", false},
    };
    for (const Case &c : cases) {
        table_type row = plainRow();
        row.kode = QString::fromUtf8(c.kode);
        EXPECT_EQ(kodeSurvivesSave(row), c.survives) << c.kode;
    }
}

}  // namespace
