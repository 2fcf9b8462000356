// The KML import: any file is refused with a message or read without one;
// what it counts (lone points, lines, areas, vertices) is what it appended
// to the point list, every appended position and height is one the document
// can hold, and every line and area it appended is finished. Positions are
// converted into UTM zone 32 through Meridex, loaded once from the
// program's folder.

#include "support/fuzzsession.h"

#include "core/importedcoordinates.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "gisio/kmlreader.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    static const bool loaded = [] {
        loadMeridex();
        return meridexLoaded;
    }();
    if (!loaded)
        qelfuzz::fuzzFinding(QStringLiteral("libmeridex.so could not be loaded from the program's folder"));
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    aktKode = QStringLiteral("200");
    resetObjectLists();
    const KmlImportResult result = readKml(session.writeInput(QStringLiteral("fuzz.kml"), data, size));
    if (result.ok != result.error.isEmpty())
        qelfuzz::fuzzFinding(QStringLiteral("ok %1 with the message \"%2\"").arg(result.ok).arg(result.error));
    int vertices = 0, lonePoints = 0, lineEnds = 0, areaEnds = 0;
    const punkttype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        ++vertices;
        last = p;
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) || !(isUndef(p->zp) || isAcceptedHeight(p->zp)))
            qelfuzz::fuzzFinding(QStringLiteral("point %1 is at %2 %3 %4").arg(vertices).arg(p->xp).arg(p->yp).arg(p->zp));
        if (p->gkod == gkLonePoint)
            ++lonePoints;
        else if (p->gkod == gkOpenEnd)
            ++lineEnds;
        else if (p->gkod == gkClosedEnd)
            ++areaEnds;
    }
    if (vertices != result.vertices || lonePoints != result.points || lineEnds != result.lines ||
        areaEnds != result.areas)
        qelfuzz::fuzzFinding(QStringLiteral("counted %1 vertices, %2 points, %3 lines, %4 areas; appended %5, %6, %7, %8")
                                 .arg(result.vertices)
                                 .arg(result.points)
                                 .arg(result.lines)
                                 .arg(result.areas)
                                 .arg(vertices)
                                 .arg(lonePoints)
                                 .arg(lineEnds)
                                 .arg(areaEnds));
    if (last != nullptr && (last->gkod == gkVertex || last->gkod == gkRingEnd))
        qelfuzz::fuzzFinding(QStringLiteral("the last object has no end"));
    resetObjectLists();
    return 0;
}
