// The click right after a command moved a point in place, on a large
// document, beside the same click of another build of the program, and
// against the goal of 100 ms; the ratio is ours / the other build's.
//
// Both builds are measured alike, each by its own hittest_timing run as a
// process of its own on the same point file (ours beside this program,
// the other's given by --peer): "point pick after a move" there is a point
// pick right after a command took its undo snapshot and moved a point in
// the middle of the list in place, the first of five in a fresh process
// and their median (bench/hittest_timing.cpp). The runs come in pairs, the
// order turned round from pair to pair (ours first in the first pair), so
// that a machine that grows busier favours neither. The program fails when
// a run fails (each checks its picks) or prints no such figures.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/clickaftermove_timing --peer OTHER/bin/hittest_timing file [pairs]
//      (3 pairs by default), e.g. with the build of an older commit in a worktree of its own:
//      taskset -c 2,3 build/bin/clickaftermove_timing --peer /work/wt/old/build/bin/hittest_timing /tmp/k4m.pkt
//      after python3 bench/independent_points.py 4000000 /tmp/k4m.pkt /tmp/k4m.csv

#include "bench/benchprocess.h"
#include "bench/benchtiming.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double goalMs = 100.0;

struct MoveClicks {
    double first = -1.0, median = -1.0;
};

// The after-move figures hittest_timing printed; false when it failed or
// printed none.
bool runHitTests(const QString &program, const QString &file, MoveClicks &clicks)
{
    const bench::ProcessRun run = bench::runProcess(program, {file});
    if (!run.ok)
        return false;
    const QString text = QString::fromLocal8Bit(run.output);
    const auto figure = [&text](const char *which, double &value) {
        const QRegularExpression row(QStringLiteral("point pick after a move \\(%1\\)\\s+([0-9.]+) ms")
                                         .arg(QString::fromLatin1(which)));
        const QRegularExpressionMatch match = row.match(text);
        if (!match.hasMatch())
            return false;
        value = match.captured(1).toDouble();
        return true;
    };
    return figure("first", clicks.first) && figure("median", clicks.median);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString peer;
    const qsizetype peerAt = args.indexOf(QStringLiteral("--peer"));
    if (peerAt >= 0 && peerAt + 1 < args.size()) {
        peer = args.at(peerAt + 1);
        args.remove(peerAt, 2);
    }
    if (peer.isEmpty() || args.isEmpty()) {
        std::fprintf(stderr, "usage: clickaftermove_timing --peer OTHER/bin/hittest_timing file [pairs]\n");
        return 2;
    }
    const QString file = args.at(0);
    const int pairs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 3;
    const QString ours = QCoreApplication::applicationDirPath() + QStringLiteral("/hittest_timing");

    std::printf("click after a move, %s; peer = %s, ratio = ours / peer\n", qPrintable(file), qPrintable(peer));
    std::printf("  %-6s %-8s %12s %12s %8s %12s %12s %8s\n", "pair", "first", "ours first", "peer first", "ratio",
                "ours median", "peer median", "ratio");
    std::vector<double> oursFirst, peerFirst, oursMedian, peerMedian;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool oursFirstInPair = pair % 2 == 0;
        MoveClicks o, p;
        for (const bool runOurs : {oursFirstInPair, !oursFirstInPair}) {
            if (!runHitTests(runOurs ? ours : peer, file, runOurs ? o : p)) {
                std::fprintf(stderr, "%s failed on %s\n", qPrintable(runOurs ? ours : peer), qPrintable(file));
                return 1;
            }
        }
        std::printf("  %-6d %-8s %9.1f ms %9.1f ms %8.3f %9.1f ms %9.1f ms %8.3f\n", pair + 1,
                    oursFirstInPair ? "ours" : "peer", o.first, p.first, o.first / p.first, o.median, p.median,
                    o.median / p.median);
        std::fflush(stdout);
        oursFirst.push_back(o.first);
        peerFirst.push_back(p.first);
        oursMedian.push_back(o.median);
        peerMedian.push_back(p.median);
    }
    const double of = bench::median(oursFirst), pf = bench::median(peerFirst);
    const double om = bench::median(oursMedian), pm = bench::median(peerMedian);
    std::printf("  %-15s %9.1f ms %9.1f ms %8.3f %9.1f ms %9.1f ms %8.3f\n", "median of pairs", of, pf, of / pf, om,
                pm, om / pm);
    std::printf("  goal %.0f ms: ours first %s, ours median %s\n", goalMs, of <= goalMs ? "met" : "not met",
                om <= goalMs ? "met" : "not met");
    return 0;
}
