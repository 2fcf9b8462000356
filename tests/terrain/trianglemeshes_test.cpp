/*
 * Checks the way from the document's points to an indexed triangle mesh and back. The points of
 * one group become faces and merged vertices, the mesh may be simplified, and its triangles are
 * appended as new points of a chosen group. An imported mesh held in shared arrays is turned into
 * objects or lone points as well. The tests work on one global document, with its point list,
 * point count and current group, so a test that builds several cases clears the lists in between.
 * Answers to the command's questions are queued before the call, in the order they will be asked.
 */
#include "terrain/trianglemeshes.h"

#include "core/errorwindow.h"
#include "core/pointvalues.h"
#include "engine/mesharrays.h"
#include "engine/objectcreation.h"
#include "support/documentstate.h"
#include "support/scriptedprogress.h"
#include "terrainfixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Face = std::array<int, 3>;

// Copies the faces into plain arrays so that a whole list can be compared with a braced one in a
// single expectation, order of faces and corners included.
std::vector<Face> facesOf(const TFaces &faces)
{
    std::vector<Face> all;
    for (const TPoint3i &f : faces)
        all.push_back({f.X, f.Y, f.Z});
    return all;
}

class TriangleMeshes : public qeltest::TerrainTest {
protected:
    // Corners appended one by one: digit "1", the last of each object "8".
    static void object(std::initializer_list<std::array<double, 3>> corners)
    {
        // Raised before it is compared, so it counts the corner being added: of three corners the
        // third gives 3 == 3 and gets the "8".
        std::size_t i = 0;
        for (const auto &c : corners)
            addPkt(c[0], c[1], c[2], ++i == corners.size() ? QStringLiteral("8") : QStringLiteral("1"),
                   QStringLiteral("-"));
    }
};

TEST_F(TriangleMeshes, CornersMergeAndEachObjectGivesItsFaces)
{
    struct Case {
        const char *what;
        std::function<void()> make;
        std::size_t vertices;
        std::vector<Face> faces;
    } cases[] = {
        {"two triangles sharing an edge, within 0.01",
         [] {
             // Vertices are numbered as they are first met: (0,0) is 0, (10,0) is 1, (10,10) is 2.
             // The second triangle finds 0 and 2 again despite offsets of 0.004 and 0.009 and adds
             // only (0,10) as 3, so six corners give four vertices.
             addTriangle(0, 0, 0, 10, 0, 0, 10, 10, 0);
             addTriangle(0.004, 0.004, 0, 10, 10.009, 0, 0, 10, 0);
         },
         4, {{1, 2, 0}, {2, 3, 0}}},
        {"a triangle with a closing copy", [] { addTriangle(0, 0, 0, 5, 0, 1, 0, 5, 2); }, 3, {{1, 2, 0}}},
        {"a triangle of three corners", [] { object({{0, 0, 0}, {5, 0, 1}, {0, 5, 2}}); }, 3, {{0, 1, 2}}},
        {"four corners, the fourth coded 8", [] { object({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}); }, 4,
         {{1, 2, 3}, {3, 0, 1}}},
        {"four corners and a closing copy", [] { addQuad(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, true); }, 4,
         {{2, 3, 0}, {0, 1, 2}}},
    };
    for (const Case &c : cases) {
        // Without this the points of the earlier cases would still be in the group and be counted
        // again.
        clearDocumentLists();
        c.make();
        TFaces faces;
        TVertices vertices;
        toTriangles(aktGrp, faces, vertices);
        EXPECT_EQ(vertices.size(), c.vertices) << c.what;
        EXPECT_EQ(facesOf(faces), c.faces) << c.what;
    }
}

TEST_F(TriangleMeshes, OnlyTheLiveCornersOfTheGroupCount)
{
    // One triangle lies in another group and one of the two in group 4 is deleted below, so a
    // single face is left, the one starting at x = 10.
    aktGrp = 3;
    addTriangle(0, 0, 0, 5, 0, 0, 0, 5, 0);
    aktGrp = 4;
    addTriangle(10, 0, 0, 15, 0, 0, 10, 5, 0);
    addTriangle(20, 0, 0, 25, 0, 0, 20, 5, 0);
    beginDeleteAction();
    // Walks back from the newest point and ends at the first x below 20. The middle triangle
    // reaches only to x = 15, so just the last triangle is marked.
    for (punkttype *p = pktLast; p != nullptr && p->xp >= 20; p = p->prev)
        markPktDeleted(p);
    TFaces faces;
    TVertices vertices;
    toTriangles(4, faces, vertices);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].X, 10.0f);
}

TEST_F(TriangleMeshes, FacesComeBackAsTrianglesOfThreeCornersIn32Bits)
{
    // UTM-sized positions: the vertices hold them as 32-bit floats.
    addTriangle(6000000.3, 700000.1, 12.5, 6000010.3, 700000.1, 13.5, 6000000.3, 700010.1, 14.5);
    TFaces faces;
    TVertices vertices;
    toTriangles(0, faces, vertices);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(vertices.size(), 3u) << "a corner always finds the vertex it made";
    const int before = numPkt;
    addMeshTriangles(7, faces, vertices);
    EXPECT_EQ(aktGrp, 7);
    // Three points for the one face: the triangle is written without a closing copy of its first
    // corner.
    ASSERT_EQ(numPkt, before + 3);
    const auto all = points();
    const punkttype *first = all[std::size_t(before)];
    EXPECT_EQ(first->pkode, "K4.1");
    EXPECT_EQ(all.back()->pkode, "K4.8");
    EXPECT_EQ(all.back()->pktnr, "7");
    EXPECT_EQ(first->grp, 7);
    // The face begins at the triangle's second corner, so that corner comes first. 6000010.3 lies
    // between the floats 6000010.0 and 6000010.5 and rounds to the nearer, 6000010.5.
    EXPECT_EQ(first->xp, double(float(6000010.3))) << "steps of 0.5 at six million";
    EXPECT_EQ(first->xp, 6000010.5);
    EXPECT_EQ(first->zp, 13.5);
    // A face naming a missing vertex is passed over.
    addMeshTriangles(7, {{0, 1, 9}}, vertices);
    // Vertex 9 does not exist among three, and the whole face is dropped, not just that corner.
    EXPECT_EQ(numPkt, before + 3);
}

TEST_F(TriangleMeshes, TheImportedMeshBecomesObjectsAndPoints)
{
    meshVertices = {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}};
    // A fourth index of -1 marks a face of three corners. The last face names vertex 7 of only
    // four and must give no points.
    meshFaces = {{0, 1, 2, -1}, {0, 1, 2, 3}, {0, 1, 7, -1}};
    facesToObjects();
    std::vector<QString> codes;
    for (const punkttype *p : points())
        codes.push_back(p->pkode);
    // Each object is closed by a point coded 8: the triangle gives 3 + 1 points, the quad 4 + 1,
    // the faulty face none, nine in all.
    EXPECT_EQ(codes, (std::vector<QString>{"K4.1", "K4.1", "K4.1", "K4.8", "K4.1", "K4.1", "K4.1", "K4.1",
                                           "K4.8"}));

    // Only the points go; the mesh arrays stay filled and serve the next conversion.
    clearDocumentLists();
    meshColors = {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}, {1, 1, 1}};
    verticesToPkts();
    ASSERT_EQ(numPkt, 4);
    EXPECT_EQ(pktFirst->pkode, "K4.0");
    EXPECT_EQ(pktFirst->zp, 1.0);
    // The second vertex's second colour component, which shows that colours follow their vertices
    // in order.
    EXPECT_EQ(valuesOf(*pktFirst->next).rval2, 0.5);

    // One colour short: no colours at all.
    clearDocumentLists();
    meshColors.pop_back();
    verticesToPkts();
    ASSERT_EQ(numPkt, 4);
    EXPECT_EQ(pktFirst->valuesIdx, 0);
}

// A flat grid of n x n cells, two triangles each, in the group.
void flatGrid(int n, int group)
{
    // The group stays current after the call. With n = 0 nothing else happens, which the case of
    // one lone triangle below relies on.
    aktGrp = group;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            addTriangle(i, j, 0, i + 1, j, 0, i + 1, j + 1, 0);
            addTriangle(i, j, 0, i + 1, j + 1, 0, i, j + 1, 0);
        }
}

TEST_F(TriangleMeshes, SimplifyingAFlatGridGivesFewerTrianglesInsideIt)
{
    flatGrid(10, 2);
    TFaces faces;
    TVertices vertices;
    toTriangles(2, faces, vertices);
    // 10 x 10 cells of two triangles; the corners shared by neighbouring cells merge to 11 x 11
    // vertices.
    ASSERT_EQ(faces.size(), 200u);
    ASSERT_EQ(vertices.size(), 121u);
    simplifyMesh(faces, vertices, 50, 7.0, true);
    // Only bounds are checked, not an exact count, so the order in which edges are collapsed is
    // left free.
    EXPECT_LT(faces.size(), 200u);
    EXPECT_GE(faces.size(), 4u);
    for (const TPoint3i &f : faces)
        for (int i : {f.X, f.Y, f.Z})
            ASSERT_TRUE(i >= 0 && std::size_t(i) < vertices.size());
    for (const TPoint3f &v : vertices) {
        EXPECT_EQ(v.Z, 0.0f) << "a flat mesh stays flat";
        EXPECT_TRUE(v.X >= 0.0f && v.X <= 10.0f && v.Y >= 0.0f && v.Y <= 10.0f) << v.X << " " << v.Y;
    }

    // Too small to simplify: unchanged.
    TFaces few{{0, 1, 2}, {0, 2, 3}};
    TVertices corners{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    simplifyMesh(few, corners, 1, 7.0, true);
    EXPECT_EQ(few.size(), 2u);
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(TriangleMeshes, SimplifyTrianglesAsksAndAppendsANewGroup)
{
    flatGrid(6, 2);
    const int before = numPkt;
    answerInput(QStringLiteral("2"));
    answerInput(QStringLiteral("9"));
    simplifyTriangles(2);
    EXPECT_EQ(prompts, (QStringList{"Indtast faktor", "Indtast gruppenr. for nye trekanter"}));
    ASSERT_GT(numPkt, before);
    // New triangles take three points each, so fewer than the 72 originals means fewer than 216
    // points.
    EXPECT_EQ((numPkt - before) % 3, 0);
    EXPECT_LT(numPkt - before, 72 * 3);
    EXPECT_EQ(pktLast->grp, 9);
    EXPECT_EQ(aktGrp, 9);

    // Factor 0 and cancelled questions change nothing.
    const int after = numPkt;
    answerInput(QStringLiteral("0"));
    // Group 2 still has its 72 triangles, as the new ones went to group 9. The factor is refused
    // before the group is asked, so one answer is enough.
    simplifyTriangles(2);
    EXPECT_EQ(errWinShownMessages().value(0),
              "Faktor: Der skal indtastes et tal fra 1 til 17 - Prøv igen! (gruppen har 72 trekanter; en større "
              "faktor forenkler intet)");
    // The first run is cancelled at the factor, the second at the group number, after the factor
    // was accepted.
    answerCancel();
    simplifyTriangles(2);
    answerInput(QStringLiteral("2"));
    answerCancel();
    simplifyTriangles(2);
    EXPECT_EQ(numPkt, after);
}

TEST_F(TriangleMeshes, AFactorBeyondWhatSimplifiesIsRefusedByName)
{
    // 72 faces: the target (faces - 1) div factor stays at 4 or more up to
    // factor 17; a group of 4 faces or fewer takes 1 alone.
    const struct {
        // 6 cells a side give 72 triangles: 71 div 17 is 4 and still allowed, 71 div 18 is 3 and
        // refused. 1 cell gives 2 triangles, and 0 gives none, so the loop adds one by hand.
        int cells;
        // Kept as text, since it is typed into the question and one case is no number at all.
        const char *factor;
        const char *message;
    } cases[] = {
        {6, "18", "Faktor: Der skal indtastes et tal fra 1 til 17 - Prøv igen! (gruppen har 72 trekanter; en større "
                  "faktor forenkler intet)"},
        {6, "2000000000", "Faktor: Der skal indtastes et tal fra 1 til 17 - Prøv igen! (gruppen har 72 trekanter; en "
                          "større faktor forenkler intet)"},
        {6, "-2", "Faktor: Der skal indtastes et tal fra 1 til 17 - Prøv igen! (gruppen har 72 trekanter; en større "
                  "faktor forenkler intet)"},
        // No whole number at all is refused by the input window itself.
        {6, "to", "Indtast faktor: Der skal indtastes et helt tal - Prøv igen!"},
        {1, "2", "Faktor: Der skal indtastes et tal fra 1 til 1 - Prøv igen! (gruppen har 2 trekanter; en større "
                 "faktor forenkler intet)"},
        // No cells: one triangle alone, said as one.
        {0, "2", "Faktor: Der skal indtastes et tal fra 1 til 1 - Prøv igen! (gruppen har 1 trekant; en større "
                 "faktor forenkler intet)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.factor);
        clearDocumentLists();
        flatGrid(c.cells, 2);
        if (c.cells == 0)
            addTriangle(0, 0, 0, 1, 0, 0, 1, 1, 0);
        const int before = numPkt;
        resetErrorWindow();
        answerInput(QString::fromLatin1(c.factor));
        simplifyTriangles(2);
        // Comparing the whole list also shows that exactly one message came, without a second from
        // the group question.
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(numPkt, before);
    }
    // The largest factor simplifies.
    clearDocumentLists();
    flatGrid(6, 2);
    const int before = numPkt;
    resetErrorWindow();
    answerInput(QStringLiteral("17"));
    answerInput(QStringLiteral("9"));
    simplifyTriangles(2);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_GT(numPkt, before);
    EXPECT_LT(numPkt - before, 72 * 3);
}

TEST_F(TriangleMeshes, SimplifyingStoppedLeavesTheDocumentAndGroupAsTheyWere)
{
    flatGrid(10, 2);
    aktGrp = 2;
    const QStringList before = qeltest::documentState();
    // A run watched to the end: how many reports the simplification gives
    // before the new triangles.
    int simplifying = 0;
    {
        qeltest::ScriptedProgress progress;
        answerInput(QStringLiteral("2"));
        answerInput(QStringLiteral("9"));
        simplifyTriangles(2);
        for (const platform::ProgressReport &report : progress.reports()) {
            EXPECT_EQ(report.title, "Simplificér");
            simplifying += report.label == QStringLiteral("Simplificerer trekanter ...") ? 1 : 0;
        }
        // At least two reports are needed so that half of them, used as the stopping point below,
        // is 1 or more and still lies within the simplification.
        ASSERT_GT(simplifying, 1);
        EXPECT_EQ(progress.reports().back().label, "Danner trekanter ...");
        EXPECT_EQ(progress.reports().back().done, progress.reports().back().total);
        EXPECT_EQ(aktGrp, 9);
    }
    const QStringList kept = qeltest::documentState();
    EXPECT_NE(kept, before);
    // The watched run changed the document, so the same grid is built afresh to match the state
    // taken at the start.
    clearDocumentLists();
    flatGrid(10, 2);
    aktGrp = 2;
    // Stopped while simplifying: no group is asked and nothing changes.
    {
        qeltest::ScriptedProgress progress;
        // Simplifying runs between the two questions, so a stop here comes before the group number
        // and only the factor is queued.
        progress.stopAtReport(simplifying / 2);
        answerInput(QStringLiteral("2"));
        simplifyTriangles(2);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(aktGrp, 2);
    }
    // Stopped half-way through the new triangles.
    {
        qeltest::ScriptedProgress progress;
        // Ten reports past the last of the simplification, among those for the new triangles; the
        // label checked below confirms it.
        progress.stopAtReport(simplifying + 10);
        answerInput(QStringLiteral("2"));
        answerInput(QStringLiteral("9"));
        simplifyTriangles(2);
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().back().label, "Danner trekanter ...");
        // Points already made when the stop came must be gone again, and the current group must be
        // back at 2 instead of 9.
        EXPECT_EQ(qeltest::documentState(), before);
        EXPECT_EQ(aktGrp, 2);
    }
    // Run again, the same triangles come.
    answerInput(QStringLiteral("2"));
    answerInput(QStringLiteral("9"));
    simplifyTriangles(2);
    // Equal to the state after the undisturbed run, so the two stopped runs left nothing behind
    // that alters a later one.
    EXPECT_EQ(qeltest::documentState(), kept);
}

}  // namespace
