/*
 * Checks how the full redraw paints a triangle mesh held in the global arrays meshVertices and
 * meshFaces. The fixture fills the arrays and names the area row through meshCode; each test then
 * changes the faces, the row or a switch, redraws, and reads single pixels back by map position.
 * Since the state is global, a test that runs several cases has to restore it between them.
 */
#include "fullredrawfixture.h"

#include "engine/mesharrays.h"
#include "params/tyxpar.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace redrawtest {
namespace {

// A mesh of two triangles over the left half of the view, one on each side
// of the diagonal, drawn with the symbology of the area row: fill red
// (colour 3), edges blue (1), vertex markers red (symbColor 3).
class MeshRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        showPointMarks = false;
        // Faces name vertices by index from 0, and a fourth index of -1 makes the face a triangle.
        // Map x grows towards the left of the picture, so x from 60 to 90 is the left half.
        meshVertices = {{90, 10, 1}, {60, 10, 2}, {60, 90, 3}, {90, 90, 4}};
        meshFaces = {{0, 1, 2, -1}, {0, 2, 3, -1}};
        meshCode = QStringLiteral("ARE");
    }
};

TEST_F(MeshRedraw, FacesAreFilledAndEdgedWithTheRowOfTheMeshCode)
{
    redraw();
    // At x = 80 the diagonal from (90, 10) to (60, 90) is at y = 36.7, so (80, 30) is in the first
    // triangle; at x = 70 it is at 63.3, so (70, 70) is in the second.
    EXPECT_TRUE(isRedish(at(80, 30))) << "first triangle filled";
    EXPECT_TRUE(isRedish(at(70, 70))) << "second triangle filled";
    EXPECT_EQ(at(75, 10), blue) << "edge";
    EXPECT_EQ(at(30, 50), white) << "nothing outside the mesh";
}

TEST_F(MeshRedraw, NothingWhenTheCodeIsUnknownHiddenOrOutOfScale)
{
    table_type &row = kodeTab[rowArea];
    const struct {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"unknown code", [] { meshCode = QStringLiteral("XYZ"); }},
        {"row hidden", [] { kodeTab[rowArea].vis = false; }},
        {"out of scale", [] {
             scaleCheck = true;
             kodeTab[rowArea].maxScale = 1.0;
         }},
    };
    for (const auto &c : cases) {
        c.change();
        redraw();
        EXPECT_EQ(countColor(image, image.rect(), white), mapSide * mapSide) << c.what;
        // Everything is put back after each case, so the next one is blank for its own reason
        // alone.
        meshCode = QStringLiteral("ARE");
        row.vis = true;
        row.maxScale = 1e9;
        scaleCheck = false;
    }
    redraw();
    EXPECT_TRUE(isRedish(at(80, 30))) << "drawn again once restored";
}

TEST_F(MeshRedraw, QuadFaceDrawsFourCornersAndFillOffLeavesItOpen)
{
    // The second face names one vertex three times and has no area; it must not disturb the quad.
    meshFaces = {{0, 1, 2, 3}, {0, 0, 0, -1}};
    redraw();
    EXPECT_TRUE(isRedish(at(80, 30)));
    EXPECT_TRUE(isRedish(at(70, 70)));

    fillAreas = QStringLiteral("N");
    redraw();
    // The middle of the quad lies on the line from vertex 0 to vertex 2, so white here also shows
    // that no diagonal is drawn.
    EXPECT_EQ(at(75, 50), white);
    EXPECT_EQ(at(60, 50), blue) << "the quad's side";
}

TEST_F(MeshRedraw, FaceNamingAMissingVertexIsLeftOut)
{
    // Only indices 0 to 3 exist. The last face has three good corners that would cover (70, 70),
    // but the bad fourth leaves out the whole face.
    meshFaces = {{0, 1, 2, -1}, {0, 2, 7, -1}, {0, 2, 3, 9}};
    redraw();
    EXPECT_TRUE(isRedish(at(80, 30)));
    EXPECT_EQ(at(70, 70), white);
}

TEST_F(MeshRedraw, VerticesAreMarkedEvenWithoutFaces)
{
    meshFaces.clear();
    // Green sets the markers apart from the red fill and the blue edges.
    kodeTab[rowArea].symbColor = 2;
    redraw();
    // The marker is the outline of a square of half side pointSize.
    EXPECT_EQ(pixel(image, px(60, 90).x() + pointSize, px(60, 90).y()), green);
}

TEST_F(MeshRedraw, TracesItsStepsBetweenPointLabelsAndPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile marker(dir.filePath(QStringLiteral("trace.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(openTraceLog(QStringLiteral("trace.txt"), dir.path()), TraceStart::On);
    redraw();
    closeTraceLog();
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    QStringList steps;
    for (const QByteArray &line : marker.readAll().split('\n')) {
        // Keeps what follows the first " * " of a line; lines without it come out empty and are
        // dropped.
        const QString text = QString::fromLatin1(line).section(QStringLiteral(" * "), 1).trimmed();
        if (!text.isEmpty())
            steps << text;
    }
    const qsizetype from = steps.indexOf(QStringLiteral("Punkt-tekster slut"));
    ASSERT_GE(from, 0);
    // Between the mesh step and the pictures come the three checks on the row: code found,
    // visible, in scale.
    EXPECT_EQ(steps.mid(from, 6), (QStringList{"Punkt-tekster slut", "Mesh/triangles 1", "tab_found", "vis",
                                               "scaleOK", "Bitmaps over map slut"}));
}

}  // namespace
}  // namespace redrawtest
