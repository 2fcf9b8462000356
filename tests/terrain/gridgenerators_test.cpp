/*
 * Runs the grid, square net and coordinate list commands against a small in-memory document and
 * checks what they leave there. Answers to the dialogs are queued before a command is called, in
 * the order it asks for them, and the questions and error texts it shows are read back afterwards.
 * The document is shared global state (point and text lists, numPkt, numSel, aktGrp, undoLevel),
 * so a test that runs a command twice must clear it or count on from the first result. Expected
 * values are worked out by hand from small rectangles, and list order is checked as strictly as
 * positions.
 */
#include "terrain/coordlistfile.h"
#include "terrain/gridpoints.h"
#include "terrain/squaregrid.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "engine/objectcreation.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "support/documentstate.h"
#include "support/scriptedprogress.h"
#include "terrainfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GridPoints : public qeltest::TerrainTest {
protected:
    // Gives the codes in document order, so one comparison with an expected list checks count,
    // order and line ends together.
    static QStringList codes()
    {
        QStringList all;
        for (const punkttype *p : points())
            all << p->pkode;
        return all;
    }
};

// The three queued answers are, in order: lines or lone points, the distance, and yes to the
// count. The corners are given upper first here and lower first in the second run, and both must
// give the same 3 x 3 grid.
TEST_F(GridPoints, ThreeByThreeLonePointsOrTwiceWithLines)
{
    defaultZ = 4.0;
    answerAccept(false);
    answerInput(QStringLiteral("5"));
    answerAccept(true);
    makeGridPoints(10, 10, 0, 0);
    EXPECT_EQ(prompts.at(2), " Der dannes 4 nye punkter.");
    ASSERT_EQ(numPkt, 9);
    EXPECT_EQ(codes(), QStringList(9, QStringLiteral("K4.0")));
    EXPECT_EQ(numSel, 9);
    const auto all = points();
    // With three points a column, index 1 is still in the first column (x 0, y 5) and index 3
    // opens the second (x 5).
    EXPECT_EQ(all[1]->xp, 0.0);
    EXPECT_NEAR(all[1]->yp, 5.0, 1e-9) << "column by column";
    EXPECT_NEAR(all[3]->xp, 5.0, 1e-9);
    for (const punkttype *p : all) {
        EXPECT_TRUE(p->selected);
        EXPECT_EQ(p->zp, 4.0);
        EXPECT_EQ(p->grp, 1) << "a new group";
    }

    clearDocumentLists();
    numSel = 0;
    aktGrp = 0;
    prompts.clear();
    answerAccept(true);
    answerInput(QStringLiteral("5"));
    answerAccept(true);
    makeGridPoints(0, 0, 10, 10);
    // With lines each place is made twice, once in a column line and once in a row line: 3 x 3 x 2
    // = 18 points.
    ASSERT_EQ(numPkt, 18);
    QStringList expected;
    // Three column lines and three row lines, each of three points, where K4.9 marks the last
    // point of a line.
    for (int line = 0; line < 6; ++line)
        expected << "K4.1" << "K4.1" << "K4.9";
    EXPECT_EQ(codes(), expected);
    const auto lines = points();
    // The fourth line is the first row: x runs along it.
    EXPECT_EQ(lines[9]->yp, 0.0);
    EXPECT_NEAR(lines[10]->xp, 5.0, 1e-9);
    EXPECT_EQ(lines[10]->yp, 0.0);
}

// The limit is the shorter side: 11 would fit along the 20 side but not along the 10 side. The
// other two runs are turned down at the distance and at the count.
TEST_F(GridPoints, ABadDistanceOrANoChangesNothing)
{
    answerAccept(false);
    answerInput(QStringLiteral("11"));
    makeGridPoints(0, 0, 10, 20);
    EXPECT_EQ(errWinShownMessages().value(0), "Net afstand: Der skal indtastes et tal større end 0 og højst 10 - Prøv igen!");
    answerAccept(false);
    answerCancel();
    makeGridPoints(0, 0, 10, 20);
    answerAccept(false);
    answerInput(QStringLiteral("5"));
    answerAccept(false);
    makeGridPoints(0, 0, 10, 20);
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(prompts.last(), " Der dannes 8 nye punkter.");
}

TEST_F(GridPoints, HeightsComeFromTheTerrainPlusTheActiveHeight)
{
    // The triangle lies flat at height 100 and covers the whole grid, since its long side is x + y
    // = 29 and the farthest grid point has x + y = 20.
    addTriangle(-1, -1, 100, 30, -1, 100, -1, 30, 100);
    selectAllPoints();
    snapDTM = true;
    defaultZ = 2.0;
    answerAccept(false);
    answerInput(QStringLiteral("5"));
    answerAccept(true);
    makeGridPoints(0, 0, 10, 10);
    const auto all = points();
    // The triangle takes four points of the list, so the first grid point is at index 4. Its
    // height is 100 + 2 = 102.
    ASSERT_EQ(all.size(), 4u + 9u);
    EXPECT_EQ(all[4]->zp, 102.0);
    // Without an active height the sum is no height.
    defaultZ = undefReal;
    answerAccept(false);
    answerInput(QStringLiteral("5"));
    answerAccept(true);
    makeGridPoints(0, 0, 10, 10);
    EXPECT_EQ(pktLast->zp, undefReal);
}

TEST_F(GridPoints, ADistanceWhosePointsExceedWhatOneCommandMakesIsRefusedByName)
{
    // A kilometre square: 1413 x 1413 points at 0.708 m, 991 x 991 twice
    // at 1.01 m with lines.
    const struct {
        bool lines;
        const char *distance;
        const char *message;
    } cases[] = {
        {false, "0.5", "Net afstand: Der skal indtastes et tal fra 0.708 til 1000 - Prøv igen! (der kan højst dannes "
                       "2000000 punkter ad gangen)"},
        {false, "0.707", "Net afstand: Der skal indtastes et tal fra 0.708 til 1000 - Prøv igen! (der kan højst "
                         "dannes 2000000 punkter ad gangen)"},
        {false, "0.000001", "Net afstand: Der skal indtastes et tal fra 0.708 til 1000 - Prøv igen! (der kan højst "
                            "dannes 2000000 punkter ad gangen)"},
        {true, "1", "Net afstand: Der skal indtastes et tal fra 1.01 til 1000 - Prøv igen! (der kan højst dannes "
                    "2000000 punkter ad gangen)"},
    };
    // At 0.707 a side has 1415 points, and 1415 x 1415 = 2002225 is over the limit; at 0.708 it is
    // 1413 x 1413 = 1996569. With lines, distance 1 gives 2 x 1001 x 1001 = 2004002. The tiny
    // distance would give about 10^18 points, more than a 32-bit count can hold.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.distance);
        resetErrorWindow();
        prompts.clear();
        answerAccept(c.lines);
        answerInput(QString::fromLatin1(c.distance));
        makeGridPoints(0, 0, 1000, 1000);
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(prompts.size(), 2) << "refused before the question of the count";
        EXPECT_EQ(numPkt, 0);
    }
    // The least distances named are taken: asked, the count is answered no.
    for (const auto &[lines, least] : {std::pair{false, "0.708"}, std::pair{true, "1.01"}}) {
        resetErrorWindow();
        answerAccept(lines);
        answerInput(QString::fromLatin1(least));
        // The no comes after the distance is accepted, so the limit is tested without making
        // nearly two million points.
        answerAccept(false);
        makeGridPoints(0, 0, 1000, 1000);
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << least;
    }
}

TEST_F(GridPoints, StoppedHalfWayTheDocumentAndGroupAreAsTheyWereAndKeptItIsOneUndoStep)
{
    addPkt(3, 3, 7, QStringLiteral("0"), QStringLiteral("-"));
    pktFirst->selected = true;
    numSel = 1;
    // Group 4 differs from the group 1 that a finished run leaves, so a stopped run that did not
    // put the group back would show.
    aktGrp = 4;
    freeUndoLevels();
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    for (const bool lines : {false, true}) {
        SCOPED_TRACE(lines);
        // Declared inside the loop, so each run has its own stop and none is left for the finished
        // run below.
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        answerAccept(lines);
        answerInput(QStringLiteral("1"));
        answerAccept(true);
        makeGridPoints(0, 0, 10, 10);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Koordinat net");
        // Distance 1 on a side of 10 gives 11 x 11 = 121 places, doubled to 242 with lines.
        EXPECT_EQ(progress.reports().back().total, lines ? 242 : 121);
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(aktGrp, 4);
        EXPECT_EQ(undoLevel, levels);
    }
    // An undo state keeps no selection: kept and undone, the point is as it
    // was but for that.
    pktFirst->selected = false;
    numSel = 0;
    const QStringList unselected = qeltest::documentState();
    answerAccept(true);
    answerInput(QStringLiteral("1"));
    answerAccept(true);
    makeGridPoints(0, 0, 10, 10);
    EXPECT_EQ(numPkt, 1 + 2 * 121);
    EXPECT_EQ(aktGrp, 1);
    EXPECT_EQ(undoLevel, levels + 1);
    undoNewest([](const QString &) { return true; });
    EXPECT_EQ(qeltest::documentState(), unselected);
}

class SquareGrid : public qeltest::TerrainTest {};

TEST_F(SquareGrid, OneKilometreCellsAreNamedByTheirLowerNorthingAndEasting)
{
    EXPECT_EQ(squareGridSize(2).name, "1km");
    EXPECT_EQ(squareGridSize(0).size, 100000.0);
    EXPECT_EQ(squareGridSize(7).name, "");
    // Eastings 500 500 to 501 500, northings 6 000 500 to 6 001 500.
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("Kvadratnet.lst"));
    answerAccept(true);
    answerAccept(true);
    dialogs.answerFiles({list});
    // Eastings are stored negated in x, so the rectangle runs from -501500 to -500500. It touches
    // kilometre cells 500 and 501 in easting and 6000 and 6001 in northing, which makes four
    // cells.
    makeKvadratnet(2, -501500, 6000500, -500500, 6001500);
    EXPECT_EQ(prompts.at(0), " Der dannes 9 net-celler.  ");
    ASSERT_EQ(numPkt, 16);
    const auto all = points();
    const QStringList names{"1km_6000_501", "1km_6001_501", "1km_6000_500", "1km_6001_500"};
    const auto labels = texts();
    ASSERT_EQ(labels.size(), 4u);
    // The points come in fours, one cell after another, so corner c of a cell is at index cell * 4
    // + c. The fourth carries the closing code K4.8 and is the one left selected.
    for (int cell = 0; cell < 4; ++cell) {
        const punkttype *first = all[std::size_t(cell * 4)];
        for (int c = 0; c < 4; ++c) {
            const punkttype *corner = all[std::size_t(cell * 4 + c)];
            EXPECT_EQ(corner->pktnr, first->pktnr) << "one number per cell";
            EXPECT_EQ(corner->pkode, c == 3 ? "K4.8" : "K4.1");
            EXPECT_EQ(corner->selected, c == 3);
            ASSERT_NE(corner->info, nullptr);
            EXPECT_EQ(corner->info->info, "80 KN1kmDK: " + names[cell]);
        }
        EXPECT_EQ(labels[std::size_t(cell)]->txt, names[cell]);
        EXPECT_EQ(labels[std::size_t(cell)]->size, 5000);
        EXPECT_EQ(labels[std::size_t(cell)]->rot, 180.0);
    }
    EXPECT_EQ(all[0]->pktnr, "1");
    EXPECT_EQ(all[4]->pktnr, "2");
    EXPECT_EQ(all[0]->xp, -501000.0);
    EXPECT_EQ(all[0]->yp, 6001000.0);
    // The label stands at the middle of its cell in x, halfway between -502000 and -501000.
    EXPECT_EQ(labels[0]->xp, -501500.0);
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    // The list turns x back into a positive easting and gives two opposite corners: lowest easting
    // with highest northing, then the reverse. Splitting at the line feed leaves the carriage
    // return on the line.
    EXPECT_EQ(lines[0].toStdString(), "1km_6000_501   501000.000  6001000.000   502000.000  6000000.000\r");
}

TEST_F(SquareGrid, ACellLargerThanTheRectangleOrANoChangesNothing)
{
    makeKvadratnet(1, 0, 0, 5000, 50000);
    EXPECT_EQ(errWinShownMessages().value(0), "Ugyldig net afstand !");
    answerAccept(false);
    makeKvadratnet(2, 0, 0, 5000, 5000);
    // No list: the dialog is not shown when the answer is no. The cells run
    // from the upper x of the first column while within one cell of the
    // rectangle: three columns from upper x 0 and two rows from upper y 100.
    answerAccept(true);
    answerAccept(false);
    makeKvadratnet(4, 0, 0, 150, 150);
    // Six cells of four points are the whole document, which also shows that the two calls above
    // added nothing.
    EXPECT_EQ(numPkt, 6 * 4);
}

class CoordinateList : public qeltest::TerrainTest {};

// With the order NE the northing y is printed first, then x with its sign turned. The
// sixteen-character point number is cut to twelve, a missing height becomes dashes, and the text
// loses its trailing blanks. The text is listed before the points although it was added last.
TEST_F(CoordinateList, AxisOrderCutsAndDashes)
{
    axisOrder = QStringLiteral("NE");
    addPkt(-512345.678, 6123456.789, 12.5, QStringLiteral("0"), QStringLiteral("K1"));
    pktLast->pktnr = QStringLiteral("ABCDEFGHIJKLMNOP");
    pktLast->oprind = QStringLiteral("GPS");
    addPkt(-1, 2, undefReal, QStringLiteral("0"), QStringLiteral("K1"));
    pktLast->pktnr = QStringLiteral("2");
    // Starts from a fresh value because newTxt is shared, and addTxt takes its fields from there.
    newTxt = txt_type{};
    newTxt.pkode = QStringLiteral("LANGKODE1234");
    newTxt.xp = -100;
    newTxt.yp = 200;
    newTxt.rot = 90;
    newTxt.size = 250;
    newTxt.just = 7;
    newTxt.txt = QStringLiteral("Skel  ");
    addTxt();
    const QStringList lines = koordListeLines(1);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toStdString(), "10 LANGKODE1234      200.000      100.000  90   250  7 Skel");
    EXPECT_EQ(lines[1].toStdString(), " 6 ABCDEFGHIJKL K1.0        6123456.789    512345.678        12.500 GPS       ");
    EXPECT_EQ(lines[2].toStdString(), " 6 2            K1.0              2.000         1.000  ------------           ");

    // Only the selected ones with selMode 2.
    pktLast->selected = true;
    EXPECT_EQ(koordListeLines(2).size(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.txt"));
    EXPECT_TRUE(writeKoordListe(file, 1));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    // The folder mangler does not exist and is not created for the list, so writing must return
    // false and report the file.
    EXPECT_FALSE(writeKoordListe(dir.filePath(QStringLiteral("mangler/liste.txt")), 1));
    EXPECT_TRUE(errWinShownMessages().value(0).startsWith("Fejl ved filen: "));
}

}  // namespace
