#include "terrain/makecontours.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/pointfilewrite.h"
#include "engine/pointnumbers.h"
#include "support/documentstate.h"
#include "support/scriptedprogress.h"
#include "terrainfixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Stopped once the lines are appended, while their labels are made: the
// points and texts made so far go, and the document, its numbering
// included, is as it was.
TEST_F(MakeContours, StoppedWhileLabellingLeavesTheDocumentAsItWas)
{
    const QStringList before = qeltest::documentState();
    const bool changedBefore = dataChanged;
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(2);
        answerAll("0.5", "0");
        makeContours();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_GT(progress.stoppedAt().done, 0) << "stopped among the labels, after the lines";
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(dataChanged, changedBefore);
    // Run again to its end, the numbers go on from the last point as
    // before: levels 10.5 to 12.5, three vertices each.
    answerAll("0.5", "0");
    makeContours();
    ASSERT_EQ(numPkt, 8 + 5 * 3);
    EXPECT_EQ(points()[8]->pktnr, "9");
    EXPECT_EQ(pktLast->pktnr, "23");
    EXPECT_EQ(numTxt, 5);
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
    // The interval is refused by its name and asked again; cancelled then.
    for (const char *answer : {"C1", "C2", "-", "0.005"})
        answerInput(QString::fromLatin1(answer));
    makeContours();
    EXPECT_EQ(numPkt, before);
    EXPECT_EQ(errWinShownMessages().value(0),
              "Interval: Der skal indtastes et tal større end 0.005 og højst 100000000 - Prøv igen!");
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

// A point of the contour lines as the command should make it.
struct ExpectedContourPoint {
    double x, y, z;
    QString kode;
};

// A selected surface of n x n cells of 1, two triangles a cell, heights
// all defined; the contour points its lines through the levels give, in
// level and line order as traced.
std::vector<ExpectedContourPoint> appendManyLinedSurface(int n, double interval)
{
    auto height = [](int c, int r) { return 20.0 + 5.0 * std::sin(c / 6.0) * std::cos(r / 8.0) + 0.03 * c; };
    QString corner, last;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    PktAppender appender(std::size_t(n) * std::size_t(n) * 6);
    NewPoint point = activeNewPoint();
    std::vector<const punkttype *> closing;
    double zmin = 1e300, zmax = -1e300;
    int number = 0;
    auto vertex = [&](const QString &kode, int c, int r) {
        point.kode = kode;
        point.pktnr = QString::number(++number);
        point.x = c;
        point.y = r;
        point.z = height(c, r);
        zmin = std::min(zmin, point.z);
        zmax = std::max(zmax, point.z);
        appender.append(point);
        pktLast->selected = true;
        ++numSel;
    };
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            vertex(corner, c, r);
            vertex(corner, c + 1, r);
            vertex(last, c + 1, r + 1);
            closing.push_back(pktLast);
            vertex(corner, c, r);
            vertex(corner, c + 1, r + 1);
            vertex(last, c, r + 1);
            closing.push_back(pktLast);
        }
    const std::vector<double> levels = contourLevels(zmin, zmax, interval, 0);
    const auto lines = traceContours(ContourTriangles(closing), levels);
    std::vector<ExpectedContourPoint> expected;
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const ContourLine &line : lines[i])
            for (std::size_t v = 0; v < line.vertices.size(); ++v)
                expected.push_back({line.vertices[v].x(), line.vertices[v].y(), levels[i],
                                    v + 1 == line.vertices.size() ? QStringLiteral("C1.9") : QStringLiteral("C1.2")});
    return expected;
}

// More contour points than one part of the work takes: every point as the
// traced lines give it, numbered on from the last point as nextPktnr does,
// whether the numbers are counted from the start, only after one made in
// turn, all made in turn, or counted up to the largest number in a later
// part and made in turn after it.
TEST_F(MakeContours, ManyPointsFollowTheTracedLinesAndNumberOnAcrossTheParts)
{
    const ContourRequest request{QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("-"), 0.05, 0};
    for (const char *last : {"17", "0041", "A", "9223372036854625807"}) {
        SCOPED_TRACE(last);
        resetObjectLists();
        const std::vector<ExpectedContourPoint> expected = appendManyLinedSurface(110, request.interval);
        ASSERT_GT(expected.size(), recordsPerPiece * 3 / 2);
        const std::size_t before = std::size_t(numPkt);
        setPktnr(pktLast, QString::fromLatin1(last));
        appendContours(request);
        const auto all = points();
        ASSERT_EQ(all.size(), before + expected.size());
        QString number = QString::fromLatin1(last);
        int wrong = 0;
        for (std::size_t i = 0; i < expected.size() && wrong < 5; ++i) {
            const punkttype &made = *all[before + i];
            const ExpectedContourPoint &e = expected[i];
            nextPktnr(number, number, false);
            if (made.pktnr != number || made.xp != e.x || made.yp != e.y || made.zp != e.z || made.pkode != e.kode) {
                ++wrong;
                ADD_FAILURE() << "point " << i << ": " << made.pktnr.toStdString() << " " << made.pkode.toStdString()
                              << " (" << made.xp << ", " << made.yp << ", " << made.zp << "), expected "
                              << number.toStdString() << " " << e.kode.toStdString() << " (" << e.x << ", " << e.y
                              << ", " << e.z << ")";
            }
        }
        EXPECT_EQ(all.back(), pktLast);
    }
}

// A rolling surface of n x n cells, two triangles a cell, as triangle
// objects of three corners; one triangle left unselected, one with a corner
// of no height, and a selected lone point above the surface that raises
// the height range.
void appendRollingSurfaceForSave(int n, double cell)
{
    QString corner, last, lone;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    makeKode(lone, QStringLiteral("K2"), QStringLiteral("0"), QStringLiteral("0"));
    auto height = [cell](double c, double r) {
        const double x = c * cell, y = r * cell;
        return 50.0 + 6.0 * std::sin(c / 7.0) * std::cos(r / 9.0) + 2.0 * std::sin((c + r) / 3.7) + 0.01 * x - 0.02 * y;
    };
    PktAppender appender(std::size_t(n) * std::size_t(n) * 6 + 1);
    NewPoint point = activeNewPoint();
    int number = 0;
    auto vertex = [&](const QString &kode, int c, int r, bool defined) {
        point.kode = kode;
        point.pktnr = QString::number(++number);
        point.x = c * cell;
        point.y = r * cell;
        point.z = defined ? height(c, r) : undefReal;
        appender.append(point);
        pktLast->selected = true;
        ++numSel;
    };
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const bool defined = !(c == n / 2 && r == n / 3);
            vertex(corner, c, r, true);
            vertex(corner, c + 1, r, defined);
            vertex(last, c + 1, r + 1, true);
            vertex(corner, c, r, true);
            vertex(corner, c + 1, r + 1, true);
            vertex(last, c, r + 1, true);
            if (c == n / 3 && r == n / 2) {
                for (punkttype *p = pktLast; p != nullptr && p != pktLast->prev->prev->prev; p = p->prev) {
                    p->selected = false;
                    --numSel;
                }
            }
        }
    point.kode = lone;
    point.pktnr = QStringLiteral("L1");
    point.x = -5.0;
    point.y = -5.0;
    point.z = 63.25;
    appender.append(point);
    pktLast->selected = true;
    ++numSel;
}

// The contour lines and labels as the document saves them, in list order:
// the file is the same, line for line, as the one these surfaces gave when
// the command was first built (its digest and size; the header lines with
// the date are left out), but for the labels on short pieces within 0.1 mm
// of north-south, which turn with their pieces since a direction no
// longer snaps onto the axis. Cells of 1 and more keep the fixed limits, finer
// cells scale them; the largest surface is worked in several pieces.
TEST_F(MakeContours, TheSavedLinesAndLabelsStayAsTheyWere)
{
    struct SavedCase {
        int n;
        double cell;
        double interval;
        int subdivisions;
        const char *digest;
        int lines;
    };
    const SavedCase cases[] = {
        {40, 2.5, 1.0, 1, "2e441d28609a178e12dc01aab191df06a4bd866d", 14760},
        {60, 0.37, 0.5, 0, "b62af4826c2bfa32b8747ac928da1ef1c09fb425", 32331},
        {262, 1.0, 1.0, 0, "7b5af9de7516cadb7a73e46e6a4cbb9fe89f7366", 514071},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SavedCase &c : cases) {
        SCOPED_TRACE(c.cell);
        resetObjectLists();
        appendRollingSurfaceForSave(c.n, c.cell);
        appendContours({QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("T1"), c.interval, c.subdivisions});
        dataFileName = dir.filePath(QStringLiteral("contours.pkt"));
        bool ok = false;
        ASSERT_EQ(Save_win(saveMethodWhole, ok, false).result, SaveResult::Saved);
        QFile file(dataFileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QCryptographicHash digest(QCryptographicHash::Sha1);
        int lines = 0;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (line.startsWith(" 8 "))
                continue;
            digest.addData(line);
            ++lines;
        }
        EXPECT_EQ(digest.result().toHex().toStdString(), c.digest);
        EXPECT_EQ(lines, c.lines);
    }
}

// Ten thousand triangles side by side, each rising from 0 to 50 across it:
// at interval 1 each is crossed by 50 levels, half a million segments.
class ContourLimits : public qeltest::TerrainTest {
protected:
    void SetUp() override
    {
        qeltest::TerrainTest::SetUp();
        for (int i = 0; i < 10000; ++i) {
            const double x = 10.0 * (i % 100), y = 10.0 * (i / 100);
            addTriangle(x, y, 0, x + 10, y, 0, x, y + 10, 50);
        }
        selectAllPoints();
        dataChanged = false;
    }
    void answerAll(const char *interval, const char *subdivisions)
    {
        for (const char *answer : {"C1", "C2", "-", interval})
            answerInput(QString::fromLatin1(answer));
        if (subdivisions)
            answerInput(QString::fromLatin1(subdivisions));
    }
};

TEST_F(ContourLimits, MoreSegmentsThanOneCommandMakesAreRefusedNamingTheField)
{
    struct Case {
        const char *interval, *subdivisions;  // none: not asked
        const char *message;
    } cases[] = {
        // 250 levels a triangle, 2.5 million segments; at 0.25 there are
        // 200 levels (0 to 49.75), 2 million.
        {"0.2", nullptr,
         "Interval: Der skal indtastes et tal på mindst 0.25 - Prøv igen! (højdekurverne må højst give 2000000 "
         "punkter)"},
        // 6 levels a unit: 300 a triangle; 4 a unit (3 sub-divisions) make
        // 200 a triangle, 2 million.
        {"1", "5",
         "Underinddeling (antal): Der skal indtastes et tal fra 0 til 3 - Prøv igen! (højdekurverne må højst give "
         "2000000 punkter)"},
    };
    const QStringList before = qeltest::documentState();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interval);
        qeltest::ScriptedProgress progress;
        resetErrorWindow();
        answerAll(c.interval, c.subdivisions);
        makeContours();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(progress.reports().empty());
        EXPECT_EQ(qeltest::documentState(), before);
    }
}

TEST_F(ContourLimits, StoppedWhileTracingLeavesTheDocumentAsItWas)
{
    const QStringList before = qeltest::documentState();
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(1);
        answerAll("1", "0");
        makeContours();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Højdekurver");
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(errWinShownMessages(), QStringList());
    // Run to its end: a segment a triangle and level, one line of 100
    // triangles each.
    answerAll("1", "0");
    makeContours();
    EXPECT_EQ(errWinShownMessages(), QStringList());
    EXPECT_GT(numPkt, 30000 + 10000 * 50);
}

// More triangles than the limit has points, each of them small beside the
// interval a surveyor chooses: the levels cross few of them, and the
// contours are made. 1.2 million triangles of 1 m cells over terrain rising
// 10 m over its width: a few triangles in a hundred are crossed at 1 m.
TEST_F(ContourLimits, ManySmallTrianglesAtASensibleIntervalAreContoured)
{
    clearDocumentLists();
    constexpr int cells = 775;  // 2 triangles a cell: 1.2 million
    const auto height = [](int c, int r) { return 0.4 + 10.0 * c / cells + 0.3 * std::sin(r / 7.0); };
    QString corner, last;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    {
        PktAppender appender(std::size_t(cells) * cells * 6);
        NewPoint point = activeNewPoint();
        int number = 0;
        const auto corners = [&](std::initializer_list<std::pair<int, int>> three) {
            int k = 0;
            for (const auto &[c, r] : three) {
                point.kode = ++k == 3 ? last : corner;
                point.pktnr = QString::number(++number);
                point.x = c;
                point.y = r;
                point.z = height(c, r);
                appender.append(point);
            }
        };
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c) {
                corners({{c, r}, {c + 1, r}, {c + 1, r + 1}});
                corners({{c, r}, {c + 1, r + 1}, {c, r + 1}});
            }
    }
    selectAllPoints();
    const int before = numPkt;
    ASSERT_GT(before, 3 * 1000000);
    qeltest::ScriptedProgress progress;
    answerAll("1", "0");
    makeContours();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(errWinShownMessages(), QStringList());
    // The levels 1 to 10 each run across the surface from its southern
    // edge to its northern, with a vertex at least where they cross each
    // row of cells.
    int made = 0;
    std::vector<int> levels;
    for (const punkttype *p = pktLast; made < numPkt - before; p = p->prev, ++made)
        levels.push_back(int(std::lround(p->zp)));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_GE(made, 10 * cells);
}

}  // namespace
