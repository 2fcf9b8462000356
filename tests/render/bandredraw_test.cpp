// A redraw of filled areas among point marks and lines, as after "Dan
// trekanter" with "Fladeudfyldning" on: every fill (opaque by the canvas,
// translucent by the blend), outline and mark is kept for the band
// painters in the order drawn. The redraw starts no more threads for ten
// times the areas, and its pixels are those of the plain painter (nothing
// kept, everything painted in the order drawn).

#include "fullredrawfixture.h"
#include "platform/usablecpus.h"
#include "render/bandthreads.h"
#include "render/deferredpainting.h"

#include <QRandomGenerator>

#include <cstddef>
#include <string>

namespace redrawtest {
namespace {

class BandRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        // Batches of this small map are handed to the band painters (a
        // map so small is otherwise painted on the caller's thread).
        setCallerPaintsBelow(std::size_t(1) << 14);
        settings.antialias = true;  // outlines and lines through the kept painter
        fillAreas = QStringLiteral("J");
        showPointMarks = true;
    }

    // Triangles over the view, each followed by a lone point and a mass
    // point; every tenth area translucent, every seventh object a line, and
    // every 500th a burst of long lines laid over each other (more than the
    // canvas paints on its own thread between two areas).
    void addTriangles(int count)
    {
        const auto coord = [this] { return 2.0 + random.bounded(96.0); };
        for (int i = 0; i < count; ++i) {
            if (i % 500 == 0)
                for (int line = 0; line < 150; ++line)
                    for (int k = 0; k < 4; ++k)
                        addPoint(rowLine, k == 3 ? 9 : 1, coord(), coord());
            const double x = coord(), y = coord();
            const double dx = 1.0 + random.bounded(9.0), dy = 1.0 + random.bounded(9.0);
            if (i % 7 == 6) {
                addPoint(rowLine, 1, x, y);
                addPoint(rowLine, 9, std::min(98.0, x + dx), std::min(98.0, y + dy));
            } else {
                const Row row = i % 10 == 3 ? rowTransluc : rowArea;
                addPoint(row, 1, x, y);
                addPoint(row, 1, std::min(98.0, x + dx), y);
                addPoint(row, 8, x, std::min(98.0, y + dy));
            }
            addPoint(rowPoint, 0, coord(), coord());
            addPoint(rowMass, 0, coord(), coord());
        }
    }

    // Threads the band painters started during one redraw of the whole
    // document.
    std::size_t threadsStartedByRedraw()
    {
        settings.rebuildBlocks = true;
        const std::size_t before = BandThreads::threadsStarted();
        redraw();
        return BandThreads::threadsStarted() - before;
    }

private:
    QRandomGenerator random{20261216};
};

// The first pixels where two pictures differ, for the failure message.
std::string firstDifferences(const QImage &got, const QImage &want)
{
    std::string out;
    int n = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && n++ < 8)
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    return out + std::to_string(n) + " differ";
}

TEST_F(BandRedraw, TenTimesTheAreasStartNoMoreThreads)
{
    addTriangles(1000);
    redraw();  // the painters may start with the first redraw of the program
    const std::size_t fewer = threadsStartedByRedraw();
    addTriangles(9000);
    const std::size_t more = threadsStartedByRedraw();
    EXPECT_EQ(more, fewer) << "threads started by a redraw of 1000 and of 10000 areas";
    EXPECT_LE(more, std::size_t(platform::usableCpus()));
}

TEST_F(BandRedraw, FilledAreasAmongMarksGiveThePixelsOfThePlainPainter)
{
    addTriangles(3000);
    ASSERT_TRUE(deferredPaintingAllowed());
    const QImage banded = redraw().copy();
    EXPECT_FALSE(hasDeferredPainting());
    allowDeferredPainting(false);
    const QImage plain = redraw().copy();
    ASSERT_EQ(banded.size(), plain.size());
    EXPECT_LT(countColor(plain, plain.rect(), white), mapSide * mapSide / 2) << "the areas cover the map";
    EXPECT_EQ(banded, plain) << firstDifferences(banded, plain);
}

}  // namespace
}  // namespace redrawtest
