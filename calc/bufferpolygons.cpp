#include "calc/bufferpolygons.h"

#include "calc/polygonopsrings.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"

int buffer_polygons(const QString &kode, const QString &newKode, BufferEnds ends, double distance, bool lines)
{
    const QString code = trimBlanks(kode);
    PolygonRingReader reader;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet == 0 && baseKode(p->pkode) == code)
            reader.add(*p);
    }
    if (reader.rings().empty()) {
        err_win(QStringLiteral("Ingen polygoner"));
        return 0;
    }
    reader.strokeArcs(bufferArcTolerance);
    const ClipperResult result = bufferRings(reader.rings(), distance, ends, lines, ringsCentre(reader.rings()));
    if (result.outOfRange) {
        err_win(polygonRangeMessage());
        return 0;
    }
    return appendPolygonResult(result.paths, trimBlanks(newKode), PolygonResultShape::AreaEndingOnLast);
}
