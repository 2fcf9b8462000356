// "Kopier valgte" (V&algte > &Redigér > "&Kopiér ") of a whole document
// beside the bulk copy of the same points (copy_selected, as "Flyt øverst"
// and the matrix copy make theirs): every point selected, then copied, the
// copies moved by the picks' offset as they are made, on a point file that
// bench/independent_points.py writes without any of our code. The undo step
// is the command frame's and is left out of both.
//
// Each copy runs in a process of its own, once for each round: the first
// round and the median of the rounds (ms), and the ratio of "Kopier valgte"
// to the bulk copy (medians; the goal is at most 2).
// Each result is checked in its process: as many copies as points, each
// after the last point in the order of its source, with its source's number
// and code, moved by the offset ("Kopier valgte") or where it was (the bulk
// copy), and selected in place of its source. The program fails (exit
// status 1) when a check fails.
//
// Run: build/bin/copyselected_timing [points ...] [--rounds N]
//      (default 1000000 points, 5 rounds; two cores: taskset -c 0,1)

#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "calc/changeselection.h"
#include "calc/selection.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The picks' offset of "Kopier valgte".
constexpr double copyBenchDx = 12.5, copyBenchDy = -7.25;

// Empty when the copies after `last` are those of the sources, else what is
// wrong.
std::string checkCopies(const std::vector<const punkttype *> &sources, const punkttype *last, bool moved)
{
    const double dx = moved ? copyBenchDx : 0.0, dy = moved ? copyBenchDy : 0.0;
    std::size_t k = 0;
    for (const punkttype *c = last->next; c != nullptr; c = c->next, ++k) {
        if (k >= sources.size())
            return "more copies than points";
        const punkttype *s = sources[k];
        if (c->pktnr != s->pktnr || c->pkode != s->pkode)
            return "copy " + std::to_string(k) + " is numbered " + c->pktnr.toStdString() + " for " +
                   s->pktnr.toStdString();
        if (c->xp != s->xp + dx || c->yp != s->yp + dy || c->zp != s->zp)
            return "copy " + std::to_string(k) + " lies elsewhere";
        if (!c->selected || s->selected)
            return "copy " + std::to_string(k) + " is not selected in place of its source";
    }
    if (k != sources.size())
        return "fewer copies than points";
    return {};
}

// One run in this fresh process: --child bulk|kopier FILE. Prints "ms".
int runChild(char **argv)
{
    const bool kopier = std::strcmp(argv[2], "kopier") == 0;
    resetTyxPar();
    if (!bench::loadDocument(QString::fromLocal8Bit(argv[3])) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", argv[3]);
        return 1;
    }
    select_all(true);
    std::vector<const punkttype *> sources;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->selected)
            sources.push_back(p);
    const punkttype *last = pktLast;
    QElapsedTimer clock;
    clock.start();
    if (kopier) {
        platform::WorkProgress progress(QStringLiteral("Kopier valgte"), QStringLiteral("Kopierer valgte ..."), 0);
        if (!copySelectionBy({.dx = copyBenchDx, .dy = copyBenchDy}, &progress) || !progress.finish()) {
            std::fprintf(stderr, "the copy stopped\n");
            return 1;
        }
    } else {
        copy_selected(false);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const std::string wrong = checkCopies(sources, last, kopier);
    if (!wrong.empty()) {
        std::fprintf(stderr, "%s: %s\n", kopier ? "Kopier valgte" : "the bulk copy", wrong.c_str());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return runChild(argv);
    }
    QCoreApplication app(argc, argv);
    std::vector<int> counts;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {1000000};
    QTemporaryDir dir;
    std::printf("%9s  %-14s %10s %10s\n", "points", "copy", "first ms", "median ms");
    for (const int count : counts) {
        const QString file = dir.filePath(QStringLiteral("points%1.pkt").arg(count));
        const bench::ProcessRun made = bench::runProcess(
            QStringLiteral("python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"), QString::number(count),
                                        file, dir.filePath(QStringLiteral("points%1.csv").arg(count))});
        if (!made.ok) {
            std::fprintf(stderr, "independent_points.py failed\n");
            return 1;
        }
        double medians[2] = {0, 0};
        const char *modes[2] = {"bulk", "kopier"};
        for (int m = 0; m < 2; ++m) {
            std::vector<double> times;
            for (int r = 0; r < rounds; ++r) {
                const bench::ProcessRun run = bench::runProcess(
                    QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::fromLatin1(modes[m]), file});
                if (!run.ok)
                    return 1;
                times.push_back(QString::fromLatin1(run.output).trimmed().toDouble());
            }
            medians[m] = bench::median(times);
            std::printf("%9d  %-14s %10.1f %10.1f\n", count, m == 0 ? "bulk copy" : "Kopier valgte", times.front(),
                        medians[m]);
        }
        std::printf("%9d  Kopier valgte / bulk copy: %.2f (goal at most 2)\n", count, medians[1] / medians[0]);
    }
    return 0;
}
