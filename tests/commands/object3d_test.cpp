// "3&D" of the object menu: the body of wall faces made from one object
// (its geometry per method on vertex copies) and the command driven by
// clicks on a small map, one new group and one undo step per pick.

#include "commands/measurefixture.h"

#include "commands/objects/object3d.h"
#include "commands/objects/object3dextrusion.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "mainwindow/mainstate.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

namespace {

// The braces fill the struct by position, and its order differs from the parameters': oprind comes
// second, before the coordinates. A changed member order in ExtrusionVertex has to be followed
// here.
ExtrusionVertex extrusionVertex(const char *nr, double x, double y, double z, int gkod, const char *oprind = "")
{
    return {QString::fromLatin1(nr), QString::fromLatin1(oprind), x, y, z, gkod};
}

// The meaning of h follows the method: the new height itself for Absolute, an addition for
// Relative, the length of the move for Orthogonal. The two FromOrigin methods read their number
// from each vertex's oprind instead. Other members of the settings keep their defaults.
ExtrusionSettings extrusionSettings(ExtrusionMethod method, double h, bool makeTop = false)
{
    ExtrusionSettings settings;
    settings.method = method;
    settings.h = h;
    settings.makeTop = makeTop;
    return settings;
}

// "number digit" of each point, joined by commas.
QString extrudedNumbers(const std::vector<ExtrudedPoint> &points)
{
    QStringList list;
    for (const ExtrudedPoint &p : points)
        list << p.pktnr + QLatin1Char(' ') + QString::number(p.digit);
    return list.join(QLatin1Char(','));
}

// Gives the first match only. Numbers can repeat, as the closing face of an area reuses those of
// its last vertex. The pointer goes into the caller's vector, so that vector must outlive it.
const ExtrudedPoint *extrudedPoint(const std::vector<ExtrudedPoint> &points, const char *nr)
{
    for (const ExtrudedPoint &p : points)
        if (p.pktnr == QLatin1String(nr))
            return &p;
    return nullptr;
}

// The lower point keeps the vertex's height, 2, and the upper one gets 2 + 10 = 12. The digits 1
// and 9 make the pair an open line of its own.
TEST(Object3DExtrusion, ALonePointBecomesAVerticalLine)
{
    const auto points = extrudeObject({extrusionVertex("7", 100, 200, 2, gkLonePoint)},
                                      extrusionSettings(ExtrusionMethod::Relative, 10));
    // ASSERT, because the lines below index points[0] and points[1] and must not run on a shorter
    // list.
    ASSERT_EQ(extrudedNumbers(points), QStringLiteral("7.1 1,7.2 9"));
    EXPECT_DOUBLE_EQ(points[0].z, 2);
    EXPECT_DOUBLE_EQ(points[1].z, 12);
    EXPECT_DOUBLE_EQ(points[1].x, 100);
    EXPECT_DOUBLE_EQ(points[1].y, 200);
}

// A face takes its number from the vertex where its edge ends: edge 1-2 gives 2.1 to 2.4, with
// digit 8 on the fourth point to close the face. The first vertex of an open line therefore never
// appears in the result.
TEST(Object3DExtrusion, EachStraightEdgeBecomesAWallFace)
{
    // In the area of four vertices the closing edge 4-1 is numbered after vertex 4 again, so 4.1
    // to 4.4 come twice. In the arc case, edges 1-2 and 2-3 both touch vertex 2 and drop out,
    // which leaves 3-4. In the ring case, 1-2-3 closes from 3 to 1 and 4-5 closes from 5 to 4,
    // while nothing joins 3 to 4.
    struct Case {
        const char *what;
        std::vector<ExtrusionVertex> object;
        const char *numbers;
    } cases[] = {
        {"a line of three vertices",
         {extrusionVertex("1", 0, 0, 1, gkVertex), extrusionVertex("2", 10, 0, 1, gkVertex),
          extrusionVertex("3", 10, 10, 1, gkOpenEnd)},
         "2.1 1,2.2 1,2.3 1,2.4 8,3.1 1,3.2 1,3.3 1,3.4 8"},
        {"an area whose last vertex is not on its first: the closing face last",
         {extrusionVertex("1", 0, 0, 1, gkVertex), extrusionVertex("2", 10, 0, 1, gkVertex),
          extrusionVertex("3", 10, 10, 1, gkVertex), extrusionVertex("4", 0, 10, 1, gkClosedEnd)},
         "2.1 1,2.2 1,2.3 1,2.4 8,3.1 1,3.2 1,3.3 1,3.4 8,4.1 1,4.2 1,4.3 1,4.4 8,4.1 1,4.2 1,4.3 1,4.4 8"},
        {"an area whose last vertex lies on its first: no closing face",
         {extrusionVertex("1", 0, 0, 1, gkVertex), extrusionVertex("2", 10, 0, 1, gkVertex),
          extrusionVertex("3", 10, 10, 1, gkVertex), extrusionVertex("4", 0, 10, 1, gkVertex),
          extrusionVertex("5", 0, 0, 1, gkClosedEnd)},
         "2.1 1,2.2 1,2.3 1,2.4 8,3.1 1,3.2 1,3.3 1,3.4 8,4.1 1,4.2 1,4.3 1,4.4 8,5.1 1,5.2 1,5.3 1,5.4 8"},
        {"edges from or to an arc vertex get no face",
         {extrusionVertex("1", 0, 0, 1, gkVertex), extrusionVertex("2", 10, 0, 1, gkArcVertex),
          extrusionVertex("3", 10, 10, 1, gkVertex), extrusionVertex("4", 0, 10, 1, gkOpenEnd)},
         "4.1 1,4.2 1,4.3 1,4.4 8"},
        {"a ring end starts a new ring: each ring closes on its own start",
         {extrusionVertex("1", 0, 0, 1, gkVertex), extrusionVertex("2", 10, 0, 1, gkVertex),
          extrusionVertex("3", 10, 10, 1, gkRingEnd), extrusionVertex("4", 2, 2, 1, gkVertex),
          extrusionVertex("5", 4, 2, 1, gkClosedEnd)},
         "2.1 1,2.2 1,2.3 1,2.4 8,3.1 1,3.2 1,3.3 1,3.4 8,3.1 1,3.2 1,3.3 1,3.4 8,"
         "5.1 1,5.2 1,5.3 1,5.4 8,5.1 1,5.2 1,5.3 1,5.4 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison covers the order of the faces as well as their number. The height 5 has
        // no influence on the numbers or digits.
        EXPECT_EQ(extrudedNumbers(extrudeObject(c.object, extrusionSettings(ExtrusionMethod::Relative, 5))),
                  QString::fromLatin1(c.numbers));
    }
}

// The two ends have different heights, 1 and 3, to show that each is raised from its own: 1 + 5 =
// 6 and 3 + 5 = 8. Point .1 is the edge's end vertex, .2 its start, .3 the raised start and .4 the
// raised end.
TEST(Object3DExtrusion, AWallFaceRunsFromTheVertexBackAndUp)
{
    const auto points = extrudeObject({extrusionVertex("1", 0, 0, 1, gkVertex),
                                       extrusionVertex("2", 10, 0, 3, gkOpenEnd)},
                                      extrusionSettings(ExtrusionMethod::Relative, 5));
    ASSERT_EQ(points.size(), 4u);
    const double expected[4][3] = {{10, 0, 3}, {0, 0, 1}, {0, 0, 6}, {10, 0, 8}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i].x, expected[i][0]);
        EXPECT_DOUBLE_EQ(points[i].y, expected[i][1]);
        EXPECT_DOUBLE_EQ(points[i].z, expected[i][2]);
    }
}

// With h = 5 and z = 3, Relative gives 3 + 5 = 8, and Relative (fra opr) gives 3 + 2.5 = 5.5 from
// the oprind text. A leading number is enough there: "12.5 GPS" reads as 12.5. Without one the
// height becomes undefined and does not fall back on h or z.
TEST(Object3DExtrusion, TheRaisedHeightPerMethod)
{
    struct Case {
        const char *what;
        ExtrusionMethod method;
        double z;
        const char *oprind;
        double raised;  // undefReal: undefined
    } cases[] = {
        {"Absolut", ExtrusionMethod::Absolute, 3, "", 5},
        {"Relativ", ExtrusionMethod::Relative, 3, "", 8},
        {"Relativ of an undefined height stays undefined", ExtrusionMethod::Relative, undefReal, "", undefReal},
        {"Absolut of an undefined height", ExtrusionMethod::Absolute, undefReal, "", 5},
        {"Absolut (fra opr)", ExtrusionMethod::AbsoluteFromOrigin, 3, "12.5 GPS", 12.5},
        {"Absolut (fra opr) without a number", ExtrusionMethod::AbsoluteFromOrigin, 3, "GPS", undefReal},
        {"Relativ (fra opr)", ExtrusionMethod::RelativeFromOrigin, 3, "2.5", 5.5},
        {"Relativ (fra opr) without a number", ExtrusionMethod::RelativeFromOrigin, 3, "", undefReal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto points = extrudeObject({extrusionVertex("1", 0, 0, c.z, gkVertex, c.oprind),
                                           extrusionVertex("2", 10, 0, c.z, gkOpenEnd, c.oprind)},
                                          extrusionSettings(c.method, 5));
        // Point 2.4 is the raised copy of vertex 2. Both vertices carry the same height and
        // oprind, so one point is enough to check.
        const ExtrudedPoint *up = extrudedPoint(points, "2.4");
        ASSERT_NE(up, nullptr);
        // An undefined height is a marker and not a measure, so it is tested with isUndef and not
        // by nearness.
        if (isUndef(c.raised))
            EXPECT_TRUE(isUndef(up->z)) << up->z;
        else
            EXPECT_NEAR(up->z, c.raised, 1e-9);
    }
}

// Two edges give 2 * 4 = 8 wall points, and the top adds one point per vertex, 11 in all. The top
// comes last and keeps the digits of the object, here 1, 1 and 9, so an open line gets an open
// top.
TEST(Object3DExtrusion, TheTopIsARaisedCopyWithTheObjectsGeometry)
{
    const auto points = extrudeObject({extrusionVertex("1", 0, 0, 1, gkVertex),
                                       extrusionVertex("2", 10, 0, 1, gkVertex),
                                       extrusionVertex("3", 10, 10, 1, gkOpenEnd)},
                                      extrusionSettings(ExtrusionMethod::Absolute, 4, true));
    ASSERT_EQ(points.size(), 11u);
    // The braces build a temporary vector from the iterator range, holding just the last three
    // points.
    EXPECT_EQ(extrudedNumbers({points.end() - 3, points.end()}), QStringLiteral("1.T 1,2.T 1,3.T 9"));
    for (auto p = points.end() - 3; p != points.end(); ++p)
        EXPECT_DOUBLE_EQ(p->z, 4);
}

TEST(Object3DExtrusion, OrtogonalMovesAlongThePlaneNormal)
{
    // A flat square: the normal is vertical, of length h.
    const auto square = extrudeObject({extrusionVertex("1", 0, 0, 0, gkVertex),
                                       extrusionVertex("2", 10, 0, 0, gkVertex),
                                       extrusionVertex("3", 10, 10, 0, gkVertex),
                                       extrusionVertex("4", 0, 10, 0, gkVertex),
                                       extrusionVertex("5", 0, 0, 0, gkClosedEnd)},
                                      extrusionSettings(ExtrusionMethod::Orthogonal, 10, true));
    // Vertex 3 at (10, 10, 0) must land on (10, 10, 10): x and y stay and the whole length h goes
    // into the height. The sign is checked too, so this square has to move upwards.
    const ExtrudedPoint *top = extrudedPoint(square, "3.T");
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->x, 10, 1e-9);
    EXPECT_NEAR(top->y, 10, 1e-9);
    EXPECT_NEAR(top->z, 10, 1e-9);

    // A wall standing upright over the first axis: the normal is level.
    const auto wall = extrudeObject({extrusionVertex("1", 0, 0, 0, gkVertex),
                                     extrusionVertex("2", 10, 0, 0, gkVertex),
                                     extrusionVertex("3", 10, 0, 10, gkOpenEnd)},
                                    extrusionSettings(ExtrusionMethod::Orthogonal, 4));
    const ExtrudedPoint *moved = extrudedPoint(wall, "3.4");
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->x, 10, 1e-9);
    // The wall lies in the plane y = 0, so the move is along y alone. Either side of the wall is
    // accepted, hence the absolute value.
    EXPECT_NEAR(std::abs(moved->y), 4, 1e-9);
    EXPECT_NEAR(moved->z, 10, 1e-9);

    // A line of two vertices: the normal is level with it and across.
    const auto twoPoints = extrudeObject({extrusionVertex("1", 0, 0, 0, gkVertex),
                                          extrusionVertex("2", 10, 0, 0, gkOpenEnd)},
                                         extrusionSettings(ExtrusionMethod::Orthogonal, 4));
    const ExtrudedPoint *across = extrudedPoint(twoPoints, "2.4");
    ASSERT_NE(across, nullptr);
    // Level distance plus height difference must be 4. A slanting move of length 4 would give
    // more, for example 3.2 + 2.4 = 5.6, so it fails. The side of the line is left open.
    EXPECT_NEAR(std::hypot(across->x - 10, across->y) + std::abs(across->z), 4, 1e-9);
}

// Without a plane there is no normal to move along, and the result is empty: neither walls nor a
// top, although the top is asked for. The lone point needs no plane and still gets its line, but
// no .T point under this method.
TEST(Object3DExtrusion, OrtogonalWithoutAPlaneMakesOnlyTheLonePointsLine)
{
    struct Case {
        const char *what;
        std::vector<ExtrusionVertex> object;
        const char *numbers;
    } cases[] = {
        {"three vertices in one line",
         {extrusionVertex("1", 0, 0, 0, gkVertex), extrusionVertex("2", 5, 0, 0, gkVertex),
          extrusionVertex("3", 10, 0, 0, gkOpenEnd)},
         ""},
        {"the last two vertices coincide",
         {extrusionVertex("1", 0, 0, 0, gkVertex), extrusionVertex("2", 5, 0, 0, gkVertex),
          extrusionVertex("3", 5, 0, 0, gkOpenEnd)},
         ""},
        {"no end vertex", {extrusionVertex("1", 0, 0, 0, gkVertex), extrusionVertex("2", 5, 5, 0, gkVertex)}, ""},
        {"a lone point: raised by h", {extrusionVertex("1", 0, 0, 2, gkLonePoint)}, "1.1 1,1.2 9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto points = extrudeObject(c.object, extrusionSettings(ExtrusionMethod::Orthogonal, 4, true));
        EXPECT_EQ(extrudedNumbers(points), QString::fromLatin1(c.numbers));
        // Scaling a normal of length zero would divide by zero, so NaN or infinite coordinates
        // must not reach the result.
        for (const ExtrudedPoint &p : points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

class Object3DCommand : public qeltest::MeasureCommandTest {
protected:
    // The line 1-3 from (170, 140) over (190, 140) to (190, 150) and the
    // lone point 4 at (260, 140), all at height 10; point 4 in group 2.
    TTyxMainForm &object3DForm()
    {
        // The last digit of each code holds the geometry: 1 for a vertex, 9 for the end of an open
        // line, 0 for a lone point.
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 170, 140), pointAt("2", "K1.1", 190, 140),
                                          pointAt("3", "K1.9", 190, 150), pointAt("4", "K1.0", 260, 140)});
        // Makes 2 the highest group in use, which is why the tests expect the new body in group 3.
        pkt("4")->grp = 2;
        aktKode = QStringLiteral("K1");
        return main;
    }

    // The dialog "3D objekt" answered with method, h and the top box.
    static void answerObject3D(qeltest::ScriptedDialogs &dialogs, int method, double h, bool top)
    {
        // The handler runs later, when start() opens the dialog and this function has returned.
        // The values are therefore captured by copy.
        dialogs.onModal([method, h, top](QDialog &dialog) {
            auto *window = dynamic_cast<Textrude3DF *>(&dialog);
            // EXPECT and not ASSERT, since ASSERT returns without a value and the lambda must
            // return an int. The check below then rejects the dialog.
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("3D objekt"));
            // The defaults are checked before anything is changed: the first method, height 10 and
            // no top.
            EXPECT_TRUE(window->methodButtons[0]->isChecked());
            EXPECT_DOUBLE_EQ(window->RzNumericEdit1->value(), 10.0);
            EXPECT_FALSE(window->CheckBox1->isChecked());
            // Index 0 is the absolute method and 1 the relative one, as the heights in the tests
            // below show.
            window->methodButtons[method]->setChecked(true);
            window->RzNumericEdit1->setValue(h);
            window->CheckBox1->setChecked(top);
            return qeltest::pressButton(dialog, window->OKButton);
        });
    }

    // The live points "number code" from point first to the end of the list.
    static QString object3DPointsFrom(const char *first)
    {
        const QStringList all = pointCodes();
        // The space ends the number, so that "2.1" does not match a point such as "2.10".
        const QString start = QLatin1String(first) + QLatin1Char(' ');
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].startsWith(start))
                return all.mid(i).join(QLatin1Char(','));
        }
        // An unknown number gives an empty text, and the caller's comparison then fails with the
        // expected list in its message.
        return QString();
    }
};

TEST_F(Object3DCommand, APickedLineBecomesWallFacesInANewGroupAsOneUndoStep)
{
    object3DForm();
    qeltest::ScriptedDialogs dialogs;
    // The answer must be in place before start(), which opens the dialog. Method 1 with h = 5 is
    // relative.
    answerObject3D(dialogs, 1, 5, false);
    start("N3D1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, extrudeObjectState);
    // Read after the start, so that the differences below count the pick alone.
    const int levels = undoLevel;
    const int points = numPkt;

    // Halfway between points 1 and 2: the line is hit on an edge, not at a vertex, and the whole
    // line is extruded.
    click(pixel(180, 140));
    EXPECT_EQ(object3DPointsFrom("2.1"),
              QStringLiteral("2.1 K1.1,2.2 K1.1,2.3 K1.1,2.4 K1.8,3.1 K1.1,3.2 K1.1,3.3 K1.1,3.4 K1.8"));
    EXPECT_EQ(numPkt, points + 8);
    // The raised point is at 10 + 5 = 15, while 2.2 stays at the line's own height of 10.
    EXPECT_NEAR(pkt("2.4")->zp, 15, 1e-9);
    EXPECT_NEAR(pkt("2.2")->zp, 10, 1e-9);
    // The first and last new points belong to different faces, so equal groups show that the whole
    // body shares one.
    for (const char *nr : {"2.1", "3.4"})
        EXPECT_EQ(pkt(nr)->grp, 3) << nr;
    // The new group is not made the current one.
    EXPECT_EQ(aktGrp, 0);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, extrudeObjectState);  // ready for the next pick

    // A single undo must take back all eight points.
    undoOnce();
    EXPECT_EQ(numPkt, points);
    EXPECT_EQ(pkt("2.1"), nullptr);
}

TEST_F(Object3DCommand, ALonePointGetsAVerticalLineAndAMissMakesNothing)
{
    object3DForm();
    qeltest::ScriptedDialogs dialogs;
    answerObject3D(dialogs, 0, 30, true);
    start("N3D1");
    const int levels = undoLevel;
    // About 80 units from the nearest object, so the pick finds nothing. It must give the message
    // and leave no empty undo step behind.
    click(pixel(160, 60));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Objekt ikke fundet !"));
    EXPECT_EQ(undoLevel, levels);

    // The same command run goes on after the miss, without a new start or dialog.
    click(pixel(260, 140));
    // The line gets digits 1 and 9, while the top copy keeps the lone point's digit 0.
    EXPECT_EQ(object3DPointsFrom("4.1"), QStringLiteral("4.1 K1.1,4.2 K1.9,4.T K1.0"));
    // Method 0 sets the height to h itself: 30, not 10 + 30 = 40.
    EXPECT_NEAR(pkt("4.2")->zp, 30, 1e-9);
    EXPECT_EQ(pkt("4.1")->grp, 3);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(Object3DCommand, ACancelledDialogLeavesTheCommandThatRan)
{
    object3DForm();
    // Another command has to be running first, so that there is a state the cancelled start could
    // wrongly replace.
    start("Vendlinieflge1");
    ASSERT_EQ(runningCommand.cmdState, reverseLineState);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    start("N3D1");
    // Shows that the dialog did open and was rejected. Without this the state check below would
    // also pass if N3D1 had never started.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, reverseLineState);
}

}  // namespace
