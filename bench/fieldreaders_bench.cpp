// Field readers over point-file lines: the inner loop of every file load.

#include "core/fieldreaders.h"

#include <benchmark/benchmark.h>

namespace {

const QString kPointLine = QStringLiteral(
    " 6 1000         4100        6176543.210    723456.780        12.345 GPS        ---------- ---------- ----------");

// The six reads share one pos, so their order must follow the columns; the three dashed columns
// stay unread.
void BM_ReadPointLine(benchmark::State &state)
{
    for (auto _ : state) {
        // Set anew each round: 3 lies just past the leading "6", and the strings start empty.
        int pos = 3, err = 0;
        QString pktnr, kode, oprind;
        double x = 0, y = 0, z = 0;
        getStr(kPointLine, pktnr, pos, err);
        getStr(kPointLine, kode, pos, err);
        getReal(kPointLine, x, pos, err);
        getReal(kPointLine, y, pos, err);
        getReal(kPointLine, z, pos, err);
        getStr(kPointLine, oprind, pos, err);
        benchmark::DoNotOptimize(x + y + z);
    }
    // One item is a whole line, so the rate reads as lines per second, not fields.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadPointLine);

}  // namespace
