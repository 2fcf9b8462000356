// PLY and OBJ meshes from fixture texts: quadrilaterals, colours read by
// their property names, normals before colours, polygons fanned, vertex
// numbers out of range refused with the line number, and vertices the
// document cannot hold left out with their faces.

#include "gisio/meshimport.h"

#include "support/guilayer.h"

namespace {

using MeshImport = qeltest::GuiLayerTest;

// Empty lines are kept, so entry i of the list is line i + 1 of the text. The line numbers
// expected in the messages rest on this, and it is why the raw strings below start their first
// line right after the opening bracket.
QStringList meshImportLines(const char *text) { return QString::fromLatin1(text).split(QLatin1Char('\n')); }

// Indices count from 0. A triangle has -1 as its fourth corner n, and a quadrilateral kept whole
// has its last vertex there. The checks are EXPECT, so a wrong face shows all of its differing
// corners at once.
void expectMeshFace(const TriangleType &f, int i, int j, int k, int n)
{
    EXPECT_EQ(f.i, i);
    EXPECT_EQ(f.j, j);
    EXPECT_EQ(f.k, k);
    EXPECT_EQ(f.n, n);
}

// The normals sit between the coordinates and the colours, so a reader taking columns 4 to 6 as
// colours would get 0 0 1 instead of 255 128 0. The pentagon uses vertex 1 twice, as there are
// only four vertices. The last test reads this text again as a mesh with nothing to leave out.
const char *const plyCube = R"(ply
format ascii 1.0
comment normals come before the colours
element vertex 4
property float x
property float y
property float z
property float nx
property float ny
property float nz
property uchar red
property uchar green
property uchar blue
element face 3
property list uchar int vertex_indices
end_header
712345.5 6181234.25 10 0 0 1 255 128 0
712346.5 6181234.25 10 0 0 1 1 2 3
712346.5 6181235.25 11 0 0 1 4 5 6
712345.5 6181235.25 11 0 0 1 7 8 9
3 0 1 2
4 0 1 2 3
5 0 1 2 3 1)";

TEST_F(MeshImport, PlyReadsColoursByNameAndCutsQuadsIntoTriangles)
{
    ImportedMesh mesh;
    QString error;
    ASSERT_TRUE(readPlyMesh(meshImportLines(plyCube), mesh, error)) << error.toStdString();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(mesh.vertices[0].x, 712345.5);
    // The header says float, yet the value must come through as a double: floats of this size are
    // 0.5 apart and could not hold the .25.
    EXPECT_DOUBLE_EQ(mesh.vertices[0].y, 6181234.25);
    EXPECT_DOUBLE_EQ(mesh.vertices[2].z, 11);
    ASSERT_EQ(mesh.colors.size(), 4u);
    EXPECT_EQ(mesh.colors[0].r, 255);
    EXPECT_EQ(mesh.colors[0].g, 128);
    EXPECT_EQ(mesh.colors[0].b, 0);
    EXPECT_EQ(mesh.colors[3].b, 9);
    // A triangle, a quad as two triangles, a pentagon as a fan of three.
    ASSERT_EQ(mesh.faces.size(), 6u);
    expectMeshFace(mesh.faces[0], 0, 1, 2, -1);
    expectMeshFace(mesh.faces[1], 0, 1, 2, -1);
    expectMeshFace(mesh.faces[2], 0, 2, 3, -1);
    // Faces 3 to 5 are the polygon 0 1 2 3 1 fanned from its first corner: 0 1 2, then 0 2 3, then
    // 0 3 1. Faces 1 and 2 are the quadrilateral 0 1 2 3 cut along 0-2.
    expectMeshFace(mesh.faces[5], 0, 3, 1, -1);
}

TEST_F(MeshImport, PlyRefusals)
{
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"plyx\nend_header", "Filen er ikke i PLY-format."},
        {"ply\nformat binary_little_endian 1.0\nend_header", "Binært PLY-format er ikke understøttet."},
        {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3",
         "Linje 13: punktnummer 3 findes ikke"},
        {"ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\nproperty float z\n"
         "end_header\n0 0 0\n1 x 0",
         "Linje 9: ulovligt tal"},
        {"ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n0 0 0 nan 0 0",
         "Linje 11: ulovligt tal"},
        {"ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n0 0 0 1 -inf 0",
         "Linje 11: ulovligt tal"},
        {"ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n0 0 0 1 2 Infinity",
         "Linje 11: ulovligt tal"},
        {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "end_header\n0 0 0",
         "Linje 9: filen slutter før alle data er læst"},
    };
    for (const Case &c : cases) {
        ImportedMesh mesh;
        QString error;
        EXPECT_FALSE(readPlyMesh(meshImportLines(c.text), mesh, error));
        // The messages hold Danish letters and are read as UTF-8, while the mesh texts go through
        // Latin-1 and should stay plain ASCII.
        EXPECT_EQ(error, QString::fromUtf8(c.message));
    }
    // Without colour properties there are no colours.
    ImportedMesh plain;
    QString error;
    ASSERT_TRUE(readPlyMesh(meshImportLines("ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n"
                                            "property float y\nproperty float z\nend_header\n1 2 3"),
                            plain, error));
    EXPECT_TRUE(plain.colors.empty());
    EXPECT_EQ(plain.vertices.size(), 1u);
}

// Counts near the largest int, in the header or at the start of a face,
// are refused like any other count the file cannot hold.
TEST_F(MeshImport, PlyRefusesCountsBeyondTheFile)
{
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"ply\nformat ascii 1.0\nelement vertex 2147483647\nproperty float x\nproperty float y\nproperty float z\n"
         "end_header\n0 0 0",
         "Linje 9: filen slutter før alle data er læst"},
        {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n2147483647 0 1 2",
         "Linje 13: ulovlig flade"},
    };
    for (const Case &c : cases) {
        ImportedMesh mesh;
        QString error;
        EXPECT_FALSE(readPlyMesh(meshImportLines(c.text), mesh, error));
        EXPECT_EQ(error, QString::fromUtf8(c.message));
    }
}

TEST_F(MeshImport, ObjKeepsQuadsFansPolygonsAndRefusesBadNumbers)
{
    // The vn and vt lines must not take up vertex numbers: "v 1 1 0" is vertex 3 although it is
    // the fifth v-type line. The faces also cover the forms a/b/c and a//c, a capital F, and
    // numbers counted back from the latest vertex.
    const char *const obj = R"(# a quad, a pentagon and a relative triangle
v 0 0 0
v 1 0 0
vn 0 0 1
vt 0 0
v 1 1 0
v 0 1 0
v 0.5 1.5 0.25
f 1/1/1 2/2/2 3/3/3 4/4/4
F 1//1 2//1 3//1 5//1 4//1
f -3 -2 -1)";
    ImportedMesh mesh;
    QString error;
    ASSERT_TRUE(readObjMesh(meshImportLines(obj), mesh, error)) << error.toStdString();
    ASSERT_EQ(mesh.vertices.size(), 5u);
    EXPECT_DOUBLE_EQ(mesh.vertices[4].z, 0.25);
    EXPECT_TRUE(mesh.colors.empty());
    ASSERT_EQ(mesh.faces.size(), 5u);
    // Unlike the PLY reader, this one keeps a quadrilateral as one face with n set. The pentagon 1
    // 2 3 5 4 becomes faces 1 to 3, fanned from vertex 0 as 0 1 2, 0 2 4 and 0 4 3. With five
    // vertices read, -3 -2 -1 means 2 3 4.
    expectMeshFace(mesh.faces[0], 0, 1, 2, 3);
    expectMeshFace(mesh.faces[1], 0, 1, 2, -1);
    expectMeshFace(mesh.faces[3], 0, 4, 3, -1);
    expectMeshFace(mesh.faces[4], 2, 3, 4, -1);

    // The same mesh and error go into each call, so a reader must replace the earlier message, not
    // add to it. The number in the message is the one written in the file, counted from 1.
    ASSERT_FALSE(readObjMesh(meshImportLines("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4"), mesh, error));
    EXPECT_EQ(error, QStringLiteral("Linje 4: punktnummer 4 findes ikke"));
    ASSERT_FALSE(readObjMesh(meshImportLines("v 0 0 0\nv 1 0 0\nf 1 2"), mesh, error));
    EXPECT_EQ(error, QStringLiteral("Linje 3: ulovlig flade"));
    ASSERT_FALSE(readObjMesh(meshImportLines("v 0 zero 0"), mesh, error));
    EXPECT_EQ(error, QStringLiteral("Linje 1: ulovligt tal"));
}

// Vertices whose easting, northing or height is not finite or lies beyond
// the coordinate range (nan, inf, 1e308, 1e15, 1e39, a number too large for
// a double) are left out with every face that uses them; the vertices kept
// are numbered anew, and the message names how many and which by line.
TEST_F(MeshImport, VerticesOutsideTheRangeAreLeftOutWithTheirFaces)
{
    // Vertices 0, 7 and 8 are kept and become 0, 1 and 2. The face 0 7 8 5 goes as a whole because
    // of vertex 5, though its first half 0 7 8 would be sound; so the message counts two faces of
    // the file, not triangles.
    const char *const plyText = R"(ply
format ascii 1.0
element vertex 9
property double x
property double y
property double z
property uchar red
property uchar green
property uchar blue
element face 4
property list uchar int vertex_indices
end_header
100 200 10 1 2 3
nan 200 10 0 0 0
110 inf 11 0 0 0
110 210 1e308 0 0 0
1e15 210 12 0 0 0
100 1e39 13 0 0 0
100 210 -1e999 0 0 0
110 200 11 4 5 6
110 210 12 7 8 9
3 0 7 8
3 0 1 7
4 0 7 8 5
3 8 7 0)";
    // The same nine vertices and four faces as in the PLY text, numbered from 1. The last face, -1
    // -2 1, means vertices 9, 8 and 1, which become 2, 1 and 0.
    const char *const objText = R"(v 100 200 10
v nan 200 10
v 110 inf 11
v 110 210 1e308
v 1e15 210 12
v 100 1e39 13
v 100 210 -1e999
v 110 200 11
v 110 210 12
f 1 8 9
f 1 2 8
f 1 8 9 6
f -1 -2 1)";
    using Reader = bool (*)(const QStringList &, ImportedMesh &, QString &);
    const struct {
        const char *name;
        const char *text;
        Reader read;
        int firstLine;  // of the first vertex
        bool colours;
    } cases[] = {
        {"PLY", plyText, readPlyMesh, 13, true},
        {"OBJ", objText, readObjMesh, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportedMesh mesh;
        QString error;
        ASSERT_TRUE(c.read(meshImportLines(c.text), mesh, error)) << error.toStdString();
        ASSERT_EQ(mesh.vertices.size(), 3u);
        const double kept[3][3] = {{100, 200, 10}, {110, 200, 11}, {110, 210, 12}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(mesh.vertices[i].x, kept[i][0]) << i;
            EXPECT_EQ(mesh.vertices[i].y, kept[i][1]) << i;
            EXPECT_EQ(mesh.vertices[i].z, kept[i][2]) << i;
        }
        if (c.colours) {
            ASSERT_EQ(mesh.colors.size(), 3u);
            // Colours must be dropped together with their vertices. Had the list only been cut to
            // three, entry 1 would hold the 0 0 0 of the nan vertex instead of 4 5 6.
            EXPECT_EQ(mesh.colors[1].r, 4);
            EXPECT_EQ(mesh.colors[2].b, 9);
        }
        // The first and the last face stay, by the new numbers.
        ASSERT_EQ(mesh.faces.size(), 2u);
        expectMeshFace(mesh.faces[0], 0, 1, 2, -1);
        expectMeshFace(mesh.faces[1], 2, 1, 0, -1);
        const int l = c.firstLine;
        // Six vertices are counted but only five named, so -1e999 is missing from the list. The
        // coordinates appear as written in the file, and the colours on the PLY lines are not
        // repeated.
        EXPECT_EQ(mesh.leftOut,
                  QStringLiteral("6 punkter udenfor det tilladte område (fra -100000000 til 100000000) er udeladt, de "
                                 "første 5: linie %1: nan 200 10, linie %2: 110 inf 11, linie %3: 110 210 1e308, "
                                 "linie %4: 1e15 210 12, linie %5: 100 1e39 13.\n"
                                 "2 flader bruger et udeladt punkt og er udeladt.")
                      .arg(l + 1)
                      .arg(l + 2)
                      .arg(l + 3)
                      .arg(l + 4)
                      .arg(l + 5));
    }
    // A file of sound vertices says nothing.
    ImportedMesh mesh;
    QString error;
    ASSERT_TRUE(readPlyMesh(meshImportLines(plyCube), mesh, error));
    EXPECT_TRUE(mesh.leftOut.isEmpty());
    ASSERT_TRUE(readObjMesh(meshImportLines("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3"), mesh, error));
    EXPECT_TRUE(mesh.leftOut.isEmpty());
}

}  // namespace
