#pragma once
// A document of lone points, lines and areas side by side, rectangles over
// it, and what the spatial index ought to answer in each, worked out by a
// walk over the list of its own: the reference the index's tests hold its
// answers to.

#include "support/appendpoint.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace qeltest {

inline constexpr int deleteCasePoints = 600;
inline constexpr int deleteCaseColumns = 30;

// A document of objects of 1 to 7 points one after the other (a lone
// point, lines and areas by turns) on a grid of `columns` points a row, 1 m
// apart; point i (from 1) is number i.
inline std::vector<punkttype *> addObjectsDocument(int count, int columns)
{
    static const int lengths[] = {1, 3, 5, 2, 4, 6, 7};
    std::vector<punkttype *> points{nullptr};
    int object = 0, inObject = 0;
    for (int i = 1; i <= count; ++i) {
        const int length = lengths[object % 7];
        QString kode;
        if (length == 1)
            kode = QStringLiteral("K1.0");
        else if (inObject + 1 < length)
            kode = QStringLiteral("K1.1");
        else
            kode = object % 2 == 0 ? QStringLiteral("K1.8") : QStringLiteral("K1.9");
        points.push_back(appendPoint(QString::number(i), kode, double((i - 1) % columns), double((i - 1) / columns),
                                     undefReal, curOprind));
        if (++inObject == length || length == 1) {
            ++object;
            inObject = 0;
        }
    }
    return points;
}

// The document of the cases: deleteCasePoints points, 30 a row.
inline std::vector<punkttype *> addDeleteCaseDocument() { return addObjectsDocument(deleteCasePoints, deleteCaseColumns); }

// What ought to be found in rect, worked out by walking the list: every
// live point, the segment from a vertex to the live point after it, and
// the closing edge of an area from its last live point back to its first
// (an object begins after a lone point or an end), each taken when its box
// meets rect, in list order of the piece's end, the point first.
inline QStringList listedPiecesMeeting(const SpatialRect &rect)
{
    QStringList out;
    auto take = [&out, &rect](const char *kind, const punkttype *a, const punkttype *b) {
        const double x0 = std::min(a->xp, b->xp), x1 = std::max(a->xp, b->xp);
        const double y0 = std::min(a->yp, b->yp), y1 = std::max(a->yp, b->yp);
        if (x0 <= rect.xMax && rect.xMin <= x1 && y0 <= rect.yMax && rect.yMin <= y1)
            out << QStringLiteral("%1:%2-%3").arg(QLatin1String(kind), a->pktnr, b->pktnr);
    };
    const punkttype *before = nullptr, *first = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0 || p->orto)
            continue;
        const int code = before == nullptr ? 0 : before->gkod;
        if (code == 0 || code == 8 || code == 9)
            first = p;
        take("P", p, p);
        if (code == 1)
            take("S", before, p);
        if (p->gkod == 8 && p != first)
            take("C", first, p);
        before = p;
    }
    return out;
}

inline QStringList indexAnswersIn(const SpatialIndex &index, const SpatialRect &rect)
{
    static const char *kinds[] = {"P", "S", "C", "K"};
    QStringList out;
    for (const SpatialItem *item : index.within(rect))
        out << QStringLiteral("%1:%2-%3").arg(QLatin1String(kinds[item->kind]), item->start->pktnr, item->end->pktnr);
    return out;
}

// The whole document, rectangles over most of it (the index walks its
// items for those) whose edges cut through its rows and columns, and
// squares of 3 m that tile it, so that an item left behind or missing
// anywhere shows.
inline std::vector<SpatialRect> deleteCaseRects()
{
    std::vector<SpatialRect> rects{{-1e9, -1e9, 1e9, 1e9}, {-1, -1, 25.5, 17.5}, {3.5, 2.5, 1e9, 1e9},
                                   {0.5, 0, 28, 19}};
    for (double x = -1.5; x < deleteCaseColumns; x += 3)
        for (double y = -1.5; y < deleteCasePoints / deleteCaseColumns; y += 3)
            rects.push_back({x, y, x + 3, y + 3});
    return rects;
}

}  // namespace qeltest
