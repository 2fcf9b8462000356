// The construction windows driven as the surveyor drives them, without the
// main window: numbers and values typed, picks handed in as the map's picks
// hand them, "&Beregn" and "&Gem" pressed. Each case checks the new or
// changed points, the protocol block and the one undo step.

#include "windows/constructnewpoint.h"
#include "windows/constructpoints.h"
#include "windows/constructtrilateration.h"

#include "calc/resultprotocol.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/inputanswers.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

using qeltest::appendPoint;

// What the windows asked of the command context.
struct WindowCalls : RecordingContext {
    QStringList pickPrompts;  // "pick prompt", in order
    // Counts the calls of endCommand, so that a case can tell that a pick sequence was ended, and
    // that it was ended once.
    int idle = 0;
    QMap<int, QString> markerHints;  // shown markers by number, with their hints

    // Pick and prompt are joined by one blank and trimmed, so a pick started with an empty prompt
    // is recorded as its bare name: "ConstructionPoint" in the forward intersection below.
    void startPick(const QString &pick, const QString &text) override
    {
        RecordingContext::startPick(pick, text);
        pickPrompts << (pick + QLatin1Char(' ') + text).trimmed();
    }
    void endCommand() override { ++idle; }
    // A marker shown again under the same number replaces its hint, so the map holds the latest
    // text for each number.
    void showMarker(int k, const QString &hint, double x, double y) override
    {
        RecordingContext::showMarker(k, hint, x, y);
        markerHints[k] = hint;
    }
    // The entry is removed as well, so that markerHints lists the markers showing now, not those
    // shown at some time.
    void hideMarker(int k) override
    {
        RecordingContext::hideMarker(k);
        markerHints.remove(k);
    }
};

// Fixture for all windows: it sets the global settings that decide how numbers are read and
// written, remembers where the protocol began, and builds the expected protocol lines from the
// same widths as the windows. The expected texts below hold for these settings only.
class ConstructionWindows : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        // Angles are in gon here: a right angle is expected as 100.0000 and half of one as
        // 50.0000.
        zupoPar[1].value = QStringLiteral("400 GON");
        // The decimals are part of the expected texts: √200 has to read "14.142" with three, and
        // an angle "50.0000" with four.
        distDecimals = 3;
        angleDecimals = 4;
        aktKode = QStringLiteral("K1");
        defaultZ = undefReal;
        result_open();
        // Taken after result_open(), so that whatever the list holds by then is left out of
        // protocol().
        opened = resultList.size();
    }

    // Types text into the edit and leaves it with Enter.
    static void type(QLineEdit *edit, const QString &text)
    {
        // Selecting first makes the typed keys replace the old text instead of adding to it. Cases
        // that call setText() directly change a field without any key press or Enter, so what a
        // window does on Enter does not run there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The protocol's lines since the window opened it, without the indent.
    QStringList protocol() const
    {
        // Takes everything from index opened to the end and cuts resultIndent characters from each
        // line. A line no longer than the indent becomes an empty string, which is why blank lines
        // are expected as "".
        QStringList lines;
        for (const QString &line : resultList.mid(opened))
            lines << line.mid(resultIndent);
        return lines;
    }

    // The height as the windows write it, without the padding to a column. For undefReal it gives
    // the text of a missing height, which some cases put into a field to take a height away.
    static QString z(double value) { return fmtZ(value).trimmed(); }

    // A point line of the protocol as its format says: "# ", the number in
    // 12, a blank, then the coordinates (and the height) in 12 each.
    static QString pointLine(const QString &nr, double first, double second, std::optional<double> height = {})
    {
        // The callers pass the second axis first: the point at x = 90, y = 210 is pointLine("7",
        // 210, 90, 10). A line without height is 2 + 12 + 1 + 12 + 12 = 39 characters long, one
        // with height 51, as long as number and values fit their columns.
        QString line = "# " + nr.leftJustified(12) + " " + QString("%1").arg(first, 12, 'f', 3) +
                       QString("%1").arg(second, 12, 'f', 3);
        // Without a height the column is missing altogether; no text for an undefined value takes
        // its place.
        if (height)
            line += QString("%1").arg(*height, 12, 'f', 3);
        return line;
    }
    // A given point's line of the new-point windows.
    static QString givenLine(const QString &nr, const QString &y, const QString &x, const QString &height)
    {
        // Unlike pointLine, the values follow each other with one blank and no column width, so
        // they are passed as finished texts. Here too y comes before x.
        return "  " + nr.leftJustified(12) + " " + y + " " + x + " " + height;
    }

    // Index in resultList of the first line that belongs to the running case; set in SetUp and
    // read by protocol().
    int opened = 0;
};

// The full path of one new point: typed numbers fill the given points, typed distances produce the
// result, and the save is checked in the data, the undo list, the protocol and the window's next
// proposal.
TEST_F(ConstructionWindows, CircleIntersectionFromTypedNumbersIsSavedWithItsProtocolBlock)
{
    appendPoint("1", "K1.0", 0, 0, 10);
    appendPoint("2", "K1.0", 10, 0, 11);
    WindowCalls calls;
    TaddPktFrm window(calls);
    window.start(701);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Cirkelskæring"));
    EXPECT_EQ(calls.pickPrompts.value(0), QStringLiteral("NewPointCircleCrossing Udpeg 1. punkt"));
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("3"));
    EXPECT_FALSE(window.Button1->isEnabled());

    type(window.P1.nr, "1");
    type(window.P2.nr, "2");
    EXPECT_EQ(window.P2.x->text(), QStringLiteral("10.000"));
    EXPECT_EQ(calls.markerHints.value(2), QStringLiteral("2"));
    // On the base of 10 the distances 6 and 8 give x = (36 - 64 + 100) / 20 = 3.6 and y = ±√(36 -
    // 12.96) = ±4.8, so both candidates have short exact decimals.
    type(window.P1AEdit, "6");
    type(window.P2AEdit, "8.0");
    // No click yet: the tie takes the candidate on the negative side.
    EXPECT_EQ(window.Pn.x->text(), QStringLiteral("3.600"));
    EXPECT_EQ(window.Pn.y->text(), QStringLiteral("-4.800"));
    ASSERT_TRUE(window.Button1->isEnabled());

    // Level and code are read before the click, because saving changes the level and may change
    // what the window shows; the protocol line below needs the code the point was saved with.
    const int levels = undoLevel;
    const QString kode = window.PnKodEdit->text();
    window.Button1->click();
    const punkttype *made = pktLast;
    ASSERT_EQ(made->pktnr, QStringLiteral("3"));
    EXPECT_NEAR(made->xp, 3.6, 1e-9);
    EXPECT_NEAR(made->yp, -4.8, 1e-9);
    EXPECT_EQ(made->pkode, kode);
    EXPECT_EQ(undoLevel, levels + 1);
    // undoLevel is the index of the newest step, so this reads the name of the step just made,
    // which is the window's title.
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel)], QStringLiteral("Cirkelskæring"));
    // The save closes itself: the button goes off and the next free number is proposed, so a
    // second click without new input cannot add the point twice.
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("4"));
    // The whole block is compared, in order. The distances appear as they were typed ("6" and
    // "8.0"), not rewritten with distDecimals, while the coordinates are formatted.
    const QStringList expected = {
        "",
        "",
        "Funktion: Cirkelskæring",
        "",
        "1. pkt:",
        givenLine("1", "0.000", "0.000", "10.000"),
        "2. pkt:",
        givenLine("2", "0.000", "10.000", "11.000"),
        "Afstand 1 = 6",
        "Afstand 2 = 8.0",
        "Nyt pkt.:",
        "  3           " + kode.leftJustified(10) + "-4.800 3.600 " + z(undefReal),
    };
    EXPECT_EQ(protocol(), expected);

    // The same number again is refused, and nothing is added.
    window.Pn.nr->setText(QStringLiteral("3"));
    // click() does nothing on a disabled button, and the save above has disabled it. The edited
    // fields have to enable it again, or the refusal would never be reached.
    window.P1AEdit->setText(QStringLiteral("6.5"));
    window.Button1->click();
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_TRUE(errWinShownMessages().contains(QStringLiteral("Punktnr 3 findes allerede. Indtast et nyt")));
}

// Runs the calculation backwards: the picked point is given and the window has to find the two
// values that lead to it. The point is 10 along and 10 across from (100, 200), which is √200 =
// 14.142 at half a right angle.
TEST_F(ConstructionWindows, OrthogonalAndPolarPicksGiveTheValuesOfThePickedPoint)
{
    appendPoint("1", "K1.0", 100, 200, 10);
    appendPoint("2", "K1.0", 100, 240, 10);
    const punkttype *near = appendPoint("7", "K1.0", 90, 210, 10);
    struct Case {
        int command;
        const char *first, *second;
        const char *pointPick;
        QStringList lines;
    } cases[] = {
        // The base runs along the second axis; a quarter turn from it
        // points to -x: 10 along, 10 across; 50 gon from the base.
        {702, "10.000", "10.000", "NewPointOrthogonal",
         {"Projektion på linje:", "Projektions-pkt:", pointLine("7", 210, 90, 10), "Fodp. = 10.000",
          "Perp. = 10.000"}},
        {703, "14.142", "50.0000", "NewPointPolar",
         {"Snap-pkt:", pointLine("7", 210, 90, 10), "Afstand = 14.142", "Vinkel  = 50.0000"}},
    };
    for (const Case &c : cases) {
        WindowCalls calls;
        TaddPktFrm window(calls);
        window.start(c.command);
        // pktFirst and its successor are points 1 and 2, in the order they were appended; handing
        // them in with the position makes these picks of existing points rather than free
        // positions.
        window.pointPicked(QPointF(100, 200), 10, pktFirst);
        window.pointPicked(QPointF(100, 240), 10, pktFirst->next);
        // Each prompt is issued by the pick before it: index 1 after the first point, index 2
        // after the second.
        EXPECT_EQ(calls.pickPrompts.value(1), QString::fromLatin1(c.pointPick) + " Udpeg 2. punkt");
        EXPECT_EQ(calls.pickPrompts.value(2), QString::fromLatin1(c.pointPick) + " Udpeg nyt punkt");
        // The next pick is taken as the new point only in step 3, so the case stops here if the
        // step is wrong.
        ASSERT_EQ(window.pickStep(), 3);
        window.pointPicked(QPointF(90, 210), 10, near);
        EXPECT_EQ(window.P1AEdit->text(), QLatin1String(c.first)) << c.command;
        EXPECT_EQ(window.P2AEdit->text(), QLatin1String(c.second)) << c.command;
        // Picking an existing point as the new one copies its number as well.
        EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("7"));
        EXPECT_EQ(window.Pn.x->text(), QStringLiteral("90.000")) << c.command;
        EXPECT_EQ(window.Pn.y->text(), QStringLiteral("210.000")) << c.command;
        EXPECT_EQ(calls.idle, 1);
        // Its number is taken: a new one saves it.
        window.Pn.nr->setText(QStringLiteral("8"));
        const int before = int(resultList.size());
        window.Button1->click();
        EXPECT_EQ(pktLast->pktnr, QStringLiteral("8"));
        QStringList written;
        for (const QString &line : resultList.mid(before))
            written << line.mid(resultIndent);
        // The first eight lines are the two blanks, the function, a blank and the two given points
        // with their headings. Only as many lines as the case lists are compared, so the block of
        // the new point after them is left out.
        const QStringList tail = written.mid(8, int(c.lines.size()));
        EXPECT_EQ(tail, c.lines) << c.command;
        // Removes point 8 again, so that the second command starts from the same three points and
        // can save under the same number.
        deletePkt(pktLast, true);
    }
}

// A valid number first, then an unknown one in the same field: the second entry must not leave the
// coordinates of the first behind, since a calculation would then use a point that the number does
// not name.
TEST_F(ConstructionWindows, ATypedNumberThatNoPointHasIsRedClearsThePointAndEndsThePick)
{
    appendPoint("1", "K1.0", 0, 0, 10);
    WindowCalls calls;
    TaddPktFrm window(calls);
    window.start(702);
    type(window.P1.nr, "1");
    EXPECT_EQ(window.P1.x->text(), QStringLiteral("0.000"));
    type(window.P1.nr, "99");
    EXPECT_EQ(window.P1.nr->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(window.P1.x->text(), fmtXY(undefReal).trimmed());
    EXPECT_EQ(calls.idle, 1);
    EXPECT_FALSE(window.Button1->isEnabled());
}

TEST_F(ConstructionWindows, TrilaterationComputesSavesAndWritesItsBlock)
{
    // The first three centres lie at heights 39 to 41 and the point some 4 above them, so its
    // mirror image lies below. The fourth, at height 60 and almost over the point, is on the side
    // of the true solution.
    const XYZType truth{512.25, 1031.5, 44.125};
    const XYZType given[4] = {{500, 1000, 40}, {540, 1010, 41}, {520, 1060, 39}, {512, 1031, 60}};
    for (int i = 0; i < 4; ++i)
        appendPoint(QString::number(101 + i), "K1.0", given[i].x, given[i].y, given[i].z);
    WindowCalls calls;
    TaddPkt4Frm window(calls);
    window.start();
    EXPECT_EQ(calls.pickPrompts.value(0), QStringLiteral("TrilaterationPoint1 Udpeg 1. punkt"));
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("105"));
    for (int i = 0; i < 4; ++i) {
        type(window.P[std::size_t(i)].nr, QString::number(101 + i));
        const double r = std::hypot(truth.x - given[i].x, truth.y - given[i].y, truth.z - given[i].z);
        // The three distances carry nine decimals, so their rounding cannot show in the three
        // decimals compared. The fourth is typed as 1 although the point is about 15.9 from there:
        // the exact result is still expected, so that distance takes no part in fixing the
        // position.
        type(window.AEdit[std::size_t(i)], i < 3 ? fmtReal(r, 0, 9) : QStringLiteral("1.0000"));
    }
    window.Button4->click();
    EXPECT_EQ(window.Pn.x->text(), QStringLiteral("512.250"));
    EXPECT_EQ(window.Pn.y->text(), QStringLiteral("1031.500"));
    EXPECT_EQ(window.Pn.z->text(), QStringLiteral("44.125"));
    ASSERT_TRUE(window.Button1->isEnabled());
    const QString kode = window.PnKodEdit->text();
    window.Button1->click();
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("105"));
    EXPECT_NEAR(pktLast->zp, 44.125, 1e-3);
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("106"));
    const QStringList lines = protocol();
    // The highest index read below is 17. The block runs: four heading lines, four points of two
    // lines each (4 to 11), four distances (12 to 15), then the new point (16 and 17).
    ASSERT_GE(lines.size(), 18);
    EXPECT_EQ(lines[2], QStringLiteral("Funktion: Trilateration"));
    EXPECT_EQ(lines[4], QStringLiteral("1. pkt:"));
    EXPECT_EQ(lines[5], givenLine("101", "1000.000", "500.000", "40.000"));
    EXPECT_EQ(lines[10], QStringLiteral("4. pkt:"));
    EXPECT_EQ(lines[15], QStringLiteral("Afstand 4 = 1.0000"));
    EXPECT_EQ(lines[16], QStringLiteral("Nyt pkt.:"));
    EXPECT_EQ(lines[17], "  105         " + kode.leftJustified(10) + "1031.500 512.250 44.125");

    // A given point without a height clears the new point and says why.
    window.P[2].z->setText(fmtZ(undefReal).trimmed());
    window.Button4->click();
    // The result of the earlier calculation has to disappear too, or the old coordinates would
    // look like the answer to the changed input.
    EXPECT_EQ(window.Pn.x->text(), fmtXY(undefReal).trimmed());
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Pkt 3 har ingen kote: afstandene er rumlige, så hvert udgangspunkt skal have en kote"});
}

// A point measured in the plane of the first three given points: the two
// mirror images are one, and distances rounded to their 3 decimals may
// leave the spheres just apart. Such distances still give the point, as
// far off as the rounding makes it, while spheres clearly apart give none.
TEST_F(ConstructionWindows, TrilaterationTakesRoundedDistancesToAPointInThePlaneOfTheThree)
{
    // The three centres share height 40, so every point of their plane has that height and its
    // distances need only x and y. The fourth stands above the plane.
    const XYZType given[4] = {{500, 1000, 40}, {540, 1010, 40}, {520, 1060, 40}, {512, 1031, 60}};
    for (int i = 0; i < 4; ++i)
        appendPoint(QString::number(101 + i), "K1.0", given[i].x, given[i].y, given[i].z);
    WindowCalls calls;
    TaddPkt4Frm window(calls);
    window.start();
    for (int i = 0; i < 4; ++i)
        type(window.P[std::size_t(i)].nr, QString::number(101 + i));
    // Each of these leaves the rounded spheres apart.
    const QPointF truths[] = {{505.25, 1005.5}, {505.25, 1019.5}, {505.25, 1026.5}, {505.25, 1047.5}};
    for (const QPointF &truth : truths) {
        SCOPED_TRACE(truth.x());
        SCOPED_TRACE(truth.y());
        for (int i = 0; i < 3; ++i) {
            const double r = std::hypot(truth.x() - given[i].x, truth.y() - given[i].y);
            // Rounding to three decimals moves each distance by up to 0.0005.
            type(window.AEdit[std::size_t(i)], QString::number(r, 'f', 3));
        }
        type(window.AEdit[3], QStringLiteral("1.000"));
        window.Button4->click();
        ASSERT_TRUE(window.Button1->isEnabled()) << errWinShownMessages().join(u'|').toStdString();
        EXPECT_NEAR(window.Pn.x->text().toDouble(), truth.x(), 0.01);
        EXPECT_NEAR(window.Pn.y->text().toDouble(), truth.y(), 0.01);
        // Height is the sensitive value here: for spheres that still meet, 0.0005 too much on a
        // distance of 50 would lift the point by √(2 · 50 · 0.0005), about 0.22. With the spheres
        // apart, the height is expected in the plane itself.
        EXPECT_NEAR(window.Pn.z->text().toDouble(), 40.0, 0.01);
    }
    // The accepted rounds must not have reported anything; this also lets the last check compare
    // the whole list with its single message.
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    // A centimetre short on every distance: apart, beyond the rounding.
    for (int i = 0; i < 3; ++i) {
        // 0.01 is twenty times the largest rounding error of a typed distance, so no rounding
        // explains the gap. The same point was accepted above with its distances merely rounded.
        const double r = std::hypot(truths[1].x() - given[i].x, truths[1].y() - given[i].y) - 0.01;
        type(window.AEdit[std::size_t(i)], QString::number(r, 'f', 3));
    }
    window.Button4->click();
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_EQ(errWinShownMessages(), QStringList{"Ingen skæring fundet"});
}

// The opposite direction of the calculation: the position is picked and the distances follow from
// it. The null pointers mean that no pick hits an existing point, and the heights 0 to 3 make the
// distances spatial.
TEST_F(ConstructionWindows, TrilaterationPicksFillTheDistancesOfTheNewPosition)
{
    WindowCalls calls;
    TaddPkt4Frm window(calls);
    window.start();
    const QPointF at[4] = {{0, 0}, {10, 0}, {0, 10}, {3, 3}};
    for (int i = 0; i < 4; ++i)
        window.pointPicked(at[i], double(i), nullptr);
    // The list is compared whole: after the fourth point no further prompt comes by itself, and
    // the new position is asked for only once Button3 is pressed.
    EXPECT_EQ(calls.pickPrompts, (QStringList{"TrilaterationPoint1 Udpeg 1. punkt", "TrilaterationPoint2 Udpeg 2. punkt", "TrilaterationPoint3 Udpeg 3. punkt",
                                        "TrilaterationPoint4 Udpeg 4. punkt"}));
    window.Button3->click();
    EXPECT_EQ(calls.pickPrompts.last(), QStringLiteral("TrilaterationNewPoint Udpeg nyt punkt"));
    window.pointPicked(QPointF(0, 0), 4, nullptr);
    EXPECT_EQ(window.P[3].nr->text(), QStringLiteral("P1"));
    // A free position keeps the proposed number of the new point.
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("1"));
    // From (0, 0, 4) the first point (0, 0, 0) is 4 away, and the second, (10, 0, 1), is √(100 +
    // 9) = 10.440 away.
    EXPECT_EQ(window.AEdit[0]->text(), QStringLiteral("4.000"));
    EXPECT_EQ(window.AEdit[1]->text(), QStringLiteral("10.440"));
    EXPECT_TRUE(window.Button1->isEnabled());
    EXPECT_EQ(calls.idle, 1);
}

// The first window is destroyed at the end of the inner block, so the place read afterwards must
// have been kept outside the window object. The second one is never started: the constructor alone
// has to restore it.
TEST_F(ConstructionWindows, EachWindowKeepsItsPlace)
{
    WindowCalls calls;
    QPoint inner;
    {
        TKonsPktForm window(calls);
        window.start(801);
        window.move(123, 77);
        // move() places the window with its frame, geometry() is the area inside the frame.
        // Comparing geometry() with geometry() keeps the width of the frame out of the test.
        inner = window.geometry().topLeft();
        window.Button2->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(calls.idle, 1);
    }
    TKonsPktForm again(calls);
    EXPECT_EQ(again.geometry().topLeft(), inner);
    // A window of another kind must not take over the place; each kind keeps its own.
    TaddPktFrm other(calls);
    EXPECT_NE(other.geometry().topLeft(), inner);
}

TEST_F(ConstructionWindows, TheMouseOverTheMapShowsTheValuesOfItsPosition)
{
    WindowCalls calls;
    TaddPktFrm window(calls);
    window.start(701);
    window.pointPicked(QPointF(0, 0), undefReal, nullptr);
    window.pointPicked(QPointF(10, 0), undefReal, nullptr);
    // With the base of 10 along x this position is 6 from the first point and 8 from the second,
    // the same triangle as in the typed case but on the positive side.
    window.followMouse(QPointF(3.6, 4.8));
    EXPECT_EQ(window.P1AEdit->text(), QStringLiteral("6.000"));
    EXPECT_EQ(window.P2AEdit->text(), QStringLiteral("8.000"));
    // The candidate on the mouse's side of the base line.
    EXPECT_EQ(window.Pn.y->text(), QStringLiteral("4.800"));
    // Following the mouse only shows values; the step stays at 3, so the new point can still be
    // picked.
    EXPECT_EQ(window.pickStep(), 3);
}

class KonsPktWindow : public ConstructionWindows {
protected:
    // Expects at least four numbers, in the order of the points; each is ended with Enter, which
    // makes the window look the point up.
    void typePoints(TKonsPktForm &window, const QStringList &numbers)
    {
        for (int i = 0; i < 4; ++i)
            type(window.P[std::size_t(i)].nr, numbers[i]);
    }
};

TEST_F(KonsPktWindow, LineIntersectionWithParallelDistancesIsAdded)
{
    appendPoint("1", "K1.1", 0, 0);
    appendPoint("2", "K1.9", 10, 0);
    appendPoint("3", "K1.1", 20, 5);
    appendPoint("4", "K1.9", 20, 10);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(801);
    EXPECT_EQ(calls.pickPrompts.value(0), QStringLiteral("ConstructionLine1 Udpeg 1. linie"));
    typePoints(window, {"1", "2", "3", "4"});
    type(window.paralEdit1, "2");
    type(window.paralEdit2, "3");
    window.Button3->click();
    EXPECT_EQ(window.Pn.x->text(), QStringLiteral("17.000"));
    EXPECT_EQ(window.Pn.y->text(), QStringLiteral("2.000"));
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("5"));
    window.Button1->click();
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("5"));
    EXPECT_NEAR(pktLast->xp, 17, 1e-9);
    EXPECT_EQ(window.Pn.nr->text(), QStringLiteral("6"));
    // The parallel distances are written as typed, and no point has a height, so all point lines
    // end after two columns.
    const QStringList expected = {
        "", "", "Funktion: Skæring lin-lin", "",
        "1. linie 1. pkt.:", pointLine("1", 0, 0),
        "1. linie 2. pkt.:", pointLine("2", 0, 10), "Paral : 2",
        "2. linie 1. pkt.:", pointLine("3", 5, 20),
        "2. linie 2. pkt.:", pointLine("4", 10, 20), "Paral : 3",
        "Skæringspunkt:", "#",
        pointLine("5", 2, 17),
    };
    EXPECT_EQ(protocol(), expected);
}

TEST_F(KonsPktWindow, FieldsThatAreNotNumbersAreMarkedAndNamed)
{
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(801);
    const QPointF at[4] = {{0, 0}, {10, 0}, {20, 5}, {20, 10}};
    for (int i = 0; i < 4; ++i) {
        // The command starts by asking for whole lines; choosing the point first directs the next
        // pick to that one point.
        window.PointButtonClick(i + 1);
        window.pointPicked(at[i], undefReal, nullptr);
    }
    EXPECT_EQ(window.P[3].nr->text(), QStringLiteral("P4"));
    window.P[2].y->setText(QStringLiteral("5x"));
    window.Button3->click();
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Pkt 3 Y: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"));
    EXPECT_EQ(window.P[2].y->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(window.Button1->isEnabled());
    // The first field is put right before the second is spoiled, so that the next message can only
    // name the parallel distance. Messages add up, hence index 1 for it.
    window.P[2].y->setText(QStringLiteral("5"));
    window.paralEdit1->setText(QStringLiteral("abc"));
    window.Button3->click();
    EXPECT_EQ(errWinShownMessages().value(1), QStringLiteral("Parallelafstand 1: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"));
    EXPECT_FALSE(window.Button1->isEnabled());
    // Empty reads as 0.
    window.paralEdit1->clear();
    // With both distances 0 the lines stay at y = 0 and x = 20 and cross at (20, 0).
    window.Button3->click();
    EXPECT_EQ(window.Pn.x->text(), QStringLiteral("20.000"));
    EXPECT_TRUE(window.Button1->isEnabled());
}

TEST_F(KonsPktWindow, RefusalsOfTheGivenPoints)
{
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(801);
    struct Case {
        QPointF p[4];
        const char *message;
    } cases[] = {
        {{{0, 0}, {0, 0.00005}, {5, 5}, {6, 6}}, "Punkter på linje 1 kan ikke være ens"},
        {{{0, 0}, {1, 0}, {5, 5}, {5, 5}}, "Punkter på linje 2 kan ikke være ens"},
        {{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, "Linjer kan ikke være ens"},
        {{{0, 0}, {1, 0}, {0, 5}, {1, 5}}, "Fejl i beregning"},
    };
    for (const Case &c : cases) {
        // Messages are kept from press to press; without the reset each case would also see those
        // of the cases before it.
        resetErrorWindow();
        for (int i = 0; i < 4; ++i) {
            window.PointButtonClick(i + 1);
            window.pointPicked(c.p[i], undefReal, nullptr);
        }
        window.Button3->click();
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(KonsPktWindow, ExtensionMovesTheNearerEndAndRefusesAnEndThatIsNoPoint)
{
    punkttype *p1 = appendPoint("1", "K1.1", 0, 0);
    punkttype *p2 = appendPoint("2", "K1.9", 10, 0);
    appendPoint("3", "K1.1", 20, 5);
    appendPoint("4", "K1.9", 20, 10);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(802);
    // isVisibleTo() asks whether the box would show with its window, so the answer does not depend
    // on the window itself being on the screen.
    EXPECT_TRUE(window.CheckBox2->isVisibleTo(&window));
    EXPECT_FALSE(window.CheckBox3->isVisibleTo(&window));
    typePoints(window, {"1", "2", "3", "4"});
    window.Button3->click();
    // Read after the calculation and before the save, so the one step counted below belongs to the
    // save.
    const int levels = undoLevel;
    window.Button1->click();
    // The intersection (20, 0) lies beyond point 2: point 2 moves.
    EXPECT_NEAR(p2->xp, 20, 1e-9);
    EXPECT_NEAR(p1->xp, 0, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    const QStringList lines = protocol();
    EXPECT_EQ(lines.mid(lines.indexOf("Efter skæring:")),
              (QStringList{"Efter skæring:", "1. linie 1. pkt.:", pointLine("1", 0, 0), "1. linie 2. pkt.:",
                           pointLine("2", 0, 20), "2. linie 1. pkt.:", pointLine("3", 5, 20), "2. linie 2. pkt.:",
                           pointLine("4", 10, 20)}));

    // Line 1 picked as free positions: the end to move is no point.
    window.PointButtonClick(2);
    window.pointPicked(QPointF(30, 0), undefReal, nullptr);
    window.PointButtonClick(1);
    window.pointPicked(QPointF(40, 0), undefReal, nullptr);
    window.Button3->click();
    const int count = numPkt;
    window.Button1->click();
    EXPECT_TRUE(errWinShownMessages().contains(QStringLiteral("Punkt P2 er ikke et punkt i data og kan ikke flyttes")));
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(numPkt, count);
}

TEST_F(KonsPktWindow, ExtensionOfBothLinesMovesOneEndOfEach)
{
    punkttype *p2 = appendPoint("2", "K1.9", 10, 0);
    punkttype *p1 = appendPoint("1", "K1.1", 0, 0);
    punkttype *p3 = appendPoint("3", "K1.1", 20, 5);
    punkttype *p4 = appendPoint("4", "K1.9", 20, 10);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(803);
    EXPECT_TRUE(window.CheckBox3->isVisibleTo(&window));
    typePoints(window, {"1", "2", "3", "4"});
    window.Button3->click();
    window.Button1->click();
    EXPECT_NEAR(p2->xp, 20, 1e-9);
    EXPECT_NEAR(p3->yp, 0, 1e-9);
    EXPECT_NEAR(p1->xp, 0, 1e-9);
    EXPECT_NEAR(p4->yp, 10, 1e-9);
    // The window has to show the moved point, or the next calculation would start from the old
    // coordinates.
    EXPECT_EQ(window.P[2].y->text(), QStringLiteral("0.000"));
}

TEST_F(KonsPktWindow, CornerArcWithoutModifyingAddsAnArc)
{
    appendPoint("7", "K1.0", 50, 50);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(810);
    const QPointF at[4] = {{20, 0}, {0, 0}, {0, 20}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        window.PointButtonClick(i + 1);
        window.pointPicked(at[i], undefReal, nullptr);
    }
    // Unchecked means that the construction is added as points of its own; checked, as in the next
    // case, it changes the picked corner.
    window.CheckBox1->setChecked(false);
    window.VinkelEdit1->setText(QStringLiteral("5"));
    window.Button1->click();
    // One point was there and the arc adds three. The case stops on any other count, because the
    // pointers followed below would not exist.
    ASSERT_EQ(numPkt, 4);
    // The arc from the touching point on line 2 through the middle to the
    // one on line 1, numbered after the last point.
    const punkttype *t2 = pktFirst->next;
    const punkttype *mid = t2->next;
    const punkttype *t1 = mid->next;
    EXPECT_EQ(t2->pktnr, QStringLiteral("8"));
    EXPECT_EQ(t1->pktnr, QStringLiteral("10"));
    // The last point of this separate arc carries 9. In the rebuilt corner below, where point 13
    // follows the arc, the last one carries 1 instead.
    EXPECT_EQ(t2->gkod, 3);
    EXPECT_EQ(mid->gkod, 3);
    EXPECT_EQ(t1->gkod, 9);
    EXPECT_NEAR(t2->xp, 0, 1e-9);
    EXPECT_NEAR(t2->yp, 5, 1e-9);
    // The centre is (5, 5), and the middle lies 5 from it towards the corner: 5 - 5/√2 = 1.464 on
    // both axes.
    EXPECT_NEAR(mid->xp, 5 - 5 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(t1->xp, 5, 1e-9);
    EXPECT_NEAR(t1->yp, 0, 1e-9);
    const QStringList lines = protocol();
    EXPECT_EQ(lines.mid(lines.indexOf("Radius:    5.000") + 1, 2),
              (QStringList{"Nyt pkt.:", pointLine("8", 5, 0)}));
}

TEST_F(KonsPktWindow, CornerArcRebuildsThePickedCorner)
{
    appendPoint("11", "K1.1", 0, 0, 5);
    punkttype *v12 = appendPoint("12", "K1.1", 20, 0, 6);
    appendPoint("13", "K1.9", 20, 20, 7);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(810);
    // The corner commands have no separate calculation: Button1 computes and saves in one press,
    // so it is enabled from the start.
    EXPECT_TRUE(window.Button1->isEnabled());
    EXPECT_FALSE(window.Button3->isEnabled());
    // Vertex 12 ends the first line and begins the second; this shared point is the corner to be
    // rebuilt.
    window.linePicked(1, *pktFirst, *v12);
    EXPECT_EQ(calls.pickPrompts.last(), QStringLiteral("ConstructionLine2 Udpeg 2. linie"));
    window.linePicked(2, *v12, *pktLast);
    window.CheckBox1->setChecked(true);
    window.VinkelEdit1->setText(QStringLiteral("5"));
    const int levels = undoLevel;
    window.Button1->click();
    EXPECT_EQ(undoLevel, levels + 1);
    // The corner moves to the touching point nearer to vertex 11; 12.1
    // (the arc's middle) and 12.2 (digit 1) follow it.
    EXPECT_NEAR(v12->xp, 15, 1e-9);
    EXPECT_NEAR(v12->yp, 0, 1e-9);
    ASSERT_TRUE(v12->next);
    const punkttype *mid = v12->next;
    const punkttype *after = mid->next;
    EXPECT_EQ(mid->pktnr, QStringLiteral("12.1"));
    // The corner is (20, 0) and the centre (15, 5), so the middle lies 5/√2 = 3.536 from the
    // centre on each axis, at (18.536, 1.464).
    EXPECT_NEAR(mid->xp, 15 + 5 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(mid->yp, 5 - 5 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(after->pktnr, QStringLiteral("12.2"));
    EXPECT_NEAR(after->xp, 20, 1e-9);
    EXPECT_NEAR(after->yp, 5, 1e-9);
    EXPECT_EQ(v12->gkod, 3);
    EXPECT_EQ(mid->gkod, 3);
    EXPECT_EQ(after->gkod, 1);
    // The new points are linked in between 12 and 13, so the line still runs on to its old end.
    EXPECT_EQ(after->next->pktnr, QStringLiteral("13"));
    // The inserted middle takes the height of the corner, 6, and not that of either neighbour (5
    // and 7).
    EXPECT_DOUBLE_EQ(mid->zp, 6);
    EXPECT_TRUE(protocol().contains(QStringLiteral("Radius:    5.000")));
}

TEST_F(KonsPktWindow, CornerWithoutAPointBeforeItIsRefused)
{
    punkttype *v1 = appendPoint("1", "K1.1", 20, 0);
    punkttype *v2 = appendPoint("2", "K1.1", 0, 0);
    punkttype *v3 = appendPoint("3", "K1.9", 20, 20);
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(811);
    // The shared corner is point 1, the first in the data although it lies between 2 and 3 on the
    // map. Rebuilding goes by the order of the data, where nothing comes before it.
    window.linePicked(1, *v2, *v1);
    window.linePicked(2, *v1, *v3);
    window.CheckBox1->setChecked(true);
    window.VinkelEdit1->setText(QStringLiteral("4"));
    window.Button1->click();
    EXPECT_TRUE(errWinShownMessages().contains(QStringLiteral("Hjørnepunkt 1 har intet punkt før sig og kan ikke ændres")));
    // A refusal must leave the data as it was: no point added and the corner not moved.
    EXPECT_EQ(numPkt, 3);
    EXPECT_DOUBLE_EQ(v1->xp, 20);
}

TEST_F(KonsPktWindow, CornerLineWithoutModifyingAddsANewLine)
{
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(811);
    const QPointF at[4] = {{20, 0}, {0, 0}, {0, 20}, {0, 0.5}};
    for (int i = 0; i < 4; ++i) {
        window.PointButtonClick(i + 1);
        window.pointPicked(at[i], undefReal, nullptr);
    }
    window.CheckBox1->setChecked(false);
    window.VinkelEdit1->clear();
    // The length is asked for when the field holds none.
    qeltest::ScriptedDialogs dialogs;
    // The answer is prepared before the click, because the question comes up while the click is
    // being handled.
    qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
    window.Button1->click();
    ASSERT_EQ(numPkt, 2);
    // At a right angle a cut of length 10 takes 10/√2 = 7.071 from each line.
    const double o = 10 / std::sqrt(2.0);
    // Measuring the distance from the corner (0, 0) accepts the two ends in either order.
    EXPECT_NEAR(std::hypot(pktFirst->xp, pktFirst->yp), o, 1e-9);
    EXPECT_NEAR(std::hypot(pktLast->xp, pktLast->yp), o, 1e-9);
    EXPECT_EQ(pktLast->gkod, 9);
    EXPECT_TRUE(protocol().contains(QStringLiteral("Linie længde:   10.000")));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(KonsPktWindow, AngleBetweenLinesAndForwardIntersection)
{
    WindowCalls calls;
    TKonsPktForm window(calls);
    window.start(804);
    const QPointF lines[4] = {{0, 0}, {10, 0}, {0, 0}, {0, 10}};
    const double heights[4] = {0, 10, 0, 0};
    for (int i = 0; i < 4; ++i) {
        window.PointButtonClick(i + 1);
        window.pointPicked(lines[i], heights[i], nullptr);
    }
    window.Button3->click();
    EXPECT_EQ(window.VinkelEdit1->text(), QStringLiteral("100.0000"));
    EXPECT_EQ(window.Edit8->text(), QStringLiteral("-50.0000"));
    EXPECT_TRUE(protocol().contains(QStringLiteral("Vinkel = 100.0000")));
    // The slopes need all four heights.
    window.P[1].z->setText(fmtZ(undefReal).trimmed());
    // Only the slope value goes when a height is missing; the angle in the plane needs no heights
    // and stays.
    window.Button3->click();
    EXPECT_TRUE(window.Edit8->text().isEmpty());
    EXPECT_EQ(window.VinkelEdit1->text(), QStringLiteral("100.0000"));

    // The same window is started again with another command, so its titles and the meaning of the
    // fields have to change with it.
    window.start(812);
    EXPECT_EQ(calls.pickPrompts.last(), QStringLiteral("ConstructionPoint"));
    EXPECT_EQ(window.GroupBox1->title(), QStringLiteral("1. opstilling"));
    // Points 1 and 3 are the stations, 2 and 4 the points they sight. Station 2 looks from (20,
    // 10) to (20, 0), which is 300 gon; with the 300 turned that makes 600, less a full circle
    // 200, the direction of -x. The rays y = x and y = 10 meet at (10, 10).
    const QPointF stations[4] = {{0, 0}, {10, 0}, {20, 10}, {20, 0}};
    for (int i = 0; i < 4; ++i) {
        window.PointButtonClick(i + 1);
        window.pointPicked(stations[i], undefReal, nullptr);
    }
    // Station 1 turns 50 gon from its sighting (along y = x), station 2
    // looks down the second axis and turns 300 gon (to -x, along y = 10).
    window.paralEdit1->setText(QStringLiteral("50"));
    window.paralEdit2->setText(QStringLiteral("300"));
    window.Button3->click();
    EXPECT_EQ(window.Pn.x->text(), QStringLiteral("10.000"));
    EXPECT_EQ(window.Pn.y->text(), QStringLiteral("10.000"));
    window.Button1->click();
    EXPECT_NEAR(pktLast->xp, 10, 1e-9);
    EXPECT_TRUE(protocol().contains(QStringLiteral("2. Opstilling:")));
}

}  // namespace
