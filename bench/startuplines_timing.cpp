// Start-up of Tyxmain on a large file of long lines: from starting the
// process to the window answering, and to the first full map, for 1M and
// 4M points of lines of ten vertices over 5 x 5 km (every segment runs for
// kilometres), against the goals: the window answers within 1 s of the end
// of the load, and the full map is there within 3 s (1M) and 12 s (4M) of
// the start. The window is polled with a timer of 10 ms from the moment it
// is shown: its first tick is the window answering, the longest wait
// between two ticks while the map is drawn is how long the window was deaf.
//
// Two inputs: the bench's own file (bench/benchlinesfile.h) and one of
// bench/independent_lines.py, which none of the project's code shaped. Each
// round starts a fresh process on a fresh copy of the sample project (the
// codes K11 ... K30 added to its code table) with an empty settings folder;
// the first round is the one a user waits for after a reboot's caches, then
// the median of the rounds. Each run checks its result: the map must have
// many pixels that are not the background, and every round the same digest.
//
// The process is this program itself with --child: it starts up as
// apps/tyxmain does and writes a line when the file is loaded, when the
// window first answers and when the full map is drawn; the parent takes the
// time of each line.
//
// Run: build/bin/startuplines_timing [rounds] [points ...]
//      (default 3 rounds; 1000000 4000000 points)

#include "bench/benchlinesfile.h"
#include "bench/benchpicture.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "core/colors.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/startupwindows.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "platform/application.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif

namespace {

constexpr double answerAfterLoadGoalMs = 1000.0;
// A drawing of this many lines across the map covers far more of it than
// this share of its pixels.
constexpr double leastDrawnShare = 0.05;

double fullMapGoalMs(int points) { return points <= 1000000 ? 3000.0 : 12000.0; }

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

int runChild(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    std::unique_ptr<TTyxMainForm> mainForm = bench::startTyxmain();
    if (!mainForm)
        return 1;
    say("loaded");
    mainForm->show();
    mainForm->RestoreMenusReg();
    mainForm->activateWindow();
    bool answered = false;
    QElapsedTimer sinceTick;
    double longestWait = 0.0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!answered) {
            answered = true;
            say("answering");
            sinceTick.start();
        } else {
            longestWait = std::max(longestWait, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        }
        if (modalBusy || mainForm->mapUnfinished || mainForm->Bitmap.isNull())
            return;
        const QImage &map = mainForm->Bitmap;
        say(QByteArray("drawn ") + QByteArray::number(qlonglong(bench::drawnPixels(map))) + ' ' + bench::digestOf(map) + ' ' +
            QByteArray::number(longestWait, 'f', 1) + ' ' + QByteArray::number(map.width()) + 'x' +
            QByteArray::number(map.height()));
        std::_Exit(0);  // the time is taken; closing down is not part of it
    });
    tick.start();
    return QApplication::exec();
}

// The bench's codes K11 ... K30 in the project's code table, as lines
// (shaped like its road-edge row 2100), before its row TRK so that the
// table stays sorted.
bool addLineCodes(const QString &project)
{
    QFile table(project + QStringLiteral("/demo.kod"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = table.readAll().split('\n');
    table.close();
    QByteArray roadEdge;
    for (const QByteArray &line : lines)
        if (line.startsWith("2100 "))
            roadEdge = line;
    if (roadEdge.isEmpty())
        return false;
    QByteArray out;
    for (const QByteArray &line : lines) {
        if (line.startsWith("TRK ")) {
            for (int i = 1; i <= bench::numCodes; ++i) {
                QByteArray row = roadEdge;
                row.replace(0, 4, QByteArray("K") + QByteArray::number(10 + i) + ' ');
                out += row + '\n';
            }
        }
        out += line;
        if (&line != &lines.back())
            out += '\n';
    }
    if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return table.write(out) == out.size();
}

struct Round {
    double loaded = -1, answering = -1, drawn = -1, longestWait = -1;
    long pixels = 0;
    QString digest, size;
};

// One fresh process on a fresh copy of the project with the file.
bool oneRound(const QString &program, const QTemporaryDir &work, const QString &file, Round &r)
{
    static int serial = 0;
    ++serial;
    const QString project = work.filePath(QStringLiteral("project%1").arg(serial));
    const QString home = work.filePath(QStringLiteral("home%1").arg(serial));
    const QString data = project + QStringLiteral("/lines.pkt");
    // The file is large: the copy of the project links to it, and goes
    // with the round.
    struct Gone {
        QString folder;
        ~Gone() { QDir(folder).removeRecursively(); }
    } gone{project};
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !addLineCodes(project) ||
        !QFile::link(file, data) || !QDir().mkpath(home))
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(project);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--child"), project + QLatin1Char('/'), data});
    QByteArray pending;
    while (child.waitForReadyRead(600000)) {
        pending += child.readAll();
        int end = 0;
        while ((end = int(pending.indexOf('\n'))) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const double ms = timer.nsecsElapsed() / 1e6;
            const QList<QByteArray> fields = line.split(' ');
            if (line == "loaded") {
                r.loaded = ms;
            } else if (line == "answering") {
                r.answering = ms;
            } else if (fields.size() == 5 && fields[0] == "drawn") {
                r.drawn = ms;
                r.pixels = fields[1].toLong();
                r.digest = QString::fromLatin1(fields[2]);
                r.longestWait = fields[3].toDouble();
                r.size = QString::fromLatin1(fields[4]);
                child.waitForFinished(10000);
                return r.loaded >= 0 && r.answering >= 0;
            }
        }
    }
    child.kill();
    child.waitForFinished();
    return false;
}

bool enoughDrawn(const Round &r)
{
    const QStringList wh = r.size.split(u'x');
    return wh.size() == 2 && r.pixels > long(leastDrawnShare * wh[0].toDouble() * wh[1].toDouble());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::vector<int> counts = bench::pointCounts(argc, argv, {1000000, 4000000}, 2);
    QTemporaryDir work;
    std::printf("start-up of Tyxmain on lines of %d vertices over %.0f x %.0f m; first round and median of %d, each "
                "a fresh process; ratio = ours / goal\n",
                bench::verticesPerLine, bench::side, bench::side, rounds);
    std::printf("  %-30s %-22s %10s %10s %10s %6s\n", "", "", "first", "median", "goal", "ratio");
    bool failed = false;
    for (const int count : counts) {
        const auto inputs = bench::writeLinesInputs(work, count);
        if (inputs.empty())
            return 1;
        for (const auto &[name, file] : inputs) {
            std::vector<Round> runs;
            for (int round = 0; round < rounds; ++round) {
                Round r;
                if (!oneRound(QCoreApplication::applicationFilePath(), work, file, r) ||
                    !enoughDrawn(r) || (!runs.empty() && r.digest != runs.front().digest)) {
                    std::printf("  %d points, %s: round %d failed, drew too little (%ld px) or another map (%s)\n",
                                count, name, round + 1, r.pixels, qPrintable(r.digest));
                    failed = true;
                    break;
                }
                runs.push_back(r);
            }
            if (runs.empty())
                continue;
            const auto figure = [&runs](double Round::*field) {
                std::vector<double> values;
                for (const Round &r : runs)
                    values.push_back(r.*field);
                return std::pair{runs.front().*field, bench::median(values)};
            };
            std::vector<double> afterLoad;
            for (const Round &r : runs)
                afterLoad.push_back(r.answering - r.loaded);
            const QString label = QStringLiteral("%1 points, %2").arg(count).arg(QLatin1String(name));
            const auto [loadFirst, loadMedian] = figure(&Round::loaded);
            const auto [drawnFirst, drawnMedian] = figure(&Round::drawn);
            const auto [waitFirst, waitMedian] = figure(&Round::longestWait);
            const double goal = fullMapGoalMs(count);
            std::printf("  %-30s %-22s %7.0f ms %7.0f ms\n", qPrintable(label), "start to loaded", loadFirst,
                        loadMedian);
            std::printf("  %-30s %-22s %7.0f ms %7.0f ms %7.0f ms %6.2f\n", "", "loaded to answering",
                        afterLoad.front(), bench::median(afterLoad), answerAfterLoadGoalMs,
                        bench::median(afterLoad) / answerAfterLoadGoalMs);
            std::printf("  %-30s %-22s %7.0f ms %7.0f ms %7.0f ms %6.2f\n", "", "start to full map", drawnFirst,
                        drawnMedian, goal, drawnMedian / goal);
            std::printf("  %-30s %-22s %7.0f ms %7.0f ms\n", "", "longest wait while drawn", waitFirst, waitMedian);
            std::printf("  %-30s map %s, %ld px drawn, digest %s\n", "", qPrintable(runs.front().size),
                        runs.front().pixels, qPrintable(runs.front().digest));
        }
    }
    return failed ? 1 : 0;
}
