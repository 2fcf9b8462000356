/*
 * Copies the chosen points into a new line string at the end of the list, then deletes the sources
 * if asked.
 */
#include "calc/linefrompoints.h"

#include "core/confirmwindows.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

void lineFromPoints(const std::vector<punkttype *> &sequence, bool sameCode, bool deleteSources)
{
    for (size_t i = 0; i < sequence.size(); ++i) {
        const punkttype *source = sequence[i];
        // Three points get 1, 1, 9; a single point gets 9 at once.
        const QString digit = i + 1 < sequence.size() ? QStringLiteral("1") : QStringLiteral("9");
        NewPoint vertex = activeNewPoint();
        vertex.pktnr = trimBlanks(source->pktnr);
        makeKode(vertex.kode, sameCode ? baseKode(source->pkode) : aktKode, digit, QStringLiteral("0"));
        getOprind(curOprind);
        vertex.oprind = curOprind;
        vertex.x = source->xp;
        vertex.y = source->yp;
        vertex.z = source->zp;
        punkttype *after = pktLast;
        insertPkt(after, vertex);
    }
    // Only now, since a point that occurs twice is read again for its later vertex.
    if (!deleteSources)
        return;
    for (punkttype *source : sequence)
        deletePkt(source, false, TacceptForm::accept_win);
}
