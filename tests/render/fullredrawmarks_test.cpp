// The full redraw's symbols, labels, arrows, scale ranges, mass-point sizes
// and printer pages.

#include "fullredrawfixture.h"

#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "engine/ortocoord.h"
#include "platform/textfile.h"
#include "render/symbolimages.h"
#include "support/testdata.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace redrawtest {
namespace {

void addSquareSymbol()
{
    const struct {
        const char *code;
        double u, v;
    } vertices[] = {{"SQ.0", 0, 0}, {"SQ.1", -1, -1}, {"SQ.1", 1, -1}, {"SQ.1", 1, 1}, {"SQ.8", -1, 1}};
    for (const auto &sv : vertices) {
        auto *vertex = new symbtype;
        vertex->pkode = QString::fromLatin1(sv.code);
        vertex->gkod = sv.code[3] - '0';
        vertex->xp = sv.u;
        vertex->yp = sv.v;
        (symbLast ? symbLast->next : symbFirst) = vertex;
        symbLast = vertex;
        ++numSymb;
    }
    symbFileLoaded = true;
}

TEST_F(RedrawFixture, LonePointsGetTheSymbolOfTheirRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pictSymbListFile = dir.filePath(QStringLiteral("png.lis"));
    ASSERT_TRUE(platform::writeTextLines(pictSymbListFile, {qeltest::dataPath(QStringLiteral("symbols/alpha.png"))}));
    ASSERT_TRUE(loadSymbolImages(pictSymbListFile));
    ASSERT_TRUE(loadSvgIcons(qeltest::dataPath(QStringLiteral("symbols/svgliste.lis"))));
    addSquareSymbol();
    struct Case {
        int type;
        const char *symb;
        int minSide;  // of the box of what is drawn
    };
    const Case cases[] = {{0, "", 5}, {1, "l", 9}, {2, "0", 15}, {3, "SQ", 15}, {4, "1", 15}};
    showPointMarks = false;
    for (const Case &c : cases) {
        resetObjectLists();
        resetPointSymbolCache();
        table_type &r = kodeTab[rowPoint];
        r.symbType = c.type;
        (c.type == 3 ? r.cell : r.symb) = QString::fromLatin1(c.symb);
        r.symbSize = 10.0;
        addPoint(rowPoint, 0, 50, 50);
        redraw();
        const QRect box = boxNotOf(image, white);
        EXPECT_GE(std::min(box.width(), box.height()), c.minSide) << c.type;
        if (c.type == 0) {
            EXPECT_EQ(box.size(), QSize(5, 5));
        }
    }
}

TEST_F(RedrawFixture, PointLabelsByLabelSetting)
{
    struct Case {
        const char *mode;
        const char *pnr;
        bool labelled;
    };
    const Case cases[] = {{"P", "12", true}, {"P", "-12", false}, {"K", "-12", false}, {"Z", "-12", true},
                          {"L", "-12", true}, {"I", "12", false}};
    showPointMarks = false;
    for (const Case &c : cases) {
        resetObjectLists();
        addPoint(rowPoint, 0, 80, 50)->pktnr = QString::fromLatin1(c.pnr);
        labelType = QString::fromLatin1(c.mode);
        redraw();
        // The marker covers pixels 38..42; a label lies beside it.
        const QRect box = boxNotOf(image, white);
        EXPECT_EQ(box.width() > 5 || box.height() > 5, c.labelled) << c.mode << " " << c.pnr;
    }
}

TEST_F(RedrawFixture, DirectionArrowsAndStartMarkerWithRunningNumbers)
{
    addPoint(rowLine, 1, 90, 50);
    addPoint(rowLine, 9, 10, 50);
    labelType = QStringLiteral("L");
    showPointMarks = false;
    transparentText = true;
    redraw();
    // The start marker is white inside; the arrow head is green around
    // the segment's middle, 5 pixels above and below.
    EXPECT_TRUE(isGreenish(image.pixel(88, 98) | 0xFF000000u));
    const QRect near = QRect(px(90, 50) - QPoint(3, 3), QSize(7, 7));
    EXPECT_GT(countColor(image, near, white), 0);
    EXPECT_LT(countColor(image, near, white), 49);
}

// The marks drawn after the passes (vertex markers, direction arrows, point
// labels) let the window look for a right click as the passes do, and stop
// there. Many lines lie in the top of the map and one more along its bottom;
// a right click as soon as every point is drawn leaves nothing but that
// line's own pixels at the bottom, while a redraw not stopped marks it.
TEST_F(RedrawFixture, MarksAfterThePassesStopAtARightClick)
{
    struct Case {
        const char *marks;
        bool markers;
        const char *labels;
    };
    const Case cases[] = {{"vertex markers", true, "I"}, {"arrows and running numbers", false, "L"},
                          {"point numbers", false, "P"}};
    pointColor = 1;
    transparentText = true;
    const QRgb lineColor = getColor(kodeTab[rowLine].lineColor1);
    // The pixels of the bottom of the map that are neither background nor
    // the line's colour.
    const QRect bottom(0, px(0, 30).y(), image.width(), image.height() - px(0, 30).y());
    const auto marksAtTheBottom = [&] {
        int marks = 0;
        for (int y = bottom.top(); y <= bottom.bottom(); ++y)
            for (int x = bottom.left(); x <= bottom.right(); ++x) {
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                marks += c != white && c != lineColor;
            }
        return marks;
    };
    for (const Case &c : cases) {
        for (const bool rightClick : {false, true}) {
            resetObjectLists();
            QRandomGenerator random(11);
            // More points than the passes take between two looks.
            for (int line = 0; line < 1000; ++line)
                for (int k = 0; k < 10; ++k)
                    addPoint(rowLine, k == 9 ? 9 : 1, 10 + random.bounded(80.0), 60 + random.bounded(30.0));
            punkttype *last = nullptr;
            for (int k = 0; k < 10; ++k)
                last = addPoint(rowLine, k == 9 ? 9 : 1, 15 + 7.0 * k, 15);
            showPointMarks = c.markers;
            labelType = QString::fromLatin1(c.labels);
            RedrawHooks hooks = windowFlagHooks();
            int looksAfterThePasses = 0;
            hooks.pollAbort = [&] {
                if (!last->inside)
                    return;
                ++looksAfterThePasses;
                abortRedraw = abortRedraw || rightClick;
            };
            setRedrawHooks(hooks);
            redraw();
            EXPECT_GT(looksAfterThePasses, 0) << c.marks;
            if (rightClick)
                EXPECT_EQ(marksAtTheBottom(), 0) << c.marks;
            else
                EXPECT_GT(marksAtTheBottom(), 0) << c.marks;
            EXPECT_FALSE(abortRedraw);
        }
    }
}

TEST_F(RedrawFixture, ScaleRangeHidesObjects)
{
    punkttype *p = addPoint(rowPoint, 0, 50, 50);
    scaleCheck = true;
    kodeTab[rowPoint].maxScale = 1;  // the view is about 1:19
    redraw();
    EXPECT_FALSE(p->scaleOK);
    EXPECT_FALSE(p->inside);
    EXPECT_EQ(boxNotOf(image, white), QRect());
}

TEST_F(RedrawFixture, OrtoPointsTakeTheirPositionFromTheBaseLine)
{
    addPoint(rowPoint, 0, 80, 50)->pktnr = QStringLiteral("A");
    addPoint(rowPoint, 0, 20, 50)->pktnr = QStringLiteral("B");
    punkttype *orto = addPoint(rowPoint, 0, 30, 0);  // station 30, offset 0
    orto->pktnr = QStringLiteral("O");
    orto->orto = true;
    punkttype *lost = addPoint(rowPoint, 0, 10, 0);
    lost->pktnr = QStringLiteral("L");
    lost->orto = true;
    appendOrto(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"));
    redraw();
    EXPECT_TRUE(orto->inside);
    EXPECT_EQ(QPoint(orto->xs, orto->ys), px(50, 50));
    EXPECT_FALSE(lost->inside) << "no base line: not drawn";
    EXPECT_FALSE(lost->scaleOK);
}

TEST_F(RedrawFixture, MassPointSizes)
{
    struct Case {
        int size;
        QRect box;
    };
    const QPoint c = px(50, 50);
    const Case cases[] = {{0, QRect()}, {1, QRect(c, QSize(1, 1))}, {2, QRect(c - QPoint(1, 1), QSize(2, 2))},
                          {3, QRect(c - QPoint(1, 1), QSize(3, 3))}, {6, QRect(c - QPoint(1, 1), QSize(3, 3))}};
    for (const Case &k : cases) {
        resetObjectLists();
        addPoint(rowMass, 0, 50, 50);
        pointSize = k.size;
        redraw();
        EXPECT_EQ(boxNotOf(image, white), k.box) << k.size;
    }
}

TEST_F(RedrawFixture, PrinterPageIsOffsetOpaqueAndEndsBlackPrinting)
{
    addPoint(rowTransluc, 1, 90, 10);
    addPoint(rowTransluc, 1, 10, 10);
    addPoint(rowTransluc, 1, 10, 90);
    addPoint(rowTransluc, 8, 90, 90);
    showPointMarks = false;
    QImage page(260, 260, QImage::Format_RGB32);
    page.fill(white);
    printBlack = true;
    redrawPage(page, QRect(30, 30, 200, 200), settings);
    EXPECT_FALSE(printBlack);
    EXPECT_FALSE(printing);
    EXPECT_EQ(boxNotOf(page, white), QRect(QPoint(50, 50), QPoint(210, 210)));
    EXPECT_EQ(pixel(page, 130, 130), black) << "opaque, all black";
}

}  // namespace
}  // namespace redrawtest
