/*
 * Checks what a code is drawn with: its table row gives colour, line style, width, font and
 * visibility, and defaults step in where no row matches. The results depend on globals: the code
 * table, the font table, scaleCheck and mapScale. A test therefore sets these before it asks.
 * Several tests ask first with the table empty and again after loadTable, so that both paths are
 * covered. The last test puts the visibility and scale checks together as the warnings about the
 * active code.
 */
#include "engine/symbology.h"

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/fonttable.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "params/tyxpar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class Symbology : public qeltest::BaseLayerTest {
protected:
    // A sorted table: K1 (colour 4, style 2, width 3, text font 3, box 1),
    // K2 (width 0, switched off), 200 (scales 500 to 10000).
    static void loadTable()
    {
        // Row 0 carries the defaults and must be set first, since add copies it into each new row.
        setDefaultKodeRow(kodeTab[0]);
        // Rows fill from index 1, because numKode is raised before it is used. The returned
        // reference is the row itself, so settings made through it land in the table.
        const auto add = [](const char *code) -> table_type & {
            ++numKode;
            table_type &row = kodeTab[size_t(numKode)];
            row = kodeTab[0];
            row.kode = QString::fromUtf8(code);
            row.vis = true;
            row.maxScale = 1000000000.0;
            return row;
        };
        // K2 goes in before K1, so the table is out of order until the sort at the end. Don't use
        // these references after the sort, which may have moved other rows into their places.
        table_type &k2 = add("K2");
        k2.lineWidth = 0;
        k2.vis = false;
        table_type &k1 = add("K1");
        k1.color = 4;
        // Differs from the main colour 4, so that the text test can tell which of the two was
        // taken.
        k1.textColor = 9;
        k1.lineStyle = 2;
        k1.lineWidth = 3;
        k1.textFontNr = 3;
        k1.textboks = 1;
        table_type &scaled = add("200");
        scaled.minScale = 500.0;
        scaled.maxScale = 10000.0;
        sortCodeTable(1, numKode);
    }

    // The numbers start at -1, which no test expects, so an output that getPktSymbology left
    // unwritten shows up as a failure.
    struct Pkt {
        int color = -1, lineStyle = -1, lineWidth = -1, gkod = -1, tabIdx = -1;
        bool vis = false;
    };
    static Pkt pkt(const char *code)
    {
        Pkt p;
        getPktSymbology(QString::fromUtf8(code), p.color, p.lineStyle, p.lineWidth, p.vis, p.gkod, p.tabIdx);
        return p;
    }
    // Lets a test name a row by its code instead of by the place the sort gave it. Whether the
    // code was found is dropped, so pass only codes that loadTable adds.
    static int rowOf(const char *code)
    {
        int idx = 0;
        bool found = false;
        findKode(QString::fromUtf8(code), idx, found);
        return idx;
    }
};

TEST_F(Symbology, PointsGetTheDefaultsWithoutATableOrARow)
{
    const auto expectDefaults = [](const char *code) {
        const Pkt p = pkt(code);
        EXPECT_EQ(p.color, 1) << code;
        EXPECT_EQ(p.lineStyle, 0) << code;
        EXPECT_EQ(p.lineWidth, 1) << code;
        EXPECT_TRUE(p.vis) << code;
        EXPECT_EQ(p.tabIdx, 0) << code;
    };
    expectDefaults("K1.9");  // empty table
    loadTable();
    // An unknown code with and without a geometry digit, a known code in the wrong case, and the
    // empty code: none of them may match a row.
    for (const char *code : {"X1.1", "K9", "k1", ""})
        expectDefaults(code);
}

TEST_F(Symbology, TheGeometryCodeComesFromTheCodeItself)
{
    struct Case {
        const char *code;
        int gkod;
    };
    for (bool withTable : {false, true}) {
        if (withTable)
            loadTable();
        // Only the first character after the point counts, so K1.18 gives 1 and not 18. Without a
        // point, or with a letter after it, the result is 0. X has no row in either round and
        // still gives 8.
        for (const Case &c : {Case{"K1.9", 9}, Case{"K1.18", 1}, Case{"K1", 0}, Case{"X.8", 8}, Case{"K1.A", 0}})
            EXPECT_EQ(pkt(c.code).gkod, c.gkod) << c.code;
    }
}

TEST_F(Symbology, APointOfAKnownCodeTakesItsRow)
{
    loadTable();
    // The row is found by the part before the point: K1.1 takes the row of K1.
    Pkt p = pkt("K1.1");
    EXPECT_EQ(p.tabIdx, rowOf("K1"));
    EXPECT_EQ(p.color, 4);
    EXPECT_EQ(p.lineStyle, 2);
    EXPECT_EQ(p.lineWidth, 3);
    EXPECT_TRUE(p.vis);

    p = pkt("K2.9");
    EXPECT_EQ(p.tabIdx, rowOf("K2"));
    EXPECT_EQ(p.lineWidth, 1);  // a width of 0 draws as 1
    EXPECT_FALSE(p.vis);
}

TEST_F(Symbology, TextsTakeTheMainColourBoxAndFontOfTheirRow)
{
    // A font is found by its number, not its index: K1 has text font 3, which stands at index 2
    // here. The blanks around that 3 must not prevent the match.
    defaultFont = QStringLiteral("ARIAL");
    numFont = 2;
    fontNr[1] = QStringLiteral("1");
    fontName[1] = QStringLiteral("Times New Roman");
    fontNr[2] = QStringLiteral(" 3 ");
    fontName[2] = QStringLiteral("Courier New");

    int color = -1, textboks = -1, tabIdx = -1;
    bool vis = false;
    QString font;
    getTxtSymbology(QStringLiteral("X"), color, vis, font, textboks, tabIdx);  // empty table
    EXPECT_EQ(color, 1);
    EXPECT_TRUE(vis);
    EXPECT_EQ(font, QStringLiteral("ARIAL"));
    EXPECT_EQ(textboks, 0);
    EXPECT_EQ(tabIdx, 0);

    loadTable();
    getTxtSymbology(QStringLiteral("K1"), color, vis, font, textboks, tabIdx);
    EXPECT_EQ(color, 4);  // not the text colour
    EXPECT_TRUE(vis);
    EXPECT_EQ(font, QStringLiteral("Courier New"));
    EXPECT_EQ(textboks, 1);
    EXPECT_EQ(tabIdx, rowOf("K1"));

    // Text font 0 is not in the font table.
    getTxtSymbology(QStringLiteral("K2"), color, vis, font, textboks, tabIdx);
    // vis was left true by the K1 call, so false here must have been written by this one.
    EXPECT_FALSE(vis);
    EXPECT_EQ(font, QStringLiteral("ARIAL"));

    getTxtSymbology(QStringLiteral("Q7"), color, vis, font, textboks, tabIdx);
    EXPECT_EQ(color, 1);
    EXPECT_EQ(font, QStringLiteral("ARIAL"));
    EXPECT_EQ(tabIdx, 0);
}

TEST_F(Symbology, FontNamesByNumber)
{
    defaultFont = QStringLiteral("Standard");
    numFont = 2;
    // Two entries share number 3, and the first one must win.
    fontNr[1] = QStringLiteral("3");
    fontName[1] = QStringLiteral("Første");
    fontNr[2] = QStringLiteral("3");
    fontName[2] = QStringLiteral("Anden");
    fontNr[3] = QStringLiteral("4");  // beyond numFont
    fontName[3] = QStringLiteral("Skjult");
    struct Case {
        int number;
        const char *name;
    };
    for (const Case &c : {Case{3, "Første"}, Case{4, "Standard"}, Case{0, "Standard"}, Case{-3, "Standard"}}) {
        QString name;
        getFontName(name, c.number);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.number;
    }
}

TEST_F(Symbology, ScaleChecks)
{
    struct Case {
        bool check;
        const char *code;
        double scale;
        bool inScale;
    };
    // Both limits belong to the range: 500 and 10000 are in scale, 499 and 10001 are not. With the
    // check off every scale passes, and so does a code without a row. 200.9 is judged by the
    // limits of row 200.
    const Case cases[] = {
        {false, "200", 100.0, true},   {false, "200", 50000.0, true}, {true, "200", 499.0, false},
        {true, "200", 500.0, true},    {true, "200", 10000.0, true},  {true, "200", 10001.0, false},
        {true, "200.9", 20000.0, false}, {true, "Q7", 1.0, true},     {true, "K1", 1e8, true},
    };
    loadTable();
    for (const Case &c : cases) {
        scaleCheck = c.check;
        mapScale = c.scale;
        EXPECT_EQ(isKodeInScale(QString::fromUtf8(c.code)), c.inScale) << c.code << " " << c.scale;
    }
    resetCodeTable();
    scaleCheck = true;
    // Far below the minimum of 500 that row 200 had, so the code passes only because the table is
    // empty.
    mapScale = 1.0;
    EXPECT_TRUE(isKodeInScale(QStringLiteral("200")));  // no table
}

TEST_F(Symbology, SwitchedOffCodes)
{
    EXPECT_TRUE(isKodeVis(QStringLiteral("K2")));  // no table
    loadTable();
    EXPECT_FALSE(isKodeVis(QStringLiteral("K2")));
    EXPECT_FALSE(isKodeVis(QStringLiteral("K2.9")));
    EXPECT_TRUE(isKodeVis(QStringLiteral("K1")));
    EXPECT_TRUE(isKodeVis(QStringLiteral("Q7")));
}

TEST_F(Symbology, ActiveCodeWarnings)
{
    loadTable();
    scaleCheck = true;
    // Below the minimum of code 200 but within the range of K1, so only the former gets the scale
    // warning.
    mapScale = 100.0;
    bool open = false;
    MainWindowHooks hooks;
    // Reads open by reference, so each case below changes the answer without installing the hooks
    // again.
    hooks.drawingOpen = [&open] { return open; };
    hooks.act_funktion = [] { return QStringLiteral(" Linje "); };
    setMainWindowHooks(hooks);

    struct Case {
        bool drawingOpen;
        const char *code;
        QStringList messages;
    };
    // The function name and the code are both given with blanks around them, and the messages must
    // show them trimmed.
    const Case cases[] = {
        {false, "K1", {}},
        {true, "K1", {"Advarsel: Afbryd først [Linje] funktion"}},
        {true, " K2 ", {"Advarsel: Afbryd først [Linje] funktion", "Advarsel: Aktuel kode(K2) er slukket !"}},
        {false, "200", {"Advarsel: Aktuel kode(200) vises ikke i denne skala !"}},
    };
    for (const Case &c : cases) {
        open = c.drawingOpen;
        EXPECT_EQ(checkAktuelKode(QString::fromUtf8(c.code)), c.messages) << c.code;
    }

    // All three at once, in their order.
    kodeTab[size_t(rowOf("200"))].vis = false;
    open = true;
    EXPECT_EQ(checkAktuelKode(QStringLiteral("200")),
              (QStringList{"Advarsel: Afbryd først [Linje] funktion", "Advarsel: Aktuel kode(200) er slukket !",
                           "Advarsel: Aktuel kode(200) vises ikke i denne skala !"}));
}

}  // namespace
