// Reading a point file of a million points: writes the file in the fixed
// columns of the point lines (objects of five vertices, an info block of two
// lines every 1000 points, a text every 100 points, header and view lines),
// then times get_data and its two steps, and the peak memory of each.
//
// Run: build/bin/pointfile_timing [points] [file]
//      (default 1000000 points, a file in the temporary folder that is
//      removed afterwards; a named file is kept)

#include "bench/benchcodetable.h"
#include "bench/phasetimer.h"
#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/pointfileread.h"
#include "core/recordlines.h"
#include "engine/objectlists.h"
#include "platform/textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using bench::makeCodeTable;
using bench::numCodes;
using bench::Phase;
using bench::statusMiB;

namespace {

constexpr int verticesPerObject = 5;
constexpr int pointsPerInfoBlock = 1000;
constexpr int pointsPerText = 100;

// UTM coordinates, north first (axis order "NE"), with heights and origins.
bool writePointFile(const QString &file, int points)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    writer.writeLine(u" 8 1==> Qel Grafisk Editor            , Katalog oprettet: 2025.01.01,12:00:00");
    writer.writeLine(u" 8 2==> Opgave: Maaling, Jnr.: 1, Init.: QL");
    for (int v = 1; v <= 4; ++v)
        writer.writeLine(putViewLine(v, 6100000.0, 500000.0, 6101500.0, 501500.0));
    const QString origin = QStringLiteral("GPS");
    for (int i = 0; i < points; ++i) {
        if (i % pointsPerInfoBlock == 0) {
            writer.writeLine(putStaLine(QString::number(i + 1), QStringLiteral("STA"), 1.5, 0, 0, 0, 0));
            writer.writeLine(u" 8 Maalt med GPS");
        }
        const double north = 6100000.0 + (i / 1000) * 1.5;
        const double east = 500000.0 + (i % 1000) * 1.5;
        // Both writers take the pair as a "NW" system writes it and exchange
        // it for "NE", so that the file holds north first.
        if (i % pointsPerText == 0)
            writer.writeLine(putTekstLine(QStringLiteral("K11"), east, north, undefReal, 0.0, 100.0, 1,
                                          QStringLiteral("Tekst %1").arg(i)));
        const int object = i / verticesPerObject;
        const bool lastVertex = i % verticesPerObject == verticesPerObject - 1;
        const QString code = QStringLiteral("K%1.%2").arg(11 + object % numCodes).arg(lastVertex ? 9 : 1);
        writer.writeLine(putPunktLine(QString::number(i + 1), code, east, north, 10.0 + (i % 37) * 0.1, origin,
                                      undefReal, undefReal, undefReal, undefInt, undefInt, undefInt, undefReal));
    }
    return writer.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (points <= 0) {
        std::fprintf(stderr, "usage: %s [points] [file]\n", argv[0]);
        return 2;
    }
    const bool keepFile = argc > 2;
    const QString file = keepFile ? QString::fromLocal8Bit(argv[2])
                                  : QDir(QDir::tempPath()).filePath(QStringLiteral("pointfile_timing.pkt"));
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    makeCodeTable();

    {
        Phase phase("write the file");
        if (!writePointFile(file, points)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("file of %d points: %.1f MiB, %s\n", points, double(QFileInfo(file).size()) / (1024.0 * 1024.0),
                qPrintable(file));

    loadFileName = file;
    {
        Phase phase("get_data (first load)");
        get_data(false, true);
    }
    std::printf("loaded: %d points, %d texts, %d info lines, read error %s\n", numPkt, numTxt, numInfo,
                readError ? "yes" : "no");
    // Every text was written at the point that follows it.
    if (txtFirst != nullptr && pktFirst != nullptr)
        std::printf("first text at its point: %s\n",
                    txtFirst->xp == pktFirst->xp && txtFirst->yp == pktFirst->yp ? "yes" : "NO");
    {
        Phase phase("get_data (replacing the document)");
        get_data(false, true);
    }
    platform::TextFileReader reader;
    {
        Phase phase("  of which openPointFile");
        openPointFile(file, reader);
    }
    {
        Phase phase("  of which readPointFile");
        readPointFile(reader, file, false, true);
    }
    {
        Phase phase("free the document");
        clearDocumentLists();
    }
    if (!keepFile)
        QFile::remove(file);
    return 0;
}
