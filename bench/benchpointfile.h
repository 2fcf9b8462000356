#pragma once
// The point file of the timing programs, written in the fixed columns of the
// point lines: objects of five vertices (bench/benchdocument.h), an info
// block of two lines every 1000 points, a text every 100 points, header and
// view lines; UTM coordinates, north first (axis order "NE"), with heights
// and origins. On request the same points as CSV for the peers
// (pktnr,kode,north,east,z,oprind with a header line), their numbers written
// as the point file writes them.

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "core/formatting.h"
#include "core/recordlines.h"
#include "platform/textfile.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace bench {

inline bool writePointFile(const QString &file, int points, const QString &csvFile = QString())
{
    platform::TextFileWriter writer(file);
    platform::TextFileWriter csv(csvFile.isEmpty() ? file + QStringLiteral(".unused") : csvFile);
    if (!writer.open() || (!csvFile.isEmpty() && !csv.open()))
        return false;
    writer.writeLine(u" 8 1==> Qel Grafisk Editor            , Katalog oprettet: 2025.01.01,12:00:00");
    writer.writeLine(u" 8 2==> Opgave: Maaling, Jnr.: 1, Init.: QL");
    for (int v = 1; v <= 4; ++v)
        writer.writeLine(putViewLine(v, 6100000.0, 500000.0, 6101500.0, 501500.0));
    if (!csvFile.isEmpty())
        csv.writeLine(u"pktnr,kode,north,east,z,oprind");
    const QString origin = QStringLiteral("GPS");
    for (int i = 0; i < points; ++i) {
        if (i % pointsPerInfoBlock == 0) {
            writer.writeLine(putStaLine(QString::number(i + 1), QStringLiteral("STA"), 1.5, 0, 0, 0, 0));
            writer.writeLine(u" 8 Maalt med GPS");
        }
        const double north = 6100000.0 + (i / 1000) * 1.5;
        const double east = 500000.0 + (i % 1000) * 1.5;
        const double z = 10.0 + (i % 37) * 0.1;
        // Both writers take the pair as a "NW" system writes it and exchange
        // it for "NE", so that the file holds north first.
        if (i % pointsPerText == 0)
            writer.writeLine(putTekstLine(QStringLiteral("K11"), east, north, undefReal, 0.0, 100.0, 1,
                                          QStringLiteral("Tekst %1").arg(i)));
        const int object = i / verticesPerObject;
        const bool lastVertex = i % verticesPerObject == verticesPerObject - 1;
        const QString number = QString::number(i + 1);
        const QString code = QStringLiteral("K%1.%2").arg(11 + object % numCodes).arg(lastVertex ? 9 : 1);
        writer.writeLine(putPunktLine(number, code, east, north, z, origin, undefReal, undefReal, undefReal,
                                      undefInt, undefInt, undefInt, undefReal));
        if (!csvFile.isEmpty())
            csv.writeLine(number + u',' + code + u',' + fmtReal(north, 0, 3) + u',' + fmtReal(east, 0, 3) + u','
                          + fmtReal(z, 0, 3) + u',' + origin);
    }
    if (csvFile.isEmpty())
        csv.cancel();
    return writer.commit() && (csvFile.isEmpty() || csv.commit());
}

// Opens a point file the way the program does (loadDocument): for a number
// the bench's own file of that many points, written into dir first, else
// the file of that name. loadMs, when given, takes the milliseconds of the
// load alone. False, and said, when it gives no points or not the points
// written.
inline bool loadAsTheProgramDoes(const QString &input, const QString &dir, double *loadMs = nullptr)
{
    QString file = input;
    if (isBuiltHere(input)) {
        file = dir + QStringLiteral("/bench.pkt");
        if (!writePointFile(file, input.toInt())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    QElapsedTimer timer;
    timer.start();
    const bool loaded = loadDocument(file);
    if (loadMs != nullptr)
        *loadMs = timer.nsecsElapsed() / 1e6;
    if (!loaded || numPkt == 0 || (isBuiltHere(input) && numPkt != input.toInt())) {
        std::fprintf(stderr, "%d points from %s\n", numPkt, qPrintable(file));
        return false;
    }
    return true;
}

}  // namespace bench
