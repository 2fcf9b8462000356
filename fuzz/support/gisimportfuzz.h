#pragma once
// The GIS import of every layer a source names into the point list, and
// the checks every vector import meets: each position and height appended
// is one the document can hold, and each line and area appended is
// finished. Shared by the fuzz targets of the GDAL-read formats.

#include "support/fuzzsession.h"

#include "core/importedcoordinates.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"

#include <new>

namespace qelfuzz {

// Lists every layer of file as the import dialog does (the facts of its
// rows), then reads each as dataType (a GDAL driver name) into the point
// list, as the import does with the code "200": the source opened once for
// the listing and once for the reads.
inline void importEveryLayer(const QString &file, const QString &dataType)
{
    QStringList layers;
    {
        const OgrSource listed(file);
        if (!getShapeLayers(listed, layers))
            return;
        for (const QString &layer : layers) {
            QString driver, geomType;
            qint64 features = -1;
            getShapeFileInfo(listed, file, layer, driver, geomType, features, nullptr);
        }
    }
    ImportSources sources;
    for (const QString &layer : layers) {
        ShapeReadRequest request;
        request.dsName = file;
        request.dataType = dataType;
        request.layerName = layer;
        request.code = QStringLiteral("200");
        try {
            getShapeFile(request, sources);
        } catch (const std::bad_alloc &) {
            // No memory for the layer (ours or GDAL's): the import refuses
            // it whole (importLayers).
        }
    }
}

// Every point of the list lies where the document can hold it, and the
// list ends with a finished object.
inline void checkImportedPoints()
{
    int n = 0;
    const punkttype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next, ++n) {
        last = p;
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) || !(isUndef(p->zp) || isAcceptedHeight(p->zp)))
            fuzzFinding(QStringLiteral("point %1 is at %2 %3 %4").arg(n).arg(p->xp).arg(p->yp).arg(p->zp));
    }
    if (last != nullptr && (last->gkod == gkVertex || last->gkod == gkArcVertex || last->gkod == gkRingEnd))
        fuzzFinding(QStringLiteral("the last object has no end"));
}

}  // namespace qelfuzz
