/*
 * Runs the selection functions against small hand-built point and text lists and checks which
 * objects end up selected. A test fills the global lists through add and addText, calls a function
 * under test, and then reads the selected flags, mostly through listing, along with the global
 * count numSel. The window tests go from world corners to pixels and back into clipWindow, while
 * the polygon tests first lay the area out as the work line. Dialogs and messages are answered by
 * ScriptedDialogs, so the answers have to be queued before the call that opens them. Lists,
 * numSel, the work line and clipWindow are global, so a test that builds a second scene resets or
 * clears them itself.
 */
#include "calc/selection.h"

#include "commands/selection/selectdoublepoints.h"
#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/onoffcodes.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"
#include "windows/doublepointswindow.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace qeltest {
namespace {

// The map shows world 0..100 on 100 x 100 pixels: world (x, y) is pixel
// (100 - x, 100 - y).
class Selection : public GuiLayerTest {
protected:
    // One pixel per world unit lets window() turn corners into pixels by plain subtraction.
    // Another extent or pixel size here would break that conversion.
    Selection()
    {
        curView() = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
        viewPixW = viewPixH = 100.0;
        updateView();
    }

    // Without a z the point gets undefReal, which the tests use as "no height". The pointer
    // returned is the point in the list, so a test can change its flags afterwards.
    static punkttype *add(const char *nr, const char *kode, double x, double y, double z = undefReal)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y, z);
    }

    static txt_type *addText(const char *text, double x, double y)
    {
        // The text is handed over in the global newTxt, which is blanked first so that nothing
        // from the text before carries over. The text added is then found in txtNew.
        newTxt = txt_type{};
        newTxt.txt = QString::fromLatin1(text);
        newTxt.pkode = QStringLiteral("T1.0");
        newTxt.xp = x;
        newTxt.yp = y;
        addTxt();
        return txtNew;
    }

    // The chrome "&Dobbeltpkt." opens its window over: no main window.
    RecordingContext chrome;

    // The window between world corners, as pixels.
    static void window(bool overlap, bool whole, bool cut, double x1, double y1, double x2, double y2)
    {
        // Both axes are mirrored, so world 60 becomes pixel 40 and world 40 becomes pixel 60.
        // int() cuts off decimals, so corners should be whole numbers if the window is to land
        // exactly where the test says.
        select_in_window(overlap, whole, cut, int(100 - x1), int(100 - y1), int(100 - x2), int(100 - y2));
    }

    // The point list as "number:code:selected" items.
    static QStringList listing()
    {
        // Items come in list order and nothing is filtered out, so a comparison with listing()
        // also catches points inserted, lost, renumbered or given another code.
        QStringList items;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            items << p->pktnr + QLatin1Char(':') + p->pkode + (p->selected ? QStringLiteral(":s") : QString());
        return items;
    }

    // Counts the flags themselves, over points and texts together, as a check on numSel, which is
    // kept separately and could drift away from them.
    static int countSelected()
    {
        int n = 0;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            n += p->selected;
        for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
            n += t->selected;
        return n;
    }

    // The work line as a polygon through the corners given, closed again
    // at its first corner the way the polygon commands leave it.
    static void polygon(std::initializer_list<std::pair<double, double>> corners)
    {
        // Clearing first makes the polygon replace an earlier one instead of continuing it.
        clearWorkLine();
        for (const auto &[x, y] : corners)
            addWorkPkt(QStringLiteral("1"), x, y, 0.0);
        // Four corners thus give five work points. At least one corner is required, since the
        // first is read here without a check.
        addWorkPkt(QStringLiteral("1"), corners.begin()->first, corners.begin()->second, 0.0);
    }

    // Answers are queued with onModal and answerMessage and used in that order; allAnswered tells
    // whether some were left over.
    ScriptedDialogs dialogs;
};

TEST_F(Selection, SelectAllAndInvertCountEveryFlagOnce)
{
    punkttype *shown = add("1", "K1.0", 10, 10);
    punkttype *hidden = add("2", "K1.0", 20, 20);
    hidden->vis = false;
    txt_type *text = addText("a", 30, 30);

    showTexts = true;
    // The shown point and the text give the count of 2; the hidden point is passed over.
    select_all(true);
    EXPECT_TRUE(shown->selected);
    EXPECT_FALSE(hidden->selected);
    EXPECT_TRUE(text->selected);
    EXPECT_EQ(numSel, 2);

    // Clearing clears hidden points too, but leaves texts alone while they
    // are not shown.
    hidden->selected = true;
    showTexts = false;
    // The text keeps its flag here although numSel goes to 0, so the count can be lower than the
    // number of flags while texts are not shown.
    select_all(false);
    EXPECT_FALSE(shown->selected);
    EXPECT_FALSE(hidden->selected);
    EXPECT_TRUE(text->selected);
    EXPECT_EQ(numSel, 0);

    showTexts = true;
    text->selected = false;
    shown->selected = true;
    // The flags above were written directly, so the count is set by hand to match the one selected
    // point.
    numSel = 1;
    // The shown point goes off and the text comes on, so the count ends at 1 again. The hidden
    // point was unselected and stays so: inverting does not reach it.
    invert_selection();
    EXPECT_FALSE(shown->selected);
    EXPECT_FALSE(hidden->selected);
    EXPECT_TRUE(text->selected);
    EXPECT_EQ(numSel, 1);
}

TEST_F(Selection, DeletedAndOrtoPointsAreNeverSelected)
{
    // One row for each way of selecting. The arguments are chosen wide enough to match the points
    // below, so that a point left out is left out for being deleted or orto.
    struct Case {
        const char *what;
        std::function<void()> select;
    } cases[] = {
        {"select_all", [] { select_all(true); }},
        {"invert_selection", [] { invert_selection(); }},
        {"select_by_code", [] { select_by_code(QStringLiteral("*"), true); }},
        {"select_by_origin", [] { select_by_origin(QStringLiteral("o"), QString()); }},
        {"select_by_quadblock", [] { select_by_quadblock(0, true); }},
        {"select_start_points", [] { select_start_points(); }},
        {"window", [] { window(true, true, false, 0, 0, 100, 100); }},
    };
    for (const Case &c : cases) {
        resetObjectLists();
        // The three points share place, code and origin, and together with "end" they form one
        // line. They differ only in the flags set below.
        for (const char *nr : {"live", "deleted", "orto"}) {
            punkttype *p = add(nr, "L1.1", 50, 50);
            p->oprind = QStringLiteral("o");
        }
        punkttype *deleted = pktFirst->next;
        deleted->slettet = 1;
        // pktLast is still the third point here. Once "end" is added the same point is
        // pktLast->prev, which is how the check below finds it.
        pktLast->orto = true;
        add("end", "L1.9", 60, 50)->oprind = QStringLiteral("o");
        c.select();
        EXPECT_FALSE(deleted->selected) << c.what;
        EXPECT_FALSE(pktLast->prev->selected) << c.what;
        // The count must follow the flags as well: a skipped point that was still counted would
        // show here.
        EXPECT_EQ(numSel, countSelected()) << c.what;
    }
}

TEST_F(Selection, HeightIntervalIsStrict)
{
    // Heights as a point file gives them, read like the typed bounds.
    for (const char *z : {"1", "5", "9.999", "10"}) {
        double value = 0.0;
        int pos = 0, err = 0;
        getReal(QString::fromLatin1(z), value, pos, err);
        add("1", "K1.0", 10, 10, value);
    }
    // Its height of 5 lies well within the bounds, so only scaleOK keeps it out.
    punkttype *undrawn = add("2", "K1.0", 10, 10, 5.0);
    undrawn->scaleOK = false;
    // Two questions are answered in turn, the lower bound 1 and then the upper bound 10. Of the
    // heights 1, 5, 9.999 and 10 only the middle two are selected, as a height equal to a bound is
    // outside.
    for (const char *typed : {"1", "10"})
        dialogs.onModal([typed](QDialog &dialog) {
            static_cast<TinputFrm &>(dialog).RzMRUComboBox1->setEditText(QString::fromLatin1(typed));
            return int(QDialog::Accepted);
        });
    select_by_height();
    EXPECT_EQ(listing(), QStringList({"1:K1.0", "1:K1.0:s", "1:K1.0:s", "1:K1.0", "2:K1.0"}));
    EXPECT_EQ(numSel, 2);

    // Cancelling the second question selects nothing.
    select_all(false);
    // The first question is accepted with whatever its box holds; the second is refused, and that
    // alone must stop the selection.
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    select_by_height();
    EXPECT_EQ(numSel, 0);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Selection, DistanceInThePlaneAndInSpace)
{
    add("1", "K1.0", 13, 10, 0.0);   // 3 in the plane, 5 in space
    add("2", "K1.0", 14, 10);        // no height: never in space
    add("3", "K1.0", 15, 10, 4.0);
    struct Case {
        bool use3d;
        double distance, z;
        QStringList expected;
    } cases[] = {
        {false, 3.0, 4.0, {"1:K1.0", "2:K1.0", "3:K1.0"}},  // strictly nearer
        {false, 4.5, 4.0, {"1:K1.0:s", "2:K1.0:s", "3:K1.0"}},
        {true, 5.5, 4.0, {"1:K1.0:s", "2:K1.0", "3:K1.0:s"}},
        // Without a height at the centre the distance is the plane's; the
        // point without a height is still left out.
        {true, 5.5, undefReal, {"1:K1.0:s", "2:K1.0", "3:K1.0:s"}},
    };
    // From the centre (10, 10) the points lie 3, 4 and 5 away in the plane. A distance of 4.5
    // therefore takes the first two, and 3.0 takes none because 3 is not less than 3. In space
    // with z 4 the first is sqrt(9 + 16) = 5 away and the third 5, both under 5.5.
    for (const Case &c : cases) {
        select_all(false);
        select_by_distance(10, 10, c.z, c.distance, c.use3d);
        EXPECT_EQ(listing(), c.expected) << c.use3d << " " << c.distance;
    }
}

TEST_F(Selection, WindowSelectsWhatLiesStrictlyInside)
{
    add("1", "K1.0", 50, 50);
    add("2", "K1.0", 40, 50);   // on the left edge
    add("3", "K1.0", 70, 70);   // outside
    punkttype *hidden = add("4", "K1.0", 55, 55);
    hidden->vis = false;
    txt_type *inside = addText("in", 45, 45);
    txt_type *outside = addText("out", 80, 80);
    showTexts = true;

    // Point 1 lies exactly at the place clicked, so a window without extent must select nothing
    // even there.
    window(true, false, false, 50, 50, 50, 50);  // a click without a drag
    EXPECT_EQ(numSel, 0);

    // The larger corner is given first, so the function has to sort the corners itself. Point 1
    // and the text "in" make the count of 2; point 2 at x = 40 is on the edge and point 4 is
    // hidden.
    window(true, false, false, 60, 60, 40, 40);
    EXPECT_EQ(listing(), QStringList({"1:K1.0:s", "2:K1.0", "3:K1.0", "4:K1.0"}));
    EXPECT_TRUE(inside->selected);
    EXPECT_FALSE(outside->selected);
    EXPECT_EQ(numSel, 2);
    // clipWindow is left holding the window in world units with the smaller value as the minimum,
    // although the corners came as mirrored pixels.
    EXPECT_EQ(clipWindow.xmin, 40.0);
    EXPECT_EQ(clipWindow.ymax, 60.0);
}

TEST_F(Selection, WholeObjectsByOverlapAndStrictlyInside)
{
    // A line partly inside, an area wholly inside, a lone point inside.
    auto build = [] {
        resetObjectLists();
        add("1", "L1.1", 50, 50);
        add("2", "L1.9", 90, 50);
        add("3", "A1.1", 45, 45);
        add("4", "A1.1", 55, 45);
        add("5", "A1.8", 50, 55);
        add("6", "P1.0", 52, 52);
    };
    struct Case {
        const char *what;
        bool overlap, whole;
        bool preselectLineStart;
        QStringList expected;
    } cases[] = {
        {"Overlap takes the whole line", true, true, false,
         {"1:L1.1:s", "2:L1.9:s", "3:A1.1:s", "4:A1.1:s", "5:A1.8:s", "6:P1.0:s"}},
        {"Indenfor takes only what is inside", true, false, false,
         {"1:L1.1:s", "2:L1.9", "3:A1.1:s", "4:A1.1:s", "5:A1.8:s", "6:P1.0:s"}},
        {"Helt indenfor drops the line, even selected before", false, true, true,
         {"1:L1.1", "2:L1.9", "3:A1.1:s", "4:A1.1:s", "5:A1.8:s", "6:P1.0:s"}},
    };
    for (const Case &c : cases) {
        build();
        if (c.preselectLineStart)
            setSelected(*pktFirst, true);
        // The line has one end at (50, 50) inside the window and the other at x = 90 outside, so
        // it is the object on which the three modes differ.
        window(c.overlap, c.whole, false, 40, 40, 60, 60);
        EXPECT_EQ(listing(), c.expected) << c.what;
        EXPECT_EQ(numSel, countSelected()) << c.what;
    }
}

TEST_F(Selection, CuttingALineThatCrossesTheWindowTwiceMakesThreeLines)
{
    add("10", "L1.1", 20, 50);
    add("11", "L1.9", 80, 50);
    // The line's ends have no height, and the points made by the cut get defaultZ instead.
    defaultZ = 7.0;
    window(true, false, true, 40, 40, 60, 60);
    // The line from x = 20 to 80 is broken at 40 and at 60. Each break gives two points at the
    // same place, an end (L1.9) and a new start (L1.1). Numbers run on from the 10 of the first
    // point, giving 11 to 14, while the old end keeps its 11, so that number occurs twice. Only 12
    // and 13, the piece inside, are selected.
    EXPECT_EQ(listing(), QStringList({"10:L1.1", "11:L1.9", "12:L1.1:s", "13:L1.9:s", "14:L1.1", "11:L1.9"}));
    EXPECT_EQ(numSel, 2);
    EXPECT_TRUE(dataChanged);
    const punkttype *enter = pktFirst->next;
    // From the first new point, the end at x = 40, two steps pass the start at 40 and reach the
    // end at x = 60.
    const punkttype *leave = enter->next->next;
    EXPECT_DOUBLE_EQ(enter->xp, 40.0);
    EXPECT_DOUBLE_EQ(enter->next->xp, 40.0);
    EXPECT_DOUBLE_EQ(leave->xp, 60.0);
    EXPECT_DOUBLE_EQ(leave->next->xp, 60.0);
    EXPECT_EQ(enter->zp, 7.0);
    EXPECT_EQ(enter->yp, 50.0);

    // Without overlap the inner part's new points stay unselected; a piece
    // that starts inside is broken only where it leaves.
    resetObjectLists();
    add("1", "L1.1", 50, 50);
    add("2", "L1.9", 90, 50);
    // Only the break at x = 60 is made, as the line starts inside at x = 50. Point 1 is selected
    // for lying inside, while the new points 2 and 3 on the edge are not.
    window(false, false, true, 40, 40, 60, 60);
    EXPECT_EQ(listing(), QStringList({"1:L1.1:s", "2:L1.9", "3:L1.1", "2:L1.9"}));
}

TEST_F(Selection, ClippingToTheWindow)
{
    // The clipping reads this global window, so it is set directly without going through a
    // selection.
    clipWindow = {0, 0, 10, 10};
    struct Case {
        double ax, ay, bx, by;
        bool result;
        double cax, cay, cbx, cby;
    } cases[] = {
        {2, 2, 8, 8, true, 2, 2, 8, 8},          // wholly inside: unchanged
        {-5, 5, 15, 5, true, 0, 5, 10, 5},       // through both sides
        {-5, -5, -1, 20, false, -5, -5, -1, 20},  // both left: nothing moved
        {5, 5, 5, 20, true, 5, 5, 5, 10},        // from inside up through the top
        {-1, 9, 1, 12, false, 0, 10.5, 1, 12},   // passes the corner outside
    };
    for (const Case &c : cases) {
        // The ends are passed by reference and moved in place, hence the copies. They may have
        // been moved even when the result is false: in the last case (-1, 9) is first brought to x
        // = 0, where y = 9 + 1.5 = 10.5, and only then are both ends found to lie above the
        // window.
        double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
        EXPECT_EQ(clip_segment_to_window(ax, ay, bx, by), c.result) << c.ax << "," << c.ay;
        EXPECT_DOUBLE_EQ(ax, c.cax);
        EXPECT_DOUBLE_EQ(ay, c.cay);
        EXPECT_DOUBLE_EQ(bx, c.cbx);
        EXPECT_DOUBLE_EQ(by, c.cby);
    }
}

TEST_F(Selection, PointInTheWorkPolygon)
{
    // A square 0..10 with a notch: a ring end starts no edge.
    polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {
        {5, 5, true}, {15, 5, false}, {0, 0, false},   // a vertex is outside
        {5, 0, true},                                  // on the bottom edge: ray raised
        {5, 10, false},                                // on the top edge: raised out
        {-1, 5, false},
    };
    // The function takes y before x, the reverse of the order in the table.
    for (const Case &c : cases)
        EXPECT_EQ(inside_work_polygon(c.y, c.x), c.inside) << c.x << "," << c.y;

    // The ray runs past the polygon whatever the extent of the data.
    polygon({{100, 100}, {2000, 100}, {2000, 200}, {100, 200}});
    // This is y = 150 and x = 1500. Swapped, the point would lie far above the polygon.
    EXPECT_TRUE(inside_work_polygon(150, 1500));
}

TEST_F(Selection, PolygonSelectsShownPointsAndClearsTheWorkLine)
{
    add("1", "K1.0", 5, 5);
    add("2", "K1.0", 15, 5);
    punkttype *undrawn = add("3", "K1.0", 6, 6);
    undrawn->scaleOK = false;
    polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The selection uses up the work line, as the checks below show, so a polygon has to be laid
    // again before another call.
    select_in_polygon(true, false);
    EXPECT_EQ(listing(), QStringList({"1:K1.0:s", "2:K1.0", "3:K1.0"}));
    EXPECT_EQ(numWork, 0);
    EXPECT_EQ(workFirst, nullptr);
}

// A code switched off in the code table keeps its points out, whichever
// code the point before had, even while their own flags still say drawn.
TEST_F(Selection, PolygonLeavesThePointsOfACodeSwitchedOff)
{
    qeltest::useOnOffCodes();
    // The order lets a switched-off code follow another one, a switched-on one and K1.0, and lets
    // each of those follow a switched-off one. An answer remembered from the point before would
    // give a wrong flag somewhere in the row.
    const char *codes[] = {"OFF.0", "OFF.0", "ON.0", "K1.0", "OFF.0", "ON.0", "ON.0", "OFF.0", "K1.0", "ON.0"};
    QStringList expected;
    int nr = 0;
    for (const char *code : codes) {
        const QByteArray number = QByteArray::number(++nr);
        punkttype *p = add(number.constData(), code, nr, 5);
        // Both flags are forced on so that the code table alone can keep a point out.
        p->vis = p->scaleOK = true;
        const bool off = QByteArray(code).startsWith("OFF");
        expected << QStringLiteral("%1:%2").arg(nr).arg(QLatin1String(code)) + (off ? QString() : QStringLiteral(":s"));
    }
    // This code is switched on but the point lies at x = 15, beyond the polygon's edge at 10.5, so
    // the polygon still has to decide. Points 1 to 10 stand at x = 1 to 10, inside it.
    add("11", "ON.0", 15, 5);
    expected << QStringLiteral("11:ON.0");
    polygon({{0, 0}, {10.5, 0}, {10.5, 10}, {0, 10}});
    select_in_polygon(true, false);
    EXPECT_EQ(listing(), expected);
}

TEST_F(Selection, AnAreaBecomesTheSelectionPolygon)
{
    punkttype *start = add("1", "A1.1", 0, 0);
    add("2", "A1.1", 10, 0);
    add("3", "A1.8", 10, 10);
    add("4", "B1.0", 50, 50);
    // The three vertices up to A1.8 are taken, and the first is repeated to close the ring, which
    // gives four work points with the last at x = 0. The B1.0 point after the area is not part of
    // it.
    area_to_select_polygon(start);
    EXPECT_EQ(numWork, 4);
    EXPECT_EQ(workLast->xp, 0.0);
    // Here y = 2 and x = 8, inside the triangle below its sloping side. With the two swapped the
    // point would be outside, so the order of the arguments matters.
    EXPECT_TRUE(inside_work_polygon(2, 8));
    EXPECT_TRUE(errWinShownMessages().isEmpty());

    resetObjectLists();
    punkttype *lone = add("1", "A1.8", 0, 0);
    // A single vertex encloses nothing, so the user gets a message instead of a polygon.
    area_to_select_polygon(lone);
    EXPECT_EQ(errWinShownMessages(), QStringList({"For få punkter defineret !"}));
}

TEST_F(Selection, AlongALine)
{
    punkttype *start = add("1", "L1.1", 0, 0, 0.0);
    add("2", "L1.9", 100, 0, 10.0);
    add("3", "K1.0", 50, 0.5, 5.0);   // beside the middle, on the slope
    add("4", "K1.0", 50, 0.5, 9.0);   // beside it, but high above
    add("5", "K1.0", 50, 2.0, 5.0);   // too far
    add("6", "K1.0", 110, 0, 10.0);   // beyond the end
    punkttype *hidden = add("7", "K1.0", 30, 0.5, 3.0);
    hidden->vis = false;              // hidden points count too
    // With a distance of 1.0 in the plane, 0.5 beside the line is near enough and 2.0 is not, and
    // point 6 is 10 past the end. Heights do not count yet, so point 4 is taken. The line's own
    // points are selected too.
    select_along_line(start, 1.0, false);
    EXPECT_EQ(listing(), QStringList({"1:L1.1:s", "2:L1.9:s", "3:K1.0:s", "4:K1.0:s", "5:K1.0", "6:K1.0", "7:K1.0:s"}));

    select_all(false);
    hidden->vis = true;
    // Now the height counts as well. The line rises from 0 to 10 over 100, so at x = 50 it is at
    // 5: point 3 is on it and point 4 is 4 above and drops out. Point 7 at x = 30 has the line's
    // height of 3.
    select_along_line(start, 1.0, true);
    EXPECT_EQ(listing(), QStringList({"1:L1.1:s", "2:L1.9:s", "3:K1.0:s", "4:K1.0", "5:K1.0", "6:K1.0", "7:K1.0:s"}));
}

TEST_F(Selection, CodeMasks)
{
    add("1", "100.1", 0, 0);
    add("2", "101.9", 0, 0);
    add("3", "2a.0", 0, 0);
    add("4", "12/3.0", 0, 0);
    // Its code fits the first mask, 10*, so its absence from the expected numbers shows that
    // deleted points are passed over.
    punkttype *deleted = add("5", "100.0", 0, 0);
    deleted->slettet = 1;
    txt_type *text = addText("t", 0, 0);
    text->pkode = QStringLiteral("10.0");
    text->vis = false;  // hidden texts are matched too
    // A mask must cover the whole code. Without geometry the part after the dot is dropped, so
    // [12]? fits 2a and the text's 10 but not 100. With geometry 10? has to match 100.1, which is
    // too long.
    struct Case {
        const char *mask;
        bool withGeometry;
        QStringList selected;
        bool textSelected;
    } cases[] = {
        {"10*", false, {"1", "2"}, true},
        {"[12]?", false, {"3"}, true},
        {"2A", false, {"3"}, false},             // letters without regard to case
        {"10?.9", true, {"2"}, false},
        {"10?", true, {}, false},                // the geometry digits count
        {"12*", false, {"4"}, false},            // * runs over a slash
        {"(", false, {}, false},                 // no pattern of its own
    };
    for (const Case &c : cases) {
        select_all(false);
        // select_all can leave texts alone, so the text's flag is cleared here. Otherwise a match
        // from one mask would be carried into the next.
        text->selected = false;
        select_by_code(QString::fromLatin1(c.mask), c.withGeometry);
        QStringList selected;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                selected << p->pktnr;
        EXPECT_EQ(selected, c.selected) << c.mask;
        EXPECT_EQ(text->selected, c.textSelected) << c.mask;
    }
}

TEST_F(Selection, OriginAndQuadBlock)
{
    punkttype *a = add("1", "K1.0", 0, 0);
    a->oprind = QStringLiteral("  gps 1 ");
    punkttype *b = add("2", "K1.0", 0, 0);
    b->oprind = QStringLiteral("GPS 1");
    punkttype *c = add("3", "M1.0", 0, 0);
    c->oprind = QStringLiteral("gps 1");
    // Blanks around the origin are ignored but upper and lower case are not, so "  gps 1 " fits
    // and "GPS 1" does not. The third point has the right origin and is kept out by its code.
    select_by_origin(QStringLiteral("gps 1 "), QStringLiteral("K1"));
    EXPECT_EQ(listing(), QStringList({"1:K1.0:s", "2:K1.0", "3:M1.0"}));

    select_all(false);
    a->bloknr = 2300;
    b->bloknr = 2399;
    c->bloknr = 2400;
    // With true, 23 stands for the hundred 2300 to 2399: 2300 / 100 and 2399 / 100 both give 23 in
    // whole numbers, while 2400 gives 24.
    select_by_quadblock(23, true);
    EXPECT_EQ(listing(), QStringList({"1:K1.0:s", "2:K1.0:s", "3:M1.0"}));
    EXPECT_TRUE(dialogs.messages().empty());

    select_all(false);
    dialogs.answerMessage(QMessageBox::Ok);
    // With false the full number 2400 is matched, and the number of points found is reported in a
    // message, which the call with true did not show.
    select_by_quadblock(2400, false);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("1 punkt valgt"));
}

TEST_F(Selection, ObjectsAndTheirStarts)
{
    add("1", "P1.0", 0, 0);
    punkttype *lineStart = add("2", "L1.1", 0, 0);
    add("3", "L1.9", 0, 0);
    punkttype *hidden = add("4", "P1.0", 0, 0);
    hidden->vis = false;  // not numbered
    punkttype *areaStart = add("5", "A1.1", 0, 0);
    punkttype *areaEnd = add("6", "A1.8", 0, 0);

    curObjNr = 3;
    select_object();
    EXPECT_EQ(listing(), QStringList({"1:P1.0", "2:L1.1", "3:L1.9", "4:P1.0", "5:A1.1:s", "6:A1.8:s"}));

    punkttype *pt = areaEnd;
    bool found = false;
    // pt is passed by reference and moved back from the area's last vertex to its first. curObjNr
    // has to name the object pt lies in, which is why it is set again before the calls below.
    find_object_start(pt, found, true);
    EXPECT_TRUE(found);
    EXPECT_EQ(pt, areaStart);

    curObjNr = 1;
    pt = pktFirst;
    find_object_start(pt, found, true);
    // found was true from the call before, so the function must write false itself. pt is left
    // where it was.
    EXPECT_FALSE(found);
    EXPECT_EQ(pt, pktFirst);
    curObjNr = 2;
    pt = lineStart->next;
    find_object_start(pt, found, false);
    EXPECT_TRUE(found);
    EXPECT_EQ(pt, lineStart);
}

TEST_F(Selection, StartPointsGapsAndTriangles)
{
    add("1", "P1.0", 0, 0);
    add("2", "L1.1", 0, 0);
    add("3", "L1.9", 10, 0);
    add("4", "L1.1", 10.005, 0);   // a gap of 0.005 to the line before
    add("5", "L1.9", 20, 0);
    add("6", "L1.1", 30, 0);       // a gap of 10
    add("7", "L1.9", 40, 0);
    select_start_points();
    EXPECT_EQ(listing(), QStringList({"1:P1.0", "2:L1.1:s", "3:L1.9", "4:L1.1:s", "5:L1.9", "6:L1.1:s", "7:L1.9"}));

    select_all(false);
    dataChanged = false;
    dialogs.answerMessage(QMessageBox::Ok);
    // The limit picks out small gaps, not large ones. The gap of 0.005 is under 0.01, so the
    // points on both sides of it, 3 and 4, are selected; the gap of 10 is left alone.
    select_line_gaps(0.01);
    EXPECT_EQ(listing(), QStringList({"1:P1.0", "2:L1.1", "3:L1.9:s", "4:L1.1:s", "5:L1.9", "6:L1.1", "7:L1.9"}));
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("2 punkter valgt"));
    EXPECT_TRUE(dataChanged);

    resetObjectLists();
    // With nothing selected the answer is no, not a yes for want of a counterexample.
    EXPECT_FALSE(selected_are_triangles());
    for (const char *kode : {"T1.1", "T1.1", "T1.8"})
        setSelected(*add("1", kode, 0, 0), true);
    EXPECT_TRUE(selected_are_triangles());
    // One selected point that is not part of a triangle is enough to turn the answer, although the
    // three before it still form one.
    setSelected(*add("1", "T1.0", 0, 0), true);
    EXPECT_FALSE(selected_are_triangles());
}

TEST_F(Selection, DoublePoints)
{
    add("1", "K1.0", 10, 10, 5.0);
    add("1", "K1.0", 10.0005, 10, 5.0);   // double of the first
    add("2", "K1.0", 10, 10.0002, 9.0);   // double in the plane, not in height
    add("3", "L1.1", 30, 30);
    add("4", "L1.9", 30, 30.0001);        // doubles, but no point objects
    struct Case {
        const char *what;
        bool checkHeight, samePktnr, notFirst, pointObjectsOnly;
        QStringList selected;
    } cases[] = {
        {"plane only", false, false, true, false, {"1", "2", "4"}},
        {"with the first point", false, false, false, false, {"1", "1", "2", "3", "4"}},
        {"height checked", true, false, true, false, {"1", "4"}},
        {"same number only", false, true, true, false, {"1"}},
        {"point objects only", false, false, true, true, {"1", "2"}},
    };
    for (const Case &c : cases) {
        // This also keeps the script in step: with something selected, select_double_points first
        // asks whether to clear it, and that question would use up the answer meant for its
        // window.
        select_all(false);
        // The distance is left as the window opens with it. With the height checked, point 2 drops
        // out, as 9 differs from 5, while 3 and 4, neither with a height, still count as doubles.
        dialogs.onModal([&c](QDialog &dialog) {
            auto &window = static_cast<TseldobbeltF &>(dialog);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Vælg dobbeltpunkter"));
            window.CheckBox1->setChecked(c.checkHeight);
            window.CheckBox2->setChecked(c.samePktnr);
            window.CheckBox4->setChecked(c.notFirst);
            window.CheckBox5->setChecked(c.pointObjectsOnly);
            return int(QDialog::Accepted);
        });
        dialogs.answerMessage(QMessageBox::Ok);
        select_double_points(chrome);
        QStringList selected;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                selected << p->pktnr;
        EXPECT_EQ(selected, c.selected) << c.what;
        // The message has the singular "valgt" for exactly one and the plural "valgte" otherwise;
        // both occur among the cases.
        EXPECT_EQ(dialogs.messages().back().text,
                  QStringLiteral("I alt %1 %2 !")
                      .arg(c.selected.size())
                      .arg(c.selected.size() == 1 ? QStringLiteral("valgt") : QStringLiteral("valgte")))
            << c.what;
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Selection, DoubleTextsAndTheDialogsChecks)
{
    addText("a", 5, 5);
    addText("b", 5.0004, 5);
    addText("c", 7, 5);
    // Asked first whether to clear what is selected; a distance that is no
    // number keeps the window open with a message.
    setSelected(*add("1", "K1.0", 50, 50), true);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skal alle punkter fravælges ?"
    dialogs.onModal([](QDialog &dialog) {
        auto &window = static_cast<TseldobbeltF &>(dialog);
        window.CheckBox3->setChecked(true);
        window.Edit1->setText(QStringLiteral("0,5"));
        // The messages are cleared first so that the check sees only what this click brings up.
        resetErrorWindow();
        window.OKButton->click();
        EXPECT_FALSE(window.result() == QDialog::Accepted);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Max. afstand i plan: Der skal indtastes et tal med decimalpunktum, "
                                             "ikke komma - brug punktum: 0.5 - Prøv igen!")});
        resetErrorWindow();
        window.Edit1->setText(QStringLiteral("0.001"));
        window.OKButton->click();
        // The window's own result is passed on, so the test goes further only if the second click
        // really was accepted.
        return window.result();
    });
    dialogs.answerMessage(QMessageBox::Ok);
    select_double_points(chrome);
    QStringList selected;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->selected)
            selected << t->txt;
    // "a" and "b" are 0.0004 apart, within 0.001, while "c" is 2 away. Of the pair only the later
    // text is selected.
    EXPECT_EQ(selected, QStringList({"b"}));
    // The point was selected before the call; accepting the first question is what cleared it.
    EXPECT_FALSE(pktFirst->selected);
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("I alt 1 valgt !"));
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace qeltest
