// Symbol files and the vector font tyx.fon, which share the record reader:
// any file is read by both.

#include "support/fuzzsession.h"

#include "core/symbolfiles.h"
#include "core/vectorfont.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.sym"), data, size);

    // The symbol list and numSymb are globals that outlive one input, so without this reset the
    // vertices of an earlier input would be counted with this one's.
    resetSymbolFiles();
    readSymbolFile(file);
    int count = 0;
    for (const symbtype *s = symbFirst; s != nullptr; s = s->next)
        ++count;
    if (count != numSymb)
        qelfuzz::fuzzFinding(QStringLiteral("numSymb %1, but %2 vertices in the list").arg(numSymb).arg(count));
    resetSymbolFiles();

    resetVectorFont();
    readVectorFont(file);
    // The tables are indexed by character code, and maxFontChar itself is a valid index. Entry 0
    // is not compared. A character without vertices passes with a null list and a count of 0.
    for (int c = 1; c <= maxFontChar; ++c) {
        int n = 0;
        for (const symbtype *s = fontFirst[c]; s != nullptr; s = s->next)
            ++n;
        if (n != fontCount[c])
            qelfuzz::fuzzFinding(QStringLiteral("character %1: count %2, but %3 vertices").arg(c).arg(fontCount[c]).arg(n));
    }
    resetVectorFont();
    return 0;
}
