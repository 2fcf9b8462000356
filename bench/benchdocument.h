#pragma once
// The document of the timing programs: points added the way the point-file
// reader adds them (records filled and appended at the tail), objects of
// five vertices with the codes of bench/benchcodetable.h, an info block of
// two lines every 1000 points and a text every 100 points, on a grid of
// 1000 points a row, 1.5 m apart. On request the last point of every info
// block becomes an orto point. loadDocument opens a point file instead.

#include "bench/benchcodetable.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "params/startup.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace bench {

inline constexpr int verticesPerObject = 5;
inline constexpr int pointsPerInfoBlock = 1000;
inline constexpr int pointsPerText = 100;

inline void buildDocument(int points)
{
    const QString origin = QStringLiteral("GPS");
    for (int i = 0; i < points; ++i) {
        if (i % pointsPerInfoBlock == 0) {
            addInfoLine(2, QStringLiteral("Blok %1").arg(i / pointsPerInfoBlock));
            addInfoLine(4, QStringLiteral("Maalt med GPS"));
        }
        const int object = i / verticesPerObject;
        const bool lastVertex = i % verticesPerObject == verticesPerObject - 1;
        punkttype *p = newPktRecord();
        p->pktnr = QString::number(i + 1);
        p->pkode = QStringLiteral("K%1.%2").arg(11 + object % numCodes).arg(lastVertex ? 9 : 1);
        p->oprind = origin;
        p->xp = 500000.0 + (i % 1000) * 1.5;
        p->yp = 6100000.0 + (i / 1000) * 1.5;
        p->zp = 10.0 + (i % 37) * 0.1;
        p->info = infoBlock;
        appendPktRecord(p);
        infoOpen = false;
        if (i % pointsPerText == 0) {
            txt_type *t = newTxtRecord();
            t->pkode = QStringLiteral("K11");
            t->txt = QStringLiteral("Tekst %1").arg(i);
            t->xp = p->xp;
            t->yp = p->yp;
            t->info = infoBlock;
            appendTxtRecord(t);
        }
    }
}

// Makes the last point of every info block an orto point (station 1.5,
// offset 20 on the base line from point 1 to point 2).
inline void makeOrtoPoints()
{
    int i = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++i) {
        if (i % pointsPerInfoBlock != pointsPerInfoBlock - 1)
            continue;
        p->orto = true;
        p->xp = 1.5;
        p->yp = 20.0;
        appendOrto(QStringLiteral("1"), QStringLiteral("2"), p->pktnr);
    }
}

// Opens a point file into the empty document the way the program does, for
// a timing run on a file none of the project's code shaped (such as one of
// bench/independent_points.py). False when the file cannot be read.
inline bool loadDocument(const QString &file)
{
    loadFileName = QFileInfo(file).absoluteFilePath();
    return get_data(false, true).done;
}

// The document of one timing run: the bench's own of a number of points, or
// the point file of that name. False, and said, when the file gives no
// points.
inline bool makeDocument(const QString &input)
{
    bool isNumber = false;
    const int count = input.toInt(&isNumber);
    if (isNumber && count > 0) {
        buildDocument(count);
        return true;
    }
    if (isNumber || !loadDocument(input) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(input));
        return false;
    }
    return true;
}

// Whether makeDocument builds the bench's own document from this input.
inline bool isBuiltHere(const QString &input) { return input.toInt() > 0; }

// The selected point records, counted by a walk of the list of the bench's
// own: what a selecting command is checked by.
inline long selectedPointRecords()
{
    long n = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        n += p->selected;
    return n;
}

}  // namespace bench
