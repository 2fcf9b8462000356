// The GIS import of vector sources through GDAL (gisio/ogrreader.h), fed a
// GeoJSON file: every layer the source names is read into the point list.
// Every position and height it appended is one the document can hold, and
// every line and area it appended is finished.

#include "support/fuzzsession.h"

#include "core/importedcoordinates.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"

#include <new>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.geojson"), data, size);
    resetObjectLists();
    QStringList layers;
    if (!getShapeLayers(file, layers))
        return 0;
    for (const QString &layer : layers) {
        ShapeReadRequest request;
        request.dsName = file;
        request.dataType = QStringLiteral("GeoJSON");
        request.layerName = layer;
        request.code = QStringLiteral("200");
        try {
            getShapeFile(request);
        } catch (const std::bad_alloc &) {
            // No memory for the layer (ours or GDAL's): the import refuses
            // it whole (importLayers).
        }
    }
    int n = 0;
    const punkttype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next, ++n) {
        last = p;
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) || !(isUndef(p->zp) || isAcceptedHeight(p->zp)))
            qelfuzz::fuzzFinding(QStringLiteral("point %1 is at %2 %3 %4").arg(n).arg(p->xp).arg(p->yp).arg(p->zp));
    }
    if (last != nullptr && (last->gkod == gkVertex || last->gkod == gkArcVertex || last->gkod == gkRingEnd))
        qelfuzz::fuzzFinding(QStringLiteral("the last object has no end"));
    resetObjectLists();
    return 0;
}
