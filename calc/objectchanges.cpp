/*
 * Carries out the list and table changes behind commands on one picked object. The pick functions
 * turn a vertex or text into the records to act on, and the recode and regroup functions write to
 * such a list of points. A point holds its geometry digit twice, in pkode and in gkod, so recoding
 * and splitting write both and then report the point list as changed.
 */
#include "calc/objectchanges.h"

#include "calc/constructedpoints.h"
#include "core/codetable.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/coderows.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"

namespace {

// The live point before p in the list; nullptr when there is none.
const punkttype *liveVertexBeforeSplit(const punkttype *p)
{
    for (p = p->prev; p && p->slettet != 0; p = p->prev) {
    }
    return p;
}

}  // namespace

std::vector<punkttype *> pickedPoints(punkttype *vertex, bool wholeGroup)
{
    if (!vertex)
        return {};
    if (wholeGroup && vertex->grp != 0)
        return groupPoints(vertex->grp);
    return objectPoints(objectStart(vertex));
}

std::vector<txt_type *> pickedTexts(txt_type *text, bool wholeGroup)
{
    if (!text)
        return {};
    if (wholeGroup && text->grp != 0)
        return groupTexts(text->grp);
    return {text};
}

void recodePoints(const std::vector<punkttype *> &points, const QString &kode)
{
    for (punkttype *p : points) {
        QString digit, digit2;
        splitGkod(p->pkode, digit, digit2);
        if (digit.trimmed().isEmpty())
            digit = QStringLiteral("0");
        if (digit2.trimmed().isEmpty())
            digit2 = QStringLiteral("0");
        // A blank digit has become 0 by now, so pkode gets both digits and gkod agrees with the
        // first; the symbology is set last because it follows the new code.
        makeKode(p->pkode, kode, digit, digit2);
        p->gkod = static_cast<decltype(p->gkod)>(digit.toInt());
        setPktSymbology(*p, false);
    }
    if (!points.empty())
        notePointListChanged();
}

void regroupPoints(const std::vector<punkttype *> &points, int grp)
{
    for (punkttype *p : points)
        p->grp = grp;
}

bool isInnerLineVertex(const punkttype *vertex)
{
    if (!vertex || vertex->slettet != 0)
        return false;
    QString digit, digit2;
    splitGkod(vertex->pkode, digit, digit2);
    // Deleted points are skipped, so with live digits 1 1 9 1 the second point is inner, while the
    // fourth follows an end and starts a new line.
    const punkttype *before = liveVertexBeforeSplit(vertex);
    return digit == QLatin1String("1") && before && !endsObject(before->gkod);
}

bool splitLineAtVertex(punkttype *vertex)
{
    if (!isInnerLineVertex(vertex))
        return false;
    QString digit, digit2;
    splitGkod(vertex->pkode, digit, digit2);
    if (digit2.trimmed().isEmpty())
        digit2 = QStringLiteral("0");
    const QString base = baseKode(vertex->pkode);
    makeKode(vertex->pkode, base, QStringLiteral("9"), digit2);
    vertex->gkod = gkOpenEnd;
    notePointListChanged();

    // The count is set to the vertex's number first, so that the copy's number follows on from it.
    // Splitting 1 1 1 9 at the third point gives 1 1 9 and 1 9, which meet at the same position.
    lastKonsNr = vertex->pktnr;
    NewPoint start = activeNewPoint();
    start.pktnr = countedKonsNr();
    makeKode(start.kode, base, QStringLiteral("1"), digit2);
    start.oprind = curOprind;
    start.x = vertex->xp;
    start.y = vertex->yp;
    start.z = vertex->zp;
    start.grp = vertex->grp;
    punkttype *after = vertex;
    insertPkt(after, start);
    return true;
}

CodeRowResult addPickedCode(const QString &kode)
{
    const QString code = trimBlanks(kode);
    int row = 0;
    bool found = false;
    findKode(code, row, found);
    if (found)
        return CodeRowResult::InTable;
    if (numKode >= maxKodeRows)
        return CodeRowResult::TableFull;
    table_type added = kodeTab[0];
    added.kode = code;
    added.vis = true;
    addCodeRow(std::move(added));
    return CodeRowResult::Added;
}
