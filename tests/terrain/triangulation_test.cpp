#include "terrain/triangulation.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "engine/objectcreation.h"
#include "engine/parallelpieces.h"
#include "engine/pointnumbers.h"
#include "engine/terrainheight.h"
#include "platform/progress.h"
#include "support/documentfingerprint.h"
#include "support/scriptedprogress.h"
#include "terrain/triangulationdialog.h"
#include "terrainfixture.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>
#include <functional>
#include <random>

namespace {

class Triangulation : public qeltest::TerrainTest {
protected:
    // One object of the code, vertices coded 1 and the last lastDigit.
    static void object(const QString &code, std::initializer_list<std::array<double, 3>> vertices,
                       const char *lastDigit)
    {
        std::size_t i = 0;
        for (const auto &v : vertices)
            addPkt(v[0], v[1], v[2], ++i == vertices.size() ? QLatin1String(lastDigit) : QStringLiteral("1"), code);
    }
    static void lonePoint(double x, double y, double z) { addPkt(x, y, z, QStringLiteral("0"), QStringLiteral("P")); }

    // The next "Triangulering" gets these settings and OK.
    void answerDialog(const QString &maxSide, const QString &breakCode, bool boundary, bool centroids)
    {
        dialogs.onModal([=, this](QDialog &dialog) {
            auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            defaultSide = window->Edit4->text();
            window->Edit4->setText(maxSide);
            window->ComboBox1->setEditText(breakCode);
            window->ComboBox2->setEditText(breakCode);
            window->CheckBox3->setChecked(boundary);
            window->CheckBox4->setChecked(centroids);
            window->OKButton->click();
            return dialog.result();
        });
    }

    QString defaultSide;
};

TEST_F(Triangulation, BarriersAreTheRunsOfSelectedVerticesOfTheirCodes)
{
    lonePoint(0, 0, 1);
    object(QStringLiteral("VEJ"), {{1, 1, 2}, {2, 2, 3}, {3, 1, 4}}, "9");
    object(QStringLiteral("VEJ"), {{5, 5, 0}, {6, 6, 0}, {7, 5, 0}, {5, 5, 0}}, "8");
    object(QStringLiteral("HEGN"), {{8, 0, 0}, {9, 0, 0}}, "9");
    lonePoint(undefReal, 3, 3);  // no place in the model
    selectAllPoints();
    // The middle vertex of the first road is not selected: the road is two
    // runs, and the lone vertex after the gap bars nothing with the one before.
    pktFirst->next->next->selected = false;
    const TinInput input = collectTinInput(QStringLiteral("VEJ"), QStringLiteral("-"), false);
    EXPECT_EQ(input.points.size(), 9u);
    ASSERT_EQ(input.barriers.size(), 3u);
    EXPECT_EQ(input.barriers[0].vertices.size(), 1u);
    EXPECT_EQ(input.barriers[1].vertices.size(), 1u);
    EXPECT_EQ(input.barriers[1].vertices[0].x, 3.0);
    EXPECT_EQ(input.barriers[2].vertices.size(), 4u);
    EXPECT_TRUE(input.barriers[2].closed());
    EXPECT_FALSE(input.barriers[1].closed());
}

TEST_F(Triangulation, JitterMovesPointsByLessThanATwentiethOfAMillimetre)
{
    for (int i = 0; i < 20; ++i)
        lonePoint(i, 2 * i, i);
    selectAllPoints();
    const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), true);
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        const double dx = input.points[i].x - i;
        EXPECT_LT(std::abs(dx), 0.00005);
        EXPECT_NEAR(input.points[i].y - 2 * i, dx, 1e-12);
        EXPECT_EQ(input.points[i].z, double(i));
        moved += dx != 0.0;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(Triangulation, TheDefaultMaximumSideIsTwiceTheFirstDistanceRounded)
{
    EXPECT_EQ(defaultMaxSide(), 0.0);
    lonePoint(0, 0, 0);
    lonePoint(3, 4.3, 0);  // 5.243... away
    lonePoint(100, 100, 0);
    selectAllPoints();
    EXPECT_EQ(defaultMaxSide(), 10.0);
}

TEST_F(Triangulation, HeightsOnAPlaneAreExactInsideTheModel)
{
    auto plane = [](double x, double y) { return 2.0 * x - 3.0 * y + 5.0; };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0.0, 50.0);
    std::vector<TinVertex> points = {{0, 0, plane(0, 0)}, {50, 0, plane(50, 0)}, {50, 50, plane(50, 50)},
                                     {0, 50, plane(0, 50)}};
    for (int i = 0; i < 60; ++i) {
        const double x = coordinate(random), y = coordinate(random);
        points.push_back({x, y, plane(x, y)});
    }
    TinSettings settings;
    settings.maxSide = 1000.0;
    const TinModel model = buildTin(points, {}, settings);
    aktGrp = 0;
    EXPECT_EQ(writeTinTriangles(model, QStringLiteral("TRK"), QString()), static_cast<int>(model.triangles.size()));
    EXPECT_EQ(numPkt, 4 * static_cast<int>(model.triangles.size()));
    EXPECT_EQ(aktGrp, 1);
    selectAllPoints();
    for (int i = 0; i < 200; ++i) {
        const double x = coordinate(random), y = coordinate(random);
        double z = 0.0;
        int err = terrainHeightMissing;
        getTerrainHeight(y, x, z, err);
        ASSERT_EQ(err, terrainHeightFound) << x << " " << y;
        EXPECT_NEAR(z, plane(x, y), 1e-9);
    }
    double z = 0.0;
    int err = terrainHeightFound;
    getTerrainHeight(10.0, 60.0, z, err);
    EXPECT_EQ(err, terrainHeightMissing);
}

TEST_F(Triangulation, TheCommandWritesTrianglesOfOneNewGroupWithCentroids)
{
    lonePoint(0, 0, 1);
    lonePoint(10, 0, 2);
    lonePoint(10, 10, 3);
    lonePoint(0, 10, 4);
    pktLast->grp = 4;
    selectAllPoints();
    answerDialog(QStringLiteral("50"), QStringLiteral("VEJ"), false, true);
    EXPECT_EQ(triangulateSelection(nullptr), 2);
    EXPECT_EQ(defaultSide, fmtReal9(20.0)) << "twice the distance of the first two points";
    ASSERT_EQ(numPkt, 4 + 2 * 5);
    const auto all = points();
    for (std::size_t i = 4; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->grp, 5);
        const int k = (i - 4) % 5;
        EXPECT_EQ(baseKode(all[i]->pkode), k == 4 ? QStringLiteral("CTR") : QStringLiteral("TRK"));
        EXPECT_EQ(all[i]->gkod, k < 3 ? 1 : k == 3 ? 8 : 0);
    }
    // The closing vertex repeats the first; the centroid has the mean height.
    EXPECT_EQ(all[7]->xp, all[4]->xp);
    EXPECT_DOUBLE_EQ(all[8]->zp, (all[4]->zp + all[5]->zp + all[6]->zp) / 3.0);
    EXPECT_EQ(aktGrp, 5);
}

TEST_F(Triangulation, TooFewPointsOrTooShortASideCreateNothing)
{
    // A side that is no number keeps the dialog open, named with its range.
    static const char refusedSide[] =
        "Max. trekant sidelængde: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!";
    struct Case {
        const char *what;
        int points;
        const char *maxSide;
        const char *error;    // in the error window, or nullptr
        const char *message;  // in a plain message box, or nullptr
    } cases[] = {
        {"two points", 2, "50", nullptr, "Ikke nok punkter til triangulering"},
        {"side too short", 4, "1", "Max. sidelængde er for lille...", "0 trekanter"},
        {"side unreadable", 4, "x", refusedSide, nullptr},
        {"side not a number", 4, "nan", refusedSide, nullptr},
        {"side infinite", 4, "inf", refusedSide, nullptr},
        {"side in exponent form", 4, "1e308", refusedSide, nullptr},
        {"side negative", 4, "-5", refusedSide, nullptr},
        {"side empty", 4, "", refusedSide, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearDocumentLists();
        numSel = 0;
        resetErrorWindow();
        for (int i = 0; i < c.points; ++i)
            lonePoint(10 * (i % 2), 10 * (i / 2), 0);
        selectAllPoints();
        answerDialog(QString::fromUtf8(c.maxSide), QStringLiteral("-"), false, false);
        const std::size_t shown = dialogs.messages().size();
        if (c.message)
            dialogs.answerMessage(QMessageBox::Ok);
        EXPECT_EQ(triangulateSelection(nullptr), 0);
        EXPECT_EQ(numPkt, c.points);
        if (c.error)
            EXPECT_TRUE(errWinShownMessages().contains(QString::fromUtf8(c.error)));
        else
            EXPECT_TRUE(errWinShownMessages().isEmpty());
        ASSERT_EQ(dialogs.messages().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(dialogs.messages().back().text, QString::fromUtf8(c.message));
        }
    }
}

// A plane triangulation of n points has 2n - 2 - h triangles, h of them on
// the hull: the most, 2n - 5, where the hull is a triangle. Points inside
// a large triangle with its corners show it; points of a larger hull give
// fewer.
TEST(TinSize, ThePointsOfATriangularHullGiveTheMostTriangles)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (const int inner : {1, 10, 500}) {
        SCOPED_TRACE(inner);
        std::vector<TinVertex> points = {{0.0, 0.0, 0.0}, {1000.0, 0.0, 0.0}, {0.0, 1000.0, 0.0}};
        while (int(points.size()) < 3 + inner) {
            const double x = 10.0 + 900.0 * share(random), y = 10.0 + 900.0 * share(random);
            if (x + y < 980.0)
                points.push_back({x, y, 0.0});
        }
        TinSettings settings;
        settings.maxSide = 1e9;
        const TinModel model = buildTin(points, {}, settings);
        ASSERT_EQ(model.vertices.size(), points.size());
        EXPECT_EQ(qint64(model.triangles.size()), mostTinTriangles(qint64(points.size())));
        points.push_back({1000.0, 1000.0, 0.0});  // a fourth corner: one triangle less than the most
        EXPECT_EQ(qint64(buildTin(points, {}, settings).triangles.size()), mostTinTriangles(qint64(points.size())) - 1);
    }
    EXPECT_EQ(mostTinTriangles(2), 0);
    EXPECT_EQ(mostTinTriangles(3), 1);
}

// The selection is held to the triangles its points could make, before
// any question: the refusal names the count and the limit, and the most
// points the limit allows.
TEST(TinSize, ASelectionThatCouldMakeTooManyTrianglesIsRefusedByItsCounts)
{
    const struct {
        qint64 points, limit;
        const char *refusal;  // nullptr: within the limit
    } cases[] = {
        {2, 0, nullptr},
        {3, 1, nullptr},
        {4, 2, "Dan trekanter: de 4 valgte punkter kan give op til 3 trekanter, men der kan højst dannes 2 "
               "trekanter ad gangen, dvs. af højst 3 valgte punkter."},
        {1'000'000, maxTinTriangles, nullptr},
        {1'000'003, maxTinTriangles,
         "Dan trekanter: de 1000003 valgte punkter kan give op til 2000001 trekanter, men der kan højst dannes "
         "2000000 trekanter ad gangen, dvs. af højst 1000002 valgte punkter."},
        {4'000'000, maxTinTriangles,
         "Dan trekanter: de 4000000 valgte punkter kan give op til 7999995 trekanter, men der kan højst dannes "
         "2000000 trekanter ad gangen, dvs. af højst 1000002 valgte punkter."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(tinSelectionRefusal(c.points, c.limit), c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }
    // The most points a limit allows are allowed, one more is not.
    for (const qint64 limit : {qint64(1), qint64(15), maxTinTriangles}) {
        SCOPED_TRACE(limit);
        const qint64 most = (limit + 5) / 2;
        EXPECT_TRUE(tinSelectionRefusal(most, limit).isEmpty());
        EXPECT_FALSE(tinSelectionRefusal(most + 1, limit).isEmpty());
    }
}

// The command refuses such a selection before its dialog: the document as
// it was and no undo level.
TEST_F(Triangulation, ASelectionOverTheLimitIsRefusedBeforeTheDialog)
{
    for (int i = 0; i < 5; ++i)
        lonePoint(10 * (i % 3), 10 * (i / 3) + i, 0);
    selectAllPoints();
    dataChanged = false;
    const int levels = undoLevel;
    const quint64 before = qeltest::documentFingerprint();
    EXPECT_EQ(triangulateSelection(nullptr, 4), 0);
    EXPECT_EQ(errWinShownMessages(), QStringList{tinSelectionRefusal(5, 4)});
    EXPECT_EQ(qeltest::documentFingerprint(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_FALSE(dataChanged);
    // Within it the dialog comes and the triangles are made.
    resetErrorWindow();
    answerDialog(QStringLiteral("1000"), QStringLiteral("-"), false, false);
    EXPECT_GT(triangulateSelection(nullptr, 5), 0);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(Triangulation, CancelChangesNothing)
{
    lonePoint(0, 0, 1);
    lonePoint(10, 0, 2);
    lonePoint(10, 10, 3);
    selectAllPoints();
    answerCancel();
    EXPECT_EQ(triangulateSelection(nullptr), 0);
    EXPECT_EQ(numPkt, 3);
}

// Random points inside a square of 1000 m with its four corners: a
// triangulation of them covers the square (1 000 000 m2) with 2n - 6
// counter-clockwise triangles, and in a Delaunay one no point lies inside
// the circle through a triangle's corners.
void expectDelaunayOfSquare(const std::vector<TinVertex> &points, const TinModel &model)
{
    ASSERT_EQ(model.vertices.size(), points.size());
    ASSERT_EQ(model.triangles.size(), 2 * points.size() - 6);
    double area = 0.0;
    int inside = 0;
    for (const auto &t : model.triangles) {
        const TinVertex &a = points[t[0]], &b = points[t[1]], &c = points[t[2]];
        const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        ASSERT_GT(twice, 0.0);
        area += twice / 2.0;
        // The centre of the circle through a, b and c, from a.
        const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
        const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / twice / 2.0;
        const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / twice / 2.0;
        const double r2 = ux * ux + uy * uy;
        for (const TinVertex &p : points) {
            const double dx = p.x - a.x - ux, dy = p.y - a.y - uy;
            inside += dx * dx + dy * dy < r2 * (1.0 - 1e-9);
        }
    }
    EXPECT_NEAR(area, 1e6, 1e-4);
    EXPECT_EQ(inside, 0);
}

TEST_F(Triangulation, RoomLaidOutAheadHoldsTheSameModelAndItsRecords)
{
    // Enough points that the triangulation's memory and the records' are
    // large blocks (over 2 MB each), as for a real survey.
    constexpr std::size_t count = 9000;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(5.0, 995.0);
    std::vector<TinVertex> square = {{0, 0, 1}, {1000, 0, 2}, {1000, 1000, 3}, {0, 1000, 4}};
    while (square.size() < count)
        square.push_back({coordinate(random), coordinate(random), coordinate(random)});
    for (const TinVertex &p : square)
        lonePoint(p.x, p.y, p.z);
    selectAllPoints();
    const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
    ASSERT_EQ(input.points.size(), count);
    TinSettings settings;
    settings.maxSide = 10000.0;
    const TinModel plain = buildTin(input.points, input.barriers, settings);
    expectDelaunayOfSquare(square, plain);

    // The room made for as many points as the input, for fewer (the
    // triangulation grows beyond it, the records get their own) and for
    // more (as when texts are selected too); and a room handed on before it
    // is laid out.
    struct Case {
        const char *what;
        std::size_t roomPoints;
        bool waited;
        bool recordsInRoom;
    } cases[] = {
        {"as many points", count, true, true},
        {"fewer points", count / 4, true, false},
        {"more points", count * 3 / 2, true, true},
        {"answered at once", count, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TinRoomAhead room(c.roomPoints, 4);
        if (c.waited)
            room.wait();
        const void *recordRoom = room.recordRoom();
        ASSERT_NE(recordRoom, nullptr);
        const int before = numPkt;
        const TinModel model = buildTinLayingOutRoom(input, settings, 4, nullptr, &room);
        EXPECT_EQ(room.recordRoom(), nullptr) << "handed on";
        ASSERT_EQ(model.vertices.size(), plain.vertices.size());
        for (std::size_t i = 0; i < model.vertices.size(); ++i)
            ASSERT_TRUE(model.vertices[i].x == plain.vertices[i].x && model.vertices[i].y == plain.vertices[i].y &&
                        model.vertices[i].z == plain.vertices[i].z);
        ASSERT_EQ(model.triangles, plain.triangles);
        ASSERT_EQ(writeTinTriangles(model, QStringLiteral("TRK"), QString()), int(model.triangles.size()));
        ASSERT_EQ(numPkt, before + 4 * int(model.triangles.size()));
        const auto all = points();
        const punkttype *first = all[std::size_t(before)];
        EXPECT_EQ(first == recordRoom, c.recordsInRoom);
        // Each triangle as its corners and the first again, at the points'
        // places, numbered on from the last point one by one.
        bool whole = false;
        const qint64 last = all[std::size_t(before) - 1]->pktnr.trimmed().toLongLong(&whole);
        ASSERT_TRUE(whole) << qPrintable(all[std::size_t(before) - 1]->pktnr);
        for (std::size_t k = 0; k < 4 * model.triangles.size(); ++k) {
            const TinVertex &v = square[model.triangles[k / 4][k % 4 == 3 ? 0 : k % 4]];
            const punkttype &p = *all[std::size_t(before) + k];
            ASSERT_TRUE(p.xp == v.x && p.yp == v.y && p.zp == v.z) << k;
            ASSERT_EQ(p.pktnr, QString::number(last + 1 + qint64(k))) << k;
        }
        // Back to the points alone for the next case.
        clearDocumentLists();
        for (const TinVertex &p : square)
            lonePoint(p.x, p.y, p.z);
        selectAllPoints();
    }
}

// "Afbryd" while the model of many points is made stops the model where it
// is: it comes back stopped and empty, instead of whole once the
// triangulation has run its course.
TEST_F(Triangulation, AStopWhileTheModelIsMadeEndsItWhereItIs)
{
    TinInput input;
    constexpr int side = 400;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            input.points.push_back({double(i) + jitter(random), double(j) + jitter(random), 1.0});
    TinSettings settings;
    settings.maxSide = 10.0;
    qeltest::ScriptedProgress stops;
    stops.stopAtReport(1);
    platform::WorkProgress progress(QStringLiteral("Dan trekanter"), QStringLiteral("Beregner trekanter ..."), 0);
    const TinModel model = buildTinLayingOutRoom(input, settings, 4, &progress);
    EXPECT_TRUE(stops.stopped());
    EXPECT_TRUE(progress.cancelled());
    EXPECT_TRUE(model.triangles.empty());
    EXPECT_TRUE(model.vertices.empty());
    // Not stopped, the same input gives its whole model.
    const TinModel whole = buildTin(input.points, input.barriers, settings);
    // A plane triangulation of n points, h of them on the hull, has
    // 2n - 2 - h triangles; at most the 4 (side - 1) points of the border lie
    // on the hull.
    EXPECT_GE(whole.triangles.size(), std::size_t(2 * (side - 1) * (side - 1)));
}

// Room for some 200 000 points: the model's memory and its records' are
// both large, and the model works in the front of the records' room. The
// records then fill the whole room from its start once the model is done.
TEST_F(Triangulation, ALargeRoomHoldsTheModelInFrontOfItsRecords)
{
    constexpr int side = 450;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            lonePoint(i, j, i + 2 * j);
    selectAllPoints();
    TinRoomAhead room(std::size_t(numSel), 4);
    ASSERT_TRUE(room.workInRecordRoom());
    const void *recordRoom = room.recordRoom();
    ASSERT_NE(recordRoom, nullptr);
    const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
    TinSettings settings;
    settings.maxSide = 10.0;
    const int before = numPkt;
    const TinModel model = buildTinLayingOutRoom(input, settings, 4, nullptr, &room);
    EXPECT_EQ(room.recordRoom(), nullptr) << "handed on";
    // Every cell of the unit grid is two triangles.
    ASSERT_EQ(model.triangles.size(), std::size_t(2 * (side - 1) * (side - 1)));
    ASSERT_EQ(writeTinTriangles(model, QStringLiteral("TRK"), QString()), int(model.triangles.size()));
    const auto all = points();
    ASSERT_EQ(all.size(), std::size_t(before) + 4 * model.triangles.size());
    EXPECT_EQ(all[std::size_t(before)], recordRoom) << "the records start where the model worked";
    // The triangles cover the grid's square once, each closed on its first
    // corner, every corner on the plane z = x + 2y.
    double area = 0.0;
    for (std::size_t k = std::size_t(before); k < all.size(); k += 4) {
        const punkttype &a = *all[k], &b = *all[k + 1], &c = *all[k + 2], &closing = *all[k + 3];
        ASSERT_TRUE(closing.xp == a.xp && closing.yp == a.yp && closing.zp == a.zp) << k;
        for (const punkttype *p : {&a, &b, &c})
            ASSERT_EQ(p->zp, p->xp + 2 * p->yp) << k;
        area += std::abs((b.xp - a.xp) * (c.yp - a.yp) - (c.xp - a.xp) * (b.yp - a.yp)) / 2.0;
    }
    EXPECT_DOUBLE_EQ(area, double(side - 1) * (side - 1));
}

TEST_F(Triangulation, NumbersRunOnAcrossThePiecesWrittenOnSeveralThreads)
{
    // A grid of 150 x 150 points gives some 2 x 149 x 149 triangles, their
    // records with centroids more than one piece of work.
    constexpr int side = 150;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            lonePoint(i + 0.001 * j, j + 0.0013 * i, i + j);
    selectAllPoints();
    const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
    TinSettings settings;
    settings.maxSide = 10.0;
    const TinModel model = buildTin(input.points, input.barriers, settings);
    ASSERT_GE(model.triangles.size(), std::size_t(2 * (side - 1) * (side - 1)));
    ASSERT_GT(5 * model.triangles.size(), recordsPerPiece);
    const int before = numPkt;
    ASSERT_EQ(writeTinTriangles(model, QStringLiteral("TRK"), QStringLiteral("CTR")), int(model.triangles.size()));
    const auto all = points();
    ASSERT_EQ(all.size(), std::size_t(before) + 5 * model.triangles.size());
    bool whole = false;
    const qint64 last = all[std::size_t(before) - 1]->pktnr.trimmed().toLongLong(&whole);
    ASSERT_TRUE(whole);
    for (std::size_t k = std::size_t(before); k < all.size(); ++k)
        ASSERT_EQ(all[k]->pktnr, QString::number(last + qint64(k) - before + 1)) << k;
}

// The numbers made ahead while the model is made are the records' own,
// with centroids and with more records than one block of numbers; a room
// made before the last point changed, or after a last point whose number
// is not counted, gives none, and the records are numbered as they are
// written.
TEST_F(Triangulation, NumbersMadeAheadAreThoseOfTheRecordsWritten)
{
    constexpr int side = 130;
    struct Case {
        const char *what;
        std::function<void()> afterRoom;  // between the room and the writing
        const char *lastNumber;           // given to the last point first; null: as numbered
        bool madeAhead;
    };
    const Case cases[] = {
        {"as the command runs", [] {}, nullptr, true},
        {"a point added meanwhile", [] { lonePoint(-5, -5, 0); }, nullptr, false},
        {"a last number not counted", [] {}, "P17A", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearDocumentLists();
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                lonePoint(i + 0.001 * j, j + 0.0013 * i, i + j);
        if (c.lastNumber != nullptr)
            setPktnr(pktLast, QString::fromLatin1(c.lastNumber));
        selectAllPoints();
        TinRoomAhead room(std::size_t(numSel), 5);
        room.wait();
        const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
        TinSettings settings;
        settings.maxSide = 10.0;
        const TinModel model = buildTinLayingOutRoom(input, settings, 5, nullptr, &room);
        ASSERT_GE(model.triangles.size(), std::size_t(2 * (side - 1) * (side - 1)));
        c.afterRoom();
        const FollowingNumbers *numbers = room.numbers();
        ASSERT_EQ(numbers != nullptr, c.madeAhead);
        const int before = numPkt;
        QString number = pktLast->pktnr;
        ASSERT_EQ(writeTinTriangles(model, QStringLiteral("TRK"), QStringLiteral("CTR"), nullptr, numbers),
                  int(model.triangles.size()));
        const auto all = points();
        ASSERT_EQ(all.size(), std::size_t(before) + 5 * model.triangles.size());
        ASSERT_GT(all.size() - std::size_t(before), std::size_t(131072)) << "more than one block of numbers";
        // Each point's number is the one after the point before it.
        for (std::size_t k = std::size_t(before); k < all.size(); ++k) {
            bool whole = false;
            const qint64 value = number.toLongLong(&whole);
            QString expected;
            if (whole)
                expected = QString::number(value + 1);
            else
                nextPktnr(expected, number, false);
            ASSERT_EQ(all[k]->pktnr, expected) << k;
            number = expected;
        }
    }
}

TEST_F(Triangulation, RoomAheadGivenUpUnusedLeavesTheDocumentAlone)
{
    for (int i = 0; i < 2000; ++i)
        lonePoint(i % 50, i / 50 + 0.01 * (i % 7), 0);
    selectAllPoints();
    {
        TinRoomAhead room(std::size_t(numSel), 5);  // a dialog cancelled at once
    }
    {
        TinRoomAhead room(std::size_t(numSel), 4);
        room.wait();
    }
    EXPECT_EQ(numPkt, 2000);
    const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
    EXPECT_EQ(input.points.size(), 2000u);
}

}  // namespace
