/*
 * Checks how expandGeomCodes turns shorthand point codes into full figures in the point list. Most
 * tests build a shorthand list, expand it, save it with Save_win and read the file back, then
 * clear the lists and save the expected points the same way, so the two files are compared as
 * text. The remaining tests look straight at the list or at the returned Outcome. Everything runs
 * on the global document (pktFirst, pktLast, numPkt, aktKode, dataFileName), so the lists must be
 * cleared before a second one is built.
 */
#include "engine/geomexpansion.h"

#include "core/document.h"
#include "core/pointvalues.h"
#include "core/texthelpers.h"
#include "engine/pointfilewrite.h"
#include "params/tyxpar.h"
#include "support/documentfixture.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A shorthand point or the point expected in its place.
struct Pt {
    const char *pktnr;
    const char *kode;
    double x, y;
    // undefReal means "no value", so that zero and negative values stay usable in a row.
    double rval1 = undefReal;
};

class GeomExpansion : public qeltest::DocumentTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Differs from the K1 and K3 of the shorthands, so a generated point shows whether it took
        // the active code or the code of its figure.
        aktKode = QStringLiteral("K7");
    }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    static void build(std::initializer_list<Pt> points)
    {
        for (const Pt &p : points) {
            punkttype *point = addPoint(QString::fromLatin1(p.pktnr), QString::fromLatin1(p.kode), p.x, p.y);
            // Cleared for shorthand and expected points alike, as the rows have no column for it
            // and both files print it.
            point->zp = undefReal;
            if (!isUndef(p.rval1))
                setValues(*point, PointValues{.rval1 = p.rval1});
        }
    }

    // The object lines of the point file the document saves as.
    QStringList savedObjectLines(const QString &name)
    {
        // Save_win takes no path, so the target has to be set through the global first.
        dataFileName = dir.filePath(name);
        bool ok = false;
        EXPECT_EQ(Save_win(saveMethodWhole, ok, false).result, SaveResult::Saved);
        QFile file(dataFileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the one left behind the last line end.
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) { return line.startsWith(QStringLiteral(" 8 ")); });
        return lines;
    }

    // Expands the shorthands and compares the saved file with the one of
    // the expected points.
    void expectExpandsTo(std::initializer_list<Pt> shorthand, std::initializer_list<Pt> expected)
    {
        build(shorthand);
        // The outcome is not looked at here: a refused expansion shows up as a difference between
        // the files.
        expandGeomCodes(false);
        const QStringList expanded = savedObjectLines(QStringLiteral("expanded.pkt"));
        // Without this the second file would hold the expanded points as well as the expected
        // ones.
        clearDocumentLists();
        build(expected);
        const QStringList wanted = savedObjectLines(QStringLiteral("expected.pkt"));
        EXPECT_EQ(expanded.join(u'\n').toStdString(), wanted.join(u'\n').toStdString());
        // Two empty files would compare as equal, so the result must also hold something.
        EXPECT_FALSE(expanded.isEmpty());
    }

    QTemporaryDir dir;
    qeltest::ScriptedDialogs dialogs;
};

TEST_F(GeomExpansion, RectangleFromThreeCorners)
{
    // The fourth corner is corner 1 + corner 3 - corner 2: (0 + 10 - 10, 0 + 5 - 0) = (0, 5). It
    // takes the next number and the closing digit 8.
    expectExpandsTo({{"1", "K1.12", 0, 0}, {"2", "K1.12", 10, 0}, {"3", "K1.12", 10, 5}},
                    {{"1", "K1.1", 0, 0}, {"2", "K1.1", 10, 0}, {"3", "K1.1", 10, 5}, {"4", "K1.8", 0, 5}});
}

TEST_F(GeomExpansion, RectangleOfAGivenWidth)
{
    // The width 4 stands on the first point. The side runs east and a positive width goes to its
    // left, so the new corners follow from point 2 back towards point 1: (10, 4), then (0, 4).
    expectExpandsTo({{"1", "K1.11", 0, 0, 4.0}, {"2", "K1.11", 10, 0}},
                    {{"1", "K1.1", 0, 0, 4.0}, {"2", "K1.1", 10, 0}, {"3", "K1.1", 10, 4}, {"4", "K1.8", 0, 4}});
}

TEST_F(GeomExpansion, ArcThroughTwoPointsOnTheSideOfItsRadius)
{
    // Half the chord is 3, so the centre lies sqrt(25 - 9) = 4 from the chord and the arc rises 5
    // - 4 = 1 above it: the middle point is (3, -1). It is given the number of the end point,
    // hence two points "2".
    expectExpandsTo({{"1", "K3.31", 0, 0, 5.0}, {"2", "K3.31", 6, 0}},
                    {{"1", "K3.3", 0, 0, 5.0}, {"2", "K3.3", 3, -1}, {"2", "K3.9", 6, 0}});
}

TEST_F(GeomExpansion, ArcWithANegativeRadiusBulgesTheOtherWay)
{
    expectExpandsTo({{"1", "K3.31", 0, 0, -5.0}, {"2", "K3.31", 6, 0}},
                    {{"1", "K3.3", 0, 0, -5.0}, {"2", "K3.3", 3, 1}, {"2", "K3.9", 6, 0}});
}

TEST_F(GeomExpansion, CircleByItsDiameterOrCircumferenceEndsClosed)
{
    // Read as a diameter, 10 gives radius 5 and the same middle point as the arc above. As a
    // circumference it would give a radius of about 1.59, too small for a chord of 6.
    expectExpandsTo({{"1", "K3.36", 0, 0, 10.0}, {"2", "K3.36", 6, 0}},
                    {{"1", "K3.3", 0, 0, 10.0}, {"2", "K3.3", 3, -1}, {"2", "K3.8", 6, 0}});
}

TEST_F(GeomExpansion, CircleByCentreAndDiameterTakesTheActiveCode)
{
    // Diameter 20 gives radius 10, with points east, north and west of the centre. The centre
    // itself stays in the list, recoded to K3.0.
    expectExpandsTo({{"1", "K3.32", 100, 100, 20.0}},
                    {{"1", "K3.0", 100, 100, 20.0}, {"2", "K7.3", 110, 100}, {"3", "K7.3", 100, 110},
                     {"4", "K7.8", 90, 100}});
}

TEST_F(GeomExpansion, CircleByCentreAndAPointOnIt)
{
    // The radius is the distance between the two points, sqrt(3 * 3 + 4 * 4) = 5.
    expectExpandsTo({{"1", "K3.33", 100, 100}, {"2", "K3.33", 103, 104}},
                    {{"1", "K3.0", 100, 100}, {"2", "K3.0", 103, 104}, {"3", "K7.3", 105, 100},
                     {"4", "K7.3", 100, 105}, {"5", "K7.8", 95, 100}});
}

TEST_F(GeomExpansion, ShorthandsOneAfterAnotherInOneFile)
{
    // New points are numbered on from the last point of their own figure: 4 after 3, and 12 and 13
    // after 11. K3.37 already has its three points, so only the codes change.
    expectExpandsTo({{"1", "K1.12", 0, 0},
                     {"2", "K1.12", 10, 0},
                     {"3", "K1.12", 10, 5},
                     {"10", "K1.11", 20, 0, 4.0},
                     {"11", "K1.11", 30, 0},
                     {"20", "K3.37", 40, 0},
                     {"21", "K3.37", 45, 5},
                     {"22", "K3.37", 50, 0},
                     {"30", "K1.12", 60, 0}},
                    {{"1", "K1.1", 0, 0},
                     {"2", "K1.1", 10, 0},
                     {"3", "K1.1", 10, 5},
                     {"4", "K1.8", 0, 5},
                     {"10", "K1.1", 20, 0, 4.0},
                     {"11", "K1.1", 30, 0},
                     {"12", "K1.1", 30, 4},
                     {"13", "K1.8", 20, 4},
                     {"20", "K3.3", 40, 0},
                     {"21", "K3.3", 45, 5},
                     {"22", "K3.8", 50, 0},
                     {"30", "K1.12", 60, 0}});  // partners missing: left as it is
}

TEST_F(GeomExpansion, ARadiusTooSmallStopsWithTheExpandedKept)
{
    // The chord from 7 to 8 is 10 long and needs a radius of at least 5, but 4 is given. The
    // rectangle before it is already expanded, with its new point 4, and the shorthand after it is
    // never reached.
    build({{"1", "K1.12", 0, 0}, {"2", "K1.12", 10, 0}, {"3", "K1.12", 10, 5}, {"7", "K3.31", 20, 0, 4.0},
           {"8", "K3.31", 30, 0}, {"9", "K1.11", 40, 0, 1.0}, {"10", "K1.11", 50, 0}});
    const Outcome expanded = expandGeomCodes(false);
    EXPECT_EQ(numbersForward(), (QStringList{"1", "2", "3", "4", "7", "8", "9", "10"}));
    EXPECT_EQ(pktLast->pkode, QStringLiteral("K1.11"));
    EXPECT_TRUE(expanded.isRefused());
    EXPECT_EQ(expanded.why(), QStringLiteral("Fejl: R for lille: (8)        4.000"));
}

TEST_F(GeomExpansion, DeletedAndHiddenShorthandsStayAsTheyAre)
{
    build({{"1", "K1.12", 0, 0}, {"2", "K1.12", 10, 0}, {"3", "K1.12", 10, 5}, {"4", "K3.32", 50, 50, 2.0}});
    beginDeleteAction();
    // Marked points stay linked in the list, so the walk can go on through next. Point 4 is left
    // out here because it tests hiding instead of deletion.
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->pktnr != QLatin1String("4"))
            markPktDeleted(p);
    pktLast->vis = false;
    expandGeomCodes(false);
    // A fourth rectangle corner or circle points would show up as extra numbers.
    EXPECT_EQ(numbersForward(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(pktLast->pkode, QStringLiteral("K3.32"));
}

TEST_F(GeomExpansion, OrtoPointsAreResolvedAndMayLoseTheirNumbers)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        clearDocumentLists();
        // The base line runs east from point 1 to point 2. Station 4 along it and offset 2 to its
        // left resolve to (4, 2), so xp and yp change meaning once the point is resolved.
        build({{"1", "K1", 0, 0}, {"2", "K1", 10, 0}, {"5", "K1", 0, 0}});
        pktLast->orto = true;
        pktLast->xp = 2.0;  // offset
        pktLast->yp = 4.0;  // station
        appendOrto(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"));
        expandGeomCodes(yes);
        EXPECT_FALSE(pktLast->orto);
        EXPECT_NEAR(pktLast->xp, 4.0, 1e-9);
        EXPECT_NEAR(pktLast->yp, 2.0, 1e-9);
        // With true the resolved point loses its number to "-"; with false it keeps it.
        EXPECT_EQ(pktLast->pktnr, yes ? QStringLiteral("-") : QStringLiteral("5"));
    }
}

TEST_F(GeomExpansion, AnEmptyListDoesNothing)
{
    EXPECT_FALSE(expandGeomCodes(true).isRefused());
    EXPECT_EQ(numPkt, 0);
}

}  // namespace
