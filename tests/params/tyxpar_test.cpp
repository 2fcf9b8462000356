/*
 * Checks how tyx.par is read into the running settings and written back from them. The settings
 * are globals, and next to them the table tyxPar keeps the text of each of the 67 entries. A read
 * gives defaults to entries that are missing or unusable, reports 0 or 1 and notes in parFile
 * which file it used; a later write takes the current settings and goes to that file. Whole files
 * are compared byte by byte with two fixed lists, single entries through tables of cases. The
 * settings dialog enters values by another route with rules of its own, which is compared with the
 * reader.
 */
#include "params/tyxpar.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "projectfolder.h"

#include <cerrno>
#include <cstring>
#include <QFileInfo>

namespace {

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

class TyxPar : public qeltest::ProjectFolderTest {
protected:
    QString tyxFile() const { return path(QStringLiteral("tyx.par")); }

    // Reads tyx.par; no message may appear.
    int read()
    {
        // A value that the reader does not use, so a reader that leaves err untouched is noticed.
        int err = -1;
        read_tyx_par_file(err);
        return err;
    }
    // A file of "number value" lines, then read.
    int readLines(const QStringList &lines)
    {
        // Replaces the whole file, so entries not listed here are missing from it.
        writeBytes(tyxFile(), crlfLines(lines));
        return read();
    }
    // The value that the writer puts into an entry now.
    QString written(int entry)
    {
        // Saves first, so the line reflects the settings as they are at this moment.
        write_tyx_par_file();
        const QList<QByteArray> lines = fileBytes(parFile).split('\n');
        // Entry 5 is the line at index 4, "  5 1" with a carriage return left over from the split.
        // Dropping the three-column number with its space, and then the last character, leaves
        // "1".
        return QString::fromLatin1(lines.value(entry - 1)).mid(4).chopped(1);
    }
};

// The file the writer makes from the defaults, line by line.
const QStringList defaultFileLines = {
    "  1 J",   "  2 J",         "  3 I",         "  4 N",         "  5 1",
    "  6       10.000",         "  7 J",         "  8 0",         "  9 1000",
    " 10      180.000",         " 11 2",         " 12 1",         " 13 1",
    " 14 J",   " 15 1",         " 16 1",         " 17 1",         " 18 100",
    " 19 ------------",         " 20 255",       " 21 4",         " 22 1",
    " 23 3",   " 24 0",         " 25 0",         " 26 1",         " 27 1",
    " 28 1",   " 29 Wingdings", " 30 ARIAL",     " 31 ARIAL",     " 32 180",
    " 33 1",   " 34 1",         " 35 2",         " 36 1",         " 37 1",
    " 38 255", " 39 1",         " 40 1",         " 41 1",         " 42 1000",
    " 43 1",   " 44 1",         " 45 1",         " 46 1",         " 47 1",
    " 48 1",   " 49 ",          " 50 1",         " 51 ",          " 52 1",
    " 53        3.000",         " 54        1.000",               " 55 1",
    " 56 1",   " 57 0",         " 58 1",         " 59 255",       " 60 1",
    " 61 ",    " 62 1",         " 63 1",         " 64 1",         " 65        1.000",
    " 66 1",   " 67 ",
};

// A file in which every entry differs from its default, in the writer's form.
const QStringList customFileLines = {
    "  1 N",   "  2 N",             "  3 P",          "  4 J",          "  5 0",
    "  6      100.000",             "  7 N",          "  8 15",         "  9 250",
    " 10       90.500",             " 11 7",          " 12 0",          " 13 0",
    " 14 N",   " 15 0",             " 16 0",          " 17 0",          " 18 4711",
    " 19      12.3456",             " 20 7",          " 21 9",          " 22 0",
    " 23 12",  " 24 5",             " 25 6",          " 26 0",          " 27 0",
    " 28 0",   " 29 Symbol",        " 30 Courier New", " 31 Times",     " 32 90",
    " 33 3",   " 34 4",             " 35 5",          " 36 9",          " 37 0",
    " 38 7",   " 39 0",             " 40 0",          " 41 0",          " 42 500",
    " 43 0",   " 44 0",             " 45 0",          " 46 0",          " 47 0",
    " 48 3",   " 49 /data/logo.png", " 50 0",         " 51 /data/billeder.lis", " 52 0",
    " 53        2.500",             " 54        0.750",                 " 55 0",
    " 56 0",   " 57 4",             " 58 0",          " 59 11",         " 60 0",
    " 61 /data/svg.lis",            " 62 0",          " 63 0",          " 64 0",
    " 65       -1.500",             " 66 0",          " 67 XYZ",
};

// A running setting as a text, for tables of cases.
std::function<QString()> tyxShownText(const QString &s)
{
    // Keeps a reference, not a copy: the table is built before the file is read, and the text must
    // show the setting as it is afterwards. The setting must therefore outlive the function
    // returned.
    return [&s] { return s; };
}
std::function<QString()> tyxShownFlag(const bool &b)
{
    return [&b] { return QString(b ? "on" : "off"); };
}
template <typename Number>
std::function<QString()> tyxShownNumber(const Number &x)
{
    // For a double this gives at most six significant digits without trailing zeros, so 10.0 shows
    // as "10" and 180.6 as "180.6".
    return [&x] { return QString::number(x); };
}

// The same values as in defaultFileLines, seen as settings; a changed default has to be changed in
// both places.
void expectDefaultSettings()
{
    EXPECT_EQ(showLines, "J");
    EXPECT_EQ(fillAreas, "J");
    EXPECT_EQ(labelType, "I");
    EXPECT_EQ(gridSnap, "N");
    EXPECT_DOUBLE_EQ(gridDist, 10.0);
    EXPECT_EQ(colorsOn, "J");
    EXPECT_EQ(bgColorNr, 0);
    EXPECT_EQ(textSize, 1000);
    EXPECT_DOUBLE_EQ(textRot, 180.0);
    EXPECT_EQ(textJust, 2);
    EXPECT_EQ(showSplines, "J");
    EXPECT_EQ(aktKode, "100");
    // The undefined height stands in the file as the dashes of entry 19.
    EXPECT_TRUE(isUndef(defaultZ));
    EXPECT_EQ(pickTolPix, 4);
    EXPECT_EQ(labelColor, 3);
    EXPECT_EQ(textBgColor, 0);
    EXPECT_EQ(crossColor, 0);
    EXPECT_EQ(symbolFontName, "Wingdings");
    EXPECT_EQ(labelFontName, "ARIAL");
    EXPECT_EQ(defaultFont, "ARIAL");
    EXPECT_DOUBLE_EQ(labelRot, 180.0);
    EXPECT_EQ(labelSize, 1);
    EXPECT_EQ(lineWidthScale, 1);
    EXPECT_EQ(pointSize, 2);
    EXPECT_EQ(fillMode, 1);
    // One setting for two lines of the file, entries 20 and 38.
    EXPECT_EQ(highlightColor, 255);
    EXPECT_EQ(printScale, 1000);
    EXPECT_EQ(printPenBase, 1);
    EXPECT_EQ(logoFile, "");
    EXPECT_EQ(pictSymbListFile, "");
    EXPECT_DOUBLE_EQ(arrowLength, 3.0);
    EXPECT_DOUBLE_EQ(arrowWidth, 1.0);
    EXPECT_EQ(pointColor, 0);
    EXPECT_EQ(selColor, 255);
    EXPECT_EQ(svgSymbListFile, "");
    EXPECT_DOUBLE_EQ(dimParallelDist, 1.0);
    EXPECT_EQ(spareText67, "");
    // Every flag is on.
    for (bool flag : {gridShow, snapPkts, snapLines, showSymbols, showTexts, showPointMarks, snapOnMove,
                      gridAsLines, spareFlag27, tyxFontOn, showLineTypes, showLineWidths, scaleCheck,
                      saveViewExtents, standardFrame, printNorthArrow, optimizeBitmapPrint, printBackground,
                      printScaleBar, showPictures, pictSymbTransparent, arrowFilled, snapZ, pointFilled,
                      selFilled, arrowDouble, dimLengthLabel, dimParallel, dimHelpLines})
        EXPECT_TRUE(flag);
}

// No read comes first: the settings must hold their defaults without one.
TEST_F(TyxPar, SettingsBeforeTheFirstReadAreTheDefaults) { expectDefaultSettings(); }

TEST_F(TyxPar, MissingFileGivesTheDefaultsSilentlyAndCreatesNothing)
{
    // Two settings are moved off their defaults, so the read itself has to bring them back.
    showLines = "N";
    gridShow = false;
    EXPECT_EQ(read(), 0);  // the strict dialog handler fails the test on any message
    expectDefaultSettings();
    // The defaults go into the settings only; the table stays empty for entries that no file
    // supplied. Entry numbers begin at 1.
    for (int n = 1; n <= numTyxPar; ++n)
        EXPECT_EQ(tyxPar[n].value, "") << n;
    // The name is noted even though the file is missing, so the next write knows where to create
    // it.
    EXPECT_EQ(parFile, tyxFile());
    EXPECT_FALSE(QFileInfo::exists(tyxFile()));
}

TEST_F(TyxPar, DefaultsAreWrittenAs67Lines)
{
    EXPECT_EQ(read(), 0);
    write_tyx_par_file();
    // Compared as bytes, so the column widths and the line ends count too.
    EXPECT_EQ(fileBytes(tyxFile()), crlfLines(defaultFileLines));
}

TEST_F(TyxPar, DefaultsRoundTrip)
{
    EXPECT_EQ(read(), 0);
    write_tyx_par_file();
    const QByteArray first = fileBytes(tyxFile());
    EXPECT_EQ(read(), 0);
    expectDefaultSettings();
    write_tyx_par_file();
    // Reading what was written and writing it again must change nothing, or the file would drift
    // with each save.
    EXPECT_EQ(fileBytes(tyxFile()), first);
}

TEST_F(TyxPar, All67EntriesAreReadAndWrittenBackUnchanged)
{
    // Guards the list itself: an entry added to the program needs a line here as well.
    ASSERT_EQ(customFileLines.size(), numTyxPar);
    EXPECT_EQ(readLines(customFileLines), 0);

    EXPECT_EQ(showLines, "N");
    EXPECT_EQ(fillAreas, "N");
    EXPECT_EQ(labelType, "P");
    EXPECT_EQ(gridSnap, "J");
    EXPECT_DOUBLE_EQ(gridDist, 100.0);
    EXPECT_EQ(colorsOn, "N");
    EXPECT_EQ(bgColorNr, 15);
    EXPECT_EQ(textSize, 250);
    EXPECT_DOUBLE_EQ(textRot, 90.5);
    EXPECT_EQ(textJust, 7);
    EXPECT_EQ(showSplines, "N");
    EXPECT_EQ(aktKode, "4711");
    EXPECT_DOUBLE_EQ(defaultZ, 12.3456);
    EXPECT_EQ(pickTolPix, 9);
    EXPECT_EQ(labelColor, 12);
    EXPECT_EQ(textBgColor, 5);
    EXPECT_EQ(crossColor, 6);
    EXPECT_EQ(symbolFontName, "Symbol");
    EXPECT_EQ(labelFontName, "Courier New");
    EXPECT_EQ(defaultFont, "Times");
    EXPECT_DOUBLE_EQ(labelRot, 90.0);
    EXPECT_EQ(labelSize, 3);
    EXPECT_EQ(lineWidthScale, 4);
    EXPECT_EQ(pointSize, 5);
    EXPECT_EQ(fillMode, 9);
    EXPECT_EQ(highlightColor, 7);
    EXPECT_EQ(printScale, 500);
    EXPECT_EQ(printPenBase, 3);
    EXPECT_EQ(logoFile, "/data/logo.png");
    EXPECT_EQ(pictSymbListFile, "/data/billeder.lis");
    EXPECT_DOUBLE_EQ(arrowLength, 2.5);
    EXPECT_DOUBLE_EQ(arrowWidth, 0.75);
    EXPECT_EQ(pointColor, 4);
    EXPECT_EQ(selColor, 11);
    EXPECT_EQ(svgSymbListFile, "/data/svg.lis");
    EXPECT_DOUBLE_EQ(dimParallelDist, -1.5);
    EXPECT_EQ(spareText67, "XYZ");
    for (bool flag : {gridShow, snapPkts, snapLines, showSymbols, showTexts, showPointMarks, snapOnMove,
                      gridAsLines, spareFlag27, tyxFontOn, showLineTypes, showLineWidths, scaleCheck,
                      saveViewExtents, standardFrame, printNorthArrow, optimizeBitmapPrint, printBackground,
                      printScaleBar, showPictures, pictSymbTransparent, arrowFilled, snapZ, pointFilled,
                      selFilled, arrowDouble, dimLengthLabel, dimParallel, dimHelpLines})
        EXPECT_FALSE(flag);

    write_tyx_par_file();
    // This works only because the list is in the writer's own form. Entry 6 is 100.000 filled up
    // to 12 columns, entry 32 is a whole number, and entries 20 and 38 are equal because both come
    // from highlightColor.
    EXPECT_EQ(fileBytes(tyxFile()), crlfLines(customFileLines));
}

TEST_F(TyxPar, ChangedSettingsReachTheFileAtTheNextWrite)
{
    EXPECT_EQ(read(), 0);
    aktKode = "2100";
    snapPkts = false;
    // The smallest step of this kind that survives here needs two of the three decimals that the
    // writer gives entry 6, "0.010".
    gridDist = 0.01;
    defaultZ = 45.25;
    write_tyx_par_file();
    // Writing also brings the table up to date with the settings.
    EXPECT_EQ(tyxPar[18].value, "2100");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(aktKode, "2100");
    EXPECT_FALSE(snapPkts);
    EXPECT_DOUBLE_EQ(gridDist, 0.01);
    EXPECT_DOUBLE_EQ(defaultZ, 45.25);
}

TEST_F(TyxPar, HowEachKindOfEntryIsRead)
{
    struct Case {
        int entry;
        const char *value;
        std::function<QString()> setting;
        const char *expected;
    };
    const auto text = tyxShownText;
    const auto flag = tyxShownFlag;
    // The number type must be exactly that of the setting. With another type the parameter would
    // bind to a converted temporary, and the stored reference would be dangling when the case is
    // checked.
    const auto integer = tyxShownNumber<int>;
    const auto real = tyxShownNumber<double>;
    // Each row becomes a file of one line: entry 34 with "9" is read from "34 9" and must show
    // "6". Upper and lower case differ, so "NEJ" is a no for entry 1 but "nej" is not and gives
    // "J". A number too large for the type, such as 99999999999, is treated like text and gives
    // the default, not a cut-off value.
    const Case cases[] = {
        // Flags are off only for "0".
        {5, "0", flag(gridShow), "off"},
        {5, "1", flag(gridShow), "on"},
        {5, "NEJ", flag(gridShow), "on"},
        {5, "N", flag(gridShow), "on"},
        {12, "x", flag(snapPkts), "on"},
        // "J"/"N" settings are "N" for every no.
        {1, "NEJ", text(showLines), "N"},
        {1, "N", text(showLines), "N"},
        {1, "0", text(showLines), "N"},
        {1, "JA", text(showLines), "J"},
        {1, "nej", text(showLines), "J"},
        {7, "x", text(colorsOn), "J"},
        // Snap to the grid is on only for a yes.
        {4, "JA", text(gridSnap), "J"},
        {4, "J", text(gridSnap), "J"},
        {4, "1", text(gridSnap), "J"},
        {4, "NEJ", text(gridSnap), "N"},
        {4, "x", text(gridSnap), "N"},
        // Numbers take their default when they are not numbers.
        {9, "abc", integer(textSize), "1000"},
        {9, "12.5", integer(textSize), "1000"},
        {9, "-250", integer(textSize), "-250"},
        {9, "99999999999", integer(textSize), "1000"},
        {6, "abc", real(gridDist), "10"},
        {6, "25", real(gridDist), "25"},
        {6, "0.01", real(gridDist), "0.01"},
        {6, "1,5", real(gridDist), "10"},
        {6, "nan", real(gridDist), "10"},
        {10, "-45.5", real(textRot), "-45.5"},
        {21, "x", integer(pickTolPix), "4"},
        // The line-width scaling is kept within 1 to 6.
        {34, "9", integer(lineWidthScale), "6"},
        {34, "0", integer(lineWidthScale), "1"},
        {34, "-3", integer(lineWidthScale), "1"},
        {34, "x", integer(lineWidthScale), "1"},
        {34, "5", integer(lineWidthScale), "5"},
        // Texts take their default when empty.
        {3, "Z", text(labelType), "Z"},
        {18, "  7100  ", text(aktKode), "7100"},
        {29, "", text(symbolFontName), "Wingdings"},
        {67, "  fri tekst  ", text(spareText67), "fri tekst"},
        // The current height: dashes and other non-numbers are undefined.
        {19, "------------", real(defaultZ), "-999.999"},
        {19, "12.5", real(defaultZ), "12.5"},
        {32, "180.6", real(labelRot), "180.6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " '" << c.value << "'");
        resetTyxPar();
        EXPECT_EQ(readLines({QString::number(c.entry) + " " + c.value}), 0);
        EXPECT_EQ(c.setting(), c.expected);
    }
}

// The settings dialog sets its entries through the same table, but takes
// what the user typed by rules of its own: the same text, read from the file
// and typed into the dialog's field.
TEST_F(TyxPar, ATypedEntryIsTakenByTheDialogsRulesNotTheReaders)
{
    // The last two fields hold what the same text gives when read from the file and when typed in
    // the dialog.
    struct Case {
        int entry;
        const char *text;
        std::function<QString()> setting;
        const char *read;
        const char *typed;
    };
    // The routes part where the text is not a plain number of the right kind: "12.5" for the whole
    // number in entry 9 gives the default 1000 when read but 12 when typed. In entry 11 the dialog
    // limits a number that the reader refuses, so 70000 becomes 65535 and -4 becomes 0.
    const Case cases[] = {
        // Numbers of the dialog's number fields: the number the text begins
        // with, 0 when none, where the reader keeps the default.
        {9, "12.5", tyxShownNumber(textSize), "1000", "12"},
        {9, "abc", tyxShownNumber(textSize), "1000", "0"},
        {9, " 7 m", tyxShownNumber(textSize), "1000", "7"},
        {10, "90 grader", tyxShownNumber(textRot), "180", "90"},
        {53, "", tyxShownNumber(arrowLength), "3", "0"},
        {54, ".5", tyxShownNumber(arrowWidth), "0.5", "0.5"},
        {11, "70000", tyxShownNumber(textJust), "2", "65535"},
        {11, "-4", tyxShownNumber(textJust), "2", "0"},
        // Entry 20 is the dialog's highlight colour; the reader takes 38.
        {20, "12", tyxShownNumber(highlightColor), "255", "12"},
        // The grid spacing and the current height as the reader takes them.
        {6, "abc", tyxShownNumber(gridDist), "10", "10"},
        {6, "0.01", tyxShownNumber(gridDist), "0.01", "0.01"},
        {19, "------------", tyxShownNumber(defaultZ), "-999.999", "-999.999"},
        {19, "12.5 m", tyxShownNumber(defaultZ), "-999.999", "-999.999"},
        {5, "0", tyxShownFlag(gridShow), "off", "off"},
        // Texts as typed: no default for an empty one.
        {18, "", tyxShownText(aktKode), "100", ""},
        {3, "P", tyxShownText(labelType), "P", "P"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " '" << c.text << "'");
        resetTyxPar();
        EXPECT_EQ(readLines({QString::number(c.entry) + " " + c.text}), 0);
        EXPECT_EQ(c.setting(), c.read);
        // Needed where both routes give the same result: for ".5" the value 0.5 left by the read
        // would hide a typed entry that had no effect.
        resetTyxPar();
        setTyxEntryFromField(c.entry, c.text);
        EXPECT_EQ(c.setting(), c.typed);
        // The table keeps the text as typed even when the setting became something else: "70000"
        // stays there while textJust is 65535.
        EXPECT_EQ(tyxPar[c.entry].value, c.text);
    }
}

TEST_F(TyxPar, YesNoEntriesKeepTheirOwnForm)
{
    // These entries are letters in the file.
    for (int entry : {1, 2, 4, 7, 14}) {
        EXPECT_EQ(tyxYesNo(entry, true), "J") << entry;
        EXPECT_EQ(tyxYesNo(entry, false), "N") << entry;
    }
    // These are digits, and the form matters: the reader turns such a flag off only for "0", so an
    // "N" written here would come back as on.
    for (int entry : {5, 12, 13, 15, 16, 22, 28, 55, 56, 58, 60}) {
        EXPECT_EQ(tyxYesNo(entry, true), "1") << entry;
        EXPECT_EQ(tyxYesNo(entry, false), "0") << entry;
    }
}

TEST_F(TyxPar, JustificationIsA16BitNumber)
{
    const struct {
        const char *value;
        int expected;
    } cases[] = {{"7", 7}, {"65535", 65535}, {"65536", 2}, {"-1", 2}, {"x", 2}};
    // 65535 is the largest number of 16 bits. One more is refused and gives the default 2; it does
    // not wrap round to 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(readLines({QStringLiteral("11 ") + c.value}), 0);
        EXPECT_EQ(textJust, c.expected);
    }
}

TEST_F(TyxPar, HowSettingsAreWritten)
{
    // Gives the other settings their defaults and notes the file name that written() then saves
    // to.
    EXPECT_EQ(read(), 0);
    gridDist = 12345678.9;
    EXPECT_EQ(written(6), "12345678.900");  // wider than 12 columns: written whole
    defaultZ = undefReal;
    // The dashes fill the same 12 columns as a number would.
    EXPECT_EQ(written(19), "------------");
    defaultZ = -3.25;
    // Four decimals here, where the grid spacing has three: five spaces and "-3.2500" make 12
    // columns.
    EXPECT_EQ(written(19), "     -3.2500");
    // The label rotation is written as a whole number, halves to even.
    const struct {
        double rot;
        const char *text;
    } rotations[] = {{180.6, "181"}, {180.5, "180"}, {181.5, "182"}, {-0.4, "0"}, {-90.6, "-91"}};
    // A small negative angle such as -0.4 must come out as "0", without a minus sign.
    for (const auto &r : rotations) {
        labelRot = r.rot;
        EXPECT_EQ(written(32), r.text) << r.rot;
    }
}

TEST_F(TyxPar, TheHighlightColourIsReadFrom38AndWrittenToBoth)
{
    EXPECT_EQ(readLines({"20 12", "38 7"}), 0);
    EXPECT_EQ(highlightColor, 7);
    // Entry 20 said 12 in the file, but the writer puts the colour in use into both lines, so they
    // agree after a save.
    EXPECT_EQ(written(20), "7");
    EXPECT_EQ(written(38), "7");

    EXPECT_EQ(readLines({"20 12"}), 0);
    // Entry 20 alone has no effect on the setting, which takes its default.
    EXPECT_EQ(highlightColor, 255);
}

TEST_F(TyxPar, TextAndCrossColoursDefaultToTheBackground)
{
    EXPECT_EQ(readLines({"8 9"}), 0);
    EXPECT_EQ(textBgColor, 9);
    EXPECT_EQ(crossColor, 9);
    // Entry 24 is not a number and falls back to the background 9, while entry 25 has a usable
    // value of its own and keeps 3.
    EXPECT_EQ(readLines({"25 3", "8 9", "24 x"}), 0);
    EXPECT_EQ(textBgColor, 9);
    EXPECT_EQ(crossColor, 3);
    EXPECT_EQ(readLines({"8 x"}), 0);
    // When the background itself cannot be read it becomes 0, and the text background follows it
    // there.
    EXPECT_EQ(textBgColor, 0);
}

TEST_F(TyxPar, LinesInAnyOrderLaterLinesWinStrayNumbersAndBlankLinesAreSkipped)
{
    const QString longName = "/data/" + QString(1000, QLatin1Char('a')) + ".png";
    // Entry 18 comes twice and the later 400 replaces 300. The numbers 99, 0 and -1 lie outside 1
    // to 67; they are passed over like the blank lines and do not count as damage, so the result
    // is 0.
    EXPECT_EQ(readLines({"", "  18   300  ", "99 X", "0 X", "-1 X", "\t", "18 400", "  9 500", "49 " + longName, ""}),
              0);
    EXPECT_EQ(aktKode, "400");
    EXPECT_EQ(textSize, 500);
    EXPECT_EQ(logoFile, longName);  // a line may be of any length
    EXPECT_EQ(tyxPar[18].value, "400");
}

TEST_F(TyxPar, DamagedFileKeepsEveryEntryThatReads)
{
    // Bad lines before, between and after good ones: only the bad lines are lost.
    EXPECT_EQ(readLines({"x", "18 300", "abc 9 700", "9 500", "12", "7x N", "13 0", "+ 5"}), 1);
    // Four of the lines, "x", "abc 9 700", "7x N" and "+ 5", do not begin with a whole entry
    // number and are lost.
    EXPECT_EQ(aktKode, "300");
    EXPECT_EQ(textSize, 500);
    EXPECT_TRUE(snapPkts);  // "12" with nothing after it: an empty entry
    EXPECT_FALSE(snapLines);
    // "7x N" is not taken as entry 7, which would have turned the colours off.
    EXPECT_EQ(colorsOn, "J");

    // Rewriting it (as the callers do on err 1) repairs the file.
    write_tyx_par_file();
    // The rewritten file is complete: the three entries that were read with a usable value replace
    // their defaults, each at its number less one, and the rest are default lines, entry 12
    // included.
    QStringList expected = defaultFileLines;
    expected[17] = " 18 300";
    expected[8] = "  9 500";
    expected[12] = " 13 0";
    EXPECT_EQ(fileBytes(tyxFile()), crlfLines(expected));
    EXPECT_EQ(read(), 0);
}

TEST_F(TyxPar, UnreadableFileGivesErr1AndTheDefaultsSilently)
{
    // Something with the right name that cannot be read as a file gives 1, unlike a missing file,
    // which gives 0.
    ASSERT_TRUE(QDir().mkpath(tyxFile()));  // a folder where the file should be
    aktKode = "999";
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(aktKode, "100");
}

TEST_F(TyxPar, FileIsFoundWhateverItsCase)
{
    writeBytes(path("TYX.PAR"), crlfLines({"18 555"}));
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(aktKode, "555");
    write_tyx_par_file();
    // The write goes back to the file that was found; a second one in lower case would leave two
    // that differ.
    EXPECT_FALSE(QFileInfo::exists(tyxFile()));
    EXPECT_TRUE(fileBytes(path("TYX.PAR")).contains(" 18 555\r\n"));
}

TEST_F(TyxPar, AlternativeFolder)
{
    // The separator at the end belongs to the text, since the expected file name is alt +
    // "tyx.par".
    const QString alt = path("alt") + "/";
    writeBytes(path("tyx.par"), crlfLines({"18 111"}));

    // Without tyx.par in the alternative folder the project's file is used.
    tyxParDir = alt;
    // The folder exists but is empty, so it is the missing file that sends the reader back to the
    // project folder.
    QDir().mkpath(alt);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(aktKode, "111");
    // The fallback also decides where the next write goes.
    EXPECT_EQ(parFile, tyxFile());

    // With one there, it is read and written back there.
    writeBytes(alt + "tyx.par", crlfLines({"18 222"}));
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(aktKode, "222");
    aktKode = "333";
    write_tyx_par_file();
    EXPECT_EQ(parFile, alt + "tyx.par");
    EXPECT_TRUE(fileBytes(alt + "tyx.par").contains(" 18 333\r\n"));
    // The project's own file must stay untouched while the alternative one is in use.
    EXPECT_EQ(fileBytes(tyxFile()), crlfLines({"18 111"}));

    // A blank folder text means the project folder.
    tyxParDir = "   ";
    // Only the name is asked for here; nothing is read or written.
    EXPECT_EQ(tyxParFileName(), tyxFile());
}

TEST_F(TyxPar, ReadingIsTraced)
{
    QTemporaryDir traceDir;
    const QString marker = QStringLiteral("tyx_debug.txt");
    // Tracing starts only if the marker file is already there, and it then receives the log.
    writeBytes(traceDir.filePath(marker), QByteArray());
    ASSERT_EQ(openTraceLog(marker, traceDir.path()), TraceStart::On);
    EXPECT_EQ(read(), 0);
    // Closed before the file is read back, so the log is complete.
    closeTraceLog();
    const QByteArray trace = fileBytes(traceDir.filePath(marker));
    const qsizetype in = trace.indexOf(" *  >> read_tyx_par_file\r\n");
    const qsizetype out = trace.indexOf(" *  << read_tyx_par_file\r\n");
    EXPECT_GE(in, 0);
    // indexOf() gives -1 for a missing line, so this also fails when the closing line is absent.
    EXPECT_GT(out, in);
    resetTraceLog();
}

TEST_F(TyxPar, FailedSaveLeavesTheOldFile)
{
    EXPECT_EQ(read(), 0);
    // Leaves a complete file on the disk for the failed save to endanger.
    write_tyx_par_file();
    const QByteArray old = fileBytes(tyxFile());
    aktKode = "9999";
    {
        // Each of the 67 lines takes at least six bytes with its line end, so the file passes 400
        // bytes and cannot fit into 100. The block keeps the limit away from the checks that
        // follow.
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        expectMessage("Filen " + tyxFile() + " kan ikke gemmes: " +
                          QString::fromLocal8Bit(std::strerror(EFBIG)), [] { write_tyx_par_file(); });
    }
    EXPECT_EQ(fileBytes(tyxFile()), old);
    // The failed save does not undo the change in memory, so the user can try again.
    EXPECT_EQ(aktKode, "9999");
    // No half-written or temporary file may be left beside the old one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"tyx.par"}));
}

TEST_F(TyxPar, SaveIntoAMissingFolderReports)
{
    // No read comes before the write here, so the writer has to work out the file name from the
    // project folder by itself. It reports the missing folder and does not create it.
    QelPrjDir = path("missing/folder");
    const QString file = path("missing/folder/tyx.par");
    expectMessage("Filen " + file + " kan ikke gemmes: " + QString::fromLocal8Bit(std::strerror(ENOENT)),
                  [] { write_tyx_par_file(); });
    EXPECT_FALSE(QFileInfo::exists(file));
}

}  // namespace
