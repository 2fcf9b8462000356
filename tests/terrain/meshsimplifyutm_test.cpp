// "Simplificér" far from the origin: a mesh at UTM magnitudes (whole metres
// from its copy, so that both reach the simplification as the same
// single-precision numbers) simplifies to the same triangles as its copy at
// the origin, every corner within a millimetre. Single precision of the
// coordinates themselves would move them by up to a quarter of a metre.

#include "terrain/trianglemeshes.h"

#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "terrainfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct UtmCorner {
    double x, y, z;
};

class MeshSimplifyUtm : public qeltest::TerrainTest {
protected:
    // A rolling surface of 12 x 12 cells of 2.5 m, two triangles a cell, at
    // (ox, oy) in group 2; simplified by "Simplificér" (factor 3) into
    // group 9, whose corners come back relative to (ox, oy).
    std::vector<UtmCorner> simplifiedUtmSurface(double ox, double oy)
    {
        clearDocumentLists();
        auto height = [](int i, int j) { return 50.0 + 3.0 * std::sin(i * 0.5) + 2.0 * std::cos(j * 0.4); };
        aktGrp = 2;
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                const double x0 = ox + i * 2.5, y0 = oy + j * 2.5, x1 = x0 + 2.5, y1 = y0 + 2.5;
                addTriangle(x0, y0, height(i, j), x1, y0, height(i + 1, j), x1, y1, height(i + 1, j + 1));
                addTriangle(x0, y0, height(i, j), x1, y1, height(i + 1, j + 1), x0, y1, height(i, j + 1));
            }
        }
        aktGrp = 0;
        answerInput(QStringLiteral("3"));
        answerInput(QStringLiteral("9"));
        simplifyTriangles(2);
        std::vector<UtmCorner> corners;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->grp == 9)
                corners.push_back({p->xp - ox, p->yp - oy, p->zp});
        return corners;
    }
};

TEST_F(MeshSimplifyUtm, AMeshFarOutMovesLessThanAMillimetre)
{
    const std::vector<UtmCorner> home = simplifiedUtmSurface(0.0, 0.0);
    ASSERT_GT(home.size(), 0u);
    ASSERT_LT(home.size(), 288u * 3) << "the mesh was simplified";
    const std::vector<UtmCorner> far = simplifiedUtmSurface(712345.0, 6181234.0);
    ASSERT_EQ(far.size(), home.size());
    for (std::size_t i = 0; i < home.size(); ++i) {
        EXPECT_NEAR(far[i].x, home[i].x, 0.001) << i;
        EXPECT_NEAR(far[i].y, home[i].y, 0.001) << i;
        EXPECT_NEAR(far[i].z, home[i].z, 0.001) << i;
    }
}

}  // namespace
