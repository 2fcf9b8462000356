/*
 * Checks two steps that meet in the global settings: qelplotDefaults() fills them, and the main
 * form's updateChecks() turns them into ticks, captions and images. The SettingsDefaults tests
 * first put other values into some globals, then call the defaults and compare, without creating a
 * main form. The MenuChecks tests create the form and mostly set globals directly, so
 * updateChecks() has to be called before the menus and tool buttons are read. Several case lists
 * run on one form, where each case starts from the state the one before it left.
 */
#include "support/mainwindowfixture.h"

#include "calc/textplacement.h"
#include "core/recordlines.h"
#include "mainwindow/settingsdefaults.h"

#include <QMenu>
#include <QToolButton>

namespace {

using qeltest::MainWindowTest;

// Brings bool, int, enum and double settings to one text form so that a single table can hold them
// all: true becomes "1", 1000.0 becomes "1000". QString::number() keeps six significant digits, so
// differences beyond those go unnoticed.
QString num(double value) { return QString::number(value); }

class SettingsDefaults : public qeltest::GuiLayerTest {};

TEST_F(SettingsDefaults, EverySettingStartsAtItsDefault)
{
    // Values a previous project could have left.
    showLines = "N";
    // These values all differ from the defaults expected below, for example 77 against 10, so a
    // setting that qelplotDefaults() skipped would show up.
    gridDist = 77.0;
    lineWidthScale = 5;
    runningCommand.retVinkel = true;
    fillAlpha = 60;
    aktGrp = 9;
    dataFileName = "gammel.pkt";
    undoOn = false;
    qelplotDefaults();
    struct Expect {
        // Serves only to name the row in a failure message; nothing is looked up by it.
        const char *setting;
        QString actual;
        QString expected;
    };
    // The rows copy the settings as text at the moment the table is built, so it must stay after
    // the call of qelplotDefaults().
    const Expect table[] = {
        {"Linjer/flader", showLines, "J"},
        {"Fladeudfyldning", fillAreas, "N"},
        {"Punkt-tekster", labelType, "I"},
        {"Snap til net", gridSnap, "N"},
        {"Vis net", num(gridShow), "0"},
        {"net-afstand", num(gridDist), "10"},
        {"Farver", colorsOn, "J"},
        {"Baggrundsfarve", num(bgColorNr), "0"},
        {"Tekststørrelse", num(textSize), "1000"},
        {"Tekstrotation", num(textRot), "180"},
        {"Tekstjustifikation", num(textJust), "2"},
        {"Snap punkt", num(snapPkts), "1"},
        {"Snap linje", num(snapLines), "0"},
        {"Spline", showSplines, "N"},
        {"Symboler", num(showSymbols), "0"},
        {"Tekster", num(showTexts), "1"},
        {"Punktmarkering", num(showPointMarks), "1"},
        {"Aktuel objektkode", aktKode, "100"},
        {"Aktuel kote", num(defaultZ), num(undefReal)},
        {"label-farve", num(labelColor), "0"},
        {"tekst-baggrund", num(textBgColor), "0"},
        {"Krydsfarve", num(crossColor), "0"},
        {"Net-linjer", num(gridAsLines), "0"},
        {"Skrifttyper", num(tyxFontOn), "0"},
        {"symbol-skrift", symbolFontName, "Wingdings"},
        {"tekst-skrift", defaultFont, "ARIAL"},
        {"punkt-tekst rotation", num(labelRot), "180"},
        {"punkt-tekst størrelse", num(labelSize), "1"},
        {"LinjeBredde", num(lineWidthScale), "1"},
        {"Punktstørrelse", num(pointSize), "2"},
        {"Fladeudfyldning mønster", num(fillMode), "1"},
        {"Linjetyper", num(showLineTypes), "0"},
        {"Fremhæv farve", num(highlightColor), "255"},
        {"Linjebredder", num(showLineWidths), "0"},
        {"Vis afh. af skala", num(scaleCheck), "1"},
        {"Tal", num(gridValues), "0"},
        {"Standard-ramme", num(standardFrame), "0"},
        {"Nordpil", num(printNorthArrow), "0"},
        {"Liniebredde skalering", num(printPenBase), "1"},
        {"Billeder", num(showPictures), "1"},
        {"pil længde", num(arrowLength), "3"},
        {"pil bredde", num(arrowWidth), "1"},
        {"Snap Z", num(snapZ), "0"},
        {"punktfarve", num(pointColor), "0"},
        {"valgt farve", num(selColor), "255"},
        {"Snap afstand", num(pickTolPix), "4"},
        {"Snap ved flyt", num(snapOnMove), "0"},
        {"Retvinkel lås", num(runningCommand.retVinkel), "0"},
        {"Snap DTM", num(snapDTM), "0"},
        {"udfyldning pensel", num(fillBrushStyle), num(Qt::SolidPattern)},
        {"gennemsigtighed", num(fillAlpha), "0"},
        {"Fremhæv tekster", num(textFrames), "0"},
        {"symbol rotation", num(curIRot), "0"},
        {"aktiv gruppe", num(aktGrp), "0"},
        {"linieafstand", num(textLineSpace), "100"},
        {"næste punktnr", curPktnr, "0"},
        {"blokke genberegnes", num(rebuildBlocks), "1"},
        {"data ændret", num(dataChanged), "0"},
        {"datafil", dataFileName, "uden_navn.pkt"},
        {"Linje kantudjævning", num(antiAliasLines), "1"},
        {"Acceptér auto", num(runningCommand.autoAcceptOn), "0"},
        {"Undo til/fra", num(undoOn), "1"},
        {"Polygon-kant", num(polygonEdge), "1"},
        {"Benyt blokke", num(useBlocks), "1"},
        {"Fremhæv valgte", num(dimUnselected), "0"},
        {"kolonne punktnr", headPktnr, "Punktnr"},
        {"kolonne 2", headCoord2, "X"},
        {"koordinat-decimaler", num(coordDecimals), "3"},
    };
    // EXPECT lets the loop go on, so one run reports every setting that is wrong.
    for (const Expect &e : table)
        EXPECT_EQ(e.actual, e.expected) << e.setting;
    EXPECT_EQ(fontTabFile, defaultFontTabFile());
    // Two samples from the paper table, a width at index 1 and a height at index 10.
    EXPECT_DOUBLE_EQ(paperSizes[1].width, 154.5);
    EXPECT_DOUBLE_EQ(paperSizes[10].height, 788.0);
}

TEST_F(SettingsDefaults, ViewsStartEmptyAndTheUserViewsAreSquared)
{
    // Any index but 1 will do; it shows that the defaults also return to the first view.
    viewIdx = 3;
    qelplotDefaults();
    EXPECT_EQ(viewIdx, 1);
    for (int k = 1; k <= numUserViews; ++k) {
        // Equal width and height make the view square. The tolerance is needed because the size
        // comes from subtracting two limits.
        EXPECT_NEAR(views[k].xmax - views[k].xmin, 10.2, 1e-6) << k;
        EXPECT_NEAR(views[k].ymax - views[k].ymin, 10.2, 1e-6) << k;
    }
    // The views from the print view onwards get no area of their own: they hold the empty-extent
    // limits, as does the extent of the data checked last.
    for (int k = printViewIdx; k <= nextViewIdx; ++k) {
        EXPECT_DOUBLE_EQ(views[k].xmin, emptyExtMin) << k;
        EXPECT_DOUBLE_EQ(views[k].ymax, emptyExtMax) << k;
    }
    EXPECT_DOUBLE_EQ(extXMin, emptyExtMin);
}

using MenuChecks = MainWindowTest;

// Finds the item by its object name, for example "NetPop5" for tag 5. Both value() and findChild()
// can give a null pointer and the callers use the result unchecked, so the names must exist for
// the tags 1 to 10.
QAction *gridPopupItem(TTyxMainForm &main, int tag)
{
    return main.toolButtons.value("NetButton")->menu()->findChild<QAction *>(QString("NetPop%1").arg(tag));
}

TEST_F(MenuChecks, GridDistanceChecksTheMatchingItemOfBothGridMenus)
{
    TTyxMainForm &main = createForm();
    struct Case {
        double distance;
        int tag;  // 0: no item
        const char *popupCaption;
    };
    // The last case, 7, matches no item, and it follows a case that ticked one. It therefore also
    // shows that the old tick is removed.
    for (const Case &c : {Case{100, 5, "100.0"}, Case{0.01, 1, "0.01"}, Case{0.1, 2, "0.1"}, Case{50000, 10, "50000.0"},
                          Case{7, 0, ""}}) {
        gridDist = c.distance;
        main.updateChecks();
        // Ordered by tag, with tag 1 at index 0: the distance 100 has tag 5 and so belongs to
        // items[4], "N1001".
        static const char *const items[10] = {"N0011", "N011",   "N11",    "N101",    "N1001",
                                              "N5001", "N10001", "N50001", "N100001", "N500001"};
        // Goes through all ten items, not just the expected one, so a second tick left over in
        // either menu is found.
        for (int tag = 1; tag <= 10; ++tag) {
            EXPECT_EQ(main.menus.isChecked(items[tag - 1]), tag == c.tag) << c.distance << " " << tag;
            EXPECT_EQ(gridPopupItem(main, tag)->isChecked(), tag == c.tag) << c.distance << " " << tag;
        }
        // Tag 0 means that no item matches, so there is no popup item whose caption could be read.
        if (c.tag > 0) {
            EXPECT_EQ(gridPopupItem(main, c.tag)->text(), c.popupCaption);
        }
    }
}

TEST_F(MenuChecks, PointTextsSetTheCaptionOfTheirToolButton)
{
    TTyxMainForm &main = createForm();
    QToolButton *button = main.toolButtons.value("PunktteksterButton");
    // The order matters for the last entry: "X" expects "Ingen" only because "I" put that caption
    // there just before. Placed after "P" it would have to expect "Pktnr".
    const std::pair<const char *, const char *> cases[] = {
        {"P", "Pktnr"}, {"K", "Kode"}, {"L", "Løbenr"}, {"Z", "Kote"}, {"O", "Oprindelse"}, {"I", "Ingen"},
        {"X", "Ingen"}};  // not one of the letters: the caption stays
    for (const auto &[type, caption] : cases) {
        labelType = type;
        main.updateChecks();
        EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << type;
    }
}

TEST_F(MenuChecks, FillPatternsChooseTheirItemAndBrush)
{
    TTyxMainForm &main = createForm();
    // The order is part of the test: mode 5 expects the cross pattern because mode 3 comes right
    // before it. After mode 1 it would have to expect the solid one.
    const std::pair<int, Qt::BrushStyle> cases[] = {{1, Qt::SolidPattern}, {3, Qt::CrossPattern},
                                                    {5, Qt::CrossPattern},  // transparency keeps the brush
                                                    {2, Qt::DiagCrossPattern}, {4, Qt::BDiagPattern},
                                                    {9, Qt::NoBrush}};
    // Ordered by fillMode, with mode 1 at index 0. Brush patterns and transparency steps share
    // this one numbering, so a transparency item is ticked alone, without the pattern it keeps.
    static const char *const items[9] = {"Solid1",           "Diagonalkryds1",   "Kryds1",
                                         "Diagonal1",        "N100Gennemsigtig1", "N75Gennemsigtig1",
                                         "N50Gennemsigtig1", "N25Gennemsigtig1", "Ingenudfyldning1"};
    for (const auto &[mode, brush] : cases) {
        fillMode = mode;
        main.updateChecks();
        EXPECT_EQ(fillBrushStyle, brush) << mode;
        for (int m = 1; m <= 9; ++m)
            EXPECT_EQ(main.menus.isChecked(items[m - 1]), m == mode) << mode;
    }
}

TEST_F(MenuChecks, SwitchesAreCheckedWhenOn)
{
    TTyxMainForm &main = createForm();
    struct Switch {
        const char *item;
        // A setter for each switch hides how its setting is stored: some are plain flags, some the
        // letters "J" and "N", and pointColorMode is a number.
        std::function<void(bool)> set;
    };
    const Switch switches[] = {
        {"Symboler1", [](bool on) { showSymbols = on; }},
        {"Tekster1", [](bool on) { showTexts = on; }},
        {"Snappunkt1", [](bool on) { snapPkts = on; }},
        {"Snaplinje1", [](bool on) { snapLines = on; }},
        {"Linjetyper1", [](bool on) { showLineTypes = on; }},
        {"Linjebredder1", [](bool on) { showLineWidths = on; }},
        {"Visafhafskala1", [](bool on) { scaleCheck = on; }},
        {"Snapvedflyt1", [](bool on) { snapOnMove = on; }},
        {"SnapZ1", [](bool on) { snapZ = on; }},
        {"Retvinkels1", [](bool on) { runningCommand.retVinkel = on; }},
        {"Visnet1", [](bool on) { gridShow = on; }},
        {"Netlinjer1", [](bool on) { gridAsLines = on; }},
        {"Billeder1", [](bool on) { showPictures = on; }},
        {"Fremhv1", [](bool on) { textFrames = on; }},
        {"Snaptilnet1", [](bool on) { gridSnap = on ? "J" : "N"; }},
        {"Farver1", [](bool on) { colorsOn = on ? "J" : "N"; }},
        {"Fladeudfyldning1", [](bool on) { fillAreas = on ? "J" : "N"; }},
        {"Linjerflader1", [](bool on) { showLines = on ? "J" : "N"; }},
        {"Spline2", [](bool on) { showSplines = on ? "J" : "N"; }},
        {"Punktfarver1", [](bool on) { pointColorMode = on ? 1 : 0; }},
        {"Punktmarkering1", [](bool on) { showPointMarks = on; }},
    };
    // On comes first, so that the second round has ticks to remove; starting with off could pass
    // on items that were never ticked.
    for (bool on : {true, false}) {
        for (const Switch &s : switches)
            s.set(on);
        // One call after all the setters is enough, as it refreshes the whole set of items at
        // once.
        main.updateChecks();
        for (const Switch &s : switches)
            EXPECT_EQ(main.menus.isChecked(s.item), on) << s.item << " " << on;
    }
}

TEST_F(MenuChecks, SnapButtonsShowTheirImages)
{
    TTyxMainForm &main = createForm();
    snapPkts = true;
    snapLines = false;
    gridSnap = "J";
    main.updateChecks();
    // Image 18 belongs to a switch that is on and 19 to one that is off. The grid button follows
    // the letter "J" in the same way as the point button follows a true flag.
    EXPECT_EQ(main.toolButtons.value("SnapPunktButton")->property("imageIndex").toInt(), 18);
    EXPECT_EQ(main.toolButtons.value("SnapLinjeButton")->property("imageIndex").toInt(), 19);
    EXPECT_EQ(main.toolButtons.value("SnapNetButton")->property("imageIndex").toInt(), 18);
    EXPECT_TRUE(main.toolButtons.value("SnapPunktButton")->isChecked());
}

TEST_F(MenuChecks, PointSizeAndPenScaleTickOneItemEach)
{
    // No updateChecks() call follows: the ticks must already be right once the form is created.
    // The values 3 and 4 differ from the defaults 1 and 2, so they can only match if the project's
    // own settings were taken over.
    TTyxMainForm &main = createForm();  // tyx.par: pen scale 3, point size 4
    for (int n = 1; n <= 6; ++n) {
        // The final "1" of the item name is added separately, because "%11" would be read as place
        // marker 11. For n = 4 the name becomes "Punktstrrelse41".
        EXPECT_EQ(main.menus.isChecked(QString("Punktstrrelse%1").arg(n) + "1"), n == 4) << n;
        EXPECT_EQ(main.menus.isChecked(QString("LinjeBredde%1").arg(n) + "1"), n == 3) << n;
    }
}

}  // namespace
