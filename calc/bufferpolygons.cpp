/*
 * Gathers the live vertices of one code as rings, strokes their arcs, lets GEOS offset them and
 * appends the result to the point list. The arcs have to be stroked before the offset, which reads
 * the rings straight from the reader. No rings, or a result out of range, ends in an error window
 * and 0.
 */
#include "calc/bufferpolygons.h"

#include "calc/polygonopsrings.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "platform/progress.h"

int buffer_polygons(const QString &kode, const QString &newKode, BufferEnds ends, double distance, bool lines,
                    platform::WorkProgress *progress)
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
    PolygonOpsResult result;
    PolygonWorkShare share{0};
    // Captures by reference, so reader, result and share have to outlive the run; result is read
    // only once the direct call or runAside has returned.
    const auto offset = [&] {
        result = geosBufferRings(reader.rings(), distance, ends, lines, ringsCentre(reader.rings()), &share);
    };
    if (!progress) {
        offset();
    } else {
        // "Afbryd" stops GEOS where it is; the window shows the share done.
        GeosStop geosStop;
        progress->setTotal(polygonWorkScale);
        progress->runAside(offset, [&geosStop] { geosStop.ask(); }, &share);
        if (progress->cancelled())
            return bufferStopped;
    }
    if (result.outOfRange) {
        err_win(polygonRangeMessage());
        return 0;
    }
    return appendPolygonResult(result.paths, trimBlanks(newKode), PolygonResultShape::AreaEndingOnLast);
}
