// The PLY mesh import: the file's lines as the import command reads them
// (platform::readTextLines), then readPlyMesh. A file is refused with a
// message or read without one; a mesh that was read names only vertices it
// holds, has one colour per vertex or none, and every face is a triangle
// (a quadrilateral is split in two).

#include "support/fuzzsession.h"

#include "gisio/meshimport.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    QStringList lines;
    QString error;
    if (!platform::readTextLines(session.writeInput(QStringLiteral("fuzz.ply"), data, size), lines, &error))
        return 0;
    ImportedMesh mesh;
    if (!readPlyMesh(lines, mesh, error)) {
        if (error.isEmpty())
            qelfuzz::fuzzFinding(QStringLiteral("a file refused without a message"));
        return 0;
    }
    const int count = int(mesh.vertices.size());
    if (!mesh.colors.empty() && mesh.colors.size() != mesh.vertices.size())
        qelfuzz::fuzzFinding(QStringLiteral("%1 colours for %2 vertices").arg(mesh.colors.size()).arg(count));
    // A face of c corners gives at most c - 2 faces, and every corner takes
    // at least two bytes of the file.
    if (mesh.faces.size() > size)
        qelfuzz::fuzzFinding(QStringLiteral("%1 faces from %2 bytes").arg(mesh.faces.size()).arg(size));
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const TriangleType &face = mesh.faces[f];
        const int corners[4] = {face.i, face.j, face.k, face.n};
        for (int c = 0; c < 4; ++c) {
            const bool none = c == 3 && corners[c] == -1;
            if (!none && (c == 3 || corners[c] < 0 || corners[c] >= count))
                qelfuzz::fuzzFinding(QStringLiteral("face %1 corner %2 is vertex %3 of %4")
                                         .arg(f)
                                         .arg(c)
                                         .arg(corners[c])
                                         .arg(count));
        }
    }
    return 0;
}
