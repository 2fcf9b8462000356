#include "terrain/makecontours.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "engine/objectcreation.h"
#include "engine/pointnumbers.h"
#include "terrainfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double slope(double x, double y) { return 10.2 + 0.027 * x + 0.0 * y; }

class MakeContours : public qeltest::TerrainTest {
protected:
    // Two triangles over 0..100 x 0..50 rising from 10.2 to 12.9 along x.
    void SetUp() override
    {
        addTriangle(0, 0, slope(0, 0), 100, 0, slope(100, 0), 100, 50, slope(100, 50));
        addTriangle(0, 0, slope(0, 0), 100, 50, slope(100, 50), 0, 50, slope(0, 50));
        selectAllPoints();
    }
    void answerAll(const char *interval, const char *subdivisions, const char *labels = "T1")
    {
        answerInput(QStringLiteral("C1"));
        answerInput(QStringLiteral("C2"));
        answerInput(QString::fromLatin1(labels));
        answerInput(QString::fromLatin1(interval));
        answerInput(QString::fromLatin1(subdivisions));
    }
};

TEST_F(MakeContours, MainLevelsGetTheContourCodeAndLabelsAndTheOthersTheSubdivisionCode)
{
    answerAll("1", "1");
    makeContours();
    EXPECT_EQ(prompts.at(3), "Interval (min=" + fmtZ(10.2) + ", max=" + fmtZ(12.9) + ")");
    // Points after the eight of the triangles: per level 10.5 to 12.5 (10
    // lies below the surface) one line across both triangles, three vertices.
    std::vector<std::pair<QString, double>> made;
    const auto all = points();
    for (std::size_t i = 8; i < all.size(); ++i)
        made.emplace_back(all[i]->pkode, all[i]->zp);
    std::vector<std::pair<QString, double>> expected;
    for (double level : {10.5, 11.0, 11.5, 12.0, 12.5}) {
        const QString code = level == std::floor(level) ? QStringLiteral("C1") : QStringLiteral("C2");
        for (const char *digit : {".2", ".2", ".9"})
            expected.emplace_back(code + QLatin1String(digit), level);
    }
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].first, expected[i].first) << i;
        EXPECT_NEAR(made[i].second, expected[i].second, 1e-9) << i;
    }
    EXPECT_EQ(all[8]->pktnr, "9") << "numbered on from the last point";
    EXPECT_EQ(all.back()->pktnr, "23");
    // Labels on the main levels only, in the middle of the line's last segment.
    const auto labels = texts();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->txt, fmtZ(11.0));
    EXPECT_EQ(labels[0]->pkode, "T1.0");
    EXPECT_EQ(labels[0]->just, 2);
    EXPECT_NEAR(labels[0]->xp, (11.0 - 10.2) / 0.027, 1e-6);
    EXPECT_GT(labels[0]->yp, 0.0);
    EXPECT_LT(labels[0]->yp, 50.0);
    EXPECT_NEAR(std::fmod(labels[0]->rot, 180.0), 90.0, 1e-6) << "across the slope";
}

// (Each question costs its window and the history it saves: the cases keep
// to the questions that matter.)
TEST_F(MakeContours, ACancelledLastQuestionOrATooSmallIntervalChangesNothing)
{
    const int before = numPkt;
    for (const char *answer : {"C1", "C2", "-", "1"})
        answerInput(QString::fromLatin1(answer));
    answerCancel();
    makeContours();
    EXPECT_EQ(numPkt, before);
    // The interval is refused before the last question.
    for (const char *answer : {"C1", "C2", "-", "0.005"})
        answerInput(QString::fromLatin1(answer));
    makeContours();
    EXPECT_EQ(numPkt, before);
    EXPECT_EQ(errWinShownMessages().value(0), "Ugyldigt kurve-interval !");
    EXPECT_EQ(numTxt, 0);
}

TEST_F(MakeContours, WithoutLabelsNoTextsAndWithoutSelectionNoLines)
{
    const ContourRequest request{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("-"), 0.5, 0};
    appendContours(request);
    EXPECT_EQ(numPkt, 8 + 5 * 3) << "levels 10.5 to 12.5";
    EXPECT_EQ(numTxt, 0);
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = false;
    numSel = 0;
    const int before = numPkt;
    appendContours(request);
    EXPECT_EQ(numPkt, before);
}

// The lines are numbered on from the last point, each point after the one
// before as nextPktnr numbers it, whatever form the last number has.
TEST_F(MakeContours, LinesAreNumberedOnFromTheLastPointAsNextPktnrDoes)
{
    const ContourRequest request{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("-"), 0.5, 0};
    for (const char *last : {"8", "A", "7.9", "-2", "0041", "9223372036854775805"}) {
        SCOPED_TRACE(last);
        resetObjectLists();
        SetUp();
        setPktnr(pktLast, QString::fromLatin1(last));
        appendContours(request);
        const auto all = points();
        ASSERT_EQ(all.size(), 8u + 5 * 3);
        QString expected = QString::fromLatin1(last);
        for (std::size_t i = 8; i < all.size(); ++i) {
            nextPktnr(expected, expected, false);
            EXPECT_EQ(all[i]->pktnr, expected) << i;
        }
    }
}

}  // namespace
