// "&Ply 3D - Beta" and "&Obj 3D - Beta" of the import menu: a mesh read from
// an ASCII PLY or an OBJ file (gisio/meshimport.h), its (easting, northing,
// height) turned into the internal frame, becomes the mesh that the
// map draws beside the point list (engine/mesharrays.h) in the active code;
// the view is fitted to the data and the mesh. A file that cannot be read,
// or whose mesh the memory cannot hold, leaves the mesh empty with the
// reason in the error window; vertices the reader left out (and their
// faces) are named there after the import.


#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/leftout.h"
#include "core/nothingread.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "gisio/meshimport.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <new>

namespace {

constexpr int meshFileKind = 18;

using SolidsMeshReader = bool (*)(const QStringList &, ImportedMesh &, QString &);

// The view fitted to the live data and the mesh.
void solidsFitViewToMesh()
{
    zoomAll(false);
    if (meshVertices.empty())
        return;
    if (numPkt == 0)
        resetExtents();
    for (const XYZType &v : meshVertices)
        addToExtents(v.x, v.y, v.z);
    extentsToView();
}

void solidsImportMesh(CommandContext &context, const QString &title, SolidsMeshReader read)
{
    if (context.checkDrawing())
        return;
    QString fileName;
    bool ok = false;
    file_win(fileName, QString(), title, meshFileKind, 0, 0, ok, 0, 1);
    if (!ok || fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    clearMesh();
    traceLog(QStringLiteral(">> mesh import ") + fileName);
    QStringList lines;
    QString error;
    ImportedMesh mesh;
    bool readWhole = false;
    bool noMemory = false;
    try {
        readWhole = platform::readTextLines(fileName, lines, &error) && read(lines, mesh, error);
        if (readWhole)
            meshToInternalFrame(mesh);
    } catch (const std::bad_alloc &) {
        error = noMemoryToLoadMessage(fileName);
        noMemory = true;
    }
    if (readWhole && mesh.faces.empty())
        error = mesh.leftOut.isEmpty() ? QStringLiteral("filen har ingen flader.") : mesh.leftOut;
    if (!readWhole || mesh.faces.empty()) {
        lines.clear();
        mesh = ImportedMesh{};
        if (noMemory)
            err_win(error);  // that one says so itself
        else
            tellNothingRead(nothingReadMessage(fileName, {error}));
        context.redrawMap();
        return;
    }
    meshVertices = std::move(mesh.vertices);
    meshColors = std::move(mesh.colors);
    meshFaces = std::move(mesh.faces);
    meshCode = aktKode;
    traceLog(QStringLiteral("mesh %1 %2").arg(meshVertices.size()).arg(meshFaces.size()));
    solidsFitViewToMesh();
    initBlockFrame();
    context.redrawMap();
    reportLeftOut(QFileInfo(fileName).fileName(), {mesh.leftOut});
}

}  // namespace

void registerMeshImport(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Ply3D1"), [&context] {
        solidsImportMesh(context, QStringLiteral("Indlæs Ply 3D-data (*.ply)"), readPlyMesh);
    });
    context.connectMenuItem(QStringLiteral("Obj3D1"), [&context] {
        solidsImportMesh(context, QStringLiteral("Indlæs Obj 3D-data (*.obj)"), readObjMesh);
    });
}
