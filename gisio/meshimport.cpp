/*
 * Turns the text lines of a PLY or OBJ file into the vertices, colours and faces of an
 * ImportedMesh. Both readers pass each vertex to a MeshVertexReader, which appends it or leaves it
 * out and remembers its new number; keptCorners then renumbers each face and meshAppendPolygon
 * splits it. PLY data is read in the order of the header's elements, while OBJ faces wait until
 * every vertex is known. A fault ends the read with false and a message, and the mesh may by then
 * hold part of the file. The readers do not call meshToInternalFrame; that is a step of its own.
 */
#include "gisio/meshimport.h"

#include "core/importedcoordinates.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"

#include <QRegularExpression>

#include <optional>
#include <string_view>
#include <vector>

namespace {

// The vertices of a mesh as the file gives them, and those left out: a
// vertex left out takes every face that names it along, and the kept ones
// are numbered anew.
class MeshVertexReader {
public:
    MeshVertexReader()
        : m_outside(OutsideWording{{},
                                   QStringLiteral("punkter"),
                                   {},
                                   QStringLiteral("flader bruger et udeladt punkt og er udeladt"),
                                   QStringLiteral("punkt"),
                                   QStringLiteral("flade bruger et udeladt punkt og er udeladt")})
    {
    }

    // One value of a vertex: a number, or a number in a form Qt does not
    // read ("1e999", "Infinity"); false when it is none at all.
    static bool value(const QString &field, double &v)
    {
        // True means only that the field is a number. Whether the document can hold it is for add
        // to decide, so that such a vertex is left out instead of ending the read.
        bool ok = false;
        v = field.toDouble(&ok);
        if (ok)
            return true;
        // The view below points into these bytes, so they must live until the number is read.
        const QByteArray text = field.toLatin1();
        const OutsideNumber number = readOutsideNumber(std::string_view(text.constData(), std::size_t(text.size())));
        v = number.value;
        return number.read;
    }

    // The vertex of line lineIndex, written there as its three fields,
    // with its colour when colours are read.
    void add(int lineIndex, const XYZType &v, const QStringList &fields, const RGBType *colour, ImportedMesh &mesh)
    {
        // A height out of range is enough to leave out the whole vertex.
        const bool kept = isAcceptedCoordinate(v.x) && isAcceptedCoordinate(v.y) && isAcceptedHeight(v.z);
        if (!kept) {
            // The message shows the fields as the file wrote them, not the values read from them.
            const QByteArray written = fields.join(QLatin1Char(' ')).toUtf8();
            m_outside.position(OutsideCoordinates::line(lineIndex + 1),
                               OutsideCoordinates::shown(std::string_view(written.constData(), std::size_t(written.size()))));
            // The place is kept so that later vertices do not shift: of three vertices with the
            // second left out, m_number becomes 0, -1, 1.
            m_number.push_back(-1);
            return;
        }
        // Taken before the push, the size is the index the vertex is about to get.
        m_number.push_back(int(mesh.vertices.size()));
        mesh.vertices.push_back(v);
        if (colour)
            mesh.colors.push_back(*colour);
    }

    // Counts the vertices left out too, so that a face naming one of them is left out and not
    // refused as naming a vertex that does not exist.
    int read() const { return int(m_number.size()); }

    // The polygon's corners by the file's numbers (from 0), as the kept
    // vertices number them; false, and counted, when one was left out.
    bool keptCorners(std::vector<int> &corners)
    {
        // The numbers must already lie from 0 to read() - 1; the readers check that first. The
        // list is rewritten in place, so after false it is partly renumbered and must be dropped.
        for (int &corner : corners) {
            corner = m_number[std::size_t(corner)];
            if (corner < 0) {
                // Returning at the first vertex left out counts the face once, however many of its
                // corners are gone.
                m_outside.object();
                return false;
            }
        }
        return true;
    }

    QString message() const { return m_outside.message(); }

private:
    OutsideCoordinates m_outside;
    std::vector<int> m_number;  // by the file's vertex, the kept one's number or -1
};

QStringList meshFields(const QString &line)
{
    // Runs of blanks and commas part the fields as one separator: "1, 2,,3" gives three fields.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return line.split(separators, Qt::SkipEmptyParts);
}

QString meshLineFault(int lineIndex, const QString &what)
{
    // The text goes in last, so that a percent sign quoted from the file is not taken for a place
    // marker.
    return QStringLiteral("Linje %1: %2").arg(lineIndex + 1).arg(what);
}

// Appends the polygon of corners: a triangle, or a fan of triangles from its
// first corner; a quadrilateral stays one face when keepQuads.
void meshAppendPolygon(std::vector<TriangleType> &faces, const std::vector<int> &corners, bool keepQuads)
{
    if (corners.size() == 4 && keepQuads) {
        faces.push_back({corners[0], corners[1], corners[2], corners[3]});
        return;
    }
    // Corners 0 to 4 give 0-1-2, 0-2-3 and 0-3-4. The fourth corner is -1 in a triangle. Adding to
    // k, instead of subtracting from the unsigned size, keeps an empty list from wrapping round.
    for (std::size_t k = 1; k + 1 < corners.size(); ++k)
        faces.push_back({corners[0], corners[k], corners[k + 1], -1});
}

struct PlyElement {
    QString name;
    int count = 0;
    // The index of a name here is used as the index of its field on a vertex line.
    QStringList properties;  // names in order; a list property counts as one
};

}  // namespace

bool readPlyMesh(const QStringList &lines, ImportedMesh &mesh, QString &error)
{
    mesh = {};
    if (lines.isEmpty() || lines[0].trimmed() != QStringLiteral("ply")) {
        error = QStringLiteral("Filen er ikke i PLY-format.");
        return false;
    }
    std::vector<PlyElement> elements;
    int data = -1;
    for (int i = 1; i < lines.size() && data < 0; ++i) {
        const QStringList f = meshFields(lines[i]);
        if (f.isEmpty())
            continue;
        // Only a format line naming something other than ascii is refused; a header without one is
        // read as text.
        if (f[0] == QStringLiteral("format") && f.size() > 1 && f[1] != QStringLiteral("ascii")) {
            error = QStringLiteral("Binært PLY-format er ikke understøttet.");
            return false;
        }
        if (f[0] == QStringLiteral("element")) {
            bool ok = false;
            // With too few fields ok stays false, so f[1] below is there whenever the count is
            // accepted.
            const int count = f.size() > 2 ? f[2].toInt(&ok) : -1;
            if (!ok || count < 0) {
                error = meshLineFault(i, QStringLiteral("antallet mangler"));
                return false;
            }
            elements.push_back({f[1], count, {}});
        } else if (f[0] == QStringLiteral("property") && !elements.empty() && f.size() > 2) {
            // A property belongs to the element declared last. Its name is the last field, in a
            // plain property and in a list alike.
            elements.back().properties << f.last();
        } else if (f[0] == QStringLiteral("end_header")) {
            data = i + 1;
        }
    }
    if (data < 0) {
        error = QStringLiteral("Filen er ikke i PLY-format.");
        return false;
    }
    // Runs on through all the elements, one line per item; a blank line among the data counts as
    // an item.
    int line = data;
    MeshVertexReader vertices;
    for (const PlyElement &element : elements) {
        // Compared so that a count near the largest int cannot overflow.
        if (element.count > lines.size() - line) {
            error = meshLineFault(int(lines.size()), QStringLiteral("filen slutter før alle data er læst"));
            return false;
        }
        if (element.name == QStringLiteral("vertex")) {
            const int x = int(element.properties.indexOf(QStringLiteral("x")));
            const int y = int(element.properties.indexOf(QStringLiteral("y")));
            const int z = int(element.properties.indexOf(QStringLiteral("z")));
            const int r = int(element.properties.indexOf(QStringLiteral("red")));
            const int g = int(element.properties.indexOf(QStringLiteral("green")));
            const int b = int(element.properties.indexOf(QStringLiteral("blue")));
            // Colours are read only when all three names are there; otherwise mesh.colors gets
            // nothing from this element.
            const bool colours = r >= 0 && g >= 0 && b >= 0;
            if (x < 0 || y < 0 || z < 0) {
                error = meshLineFault(line, QStringLiteral("punkterne har ikke x, y og z"));
                return false;
            }
            for (int m = 0; m < element.count; ++m, ++line) {
                const QStringList f = meshFields(lines[line]);
                // The size test comes first, so a short line gives a fault and no read past its
                // end.
                auto coordinate = [&f](int k, double &v) { return k < f.size() && MeshVertexReader::value(f[k], v); };
                XYZType v{};
                if (!coordinate(x, v.x) || !coordinate(y, v.y) || !coordinate(z, v.z)) {
                    error = meshLineFault(line, QStringLiteral("ulovligt tal"));
                    return false;
                }
                RGBType colour{};
                if (colours) {
                    // A colour is a finite number: "nan" would go on into the mesh's values.
                    auto value = [&f](int k, bool &ok) {
                        const std::optional<double> number = k < f.size() ? finiteNumber(f[k]) : std::nullopt;
                        ok = number.has_value();
                        return number.value_or(0.0);
                    };
                    bool okR = false, okG = false, okB = false;
                    colour = {value(r, okR), value(g, okG), value(b, okB)};
                    if (!okR || !okG || !okB) {
                        error = meshLineFault(line, QStringLiteral("ulovligt tal"));
                        return false;
                    }
                }
                vertices.add(line, v, {f[x], f[y], f[z]}, colours ? &colour : nullptr, mesh);
            }
        } else if (element.name == QStringLiteral("face")) {
            for (int m = 0; m < element.count; ++m, ++line) {
                const QStringList f = meshFields(lines[line]);
                bool ok = !f.isEmpty();
                const int count = ok ? f[0].toInt(&ok) : 0;
                // "4 0 1 2 3" has five fields and passes; "3 0 1" promises a corner too many and
                // is refused. Fields after the last corner are ignored.
                if (!ok || count < 3 || count > f.size() - 1) {
                    error = meshLineFault(line, QStringLiteral("ulovlig flade"));
                    return false;
                }
                std::vector<int> corners;
                for (int k = 1; k <= count; ++k) {
                    const int index = f[k].toInt(&ok);
                    // Only vertices read so far can be named, so the vertex element has to come
                    // before the faces.
                    if (!ok || index < 0 || index >= vertices.read()) {
                        error = meshLineFault(line, QStringLiteral("punktnummer %1 findes ikke").arg(f[k]));
                        return false;
                    }
                    corners.push_back(index);
                }
                if (vertices.keptCorners(corners))
                    meshAppendPolygon(mesh.faces, corners, false);
            }
        } else {
            // Other elements are not read, but their lines must be passed to reach the next
            // element.
            line += element.count;
        }
    }
    // Taken after the last face, as the message also counts the faces left out.
    mesh.leftOut = vertices.message();
    return true;
}

void meshToInternalFrame(ImportedMesh &mesh)
{
    // Works in place, so it must run once per mesh: a second run would negate the eastings again.
    for (XYZType &v : mesh.vertices)
        fromEastNorth(v.x, v.y, v.x, v.y);
}

bool readObjMesh(const QStringList &lines, ImportedMesh &mesh, QString &error)
{
    mesh = {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Vertices first (faces may name vertices further on); a face keeps the
    // number of vertices read before it for its relative (negative) numbers.
    struct ObjFaceLine {
        int line = 0;
        int verticesBefore = 0;
        QStringList fields;
    };
    std::vector<ObjFaceLine> faceLines;
    MeshVertexReader vertices;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(blanks, Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        // The whole key is compared, so "vn" and "vt" lines are passed over like any other key.
        const QString key = f[0].toUpper();
        if (key == QStringLiteral("V")) {
            XYZType v{};
            if (f.size() < 4 || !MeshVertexReader::value(f[1], v.x) || !MeshVertexReader::value(f[2], v.y)
                || !MeshVertexReader::value(f[3], v.z)) {
                error = meshLineFault(i, QStringLiteral("ulovligt tal"));
                return false;
            }
            // Fields after the third coordinate are ignored, and no colour is passed, so
            // mesh.colors stays empty.
            vertices.add(i, v, f.mid(1, 3), nullptr, mesh);
        } else if (key == QStringLiteral("F")) {
            faceLines.push_back({i, vertices.read(), f});
        }
    }
    const int count = vertices.read();
    for (const ObjFaceLine &face : faceLines) {
        std::vector<int> corners;
        for (int k = 1; k < face.fields.size(); ++k) {
            bool ok = false;
            // Only the vertex number before the first slash is used: "7/2/5" and "7//5" both give
            // 7.
            const QString number = face.fields[k].section(QLatin1Char('/'), 0, 0);
            int index = number.toInt(&ok);
            // With 8 vertices before the face, -1 names number 8 and -8 number 1; -9 gives 0,
            // which the range check refuses, as it does a written 0.
            if (ok && index < 0)
                index = face.verticesBefore + index + 1;
            if (!ok || index < 1 || index > count) {
                error = meshLineFault(face.line, QStringLiteral("punktnummer %1 findes ikke").arg(number));
                return false;
            }
            // OBJ counts from 1, keptCorners from 0.
            corners.push_back(index - 1);
        }
        if (corners.size() < 3) {
            error = meshLineFault(face.line, QStringLiteral("ulovlig flade"));
            return false;
        }
        if (vertices.keptCorners(corners))
            meshAppendPolygon(mesh.faces, corners, true);
    }
    mesh.leftOut = vertices.message();
    return true;
}
