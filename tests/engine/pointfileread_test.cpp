/*
 * Loads point files and compares the document lists, the view windows, the extents and the
 * messages with values worked out by hand from the lines of the files. The tests mostly go through
 * the fixture's load, after which the messages are found in errWinShownMessages; one calls
 * get_data directly and reads them from the DocumentLoad it returns. The lists, the views, the
 * undo level and settings such as axisOrder and kodeSystem are globals shared by the reader and
 * the tests, so a setting must be in place before the load that is to use it. Passing true after
 * the file name adds to the document instead of replacing it. setParallelPointFileRead chooses
 * between reading line by line and reading on several threads, and the tests that use both expect
 * the same result from them.
 */
#include "engine/pointfileread.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/pointfilelines.h"
#include "engine/pointfilewrite.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pointfilereadfixture.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Slack for doubles that come from decimal text; far below the third decimal that pointLine
// writes, so a wrong digit in a file value still fails.
constexpr double readTol = 1e-9;

// Base of the parameterised fixtures further down as well, so a change to a helper here reaches
// the tests for axis order, encoding, code system, UTM warning and line globals.
class PointFileRead : public qeltest::PointFileTest {
protected:
    static QString documentFixture() { return qeltest::dataPath(QStringLiteral("pointfile_document.pkt")); }

    // " 6 <nr> <code> <first> <second>": a point line in the short form the
    // readers take as well as the fixed columns.
    static QString pointLine(const QString &nr, const QString &code, double first, double second)
    {
        // The two-argument arg fills %1 and %2 in one pass, the later calls fill %3 and %4.
        // pointLine("1", "K1.0", 1000, 2000) gives " 6 1 K1.0 1000.000 2000.000"; more than three
        // decimals are rounded away. Under "NW" the first value ends in yp and the second in xp.
        return QStringLiteral(" 6 %1 %2 %3 %4").arg(nr, code).arg(first, 0, 'f', 3).arg(second, 0, 'f', 3);
    }
    // Takes x before y, while a view line under "NW" gives y before x: the line values 100 200 300
    // 400 are expected here as 200, 100, 400, 300.
    static void expectView(const view_type &view, double xmin, double ymin, double xmax, double ymax)
    {
        EXPECT_NEAR(view.xmin, xmin, readTol);
        EXPECT_NEAR(view.ymin, ymin, readTol);
        EXPECT_NEAR(view.xmax, xmax, readTol);
        EXPECT_NEAR(view.ymax, ymax, readTol);
    }
    // A file of n points "1".."n" on a row.
    QString manyPointsFile(const QString &name, int n) const
    {
        QStringList lines;
        // Point i stands on line i, so n is both the number of points and the number of lines,
        // which the tests of the 5000-point limit and of the status line count on.
        for (int i = 1; i <= n; ++i)
            lines << pointLine(QString::number(i), QStringLiteral("K1.0"), 1000.0 + i, 2000.0);
        return writeFile(name, lines);
    }
};

// One file holds each kind of record, and the test goes through the lists it fills: counts first,
// then the fields of chosen objects, the links to the info blocks, the views and last the state
// flags.
TEST_F(PointFileRead, DocumentWithEveryKindOfRecordLoadsIntoTheLists)
{
    // Must come before the load: the colours, line styles and codeTableIdx values expected below
    // come from this table.
    loadCodeTable();
    ASSERT_TRUE(load(documentFixture()));

    EXPECT_EQ(numPkt, 8);
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(numOrto, 1);
    EXPECT_EQ(numSel, 0);
    expectLinked();
    // The header lines and the view lines are not kept.
    const QStringList info = infoTexts();
    // An ASSERT, because the next lines index the list and follow infoFirst->next; with fewer info
    // lines they would reach past the end.
    ASSERT_EQ(info.size(), 3);
    EXPECT_TRUE(info[0].startsWith(" 2 ST1"));
    EXPECT_EQ(info[1], " 8 Kommentar til teksterne");
    EXPECT_TRUE(info[2].startsWith(" 4 2 "));
    EXPECT_EQ(infoFirst->infoType, 2);
    EXPECT_EQ(infoFirst->next->infoType, 8);
    EXPECT_EQ(infoLast->infoType, 4);

    // Geometry codes: a lone point, a line, an area and the orto point.
    const QStringList numbers{"1", "2", "3", "4", "5", "6", "7", "8"};
    // Compares the order too, not only which points exist. The numbers are then used to look each
    // point up by name.
    EXPECT_EQ(pointNumbers(), numbers);
    // Paired with numbers by position: gkods[3] is 9 and belongs to point "4", gkods[6] is 8 and
    // belongs to point "7".
    const std::vector<int> gkods{0, 1, 1, 9, 1, 1, 8, 0};
    for (size_t i = 0; i < gkods.size(); ++i)
        EXPECT_EQ(pointNr(numbers[qsizetype(i)])->gkod, gkods[i]) << "point " << i + 1;

    // Attributes from the code table.
    EXPECT_EQ(pointStyle(*pointNr("1")).color, 4);
    EXPECT_EQ(pointStyle(*pointNr("3")).color, 5);
    EXPECT_EQ(pointStyle(*pointNr("3")).lineStyle, 2);
    EXPECT_EQ(pointStyle(*pointNr("3")).lineWidth, 3);
    EXPECT_EQ(pointStyle(*pointNr("7")).color, 6);
    EXPECT_GT(pointNr("7")->codeTableIdx, 0);
    EXPECT_EQ(txtFirst->pcolor, 7);
    EXPECT_EQ(txtFirst->textboks, 1);
    EXPECT_GT(txtFirst->codeTableIdx, 0);

    // The fields of a point in the long form, and of one without height.
    const punkttype *p1 = pointNr("1");
    EXPECT_EQ(p1->pkode, "K1.0");
    EXPECT_NEAR(p1->zp, 10.0, readTol);
    EXPECT_EQ(p1->oprind, "GPS");
    EXPECT_EQ(p1->iRot, 450);
    EXPECT_EQ(p1->grp, 3);
    EXPECT_EQ(p1->photoIdx, 2);
    EXPECT_NEAR(valuesOf(*p1).rval4, 1.5, readTol);
    // The undefined value is a marker that isUndef recognises, so a field the line leaves open is
    // tested with it and not compared with 0.
    EXPECT_TRUE(isUndef(valuesOf(*p1).rval1));
    EXPECT_FALSE(p1->orto);
    const punkttype *p3 = pointNr("3");
    EXPECT_TRUE(isUndef(p3->zp));
    EXPECT_EQ(p3->oprind, "----------") << "an empty origin is written as dashes and read back as text";
    EXPECT_EQ(p3->iRot, 0);
    EXPECT_EQ(p3->photoIdx, 0);

    // Texts: type 10 without height, type 12 with.
    const txt_type *t1 = txtFirst;
    const txt_type *t2 = txtFirst->next;
    EXPECT_TRUE(isUndef(t1->zp));
    EXPECT_EQ(t1->size, 100);
    EXPECT_EQ(t1->just, 1);
    EXPECT_EQ(t1->txt, "Skelsten");
    EXPECT_NEAR(t2->zp, 12.5, readTol);
    EXPECT_NEAR(t2->rot, 90.0, readTol);
    EXPECT_EQ(t2->size, 200);
    EXPECT_EQ(t2->just, 2);
    EXPECT_EQ(t2->txt, "Højdetekst");

    // The orto point and its reference.
    const punkttype *orto = pointNr("8");
    // The first value of an orto line goes to yp and the second to xp. Height and origin are not
    // taken from the line: the height is undefined and the origin a single space.
    EXPECT_TRUE(orto->orto);
    EXPECT_NEAR(orto->yp, 30.0, readTol);
    EXPECT_NEAR(orto->xp, 5.0, readTol);
    EXPECT_TRUE(isUndef(orto->zp));
    EXPECT_EQ(orto->oprind, " ");
    // Stops the test before ortoFirst is dereferenced if the reference was not made.
    ASSERT_NE(ortoFirst, nullptr);
    EXPECT_EQ(ortoFirst->pnr1, "1");
    EXPECT_EQ(ortoFirst->pnr2, "4");
    EXPECT_EQ(ortoFirst->pnr, "8");

    // The texts and point 1 share the first block, the rest the second.
    EXPECT_EQ(t1->info, infoFirst);
    // An object points to the first line of its block, not to the nearest line: the first block
    // has two lines (types 2 and 8), and its objects point to the type 2 line. The second block
    // has one line, so infoLast is also its start.
    EXPECT_EQ(t2->info, infoFirst);
    EXPECT_EQ(p1->info, infoFirst);
    for (const char *nr : {"2", "4", "7", "8"})
        EXPECT_EQ(pointNr(nr)->info, infoLast) << nr;

    // Views 1 and 2 as stored; views 3 and 4, which the file does not
    // hold, fit the data.
    EXPECT_TRUE(viewsRead);
    // Both come from view lines with y first under "NW". View 2 is stored as 100, 200, 300, 400
    // and so spans x 200 to 400 and y 100 to 300.
    expectView(views[1], 2000.0, 1000.0, 2200.0, 1100.0);
    expectView(views[2], 200.0, 100.0, 400.0, 300.0);
    expectView(views[3], extXMin, extYMin, extXMax, extYMax);
    expectView(views[4], extXMin, extYMin, extXMax, extYMax);

    EXPECT_EQ(dataFileName, documentFixture());
    // A load that replaces the document leaves it unchanged in the sense of saving, and
    // loadingData must be down again when the load returns.
    EXPECT_FALSE(dataChanged);
    EXPECT_FALSE(readError);
    EXPECT_FALSE(loadingData);
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join('|').toStdString();
}

// What the same file must become under one axis order. The file's pair 1000, 2000 gives x 2000 and
// y 1000 under "NW", x -2000 and y 1000 under "NE", and x -1000 and y 2000 under "EN": x grows
// towards the west, so an east value changes sign.
struct ReadAxisOrderCase {
    const char *order;
    double pointX, pointY;   // point 1: file values 1000, 2000
    double textX, textY;     // text 1: file values 1010, 2010
    double viewXMin, viewYMin, viewXMax, viewYMax;  // view 2: 100, 200, 300, 400
};

// PointFileRead already brings a gtest fixture, so only WithParamInterface is added; TestWithParam
// would bring in a second ::testing::Test base.
class PointFileAxisOrder : public PointFileRead, public ::testing::WithParamInterface<ReadAxisOrderCase> {};

TEST_P(PointFileAxisOrder, PlaneValuesAndViewsFollowTheAxisOrderButOrtoValuesDoNot)
{
    const ReadAxisOrderCase &c = GetParam();
    // Set before the load, because the values are turned as the lines are read and stored already
    // turned.
    axisOrder = QString::fromLatin1(c.order);
    ASSERT_TRUE(load(documentFixture()));

    EXPECT_NEAR(pointNr("1")->xp, c.pointX, readTol);
    EXPECT_NEAR(pointNr("1")->yp, c.pointY, readTol);
    EXPECT_NEAR(txtFirst->xp, c.textX, readTol);
    EXPECT_NEAR(txtFirst->yp, c.textY, readTol);
    expectView(views[2], c.viewXMin, c.viewYMin, c.viewXMax, c.viewYMax);
    // The same numbers in all three cases: the orto values are measured along and across a base
    // line, so no order swaps them or changes their sign.
    EXPECT_NEAR(pointNr("8")->yp, 30.0, readTol);
    EXPECT_NEAR(pointNr("8")->xp, 5.0, readTol);
    // The orto point's station and offset do not widen the extents.
    EXPECT_GE(std::min(std::fabs(extXMin), std::fabs(extXMax)), 1000.0 - readTol);
    // Were the orto point counted with its yp of 30 and xp of 5, the lower bounds would fall to
    // those values, far below 1000.
    EXPECT_GE(extYMin, 1000.0 - readTol);
}

// Each corner of the view is turned by itself and the corners are not sorted afterwards: under
// "NE" xmin is -200 and xmax is -400. The last argument names each test by its axis order.
INSTANTIATE_TEST_SUITE_P(Orders, PointFileAxisOrder,
                         ::testing::Values(ReadAxisOrderCase{"NW", 2000, 1000, 2010, 1010, 200, 100, 400, 300},
                                           ReadAxisOrderCase{"NE", -2000, 1000, -2010, 1010, -200, 100, -400, 300},
                                           ReadAxisOrderCase{"EN", -1000, 2000, -1010, 2010, -100, 200, -300, 400}),
                         [](const auto &info) { return std::string(info.param.order); });

TEST_F(PointFileRead, EveryObjectPointsToTheLatestInfoBlockBeforeIt)
{
    // Point 0 stands before any info line, A, B and C make one block, point 1 follows it, D and E
    // make the next, and points 2 and 3 share that one.
    const QString file = writeFile("blocks.pkt", {pointLine("0", "K1.0", 1, 1), " 2 A", " 2 B", " 8 C",
                                                  pointLine("1", "K1.0", 1, 1), " 4 D", " 4 E",
                                                  pointLine("2", "K1.0", 2, 2), pointLine("3", "K1.0", 3, 3)});
    ASSERT_TRUE(load(file));

    // An ASSERT, since the three steps along next below need the five lines to be there.
    ASSERT_EQ(infoTexts(), QStringList({" 2 A", " 2 B", " 8 C", " 4 D", " 4 E"}));
    const infotype *a = infoFirst;
    // Three steps from A pass B and C and reach D, the line that opens the second block.
    const infotype *d = a->next->next->next;
    EXPECT_EQ(pointNr("0")->info, nullptr) << "objects before the first info line have none";
    EXPECT_EQ(pointNr("1")->info, a);
    EXPECT_EQ(pointNr("2")->info, d);
    EXPECT_EQ(pointNr("3")->info, d);
    // seqStart marks the line that opens a block, here the first line of the file and the first
    // info line after an object. Type does not split a block: C is of type 8 after two of type 2
    // and still continues it.
    QList<bool> starts;
    for (const infotype *i = infoFirst; i != nullptr; i = i->next)
        starts << i->seqStart;
    EXPECT_EQ(starts, QList<bool>({true, false, false, true, false}));
}

TEST_F(PointFileRead, LinesThatCannotBeReadAreSkippedAndToldOnce)
{
    const QString file = writeFile("broken.pkt", {
                                                     pointLine("1", "K1.0", 1000, 2000),
                                                     " 6 2 K1.0 1000.000 nord",
                                                     "12 TXT 1000.000 2000.000 høj 0 100 1 tekst",
                                                     "51 1",
                                                     "52 3",
                                                     " 5 9 OR.0 30.000 vest",
                                                     "dette er ingen record",
                                                     "",
                                                     pointLine("3", "K1.0", 1001, 2001),
                                                 });
    ASSERT_TRUE(load(file));

    EXPECT_EQ(pointNumbers(), QStringList({"1", "3"}));
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numOrto, 0);
    EXPECT_EQ(numInfo, 0) << "a line that does not begin with an integer is dropped";
    EXPECT_TRUE(readError);
    // The list has exactly one entry for three bad lines, and the quoted line has lost its leading
    // blank.
    EXPECT_EQ(errWinShownMessages(),
              QStringList({"Der er fejl i data ...\nFørste fejl i linje 2: 6 2 K1.0 1000.000 nord\n"
                           "3 linjer er ikke læst: linje 2, 3 og 6"}))
        << "one message, naming the first bad line and telling which";
}

// A number too large for any coordinate that the field reader still
// reads: 1e308 written out in 309 digits.
QString digitsOf1e308() { return QStringLiteral("1") + QString(308, QLatin1Char('0')) + QStringLiteral(".000"); }

// Every position and height of the document is a number the program takes.
void expectOnlyAcceptedValues()
{
    // Walks the whole of both lists, so it holds whatever mix of good and bad lines was loaded.
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        EXPECT_TRUE(isAcceptedCoordinate(p->xp) && isAcceptedCoordinate(p->yp)) << p->pktnr.toStdString();
        // isAcceptedHeight must take the undefined height too, since a point whose height was left
        // out stays in the list.
        EXPECT_TRUE(isAcceptedHeight(p->zp)) << p->pktnr.toStdString();
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        EXPECT_TRUE(isAcceptedCoordinate(t->xp) && isAcceptedCoordinate(t->yp) && isAcceptedHeight(t->zp));
}

// Heights that are no number the program takes: each point keeps its
// position without height, and one window after the load names the lines,
// read line by line and on several threads alike. Saved and read again,
// the document is the same and nothing more is told.
TEST_F(PointFileRead, HeightsThatAreNoAcceptedNumberAreLeftOutAndToldOnce)
{
    // The point number equals the line number, so the lines named in the message can be read off
    // here. Point 9 lies exactly on the lower limit and keeps its height; the last line has commas
    // between its fields and goes through the same check.
    const QStringList lines{
        " 6 1 K1.0 1000.000 2000.000 nan",
        " 6 2 K1.0 1001.000 2000.000 inf",
        " 6 3 K1.0 1002.000 2000.000 1e308",
        " 6 4 K1.0 1003.000 2000.000 -inf",
        " 6 5 K1.0 1004.000 2000.000 400000000.000 GPS",
        " 6 6 K1.0 1005.000 2000.000 " + digitsOf1e308(),
        // The undefined height as the writers put it, and none at all: no fault.
        " 6 7 K1.0 1006.000 2000.000 ------------ GPS",
        " 6 8 K1.0 1007.000 2000.000",
        " 6 9 K1.0 1008.000 2000.000 -100000000.000",
        " 6 10 K1.0 1009.000 2000.000 12.500 GPS",
        "6,11,K1.0,1010.000,2000.000,NaN,GPS",
    };
    const QString told = QStringLiteral("Højden kan ikke bruges i 7 linjer (linje 1, 2, 3, 4, 5, 6 og 11): den skal "
                                        "være et tal fra -100000000 til 100000000. Punkterne er indlæst uden højde.");
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "several threads" : "line by line");
        // The messages gather in the window, so without this the second pass would find the first
        // pass's message as well as its own.
        resetErrorWindow();
        setParallelPointFileRead(parallel ? 0 : std::numeric_limits<qint64>::max(), 64, 3);
        ASSERT_TRUE(load(writeFile("heights.pkt", lines)));
        ASSERT_EQ(numPkt, 11);
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            const int nr = p->pktnr.toInt();
            // "NW": the first value is y, the second x.
            EXPECT_NEAR(p->yp, 999.0 + nr, readTol) << nr;
            EXPECT_NEAR(p->xp, 2000.0, readTol);
            // Only two points keep a height: 9 on the limit itself and 10 with an ordinary value.
            // The others must be undefined, not 0 and not the limit.
            if (nr == 9)
                EXPECT_NEAR(p->zp, -100000000.0, readTol);
            else if (nr == 10)
                EXPECT_NEAR(p->zp, 12.5, readTol);
            else
                EXPECT_TRUE(isUndef(p->zp)) << nr;
        }
        // The origin stands after the height in the line, so it must survive when the height
        // before it is refused.
        EXPECT_EQ(pointNr("5")->oprind, "GPS");
        expectOnlyAcceptedValues();
        // A height left out does not count as a line that could not be read; the point is in the
        // document.
        EXPECT_FALSE(readError);
        EXPECT_EQ(errWinShownMessages(), QStringList{told});
    }

    // Saved and read back: the same points, and nothing to tell.
    setParallelPointFileRead(std::numeric_limits<qint64>::max(), 64, 3);
    // Taken from the document that the last pass above left, the one read on several threads.
    std::vector<std::array<double, 3>> before;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        before.push_back({p->xp, p->yp, p->zp});
    bool ok = false;
    // Writes to dataFileName, which is the file just loaded, so the load below reads what the
    // writer made and not the lines above.
    ASSERT_EQ(Save_win(saveMethodWhole, ok, false).result, SaveResult::Saved);
    resetErrorWindow();
    ASSERT_TRUE(load(dataFileName));
    std::vector<std::array<double, 3>> after;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        after.push_back({p->xp, p->yp, p->zp});
    ASSERT_EQ(after.size(), before.size());
    // The third value may be the undefined height. It is compared as a plain number, so it must
    // come back as the same marker.
    for (std::size_t i = 0; i < before.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(after[i][size_t(k)], before[i][size_t(k)], readTol) << i;
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'\n').toStdString();
}

// Positions that are no number the program takes, of points, orto points
// and texts: the line is left out as one that cannot be read, and the
// window after the load tells the first, how many and which.
TEST_F(PointFileRead, PositionsThatAreNoAcceptedNumberLeaveTheirLineOut)
{
    const QStringList lines{
        " 6 1 K1.0 1000.000 2000.000",
        " 6 2 K1.0 nan 2000.000 5.000",
        " 6 3 K1.0 1000.000 1e308",
        " 6 4 K1.0 " + digitsOf1e308() + " 2000.000",
        " 6 5 K1.0 -400000000.000 2000.000",
        " 6 6 K1.0 100000000.000 -100000000.000",
        "51 1",
        "52 6",
        " 5 7 OR.0 " + digitsOf1e308() + " 2.000",
        " 5 8 OR.0 30.000 2.000",
        "12 TXT 1000.000 2000.000 " + digitsOf1e308() + " 0 100 1 tekst",
        "10 TXT 1000.000 " + digitsOf1e308() + " 0 100 1 tekst",
        "12 TXT 1000.000 2000.000 5.000 0 100 1 tekst",
        " 6 9 K1.0 1000.000 2000.000 -inf",
        " 6 10 K1.0 1001.000 2000.000 inf",
    };
    ASSERT_TRUE(load(writeFile("positions.pkt", lines)));
    // Orto point 8 is listed among the points; points 2 to 5 and orto point 7 are gone.
    EXPECT_EQ(pointNumbers(), QStringList({"1", "6", "8", "9", "10"}));
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(numOrto, 1);
    expectOnlyAcceptedValues();
    EXPECT_TRUE(readError);
    // Two separate messages in a fixed order: the lines not read first, then the heights left out.
    // The ASSERT guards the indexing that follows.
    ASSERT_EQ(errWinShownMessages().size(), 2);
    EXPECT_EQ(errWinShownMessages()[0], "Der er fejl i data ...\nFørste fejl i linje 2: 6 2 K1.0 nan 2000.000 5.000\n"
                                        "7 linjer er ikke læst: linje 2, 3, 4, 5, 9, 11 og 12");
    EXPECT_TRUE(errWinShownMessages()[1].startsWith("Højden kan ikke bruges i 2 linjer (linje 14 og 15)"))
        << errWinShownMessages()[1].toStdString();
}

TEST_F(PointFileRead, AddingAFileSelectsItsObjectsAndKeepsTheDocument)
{
    ASSERT_TRUE(load(documentFixture()));
    // Puts one level on the undo stack, so that the check of undoLevel below can tell keeping from
    // clearing.
    copyUndoData(QStringLiteral("Indlæs data"));
    // A selection made by hand: numSel is a count kept beside the flags, so it must be set
    // together with them.
    pointNr("1")->selected = true;
    txtFirst->selected = true;
    numSel = 2;
    const double xmin = extXMin, xmax = extXMax, ymin = extYMin, ymax = extYMax;
    const view_type view2 = views[2];
    // The block that new objects of the document would point to. Point A comes before any info
    // line of the added file and must take it over.
    const infotype *documentBlock = infoBlock;

    const QString added = writeFile("added.pkt", {pointLine("A", "K1.0", 9000, 9000), "10 TXT 9000 9000 0 100 1 ny",
                                                  " 8 V2==> 1 2 3 4", " 2 NY", pointLine("B", "K1.0", 9001, 9001)});
    ASSERT_TRUE(load(added, true, false));

    EXPECT_EQ(numPkt, 10);
    EXPECT_EQ(numTxt, 3);
    // Point A, point B and the new text. The two objects selected before are not in the count, as
    // an add moves the selection to what it brings.
    EXPECT_EQ(numSel, 3);
    EXPECT_FALSE(pointNr("1")->selected);
    EXPECT_FALSE(txtFirst->selected);
    EXPECT_TRUE(pointNr("A")->selected);
    EXPECT_TRUE(pointNr("B")->selected);
    EXPECT_TRUE(txtLast->selected);
    EXPECT_EQ(pointNr("A")->info, documentBlock) << "objects before the added file's first info line";
    EXPECT_EQ(pointNr("B")->info, infoLast);
    // Compared for equality, not with a tolerance: an add leaves the extents as they were.
    EXPECT_EQ(extXMin, xmin);
    EXPECT_EQ(extXMax, xmax);
    EXPECT_EQ(extYMin, ymin);
    EXPECT_EQ(extYMax, ymax);
    // The document keeps its own file name, and since it now holds more than that file it counts
    // as changed.
    EXPECT_EQ(dataFileName, documentFixture());
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(undoLevel, 1) << "adding a file keeps the undo levels";
    EXPECT_TRUE(viewsRead);
    EXPECT_NE(views[2].xmin, view2.xmin) << "a view line of the added file is taken";
}

TEST_F(PointFileRead, InfoLinesAtTheStartOfAnAddedFileJoinAnOpenBlock)
{
    // The first file ends in an info line with no object after it, so its block is still open when
    // the second file is added.
    ASSERT_TRUE(load(writeFile("first.pkt", {pointLine("1", "K1.0", 1, 1), " 2 SLUT"})));
    ASSERT_TRUE(load(writeFile("second.pkt", {" 2 FORTSAT", pointLine("2", "K1.0", 2, 2)}), true, false));

    ASSERT_EQ(infoTexts(), QStringList({" 2 SLUT", " 2 FORTSAT"}));
    // " 2 FORTSAT" continues the block that " 2 SLUT" opened, although it is the first line of its
    // file; point 2 therefore points to a line from the other file.
    EXPECT_FALSE(infoLast->seqStart);
    EXPECT_EQ(pointNr("2")->info, infoFirst);
}

TEST_F(PointFileRead, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(load(documentFixture()));
    // This undo level and the dataChanged below are both cleared by a load that succeeds, so they
    // show whether the failed one went too far before it found the file unreadable.
    copyUndoData(QStringLiteral("Linje"));
    dataChanged = true;
    const QString unreadable = path("ulaeselig.pkt");
    ASSERT_TRUE(QDir().mkpath(unreadable));  // exists, but is no file that opens

    EXPECT_FALSE(load(unreadable));

    EXPECT_EQ(numPkt, 8);
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(numInfo, 3);
    EXPECT_EQ(numOrto, 1);
    EXPECT_EQ(undoLevel, 1);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(dataFileName, documentFixture());
    EXPECT_FALSE(loadingData);
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Filen " + unreadable + " kan ikke læses: ")) << shown[0].toStdString();
    // Longer than the fixed text, so something follows the colon. The wording comes from the
    // system and is not compared.
    EXPECT_GT(shown[0].size(), QString("Filen " + unreadable + " kan ikke læses: ").size()) << "with the reason";
}

// The reader opens no window: the load hands its refusal and its messages
// back to the command, in the order the surveyor reads them (the lines not
// read, the heights left out, the orto points without base points), and
// the command shows them once the load is done. What tells of data left
// out, or of the system's reason, waits for the user to read it.
TEST_F(PointFileRead, TheLoadHandsItsRefusalAndMessagesBackAndOpensNoWindow)
{
    const QString faulty = writeFile("fejl.pkt", {" 6 1 K1.0 1000.000 2000.000 5.000", " 6 2 K1.0 1000.000 nord",
                                                  " 6 3 K1.0 1001.000 2001.000 1e308", " 5 O1 OR.0 1.000 1.000"});
    const QString height = writeFile("kote.pkt", {" 6 1 K1.0 1000.000 2000.000 5.000",
                                                  " 6 2 K1.0 1001.000 2001.000 1e308"});
    const QString folder = path("mappe.pkt");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Four outcomes: loaded with faults, loaded without a height, refused, and not there. The last
    // is neither done nor refused: it gives no text and nothing waits.
    const struct {
        const char *what;
        QString file;
        bool done;
        QString why;  // the refusal; empty when none
        QStringList messages;  // each the start of a message
        bool waits;
    } cases[] = {
        {"faults in the file",
         faulty,
         true,
         {},
         {"Der er fejl i data ...\nFørste fejl i linje 2: 6 2 K1.0 1000.000 nord",
          "Højden kan ikke bruges i ", "Basispunkter mangler for ortopunkt: O1"},
         true},
        {"a height left out", height, true, {}, {"Højden kan ikke bruges i 1 linje (linje 2)"}, true},
        {"cannot be read", folder, false, "Filen " + folder + " kan ikke læses", {}, true},
        {"not there", path("findes_ikke.pkt"), false, {}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        loadFileName = c.file;
        // Calls the reader itself, because after the fixture's load the messages are already in
        // the error window, and the point here is that the reader leaves that window alone.
        const DocumentLoad loaded = get_data(false, true);
        EXPECT_EQ(loaded.done, c.done);
        // Compared whole: why() holds the program's own sentence only, and the system's part is
        // found in reason().
        EXPECT_EQ(loaded.outcome.why(), c.why);
        EXPECT_EQ(loaded.outcome.isRefused(), !c.why.isEmpty());
        EXPECT_EQ(loaded.outcome.fromOutside(), !c.why.isEmpty()) << "the system's reason goes with it";
        if (loaded.outcome.isRefused()) {
            EXPECT_FALSE(loaded.outcome.reason().isEmpty());
        }
        // The count must fit before the loop indexes both lists. The messages are then compared by
        // their start only.
        ASSERT_EQ(loaded.messages.size(), c.messages.size()) << loaded.messages.join('|').toStdString();
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(loaded.messages[i].startsWith(c.messages[i])) << loaded.messages[i].toStdString();
        EXPECT_EQ(loaded.toldWaits(), c.waits);
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join('|').toStdString();
    }
}

TEST_F(PointFileRead, AMissingFileChangesNothingAndSaysNothing)
{
    ASSERT_TRUE(load(documentFixture()));
    EXPECT_FALSE(load(path("findes_ikke.pkt")));
    EXPECT_EQ(numPkt, 8);
    EXPECT_EQ(dataFileName, documentFixture());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(PointFileRead, AFileIsFoundWhateverTheCaseOfItsName)
{
    writeFile("DATA.PKT", {pointLine("1", "K1.0", 1, 1)});
    ASSERT_TRUE(load(path("data.pkt")));
    EXPECT_EQ(numPkt, 1);
    // The name on disk is kept, not the one asked for, so a later save goes to the same file.
    EXPECT_EQ(dataFileName, path("DATA.PKT"));
}

TEST_F(PointFileRead, UndoAfterLoadingCannotBringBackThePreviousFile)
{
    ASSERT_TRUE(load(documentFixture()));
    copyUndoData(QStringLiteral("Punkt"));
    addPoint("99", "K1.0");
    ASSERT_EQ(undoLevel, 1);

    ASSERT_TRUE(load(writeFile("other.pkt", {pointLine("X", "K1.0", 1, 1)})));
    EXPECT_EQ(undoLevel, 0);
    // The callback is the question put to the user. With no level left the undo must refuse before
    // asking, so a call to it is a failure in itself.
    const Outcome undone = undoNewest([](const QString &) {
        ADD_FAILURE() << "refused before the question";
        return false;
    });

    EXPECT_EQ(undone.why(), QStringLiteral("Der kan ikke fortrydes"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    // Neither the points of the earlier document nor the added point 99 have come back.
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numOrto, 0);
}

// A load leaves the first undo snapshot copied ahead, whichever way the
// lines were read, so that the first command after it only compares; the
// undo that follows brings back the document as loaded. While undo is off
// the load copies nothing.
TEST_F(PointFileRead, ALoadLeavesTheFirstUndoSnapshotPrepared)
{
    constexpr int points = 20000;  // more than the event loop copies in one slice
    const QString file = manyPointsFile(QStringLiteral("prepared.pkt"), points);
    struct Case {
        const char *what;
        bool parallel;
    };
    for (const Case &c : {Case{"read line by line", false}, Case{"read on several threads", true}}) {
        SCOPED_TRACE(c.what);
        setParallelPointFileRead(c.parallel ? 0 : std::numeric_limits<qint64>::max(), 4096, 3);
        // Drops what the earlier pass left, so that the snapshot found below can only come from
        // this load.
        resetUndo();
        ASSERT_TRUE(load(file));
        ASSERT_EQ(numPkt, points);
        ASSERT_EQ(undoLevel, 0);
        // prepareUndo returns true while records remain to be copied. False at the first call
        // means that the load had finished the copying itself.
        EXPECT_FALSE(prepareUndo()) << "the load left records to copy";

        // The positions as loaded, kept outside the document for the comparison after the undo.
        std::vector<std::pair<double, double>> loaded;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            loaded.emplace_back(p->xp, p->yp);
        copyUndoData(QStringLiteral("Flyt"));
        // Moves each point after copyUndoData, so the snapshot differs from the document in all
        // 20000 records and the undo has to bring each one back.
        for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
            p->xp += 7.0;
            p->yp -= 3.0;
        }
        ASSERT_EQ(undoLevel, 1);
        // Says yes only to the step named "Flyt"; with another name the undo would not be carried
        // out and the checks below would fail.
        undoNewest([](const QString &funktion) { return funktion == QStringLiteral("Flyt"); });
        EXPECT_EQ(undoLevel, 0);
        std::vector<std::pair<double, double>> restored;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            restored.emplace_back(p->xp, p->yp);
        // Exact equality of doubles: the undo puts the stored records back and does not reckon the
        // move backwards.
        EXPECT_EQ(restored, loaded);
        ASSERT_EQ(loaded.size(), std::size_t(points));
        EXPECT_EQ(pointNumbers().front(), QStringLiteral("1"));
        EXPECT_EQ(pointNumbers().back(), QString::number(points));
    }

    undoOn = false;
    // Removes the snapshot of the last pass above, which would otherwise hide whether this load
    // copied anything.
    resetUndo();
    ASSERT_TRUE(load(file));
    // Switched on again before prepareUndo is asked, so that it answers for what the load left to
    // do.
    undoOn = true;
    EXPECT_TRUE(prepareUndo()) << "a load while undo is off copies nothing";
}

class PointFileEncoding : public PointFileRead, public ::testing::WithParamInterface<const char *> {};

// The same three Danish strings are expected from both files, in an info line, a text and an
// origin, so the decoding is seen in each kind of record that holds free text.
TEST_P(PointFileEncoding, DanishLettersReadTheSameInWindows1252AndInUtf8WithAMark)
{
    ASSERT_TRUE(load(qeltest::dataPath(QString::fromLatin1(GetParam()))));
    EXPECT_EQ(infoTexts(), QStringList({" 8 Målt af Søren Ærø"}));
    ASSERT_EQ(numTxt, 1);
    EXPECT_EQ(txtFirst->txt, "Æblehaven ved åen");
    ASSERT_EQ(numPkt, 1);
    EXPECT_EQ(pktFirst->oprind, "ØSTÅ");
}

// The test name is the file name up to the first dot, since gtest takes only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Files, PointFileEncoding,
                         ::testing::Values("pointfile_cp1252.pkt", "pointfile_utf8bom.pkt"),
                         [](const auto &info) { return QString::fromLatin1(info.param).section('.', 0, 0).toStdString(); });

TEST_F(PointFileRead, Utf8WithoutAMarkIsReadAsWindows1252)
{
    QFile source(qeltest::dataPath("pointfile_utf8bom.pkt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Skips the three bytes of the UTF-8 byte-order mark (EF BB BF); the rest of the file stays
    // byte for byte the same.
    const QByteArray withoutMark = source.readAll().mid(3);
    QFile target(path("utf8.pkt"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(withoutMark);
    // Closed before the load, so that the buffered bytes are on disk when the reader opens the
    // file.
    target.close();

    ASSERT_TRUE(load(path("utf8.pkt")));
    ASSERT_EQ(numTxt, 1);
    EXPECT_EQ(txtFirst->txt, QString::fromUtf8("Ã†blehaven ved Ã¥en")) << "each Danish letter as two characters";
}

// The code system before the load, the first point's code, and the system and geometry digit
// expected after it.
struct CodeSystemCase {
    int before;
    const char *firstCode;
    int after;
    // The first point's geometry digit in the system after the load: the
    // character after the dot, or (systems 1 and 2, three-letter codes) the
    // fourth character.
    int firstGkod;
};

class PointFileCodeSystem : public PointFileRead, public ::testing::WithParamInterface<CodeSystemCase> {};

// The points read get their geometry digits in the system the file brings,
// not in the one before it.
TEST_P(PointFileCodeSystem, CodeSystemFollowsTheFirstPointCode)
{
    const CodeSystemCase &c = GetParam();
    kodeSystem = c.before;
    // The second code does not decide the system. "K1.9" has its 9 both after the dot and as the
    // fourth character, so point 2 gets the same digit in each of the systems tested.
    ASSERT_TRUE(load(writeFile("codes.pkt", {pointLine("1", c.firstCode, 1, 1), pointLine("2", "K1.9", 2, 2)})));
    EXPECT_EQ(kodeSystem, c.after);
    ASSERT_EQ(numPkt, 2);
    // "4102" has no dot: the 2 comes out only if the digit is taken as the fourth character, in
    // the system the file brought and not in system 3 from before.
    EXPECT_EQ(int(pktFirst->gkod), c.firstGkod);
    EXPECT_EQ(int(pktFirst->next->gkod), int(gkOpenEnd));
}

// A code with a dot moves system 1 to 3 but leaves 2 and 3 as they are; a code without one gives
// system 1 from either 1 or 3.
INSTANTIATE_TEST_SUITE_P(Codes, PointFileCodeSystem,
                         ::testing::Values(CodeSystemCase{1, "K1.2", 3, 2}, CodeSystemCase{3, "4102", 1, 2},
                                           CodeSystemCase{3, "K1.2", 3, 2}, CodeSystemCase{1, "4102", 1, 2},
                                           CodeSystemCase{2, "K1.2", 2, 2}));

// The order of the three loads matters: 5000 points are still not many, 5001 set the flag, and the
// small file afterwards shows that the flag stays.
TEST_F(PointFileRead, ManyPointsIsSetAbove5000AndNoLoadClearsIt)
{
    ASSERT_TRUE(load(manyPointsFile("5000.pkt", 5000)));
    EXPECT_FALSE(manyPoints);
    ASSERT_TRUE(load(manyPointsFile("5001.pkt", 5001)));
    EXPECT_TRUE(manyPoints);
    ASSERT_TRUE(load(manyPointsFile("small.pkt", 3)));
    EXPECT_TRUE(manyPoints);
}

TEST_F(PointFileRead, StatusLineShowsWaitAndEveryTenThousandLines)
{
    ASSERT_TRUE(load(manyPointsFile("progress.pkt", 20001)));
    // 20001 lines pass the step of 10000 twice, and the one line left over tells nothing more.
    // "Vent..." comes before the first count.
    EXPECT_EQ(m_statusTexts, QStringList({"Vent...", "10000 læst ...", "20000 læst ..."}));
    EXPECT_EQ(lineCount, 20001);
}

struct UtmWarningCase {
    const char *order;
    double first, second;  // yp of the first point becomes 6,100,000
    bool warned;
};

class PointFileUtmWarning : public PointFileRead, public ::testing::WithParamInterface<UtmWarningCase> {};

TEST_P(PointFileUtmWarning, AFarNorthernFirstPointWarnsUnlessTheAxisOrderIsNE)
{
    const UtmWarningCase &c = GetParam();
    axisOrder = QString::fromLatin1(c.order);
    ASSERT_TRUE(load(writeFile("utm.pkt", {pointLine("1", "K1.0", c.first, c.second)})));
    // Makes sure the three cases really give the same yp, so that only the axis order can decide
    // whether the warning comes.
    ASSERT_NEAR(pktFirst->yp, 6100000.0, readTol);
    const QStringList expected =
        c.warned ? QStringList({"Koordinatsystem er måske forkert - Ret evt. til UTM i Indstillinger"}) : QStringList();
    EXPECT_EQ(errWinShownMessages(), expected);
}

// Under "EN" the north value stands second in the line, so the two numbers change places to reach
// the same yp.
INSTANTIATE_TEST_SUITE_P(Orders, PointFileUtmWarning,
                         ::testing::Values(UtmWarningCase{"NE", 6100000, 550000, false},
                                           UtmWarningCase{"NW", 6100000, 550000, true},
                                           UtmWarningCase{"EN", 550000, 6100000, true}),
                         [](const auto &info) { return std::string(info.param.order); });

TEST_F(PointFileRead, AnEmptyFileGivesAnEmptyDocumentWithTheDefaultExtents)
{
    // Fills the lists, the views and the extents first; an empty file loaded into an empty
    // document would not show that the old content is cleared.
    ASSERT_TRUE(load(documentFixture()));
    ASSERT_TRUE(load(writeFile("empty.pkt", {})));

    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numInfo, 0);
    EXPECT_EQ(numOrto, 0);
    EXPECT_FALSE(viewsRead);
    EXPECT_EQ(extYMin, 0.0);
    EXPECT_EQ(extYMax, 110.0);
    // Starts at 2, because view 1 is the current window, which is fitted in its own way.
    for (int k = 2; k <= nextViewIdx; ++k)
        expectView(views[size_t(k)], 0.0, 0.0, 110.0, 110.0);
    EXPECT_EQ(dataFileName, path("empty.pkt"));
    EXPECT_FALSE(dataChanged);
}

TEST_F(PointFileRead, WithoutViewLinesTheViewsFitTheData)
{
    ASSERT_TRUE(load(writeFile("noviews.pkt", {pointLine("1", "K1.0", 1000, 2000), pointLine("2", "K1.0", 1100, 2300)})));

    // These views take the bare extents of the data: x 2000 to 2300, y 1000 to 1100, neither
    // squared nor with margins.
    for (int k = 2; k <= nextViewIdx; ++k)
        expectView(views[size_t(k)], 2000.0, 1000.0, 2300.0, 1100.0);
    // The current window holds the data in a square.
    EXPECT_NEAR(curView().xmax - curView().xmin, curView().ymax - curView().ymin, 1e-6);
    // The data is 300 wide and only 100 high, so the square window has to reach past it in y. Only
    // containment is checked here, not where the extra height goes.
    EXPECT_LE(curView().xmin, 2000.0);
    EXPECT_GE(curView().xmax, 2300.0);
    EXPECT_LE(curView().ymin, 1000.0);
    EXPECT_GE(curView().ymax, 1100.0);
}

TEST_F(PointFileRead, ViewsTheFileDoesNotGiveFitItsDataWhateverCameBefore)
{
    // Data from (2000, 1000) to (2300, 1100) internally ("NW").
    const QStringList data{pointLine("1", "K1.0", 1000, 2000), pointLine("2", "K1.0", 1100, 2300)};
    // In the first set view 1 has a field that is no number, view 3 has no line, and views 2 and 4
    // are good, so fitted and stored views stand side by side in one load.
    const struct {
        const char *what;
        QStringList viewLines;
        bool told;  // the error window names the first line
    } files[] = {
        {"a view line that cannot be read, one missing",
         {" 8 V1==>     1000.000     2000.000            x     2200.000", " 8 V2==> 100 200 300 400",
          " 8 V4==> 10 20 30 40"},
         true},
        {"no view lines", {}, false},
    };
    // What the windows held before the load. None of it may show in a view that the file does not
    // give.
    const struct {
        const char *what;
        view_type before;
    } earlier[] = {
        {"a fresh program", view_type{}},
        {"another document", view_type{-5.0, 7.0, 15.0, 27.0, 0.0}},
        {"the windows of the start-up", view_type{99999994.9, 99999994.9, 100000005.1, 100000005.1, 0.0}},
    };
    // The current window holds the data in a square with 1 % margins.
    const view_type fitted{2000.0 - 3.0, 1000.0 - 3.0, 2000.0 + 303.0, 1000.0 + 303.0, 0.0};
    // What views 2 to 4 get when the file has no usable line for them: the extents as they are,
    // without margins or squaring.
    const view_type extents{2000.0, 1000.0, 2300.0, 1100.0, 0.0};
    for (const auto &file : files) {
        for (const auto &e : earlier) {
            SCOPED_TRACE(std::string(file.what) + ", after " + e.what);
            // gtest runs SetUp once per test, so each combination builds its fresh state here. The
            // old windows are planted after it, or SetUp could overwrite them.
            qeltest::resetBaseLayer();
            SetUp();
            for (int k = 1; k <= numUserViews; ++k)
                views[size_t(k)] = e.before;
            ASSERT_TRUE(load(writeFile("views.pkt", file.viewLines + data)));

            // The width is 300 plus 3 on each side, 306 in all. The height takes the same 306 from
            // 997 up to 1303, although the data ends at 1100.
            expectView(views[1], fitted.xmin, fitted.ymin, fitted.xmax, fitted.ymax);
            if (file.viewLines.isEmpty()) {
                for (int k = 2; k <= numUserViews; ++k)
                    expectView(views[size_t(k)], extents.xmin, extents.ymin, extents.xmax, extents.ymax);
            } else {
                expectView(views[2], 200.0, 100.0, 400.0, 300.0);
                expectView(views[3], extents.xmin, extents.ymin, extents.xmax, extents.ymax);
                // 10 20 30 40 in the line has y first, so the view spans x 20 to 40 and y 10 to
                // 30.
                expectView(views[4], 20.0, 10.0, 40.0, 30.0);
            }
            EXPECT_EQ(readError, file.told);
            EXPECT_EQ(errWinShownMessages(),
                      file.told ? QStringList{"Der er fejl i data ...\nFørste fejl i linje 1: "
                                              "8 V1==>     1000.000     2000.000            x     2200.000"}
                                : QStringList{});
        }
    }
}

// A view line that cannot be read (a dashed field) is fitted to the data,
// and the data of one point, or of points on one line, still give a window
// with a size: saved again, the line holds no window of size 0.
TEST_F(PointFileRead, UnreadableViewLinesNeverComeBackAsWindowsOfSizeZero)
{
    // Views 1 and 2 can be read and must be kept; view 3 has one dashed field and view 4 has
    // nothing but dashes, and both must be fitted to the points.
    const QStringList viewLines{" 8 V1==>     1000.000     2000.000     1100.000     2200.000",
                                " 8 V2==>     1000.000     2000.000     1200.000     2300.000",
                                " 8 V3==>     1050.000     2025.000   ----------     2025.000",
                                " 8 V4==>   ---------- ---------- ---------- ----------"};
    const struct {
        const char *what;
        QStringList points;
        double window[4];  // as saved ("NW"): north min, west min, north max, west max
    } cases[] = {
        // 10 map units about the point, as the current window is squared.
        {"one point", {pointLine("1", "K1.0", 1050, 2025)}, {1045, 2020, 1055, 2030}},
        // The missing height takes the width, about the line's middle.
        {"points on one line",
         {pointLine("1", "K1.0", 1050, 2000), pointLine("2", "K1.0", 1050, 2300)},
         {900, 2000, 1200, 2300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetBaseLayer();
        SetUp();
        // Set after SetUp, which starts the state afresh; the lines made by pointFileLines must
        // contain the views for the loop below to have something to look at.
        saveViewExtents = true;
        ASSERT_TRUE(load(writeFile("views.pkt", viewLines + c.points)));
        expectView(views[1], 2000.0, 1000.0, 2200.0, 1100.0);
        // Counted because the loop skips lines without failing: if views 3 and 4 were not written
        // at all, only the check of seen after the loop would tell.
        int seen = 0;
        for (const QString &line : pointFileLines(saveMethodWhole)) {
            const int nr = viewLineNr(line);
            if (nr < 3)
                continue;
            ++seen;
            // Takes what follows "==>", three characters long, and drops the empty parts between
            // blanks, so the width of the columns does not matter.
            const QStringList fields =
                line.mid(line.indexOf(QLatin1String("==>")) + 3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_EQ(fields.size(), 4) << line.toStdString();
            double v[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                v[i] = fields[i].toDouble(&ok);
                ASSERT_TRUE(ok) << line.toStdString();
                EXPECT_NEAR(v[i], c.window[i], 1e-3) << line.toStdString();
            }
            // v holds north min, west min, north max, west max, so these are the height and the
            // width. The smallest window expected is 10 by 10, for the single point.
            EXPECT_GT(v[2] - v[0], 1.0) << line.toStdString();
            EXPECT_GT(v[3] - v[1], 1.0) << line.toStdString();
        }
        EXPECT_EQ(seen, 2);
        expectView(views[2], 2000.0, 1000.0, 2300.0, 1200.0);
    }
}

TEST_F(PointFileRead, OrtoPointsWithoutBasePointsAreKeptAndNamed)
{
    // The base numbers hold until the next 51 and 52 lines, so O1 and O2 both refer to point 99,
    // which does not exist. O3 names point 1 twice; that point is there, so O3 is not told of.
    ASSERT_TRUE(load(writeFile("orto.pkt", {pointLine("1", "K1.0", 1000, 2000), "51 1", "52 99",
                                            " 5 O1 OR.0 30.000 5.000", " 5 O2 OR.0 40.000 -5.000", "51 1", "52 1",
                                            " 5 O3 OR.0 1.000 1.000"})));

    EXPECT_EQ(pointNumbers(), QStringList({"1", "O1", "O2", "O3"}));
    EXPECT_EQ(errWinShownMessages(), QStringList({"Basispunkter mangler for ortopunkt: O1, O2"}));
}

TEST_F(PointFileRead, AddingAFileStillNamesTheDocumentsOrtoPointsWithoutBasePoints)
{
    ASSERT_TRUE(load(writeFile("orto.pkt", {pointLine("1", "K1.0", 1000, 2000), "51 1", "52 99",
                                            " 5 O1 OR.0 30.000 5.000"})));
    ASSERT_TRUE(load(writeFile("more.pkt", {pointLine("2", "K1.0", 1001, 2001)}), true));

    // Adding puts the new point after the old ones, and O1 stays in the document although its base
    // point is missing.
    EXPECT_EQ(pointNumbers(), QStringList({"1", "O1", "2"}));
    // Twice, because the window still holds the message of the first load. The second comes from
    // the add, which goes through the orto points of the whole document and not just the new ones.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Basispunkter mangler for ortopunkt: O1",
                                                  "Basispunkter mangler for ortopunkt: O1"}));
}

// The number, code and origin that the last point, orto or text line of a
// load left in the line globals, whatever lines follow it.
struct LineGlobalsCase {
    const char *name;
    QStringList lastLines;
    QString pktnr, kode, oprind;
};

class PointFileLineGlobals : public PointFileRead, public ::testing::WithParamInterface<LineGlobalsCase> {};

TEST_P(PointFileLineGlobals, TheLineGlobalsHoldTheLatestLineOfTheFile)
{
    const LineGlobalsCase &c = GetParam();
    // A value that no line of the file holds, so a global the load left alone would be seen at
    // once.
    curPktnr = QStringLiteral("før");
    curKode = QStringLiteral("før");
    curOprind = QStringLiteral("før");
    // These lines come first in each case. The second point sets 2, LI.1 and RTK, which remain
    // wherever the case's own lines do not replace them.
    const QStringList lines = QStringList({" 6 1 K1.0 1000.000 2000.000 10.000 GPS", " 8 bemærkning",
                                           " 6 2 LI.1 1001.000 2001.000 11.000 RTK"})
                              + c.lastLines;
    ASSERT_TRUE(load(writeFile("globals.pkt", lines)));

    EXPECT_EQ(curPktnr, c.pktnr);
    EXPECT_EQ(curKode, c.kode);
    EXPECT_EQ(curOprind, c.oprind);

    // One line read on its own sets them the same way.
    bool ok = false;
    // Uses the reader for single lines on top of the finished load: the three globals must move on
    // from what the file left in them.
    readPktLine(QStringLiteral(" 6 77 FL.0 1.000 2.000 3.000 TOTAL"), false, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(curPktnr, "77");
    EXPECT_EQ(curKode, "FL.0");
    EXPECT_EQ(curOprind, "TOTAL");
}

// A text line has no number or origin and so replaces only the code. An orto line sets the origin
// to one blank. A line that is refused still leaves its fields here, in BadPoint even the origin
// that stands after the bad value.
INSTANTIATE_TEST_SUITE_P(
    LastLines, PointFileLineGlobals,
    ::testing::Values(LineGlobalsCase{"Point", {}, "2", "LI.1", "RTK"},
                      LineGlobalsCase{"InfoAndBaseLinesAfter", {" 2 stationsdata", "51 1", "52 2"}, "2", "LI.1", "RTK"},
                      LineGlobalsCase{"Text", {"12 TXT 1000.000 2000.000 5.000 0 100 1 tekst"}, "2", "TXT", "RTK"},
                      LineGlobalsCase{"Orto", {"51 1", "52 2", " 5 9 OR.0 30.000 5.000"}, "9", "OR.0", " "},
                      LineGlobalsCase{"BadPoint", {" 6 3 K1.0 1000.000 nord 12.000 TOTAL"}, "3", "K1.0", "TOTAL"},
                      LineGlobalsCase{"BadOrto", {" 5 8 OR.0 30.000 vest"}, "8", "OR.0", " "}),
    [](const ::testing::TestParamInfo<LineGlobalsCase> &info) { return std::string(info.param.name); });

TEST_F(PointFileRead, EachLoadStartsWithoutBaseNumbersAndWithoutTheOldOrtoReferences)
{
    ASSERT_TRUE(load(writeFile("a.pkt", {pointLine("1", "K1.0", 0, 0), pointLine("2", "K1.0", 0, 100), "51 1",
                                         "52 2", " 5 8 OR.0 30 5"})));
    ASSERT_TRUE(load(writeFile("b.pkt", {pointLine("3", "K1.0", 0, 0), pointLine("4", "K1.0", 0, 100), "51 3",
                                         "52 4", " 5 8 OR.0 30 5"})));
    // One and not two: the reference from a.pkt is gone, although both files name their orto point
    // 8.
    ASSERT_EQ(numOrto, 1);
    EXPECT_EQ(ortoFirst->pnr1, "3");
    EXPECT_EQ(ortoFirst->pnr2, "4");

    // Has no 51 or 52 line. If the base numbers of b.pkt were still in force, 9 would be tied to
    // points 3 and 4 and not be told of.
    ASSERT_TRUE(load(writeFile("c.pkt", {pointLine("3", "K1.0", 0, 0), " 5 9 OR.0 30 5"})));
    ASSERT_EQ(numOrto, 1);
    EXPECT_EQ(ortoFirst->pnr1, "");
    EXPECT_EQ(ortoFirst->pnr2, "");
    EXPECT_EQ(errWinShownMessages().last(), "Basispunkter mangler for ortopunkt: 9");
}

TEST_F(PointFileRead, TheTextsOfALargeFileReadAsWrittenAndOutliveTheDocument)
{
    // Point numbers, texts and info lines by the thousand (the reader keeps
    // them side by side in shared blocks), some with Danish letters; each
    // must read as written, and copies must stay right when the document is
    // gone and when one of them changes.
    const int points = 30000;
    // One number in 997 begins with two Danish letters, for example ÆØ997, so a few texts that are
    // not plain ASCII lie among thousands that are.
    const auto number = [](int i) { return i % 997 == 0 ? QStringLiteral("ÆØ%1").arg(i) : QString::number(i); };
    // Called for multiples of 100 only, so every third text ends in ø: 300, 600 and on to 30000.
    const auto text = [](int i) { return QStringLiteral("Tekst nr. %1%2").arg(i).arg(QString(i % 300 == 0 ? "ø" : "")); };
    const auto comment = [](int i) { return QStringLiteral(" 8 Blok %1%2").arg(i).arg(QString(i % 3000 == 1 ? " å" : "")); };
    QStringList lines;
    for (int i = 1; i <= points; ++i) {
        // An info line stands before points 1, 1001, 2001 and on to 29001, and a text before each
        // hundredth point. The walks below step by 1000 and 100 to match.
        if (i % 1000 == 1)
            lines << comment(i);
        if (i % 100 == 0)
            lines << QStringLiteral("10 TXT 1000.000 2000.000 0 100 1 ") + text(i);
        lines << pointLine(number(i), QStringLiteral("K1.0"), 1000.0 + i, 2000.0);
    }
    ASSERT_TRUE(load(writeFile("large.pkt", lines)));
    ASSERT_EQ(numPkt, points);

    // i follows the list and is turned back into the expected string by the same functions that
    // wrote the file. numPkt was checked above, so the walk covers all the points.
    int i = 1;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next, ++i)
        ASSERT_EQ(p->pktnr, number(i)) << i;
    i = 100;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next, i += 100)
        ASSERT_EQ(t->txt, text(i)) << i;
    i = 1;
    for (const infotype *info = infoFirst; info != nullptr; info = info->next, i += 1000)
        ASSERT_EQ(info->info, comment(i)) << i;

    // Copies of strings from the start, the middle and the end of the file. toInt gives 0 for a
    // number with Danish letters, and 0 leaves remainder 0, so just 1, 5001 and on to 25001 are
    // taken.
    QStringList kept;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->pktnr.toInt() % 5000 == 1)
            kept << p->pktnr;
    kept << txtLast->txt << infoLast->info;
    // The document goes first and only then is a copy changed, so the copies must by now stand on
    // their own.
    clearDocumentLists();
    kept[1] += QStringLiteral("-ændret");
    // Only the second string has changed; its neighbours read as in the file. Text 30000 is a
    // multiple of 300 and ends in ø, while 29001 leaves 2001 when divided by 3000 and gets no å.
    EXPECT_EQ(kept, QStringList({"1", "5001-ændret", "10001", "15001", "20001", "25001", "Tekst nr. 30000ø",
                                 " 8 Blok 29001"}));
}

}  // namespace
