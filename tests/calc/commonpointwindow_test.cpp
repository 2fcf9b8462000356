/*
 * Drives the common-point window by calling its handlers directly and reading its grid back. A row
 * pairs a local point with a system point; a side is filled by showing the window, typing a number
 * or picking a point, and the computation then works on these rows. A recording context takes the
 * commands and redraws the window asks for, so tests can count them. window.cell() counts rows
 * from 1, the table widget's own items count from 0.
 */
#include "windows/commonpointwindow.h"

#include "calc/commonpointtransform.h"
#include "calc/selection.h"
#include "commandfacets/commandstates.h"
#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>

namespace qeltest {
namespace {

class CommonPointWindow : public GuiLayerTest {
protected:
    CommonPointWindow()
    {
        axisOrder = QStringLiteral("NW");
    }

    static punkttype *add(const char *nr, double x, double y, double z, bool select)
    {
        punkttype *p = qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("A.0"), x, y, z);
        if (select)
            setSelected(*p, true);
        return p;
    }

    // The grid's text colour of a number cell.
    QColor numberColour(int row, int side) const
    {
        return window.StringGrid1->item(row - 1, side)->foreground().color();
    }

    // Declared before the window, which is built with it and therefore has to be destroyed first.
    RecordingContext context;
    TtransFrm window{context, context};
};

TEST_F(CommonPointWindow, ShowingItPairsSelectedPointsWithTheirNamesakes)
{
    add("10", 1.0, 2.0, 3.0, true);
    add("11", 4.0, 5.0, undefReal, true);
    add("12", 0.0, 0.0, 0.0, true);  // no namesake
    add("10", 101.0, 102.0, 103.0, false);
    add("11", 104.0, 105.0, 106.0, false);
    window.show();
    // Coordinates appear as y, x, z under "NW", so point 10 at (1, 2, 3) reads 2.000, 1.000,
    // 3.000. An undefined height reads as dashes.
    const char *rows[2][12] = {
        {"1", "10", "2.000", "1.000", "3.000", "10", "102.000", "101.000", "103.000"},
        {"2", "11", "5.000", "4.000", "------------", "11", "105.000", "104.000", "106.000"},
    };
    for (int row = 1; row <= 2; ++row) {
        for (int column = 0; column <= 8; ++column)
            EXPECT_EQ(window.cell(row, column), QLatin1String(rows[row - 1][column])) << row << "/" << column;
        EXPECT_TRUE(window.found(row, TtransFrm::localSide));
        EXPECT_TRUE(window.found(row, TtransFrm::systemSide));
        EXPECT_NE(numberColour(row, TtransFrm::localSide), QColor(Qt::red));
    }
    // Point 12 has no partner and gets no row; the unused row still carries its number.
    EXPECT_EQ(window.cell(3, 0), QStringLiteral("3"));
    EXPECT_TRUE(window.cell(3, 1).isEmpty());
    EXPECT_EQ(window.marks().size(), 4u);
    EXPECT_EQ(window.StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Lok-Pktnr"));
    EXPECT_EQ(window.StringGrid1->horizontalHeaderItem(7)->text(), QStringLiteral("X-sys"));
    EXPECT_EQ(window.StringGrid1->horizontalHeaderItem(9)->text(), QStringLiteral("dif-   Y"));
}

TEST_F(CommonPointWindow, TypedNumbersFetchTheirPointOrShowDashesInRed)
{
    add("7", 11.0, 22.0, 33.0, false);
    // The table takes ownership of the item. Setting it acts like typing: the window looks the
    // number up and fills the coordinates beside it.
    window.StringGrid1->setItem(0, TtransFrm::systemSide, new QTableWidgetItem(QStringLiteral("7")));
    EXPECT_EQ(window.cell(1, 6), QStringLiteral("22.000"));
    EXPECT_EQ(window.cell(1, 7), QStringLiteral("11.000"));
    EXPECT_EQ(window.cell(1, 8), QStringLiteral("33.000"));
    EXPECT_TRUE(window.found(1, TtransFrm::systemSide));

    // No point has this number, so the coordinates fetched for 7 must not stay behind.
    window.StringGrid1->item(0, TtransFrm::systemSide)->setText(QStringLiteral("77"));
    for (int column : {6, 7, 8})
        EXPECT_EQ(window.cell(1, column), QStringLiteral("------------"));
    EXPECT_FALSE(window.found(1, TtransFrm::systemSide));
    EXPECT_EQ(numberColour(1, TtransFrm::systemSide), QColor(Qt::red));
}

TEST_F(CommonPointWindow, PicksFillTheCurrentRowAndSide)
{
    punkttype *p = add("5", 8.0, 9.0, 1.5, false);
    // The side to fill follows from the current column; column 6 lies in the system half.
    window.setCurrentCell(3, 6);
    window.setCell(3, 0, QStringLiteral("*3"));
    // Starting a pick takes the asterisk off the row number, even before a point arrives.
    window.P3UdpegClick();
    EXPECT_EQ(context.menuRuns, QStringList({QLatin1String(commonPointPickCommand)}));
    EXPECT_EQ(window.cell(3, 0), QStringLiteral("3"));
    EXPECT_EQ(window.currentSide(), TtransFrm::systemSide);
    // Without a point the bare position is used and named after the row, 3T for row 3, and the
    // side does not count as found.
    window.pointPicked(nullptr, 40.0, 50.0, undefReal);
    EXPECT_EQ(window.cell(3, 5), QStringLiteral("3T"));
    EXPECT_EQ(window.cell(3, 6), QStringLiteral("50.000"));
    EXPECT_EQ(window.cell(3, 7), QStringLiteral("40.000"));
    EXPECT_FALSE(window.found(3, TtransFrm::systemSide));

    window.setCurrentCell(3, 2);
    window.P3UdpegClick();
    window.pointPicked(p, p->xp, p->yp, p->zp);
    EXPECT_EQ(window.cell(3, 1), QStringLiteral("5"));
    EXPECT_EQ(window.cell(3, 4), QStringLiteral("1.500"));
    EXPECT_TRUE(window.found(3, TtransFrm::localSide));
}

TEST_F(CommonPointWindow, RowEditsAndChecks)
{
    window.setCurrentCell(4, 1);
    window.Button5Click();
    EXPECT_EQ(window.cell(4, 0), QStringLiteral("*4"));
    window.Button5Click();
    EXPECT_EQ(window.cell(4, 0), QStringLiteral("4"));

    // "Panorér til" on an empty side does nothing.
    const view_type before = curView();
    window.Panorrtil1Click();
    EXPECT_EQ(curView().xmin, before.xmin);
    EXPECT_EQ(context.redraws, 0);
    // On a filled one it centres the view there.
    window.UpdateXYZ(TtransFrm::localSide, 4, 500.0, 600.0, undefReal);
    // The view is 100 wide and high, so centring it on (500, 600) gives x from 450 to 550 and y
    // from 550 to 650.
    curView() = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
    window.Panorrtil1Click();
    EXPECT_EQ(curView().xmin, 450.0);
    EXPECT_EQ(curView().ymax, 650.0);
    EXPECT_EQ(context.redraws, 1);

    window.Slet1Click();
    EXPECT_EQ(window.cell(4, 0), QStringLiteral("4"));
    for (int column = 1; column < commonPointColumns; ++column)
        EXPECT_TRUE(window.cell(4, column).isEmpty()) << column;

    window.D3CheckBox->setChecked(true);
    window.AffinCheckBox->setChecked(true);
    // setChecked sends no clicked signal, so the handler is called by hand. 3D and affine exclude
    // each other: choosing 3D clears and locks the affine box, dropping it unlocks the box.
    window.D3CheckBoxClick();
    EXPECT_FALSE(window.AffinCheckBox->isChecked());
    EXPECT_FALSE(window.AffinCheckBox->isEnabled());
    window.D3CheckBox->setChecked(false);
    window.D3CheckBoxClick();
    EXPECT_TRUE(window.AffinCheckBox->isEnabled());

    window.Button4Click();
    // Emptying the whole grid removes the row numbers as well, whereas deleting row 4 above kept
    // its number.
    EXPECT_TRUE(window.cell(1, 0).isEmpty());
    EXPECT_EQ(context.redraws, 2);
}

// A coordinate cell typed with what is no coordinate the program takes is
// no number: the side gets no mark and "Panorér til" stays where it is.
TEST_F(CommonPointWindow, CoordinateCellsThatAreNoCoordinatesCountAsEmpty)
{
    const struct {
        const char *first, *second;
        bool number;
    } cases[] = {
        {"500", "600.25", true},      {"nan", "600", false},        {"500", "inf", false},
        {"-infinity", "600", false},  {"NaN", "NaN", false},        {"1e5", "600", false},
        {"500", "200000000", false},  {"-100000001", "600", false}, {"------------", "600", false},
    };
    for (const auto &c : cases) {
        window.Button4Click();
        // The row number went with the clearing and has to be written anew.
        window.setCell(2, 0, QStringLiteral("2"));
        window.setCell(2, TtransFrm::localSide + 1, QString::fromLatin1(c.first));
        window.setCell(2, TtransFrm::localSide + 2, QString::fromLatin1(c.second));
        // Just the local side is filled, so good coordinates give one mark and bad ones none.
        EXPECT_EQ(window.marks().size(), c.number ? 1u : 0u) << c.first << " " << c.second;
        window.setCurrentCell(2, TtransFrm::localSide + 1);
        curView() = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
        window.Panorrtil1Click();
        // Axis order NW: the first cell is y, the second x.
        EXPECT_EQ(curView().xmin, c.number ? 600.25 - 50.0 : 0.0) << c.first << " " << c.second;
        EXPECT_EQ(curView().ymin, c.number ? 500.0 - 50.0 : 0.0) << c.first << " " << c.second;
        // The upper edges are not compared above, so a NaN or an infinity in them would otherwise
        // go unnoticed.
        EXPECT_TRUE(std::isfinite(curView().xmax) && std::isfinite(curView().ymax));
    }
}

// A row whose coordinates are no coordinates the program takes is no pair
// of the computation.
TEST(CommonPointCells, OnlyAcceptedCoordinatesAreNumbers)
{
    // The limit is inclusive: 100000000 is taken, 100000001 is not. Blanks around a number are
    // allowed, while exponents, trailing letters and the dashes of an undefined value are refused.
    const struct {
        const char *text;
        bool number;
        double value;
    } cases[] = {
        {"12.5", true, 12.5},  {"  -7  ", true, -7.0}, {"100000000", true, 1e8}, {"nan", false, 0.0},
        {"inf", false, 0.0},   {"1e5", false, 0.0},   {"100000001", false, 0.0}, {"", false, 0.0},
        {"------------", false, 0.0}, {"12.5x", false, 0.0},
    };
    for (const auto &c : cases) {
        double value = 0.0;
        EXPECT_EQ(commonPointCellNumber(QString::fromLatin1(c.text), value), c.number) << c.text;
        if (c.number) {
            EXPECT_NEAR(value, c.value, 1e-9) << c.text;
        }
    }
}

TEST_F(CommonPointWindow, ComputeShowsTheFitAndOkAppliesIt)
{
    // Both points are called 1. The selected one becomes the local side and the other the system
    // side, which gives a shift of (10, 20).
    add("1", 0.0, 0.0, 1.0, true);
    add("1", 10.0, 20.0, 1.0, false);
    window.show();
    window.Button3Click();
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("1"));
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    window.Button1Click();
    EXPECT_EQ(context.idleRedraws, 1);
    EXPECT_EQ(pktFirst->xp, 10.0);
    EXPECT_EQ(pktFirst->yp, 20.0);
}

}  // namespace
}  // namespace qeltest
