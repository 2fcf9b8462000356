/*
 * Checks the fit of a coordinate transformation to pairs of common points and its use on points
 * and pictures. A test writes pairs into a table of texts; compute() reads them, writes the
 * differences back into the same table and the totals into a summary, and leaves the fitted
 * parameters in the global commonPointParams. The apply calls read that global state, so a test
 * computes first and applies afterwards. Points, selection, undo level and messages are global
 * too, which is why tests that run several cases reset the layer between them.
 */
#include "calc/commonpointtransform.h"

#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "pictures/picturetable.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <cmath>
#include <map>
#include <numbers>

namespace qeltest {
namespace {

// The grid as a table of texts.
class Cells : public CommonPointCells {
public:
    // A cell that was never written reads as empty, the same as one set to an empty text.
    QString text(int row, int column) const override
    {
        const auto found = m_cells.find({row, column});
        return found == m_cells.end() ? QString() : found->second;
    }
    void setText(int row, int column, const QString &text) override { m_cells[{row, column}] = text; }

    // A row: numbers, the local point's and the system point's first,
    // second coordinate and height as the grid shows them.
    void pair(int row, const char *local, double l1, double l2, double lz, const char *system, double s1, double s2,
              double sz)
    {
        setText(row, 0, QString::number(row));
        setText(row, 1, QString::fromLatin1(local));
        // Nine decimals keep the rounding of the text to 5e-10, so the fits can be held to
        // tolerances such as 1e-7 although the values pass through text.
        setText(row, 2, QString::number(l1, 'f', 9));
        setText(row, 3, QString::number(l2, 'f', 9));
        // NaN compares unequal even to itself, so isnan is needed to leave the cell empty.
        setText(row, 4, std::isnan(lz) ? QString() : QString::number(lz, 'f', 9));
        setText(row, 5, QString::fromLatin1(system));
        setText(row, 6, QString::number(s1, 'f', 9));
        setText(row, 7, QString::number(s2, 'f', 9));
        setText(row, 8, std::isnan(sz) ? QString() : QString::number(sz, 'f', 9));
    }

private:
    std::map<std::pair<int, int>, QString> m_cells;
};

constexpr double noHeight = std::numeric_limits<double>::quiet_NaN();

class CommonPointTransform : public GuiLayerTest {
protected:
    CommonPointTransform()
    {
        // With "NW" the first coordinate column is y and the second x: pairs are written as (y,
        // x), while points and formulas here use (x, y).
        axisOrder = QStringLiteral("NW");
        undoOn = true;
    }

    static punkttype *add(const char *nr, double x, double y, double z, bool select = true)
    {
        punkttype *p = qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("A.0"), x, y, z);
        if (select)
            setSelected(*p, true);
        return p;
    }

    // Differences land in columns 9 to 11 of cells. The default choice, with its flags off, is a
    // plane fit with free scale.
    bool compute(const CommonPointChoice &choice = {})
    {
        return computeCommonPointTransform(cells, choice, summary);
    }

    Cells cells;
    CommonPointSummary summary;
};

TEST_F(CommonPointTransform, TwoPairsHelmertHasNoResiduals)
{
    // Rotated by 30 degrees, scaled by 2 and shifted; "NW": first column y,
    // second x.
    const double c = 2 * std::cos(std::numbers::pi / 6), s = 2 * std::sin(std::numbers::pi / 6);
    // The formula the fit has to recover. With c = 1.732 and s = 1, local (10, 20) goes to x =
    // 17.32 - 20 + 100 = 97.32 and y = 10 + 34.64 + 50 = 94.64.
    auto sys = [&](double x, double y) { return std::pair{c * x - s * y + 100.0, s * x + c * y + 50.0}; };
    const auto [x1, y1] = sys(10.0, 20.0);
    const auto [x2, y2] = sys(40.0, -5.0);
    cells.pair(1, "1", 20.0, 10.0, noHeight, "101", y1, x1, noHeight);
    cells.pair(2, "2", -5.0, 40.0, noHeight, "102", y2, x2, noHeight);
    // Two pairs give four equations for four unknowns, so the fit passes through both points and
    // leaves no difference.
    ASSERT_TRUE(compute());
    EXPECT_EQ(commonPointParams.method, CommonPointMethod::Helmert);
    EXPECT_NEAR(commonPointParams.helmertA, c, 1e-6);
    EXPECT_NEAR(commonPointParams.helmertB, s, 1e-6);
    EXPECT_EQ(summary.meanError, QStringLiteral("   0.0000"));
    EXPECT_EQ(summary.scale, QStringLiteral(" 2.000000"));
    EXPECT_EQ(summary.pairs, QStringLiteral("2"));
    for (int row : {1, 2}) {
        for (int column : {9, 10})
            EXPECT_EQ(cells.text(row, column), QStringLiteral("0.000")) << row << "/" << column;
        EXPECT_TRUE(cells.text(row, 11).isEmpty());
    }

    // With the scale held at 1 the residuals are not zero; the mean error
    // shown is their plain sum of squares, the scale the free one.
    ASSERT_TRUE(compute({.fixedScale = true}));
    EXPECT_NEAR(std::hypot(commonPointParams.helmertA, commonPointParams.helmertB), 1.0, 1e-12);
    EXPECT_EQ(summary.scale, QStringLiteral(" 2.000000"));
    // The system points are 78.10 apart, the local ones 39.05. At scale 1 each point falls short
    // by a quarter of 78.10, which is 19.53, and the sum of squares is 2 * 381.25 = 762.5.
    const double half = std::hypot(x2 - x1, y2 - y1) / 4;  // each point is off by half the stretch
    EXPECT_NEAR(commonPointParams.meanError, 2 * half * half, 1e-6);
}

TEST_F(CommonPointTransform, AffineOnFourPairsMatchesAnIndependentSolution)
{
    // Solved independently by the normal equations in exact fractions.
    const double local[4][2] = {{10, 20}, {110, 25}, {105, 130}, {5, 118}};
    const double system[4][2] = {{1009.71, 2019.896}, {1110.594, 2027.808}, {1103.453, 2130.548}, {1002.683, 2115.788}};
    for (int i = 0; i < 4; ++i)
        cells.pair(i + 1, "L", local[i][1], local[i][0], noHeight, "S", system[i][1], system[i][0], noHeight);
    ASSERT_TRUE(compute({.affine = true}));
    const CommonPointParams &p = commonPointParams;
    EXPECT_EQ(p.method, CommonPointMethod::Affine);
    EXPECT_NEAR(p.affineA1, 1.0099733094061152, 1e-9);
    EXPECT_NEAR(p.affineA2, -0.020036282616948946, 1e-9);
    EXPECT_NEAR(p.shiftX, 1000.0041924108399, 1e-7);
    EXPECT_NEAR(p.affineB1, 0.03006315328991037, 1e-9);
    EXPECT_NEAR(p.affineB2, 0.9799617175726966, 1e-9);
    EXPECT_NEAR(p.shiftY, 1999.9991728736302, 1e-7);
    // Four pairs give eight equations for six unknowns, two more than needed: the squares of the
    // differences sum to about 0.000207, and the root of half of that is 0.01017.
    EXPECT_NEAR(p.meanError, 0.01017281453579673, 1e-9);
    EXPECT_EQ(summary.meanError, QStringLiteral("   0.0102"));
    EXPECT_TRUE(summary.scale.isEmpty());
    // Column 9 the difference along the first column (y), 10 along x.
    const char *expected[4][2] = {{"-0.003", "0.007"}, {"0.003", "-0.006"}, {"-0.003", "0.006"}, {"0.003", "-0.007"}};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(cells.text(row, 9), QLatin1String(expected[row - 1][0])) << row;
        EXPECT_EQ(cells.text(row, 10), QLatin1String(expected[row - 1][1])) << row;
    }
}

// One pair fixes a shift and no more, so the 3D and affine choices must neither change the method
// nor ask for three pairs.
TEST_F(CommonPointTransform, OnePairIsATranslationForEveryChoiceAndAxisOrder)
{
    // Where the order has E, the x column holds -x, so internal x = 3 is written as -3.
    struct Case {
        const char *order;
        // The grid's columns for internal (x, y) = (3, 4) and (13, 2).
        double l1, l2, s1, s2;
    };
    const Case cases[] = {
        {"NW", 4, 3, 2, 13},
        {"NE", 4, -3, 2, -13},
        {"EN", -3, 4, -13, 2},
    };
    for (const Case &c : cases) {
        for (const CommonPointChoice choice : {CommonPointChoice{}, CommonPointChoice{.use3D = true},
                                               CommonPointChoice{.affine = true}}) {
            SCOPED_TRACE(std::string(c.order) + (choice.use3D ? " 3D" : "") + (choice.affine ? " affin" : ""));
            // Each round must start without the selected points and undo steps of the one before,
            // or the counts of 1 below would not hold. Undo and axis order are set after the
            // reset, so that they are in force for the round.
            resetGuiLayer();
            undoOn = true;
            axisOrder = QString::fromLatin1(c.order);
            cells = Cells();
            // The shift is (13 - 3, 2 - 4) = (10, -2). The heights 1 and 5 differ to show that
            // they have no effect.
            cells.pair(1, "1", c.l1, c.l2, 1.0, "2", c.s1, c.s2, 5.0);
            punkttype *moved = add("7", 100.0, 200.0, 7.0);
            punkttype *kept = add("8", 0.0, 0.0, 7.0, false);
            ASSERT_TRUE(compute(choice));
            EXPECT_EQ(commonPointParams.method, CommonPointMethod::Translation);
            EXPECT_EQ(applyCommonPointTransform(), 1);
            EXPECT_NEAR(moved->xp, 110.0, 1e-9);
            EXPECT_NEAR(moved->yp, 198.0, 1e-9);
            EXPECT_EQ(moved->zp, 7.0);
            EXPECT_EQ(kept->xp, 0.0);
            EXPECT_TRUE(dataChanged);
            EXPECT_EQ(undoLevel, 1);
        }
    }
}

TEST_F(CommonPointTransform, TheProtocolNamesThePairsOfTheirOwnRows)
{
    result_open();
    // The protocol list is global and may already hold lines, so just those added from here on are
    // examined.
    const qsizetype start = resultList.size();
    cells.pair(1, "1", 0, 0, noHeight, "11", 10, 10, noHeight);
    cells.pair(2, "2", 5, 5, noHeight, "12", 15, 15, noHeight);
    // The asterisk takes the row out of the computation. Its shift of 10 equals that of the other
    // rows, so the mean error would not give it away; the count and the absent lines do.
    cells.setText(2, 0, QStringLiteral("*2"));
    cells.pair(3, "3", 0, 9, noHeight, "13", 10, 19, noHeight);
    ASSERT_TRUE(compute());
    const QStringList lines = resultList.mid(start);
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Funktion: Koordinat-transformation")));
    EXPECT_TRUE(text.contains(QStringLiteral("       Fælles-punkter")));
    EXPECT_TRUE(text.contains(QStringLiteral("       1. lok. punkt")));
    // Pairs are labelled with their grid row and not with a running count, so the second pair used
    // is still called 3.
    EXPECT_TRUE(text.contains(QStringLiteral("       3. sys. punkt")));
    EXPECT_FALSE(text.contains(QStringLiteral("2. lok. punkt")));
    EXPECT_TRUE(text.contains(QStringLiteral("# 13 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("# 12 ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("       Antal fælles-punkter i beregning =  2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("       2D Transformation")));
    EXPECT_TRUE(lines.contains(QStringLiteral("       Vmid.    =    0.0000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("       Målestok =  1.000000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("       Beregnede differencer")));
    EXPECT_TRUE(cells.text(2, 9).isEmpty());
    resetResultProtocol();
}

TEST_F(CommonPointTransform, ThreeDimensionalFitMovesOnlyPointsWithHeights)
{
    // A turn of 90 degrees about the height axis, a shift and a lift; one
    // row without heights takes no part.
    auto sys = [](double x, double y, double z) { return std::array{-y + 1000.0, x + 500.0, z + 10.0}; };
    const double local[4][3] = {{0, 0, 1}, {100, 0, 3}, {100, 80, 2}, {0, 90, 6}};
    for (int i = 0; i < 4; ++i) {
        const auto s = sys(local[i][0], local[i][1], local[i][2]);
        cells.pair(i + 1, "L", local[i][1], local[i][0], local[i][2], "S", s[1], s[0], s[2]);
    }
    // By the formula the local point belongs at (700, 800). If the row took part with its (0, 0),
    // the differences of the other rows could not be zero.
    cells.pair(5, "L", 300, 300, noHeight, "S", 0, 0, noHeight);
    ASSERT_TRUE(compute({.use3D = true}));
    EXPECT_EQ(commonPointParams.method, CommonPointMethod::Helmert3D);
    EXPECT_EQ(summary.pairs, QStringLiteral("4"));
    EXPECT_NEAR(commonPointParams.trScale, 1.0, 1e-9);
    for (int row = 1; row <= 4; ++row) {
        for (int column : {9, 10, 11})
            EXPECT_EQ(cells.text(row, column), QStringLiteral("0.000")) << row << "/" << column;
    }
    punkttype *withHeight = add("1", 20.0, 30.0, 4.0);
    punkttype *without = add("2", 20.0, 30.0, undefReal);
    newTxt = txt_type{};
    newTxt.txt = QStringLiteral("t");
    addTxt();
    // A selected text is neither moved nor counted: the 1 returned below is for withHeight alone.
    setSelected(*txtNew, true);
    EXPECT_EQ(applyCommonPointTransform(), 1);
    const auto expected = sys(20.0, 30.0, 4.0);
    EXPECT_NEAR(withHeight->xp, expected[0], 1e-6);
    EXPECT_NEAR(withHeight->yp, expected[1], 1e-6);
    EXPECT_NEAR(withHeight->zp, expected[2], 1e-6);
    EXPECT_EQ(without->xp, 20.0);
    EXPECT_EQ(txtNew->xp, 0.0);
}

// A set tilted by more than a radian: "&Beregn" finds the similarity (no
// residual in the grid) and "&OK" puts a point where it belongs.
TEST_F(CommonPointTransform, ThreeDimensionalFitOfAStronglyTiltedSet)
{
    // In radians: 2.2 is about 126 degrees, far too much for the small-angle approximation sin(a)
    // = a.
    const double omega = 2.2, phi = -0.6, kappa = 1.0, scale = 1.0002;
    const double so = std::sin(omega), co = std::cos(omega), sp = std::sin(phi), cp = std::cos(phi);
    const double sk = std::sin(kappa), ck = std::cos(kappa);
    // A pure rotation, so scale is the only stretch. In the last row, for instance, sp² + cp² *
    // (so² + co²) = 1.
    const double M[3][3] = {{cp * ck, co * sk + so * sp * ck, so * sk - co * sp * ck},
                            {-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
                            {sp, -so * cp, co * cp}};
    auto sys = [&](double x, double y, double z) {
        std::array<double, 3> out{};
        const double shift[3] = {6170000.0, 512000.0, 35.0};
        for (int r = 0; r < 3; ++r)
            out[std::size_t(r)] = scale * (M[r][0] * x + M[r][1] * y + M[r][2] * z) + shift[r];
        return out;
    };
    const double local[6][3] = {{0, 0, 0}, {240, 15, 12}, {210, 260, 45}, {-30, 230, -20}, {120, 110, 80},
                                {60, -90, -35}};
    for (int i = 0; i < 6; ++i) {
        const auto s = sys(local[i][0], local[i][1], local[i][2]);
        cells.pair(i + 1, "L", local[i][1], local[i][0], local[i][2], "S", s[1], s[0], s[2]);
    }
    ASSERT_TRUE(compute({.use3D = true}));
    EXPECT_NEAR(commonPointParams.trScale, scale, 1e-9);
    EXPECT_LT(commonPointParams.meanError, 1e-6);
    for (int row = 1; row <= 6; ++row) {
        // Rounding can leave a tiny negative difference that prints as -0.000, so the sign is
        // dropped before comparing.
        for (int column : {9, 10, 11})
            EXPECT_EQ(cells.text(row, column).remove(QLatin1Char('-')), QStringLiteral("0.000"))
                << row << "/" << column;
    }
    // This point is not among the six pairs, so the transformation is also checked away from the
    // points it was fitted to.
    punkttype *p = add("1", 75.0, 40.0, 18.0);
    EXPECT_EQ(applyCommonPointTransform(), 1);
    const auto expected = sys(75.0, 40.0, 18.0);
    EXPECT_NEAR(p->xp, expected[0], 1e-6);
    EXPECT_NEAR(p->yp, expected[1], 1e-6);
    EXPECT_NEAR(p->zp, expected[2], 1e-6);
}

// A refused computation has to discard an earlier result too. Otherwise applying would move points
// by parameters that do not belong to the pairs now in the grid.
TEST_F(CommonPointTransform, RefusalsLeaveNothingToApply)
{
    struct Case {
        const char *what;
        int rows;
        CommonPointChoice choice;
        const char *message;
    };
    const Case cases[] = {
        {"no pairs", 0, {}, "Der er ikke udpeget punkter !"},
        {"affine of two", 2, {.affine = true}, "Der skal bruges min. 3 punkter"},
        {"3D of two", 2, {.use3D = true}, "Der skal bruges min. 3 punkter"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetGuiLayer();
        undoOn = true;
        cells = Cells();
        // An earlier computation that worked.
        cells.pair(1, "1", 0, 0, 1, "2", 1, 1, 1);
        ASSERT_TRUE(compute());
        // Replacing the table does not touch commonPointParams, so the earlier result is still in
        // place when the refused computation starts.
        cells = Cells();
        for (int row = 1; row <= c.rows; ++row)
            cells.pair(row, "1", row, 2 * row, 1, "2", row + 1, 2 * row, 1);
        // Selected, so that the refusal to apply comes from the missing transformation and not
        // from an empty selection.
        punkttype *p = add("9", 5.0, 6.0, 1.0);
        resetErrorWindow();
        EXPECT_FALSE(compute(c.choice));
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(applyCommonPointTransform(), -1);
        EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Der er ikke beregnet en transformation !"));
        EXPECT_EQ(p->xp, 5.0);
        // A refused apply must not leave an undo step behind.
        EXPECT_EQ(undoLevel, 0);
    }

    // A computed transformation still needs a selection.
    resetGuiLayer();
    cells = Cells();
    cells.pair(1, "1", 0, 0, 1, "2", 1, 1, 1);
    ASSERT_TRUE(compute());
    EXPECT_EQ(applyCommonPointTransform(), -1);
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Udvælg punkter først"));
}

TEST_F(CommonPointTransform, OrtoPointsNeverMove)
{
    cells.pair(1, "1", 0, 0, 1, "2", 1, 1, 1);
    ASSERT_TRUE(compute());
    punkttype *orto = add("1", 5.0, 5.0, 1.0, false);
    orto->orto = true;
    // The flag is set directly, so the test does not depend on how setSelected treats such a
    // point.
    orto->selected = true;
    add("2", 5.0, 5.0, 1.0);
    EXPECT_EQ(applyCommonPointTransform(), 1);
    EXPECT_EQ(orto->xp, 5.0);
    EXPECT_EQ(pktLast->xp, 6.0);
}

TEST_F(CommonPointTransform, PictureIsPlacedByTranslationOrHelmertOnly)
{
    // A picture of 20 x 10 pixels on x 0..20, y 0..10.
    Picture_type &p = pictures[1];
    p.Used = true;
    p.Bitmap = QImage(20, 10, pictureBitmapFormat);
    p.Bitmap.fill(Qt::red);
    p.Rect = {0, 0, 20, 10, 0};

    // Nothing computed, or no picture: refused, nothing moves.
    EXPECT_FALSE(applyCommonPointToPicture(1));
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Der er ikke beregnet en transformation !"));
    cells.pair(1, "1", 5, 10, noHeight, "2", 8, 13, noHeight);  // north 5 -> 8, west 10 -> 13
    ASSERT_TRUE(compute());
    // A transformation exists by now, so the missing picture in slot 2 is what the message has to
    // name.
    EXPECT_FALSE(applyCommonPointToPicture(2));
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Udpeg billede i liste først"));

    // One pair: moved by the pair's difference, size and pixels kept.
    ASSERT_TRUE(applyCommonPointToPicture(1));
    EXPECT_DOUBLE_EQ(p.Rect.xmin, 3.0);
    EXPECT_DOUBLE_EQ(p.Rect.xmax, 23.0);
    EXPECT_DOUBLE_EQ(p.Rect.ymin, 3.0);
    EXPECT_DOUBLE_EQ(p.Rect.ymax, 13.0);
    EXPECT_EQ(p.Bitmap.size(), QSize(20, 10));
    EXPECT_TRUE(p.TransP);

    // A quarter turn about the picture's centre (13, 8): the bitmap stands
    // up, the rectangle turns about the same centre.
    cells = Cells();
    // Written as (y, x). The first pair holds the centre (13, 8) in place, the second sends (23,
    // 8) to (13, 18): the direction (10, 0) becomes (0, 10), a turn of 90 degrees at scale 1.
    cells.pair(1, "1", 8, 13, noHeight, "2", 8, 13, noHeight);
    cells.pair(2, "3", 8, 23, noHeight, "4", 18, 13, noHeight);
    ASSERT_TRUE(compute());
    ASSERT_TRUE(applyCommonPointToPicture(1));
    EXPECT_EQ(p.Bitmap.size(), QSize(10, 20));
    // Width 20 and height 10 change places about (13, 8): x runs from 13 - 5 to 13 + 5 and y from
    // 8 - 10 to 8 + 10.
    EXPECT_NEAR(p.Rect.xmin, 8.0, 1e-9);
    EXPECT_NEAR(p.Rect.xmax, 18.0, 1e-9);
    EXPECT_NEAR(p.Rect.ymin, -2.0, 1e-9);
    EXPECT_NEAR(p.Rect.ymax, 18.0, 1e-9);

    // An affine fit is refused for a picture.
    cells.pair(3, "5", 0, 0, noHeight, "6", 1, 1, noHeight);
    cells.pair(4, "7", 3, 0, noHeight, "8", 5, 2, noHeight);
    // Rows 1 and 2 are still in the table, so the affine fit has four pairs and succeeds. It is
    // the method that is refused, not a missing result.
    ASSERT_TRUE(compute(CommonPointChoice{.affine = true}));
    EXPECT_FALSE(applyCommonPointToPicture(1));
    EXPECT_NEAR(p.Rect.xmin, 8.0, 1e-9);
}

}  // namespace
}  // namespace qeltest
