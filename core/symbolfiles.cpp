/*
 * Builds the chain of symbol vertices from the point records of a text file. readSymbolFile
 * empties the chain and calls read_symbol until no record is left; that takes one record from
 * readSymbolRecord, turns it into a vertex and hangs it on the tail. symbFirst, symbLast and
 * numSymb describe one chain and must change together.
 */
#include "core/symbolfiles.h"

#include "core/fieldreaders.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

symbtype *symbFirst = nullptr;
symbtype *symbLast = nullptr;
int numSymb = 0;
bool symbFileLoaded = false;

namespace {

constexpr int pointRecord = 6;

// The vertex of a symbol-file record: gkod from the code, the plane values by
// the axis order. A number that did not read stays undefined (never its
// negation).
symbtype *symbolVertex(const SymbolRecord &record)
{
    auto *vertex = new symbtype;
    vertex->pkode = record.code;
    QString gkod;
    QString gkod2;
    splitGkod(record.code, gkod, gkod2);
    vertex->gkod = gkod.toInt();
    fileToInternal(axisOrder, record.values[0], record.values[1], vertex->xp, vertex->yp);
    // Should the conversion flip the sign, the marker undefReal becomes its negative, which
    // isUndef does not recognise; it is put back here.
    if (isUndef(-vertex->xp))
        vertex->xp = undefReal;
    vertex->zp = record.values[2];
    return vertex;
}

}  // namespace

bool readSymbolRecord(platform::TextFileReader &file, bool keepCodeCase, int numberCount, SymbolRecord &record)
{
    QString line;
    while (file.readLine(line)) {
        if (getRecType(line) != pointRecord)
            continue;
        int pos = 0;
        int err = 0;
        int type = 0;
        getInt(line, type, pos, err);
        QString pktnr;
        getStr(line, pktnr, pos, err);
        // err goes in as well as out: keepCase in it asks getStr to leave the case alone, and
        // after the call it tells whether the code was read.
        err = keepCodeCase ? keepCase : 0;
        getStr(line, record.code, pos, err);
        if (err != 0)
            record.code.clear();
        bool found = false;
        for (int i = 0; i < 3; ++i) {
            // Set for all three on each line, as the caller may hand in a record used before; with
            // numberCount 2 the third stays undefined.
            record.values[i] = undefReal;
            if (i < numberCount) {
                getReal(line, record.values[i], pos, err);
                found = found || err == 0;
            }
        }
        if (found)
            return true;
    }
    return false;
}

void read_symbol(platform::TextFileReader &file, bool &ok)
{
    SymbolRecord record;
    ok = readSymbolRecord(file, false, 3, record);
    if (!ok)
        return;
    symbtype *vertex = symbolVertex(record);
    if (symbLast)
        symbLast->next = vertex;
    else
        symbFirst = vertex;
    symbLast = vertex;
    ++numSymb;
}

void clearSymbols()
{
    while (symbFirst) {
        symbtype *next = symbFirst->next;
        delete symbFirst;
        symbFirst = next;
    }
    symbLast = nullptr;
    numSymb = 0;
}

bool readSymbolFile(const QString &file)
{
    clearSymbols();
    symbFileLoaded = false;
    const QString found = platform::findFileNoCase(file);
    platform::TextFileReader reader;
    if (found.isEmpty() || !QFileInfo(found).isFile() || !reader.open(found))
        return false;
    symbFileLoaded = true;
    bool ok = true;
    // The call that finds no record adds nothing and ends the loop: three usable records take four
    // calls.
    while (ok)
        read_symbol(reader, ok);
    traceLog(QStringLiteral("No symb: ") + QString::number(numSymb));
    return true;
}

void resetSymbolFiles()
{
    clearSymbols();
    symbFileLoaded = false;
}
