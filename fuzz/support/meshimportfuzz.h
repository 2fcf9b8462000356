#pragma once
// The one body of the mesh-import targets: the file's lines as the import
// command reads them (platform::readTextLines), then the format's reader. A
// file is refused with a message or read without one; a mesh that was read
// names only vertices it holds, each one the document can hold, has one
// colour per vertex or none, and its faces are triangles, or quadrilaterals
// where the format keeps them.

#include "support/fuzzsession.h"

#include "core/numberfield.h"
#include "gisio/meshimport.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>

namespace qelfuzz {

using MeshReader = bool (*)(const QStringList &lines, ImportedMesh &mesh, QString &error);

inline int fuzzMeshImport(const std::uint8_t *data, std::size_t size, const QString &fileName, MeshReader read,
                          bool quadrilaterals)
{
    const FuzzSession &session = fuzzSession();
    QStringList lines;
    QString error;
    if (!platform::readTextLines(session.writeInput(fileName, data, size), lines, &error))
        return 0;
    ImportedMesh mesh;
    if (!read(lines, mesh, error)) {
        if (error.isEmpty())
            fuzzFinding(QStringLiteral("a file refused without a message"));
        return 0;
    }
    const int count = int(mesh.vertices.size());
    // Every vertex kept is one the document can hold.
    for (const XYZType &v : mesh.vertices)
        if (!isAcceptedCoordinate(v.x) || !isAcceptedCoordinate(v.y) || !isAcceptedHeight(v.z))
            fuzzFinding(QStringLiteral("the vertex %1 %2 %3 was kept").arg(v.x).arg(v.y).arg(v.z));
    if (!mesh.colors.empty() && mesh.colors.size() != mesh.vertices.size())
        fuzzFinding(QStringLiteral("%1 colours for %2 vertices").arg(mesh.colors.size()).arg(count));
    // A face of c corners gives at most c - 2 faces, and every corner takes
    // at least two bytes of the file.
    if (mesh.faces.size() > size)
        fuzzFinding(QStringLiteral("%1 faces from %2 bytes").arg(mesh.faces.size()).arg(size));
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const TriangleType &face = mesh.faces[f];
        const int corners[4] = {face.i, face.j, face.k, face.n};
        for (int c = 0; c < 4; ++c) {
            const bool none = c == 3 && corners[c] == -1;
            const bool refused = c == 3 && !quadrilaterals;
            if (!none && (refused || corners[c] < 0 || corners[c] >= count))
                fuzzFinding(QStringLiteral("face %1 corner %2 is vertex %3 of %4")
                                .arg(f)
                                .arg(c)
                                .arg(corners[c])
                                .arg(count));
        }
    }
    return 0;
}

}  // namespace qelfuzz
