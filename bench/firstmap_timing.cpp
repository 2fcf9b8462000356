// The first map of Tyxmain on a town in the sample's codes, and the keys
// pressed while a large map is drawn.
//
// The town is bench/independent_town.py's (none of the project's code
// shaped it): six in ten points are vertices of road centre lines
// ("Vejmidte", 2200), the rest lone points of 1100, 4000, 4100 and 5000,
// at 1M and 4M points.
//
// The first map: a fresh process (this program with --child) starts up as
// apps/tyxmain does (the same start-up steps, the same libraries linked
// statically) on a fresh copy of the sample project with the town file and
// an empty settings folder, shows its window, and tells when the whole
// first map is drawn; the parent takes the time. With --peer, another
// build's program that speaks the same child lines (its firstmap_timing,
// or its startuplines_timing, whose child is the same) is started the
// same way in the same run, and must draw the same map, pixel for pixel.
// One more start of each with its trace log on (an empty tyx_debug.txt in
// a temporary folder of its own) gives each step's share from the trace's
// lines: the start of the program up to the main window, the code table
// and parameters, the reading of the file, the symbology of its points,
// the rest of the load, the spatial index, the end of the load, the undo
// copy of the document that the load prepares, the wait for the window to
// show and its first map to begin; the drawing is the rest of the median
// (the trace writes a line for every symbol, which slows the drawing). A
// peer of an older build lacks some of these lines: its steps run
// together. Goals: 1M within 3 s, 4M within 12 s. The first
// round is the one after the file was written (the system's cache warm, as
// after a save), then the median of the rounds. Each run checks its
// result: the map covers much of the picture, and every round of either
// program draws the same one.
//
// --keys: the program's window (in a process of its own, this program
// with --keys-child) on the town, once its first map is drawn, "Tilpas"
// pressed; while that map is drawn a thread of its own posts a key (Shift)
// to the window every 400 ms, as the window system's reader does, and the
// time from posting to the window handling it is each key's wait (goal:
// 100 ms at most). Each key stops the map being drawn, which is drawn
// again when the window is idle; once the keys end, that map must be the
// one a redraw without keys draws, pixel for pixel, with as many points.
//
// Run (under Xvfb: tools/with-window-manager.sh bash -c 'DISPLAY=$QEL_WM_DISPLAY
// ...', and taskset -c 0,1 for two cores):
//   build/bin/firstmap_timing [--rounds n] [--peer other/bin/startuplines_timing] [points ...]
//   build/bin/firstmap_timing --keys [points]        (default 4000000)

#include "bench/benchpicture.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/tyxmainform.h"
#include "platform/application.h"
#include "render/fullredraw.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif
#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif

namespace {

double firstMapGoalMs(int points) { return points <= 1000000 ? 3000.0 : 12000.0; }
constexpr double keyWaitGoalMs = 100.0;

// The town file of so many points in the folder; empty when it could not
// be written.
QString townFile(const QTemporaryDir &work, int points)
{
    const QString file = work.filePath(QStringLiteral("town%1.pkt").arg(points));
    QProcess writer;
    writer.setStandardOutputFile(QProcess::nullDevice());
    writer.start(QStringLiteral("/usr/bin/python3"),  // Debian's
                 {QStringLiteral(QEL_BENCH_DIR "/independent_town.py"), QString::number(points), file});
    if (!writer.waitForFinished(-1) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0)
        return {};
    return file;
}

// A fresh copy of the sample project with the file in it (linked).
bool makeProject(const QString &project, const QString &file)
{
    return bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) &&
           QFile::link(file, project + QStringLiteral("/town.pkt"));
}

// The steps of a start, each from the trace line that begins it; the
// milliseconds from the start of the process.
struct Step {
    const char *name;
    const char *beginsWith;  // the trace line that begins it
};
const Step steps[] = {
    {"program start to main window", nullptr},
    {"code table and parameters", "qelplot start"},
    {"reading the file", "get_data"},
    {"symbology of the points", "Symbologi start"},
    {"rest of the load", "Symbologi slut"},
    {"spatial index", "Indeks start"},
    {"end of the load", "Indeks slut"},
    {"undo copy of the document", "Fortryd start"},
    {"window shown, waiting to draw", "Fortryd slut"},
    {"drawing the first map", "Plotpunkter start"},
};
constexpr int stepCount = int(std::size(steps));

struct Start {
    double firstMap = -1;
    long pixels = 0;
    QString digest, size;
    // From the trace: where each step began, and the first map's end.
    std::vector<double> stepBegins = std::vector<double>(stepCount, -1.0);
    double traceEnd = -1;
};

// The milliseconds of a trace line's time of day after the start.
double sinceStart(const QByteArray &line, const QTime &start)
{
    const QTime at = QTime::fromString(QString::fromLatin1(line.left(12)), QStringLiteral("HH:mm:ss.zzz"));
    if (!at.isValid())
        return -1.0;
    int ms = start.msecsTo(at);
    if (ms < -3600000)
        ms += 24 * 3600000;  // past midnight
    return ms;
}

// The child: the program started as apps/tyxmain starts it, on the
// project and file given, telling on its standard output when the file is
// loaded ("loaded"), when the window first answers ("answering") and when
// the whole first map is drawn ("drawn <pixels not background> <digest>
// <longest wait> <width>x<height>"), as bench/startuplines_timing's child
// tells it, so that another build's startuplines_timing can be the peer.
int runChild(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    std::unique_ptr<TTyxMainForm> mainForm = bench::startTyxmain();
    if (!mainForm)
        return 1;
    std::printf("loaded\n");
    std::fflush(stdout);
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
            std::printf("answering\n");
            std::fflush(stdout);
            sinceTick.start();
        } else {
            longestWait = std::max(longestWait, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        }
        if (modalBusy || mainForm->mapUnfinished || mainForm->Bitmap.isNull())
            return;
        const QImage &map = mainForm->Bitmap;
        std::printf("drawn %lld %s %.1f %dx%d\n", qlonglong(bench::drawnPixels(map)), bench::digestOf(map).constData(),
                    longestWait, map.width(), map.height());
        std::fflush(stdout);
        std::_Exit(0);  // the time is taken; closing down is not part of it
    });
    tick.start();
    return QApplication::exec();
}

// One start of a program speaking the child's lines on a fresh project
// with the file, its trace log on when traced (the trace is then read for
// the steps): false when it drew no map within ten minutes.
bool oneStart(const QString &program, const QTemporaryDir &work, const QString &file, bool traced, Start &s)
{
    static int serial = 0;
    ++serial;
    const QString project = work.filePath(QStringLiteral("project%1").arg(serial));
    const QString home = work.filePath(QStringLiteral("home%1").arg(serial));
    const QString temp = work.filePath(QStringLiteral("tmp%1").arg(serial));
    struct Gone {
        QStringList folders;
        ~Gone()
        {
            for (const QString &f : folders)
                QDir(f).removeRecursively();
        }
    } gone{{project, home, temp}};
    if (!makeProject(project, file) || !QDir().mkpath(home) || !QDir().mkpath(temp))
        return false;
    const QString trace = temp + QStringLiteral("/tyx_debug.txt");
    if (traced) {
        QFile marker(trace);
        if (!marker.open(QIODevice::WriteOnly))
            return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("TMPDIR"), temp);
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(project);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QTime startTime = QTime::currentTime();
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--child"), project + QLatin1Char('/'), project + QStringLiteral("/town.pkt")});
    QByteArray pending;
    bool drawn = false;
    while (!drawn && child.waitForReadyRead(600000)) {
        pending += child.readAll();
        for (int end = 0; !drawn && (end = int(pending.indexOf('\n'))) >= 0;) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 5 && fields[0] == "drawn") {
                s.firstMap = timer.nsecsElapsed() / 1e6;
                s.pixels = fields[1].toLong();
                s.digest = QString::fromLatin1(fields[2]);
                s.size = QString::fromLatin1(fields[4]);
                drawn = true;
            }
        }
    }
    child.waitForFinished(10000);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    if (!drawn || !traced)
        return drawn;
    QFile log(trace);
    if (!log.open(QIODevice::ReadOnly))
        return false;
    s.stepBegins[0] = 0.0;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        const QByteArray what = line.mid(15);  // after "hh:mm:ss.zzz * "
        for (int i = 1; i < stepCount; ++i)
            if (s.stepBegins[std::size_t(i)] < 0 && what.startsWith(QByteArray(steps[i].beginsWith)))
                s.stepBegins[std::size_t(i)] = sinceStart(line, startTime);
        if (what.startsWith("Plotpunkter slut")) {
            s.traceEnd = sinceStart(line, startTime);
            break;
        }
    }
    return true;
}

// The time of each step: from its beginning to the next step's that the
// trace has (a step the trace lacks takes no time of its own).
std::vector<double> stepTimes(const Start &s)
{
    std::vector<double> times(stepCount, 0.0);
    for (int i = 0; i < stepCount; ++i) {
        if (s.stepBegins[std::size_t(i)] < 0)
            continue;
        double end = s.traceEnd;
        for (int j = i + 1; j < stepCount; ++j)
            if (s.stepBegins[std::size_t(j)] >= 0) {
                end = s.stepBegins[std::size_t(j)];
                break;
            }
        times[std::size_t(i)] = std::max(0.0, end - s.stepBegins[std::size_t(i)]);
    }
    return times;
}

// A drawing of this town covers far more of the map than this share.
constexpr double leastDrawnShare = 0.05;

bool enoughDrawn(const Start &s)
{
    const QStringList wh = s.size.split(u'x');
    return wh.size() == 2 && s.pixels > long(leastDrawnShare * wh[0].toDouble() * wh[1].toDouble());
}

bool firstMaps(int rounds, const QString &peer, const std::vector<int> &counts)
{
    std::vector<std::pair<QString, QString>> programs{{QStringLiteral("ours"), QCoreApplication::applicationFilePath()}};
    if (!peer.isEmpty())
        programs.emplace_back(QStringLiteral("peer"), peer);
    QTemporaryDir work;
    std::printf("Tyxmain from its start to the first whole map of a town in the sample's codes (%s); first round "
                "and median of %d, each a fresh process; the steps up to the drawing from one more start with its "
                "trace on, the drawing the rest of the median (the trace slows the drawing of symbols)\n",
                qEnvironmentVariableIsSet("DISPLAY") ? "on the display" : "offscreen", rounds);
    bool failed = false;
    for (const int count : counts) {
        const QString file = townFile(work, count);
        if (file.isEmpty()) {
            std::printf("independent_town.py did not write %d points\n", count);
            return false;
        }
        QString digest;
        for (const auto &[name, program] : programs) {
            std::vector<Start> starts;
            for (int round = 0; round < rounds; ++round) {
                Start s;
                if (!oneStart(program, work, file, false, s) || !enoughDrawn(s) ||
                    (!digest.isEmpty() && s.digest != digest)) {
                    std::printf("  %d points, %s: round %d drew no map, too little (%ld px) or another map (%s)\n",
                                count, qPrintable(name), round + 1, s.pixels, qPrintable(s.digest));
                    failed = true;
                    break;
                }
                digest = s.digest;
                starts.push_back(s);
            }
            if (starts.empty())
                continue;
            std::vector<double> totals;
            for (const Start &s : starts)
                totals.push_back(s.firstMap);
            const double goal = firstMapGoalMs(count);
            const double median = bench::median(totals);
            std::printf("  %7d points, %-4s %-32s %8.0f ms first %8.0f ms median   goal %6.0f ms  ratio %5.2f\n",
                        count, qPrintable(name), "start to first whole map", starts.front().firstMap, median, goal,
                        median / goal);
            Start traced;
            if (!oneStart(program, work, file, true, traced) || traced.traceEnd < 0) {
                std::printf("  %*s the traced start drew no map\n", 20, "");
                continue;
            }
            // The steps up to the drawing as the traced start took them; the
            // drawing (which the trace slows) as the rest of the median.
            std::vector<double> t = stepTimes(traced);
            const double drawingBegins = traced.stepBegins[std::size_t(stepCount - 1)];
            if (drawingBegins >= 0)
                t[std::size_t(stepCount - 1)] = std::max(0.0, median - drawingBegins);
            for (int i = 0; i < stepCount; ++i)
                std::printf("  %*s %-32s %8.0f ms   %5.1f %%\n", 20, "", steps[i].name, t[std::size_t(i)],
                            100.0 * t[std::size_t(i)] / median);
        }
        std::printf("  %*s every map drawn: digest %s\n", 20, "", qPrintable(digest));
    }
    return !failed;
}

// --keys: the window of this process.

// Counts the keys that reach the main window, with the time each took from
// being sent.
class KeyWaits : public QObject {
public:
    std::vector<double> waits;
    std::atomic<qint64> sentAt{-1};
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Shift) {
            const qint64 sent = sentAt.exchange(-1);
            if (sent >= 0)
                waits.push_back((clock.nsecsElapsed() - sent) / 1e6);
        }
        return false;
    }
};

int runKeys(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    const QString project = QApplication::arguments().value(2);
    const int keys = 12;
    std::unique_ptr<TTyxMainForm> form = bench::startTyxmainOn(project);
    if (!form)
        return 1;
    form->resize(1200, 900);
    form->show();
    form->activateWindow();
    QElapsedTimer sinceStart;
    sinceStart.start();
    const auto idleMap = [&] {
        return !modalBusy && !form->mapUnfinished && !form->Bitmap.isNull() &&
               runningCommand.cmdState == idleState;
    };
    // The first map.
    while (!idleMap() || form->Bitmap.size() != form->Image1->size()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
        if (sinceStart.elapsed() > 600000)
            return 2;
    }
    const int drawnFirst = redrawDrawnCount;
    // "Tilpas", and keys while its map is drawn (and drawn again).
    KeyWaits waits;
    waits.clock.start();
    form->installEventFilter(&waits);
    std::atomic<bool> stop{false};
    QWidget *target = form.get();
    std::thread sender([&] {
        for (int k = 0; k < keys && !stop; ++k) {
            QThread::msleep(400);
            waits.sentAt = waits.clock.nsecsElapsed();
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
        }
    });
    QTimer::singleShot(0, form.get(), [&] {
        if (QAbstractButton *fit = form->findChild<QAbstractButton *>(QStringLiteral("BitBtn1")))
            fit->click();
    });
    QElapsedTimer sinceFit;
    sinceFit.start();
    while (waits.waits.size() < std::size_t(keys) && sinceFit.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
    stop = true;
    sender.join();
    // The map once the keys end, drawn again when idle.
    while (!idleMap() && sinceFit.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    form->removeEventFilter(&waits);
    const QImage afterKeys = form->Bitmap;
    const int drawnAfterKeys = redrawDrawnCount;
    // The same view drawn once more without a key: the map after the keys
    // must be that one.
    form->redrawMap();
    std::vector<double> w = waits.waits;
    for (const double each : w)
        std::fprintf(stderr, "key wait %.1f ms\n", each);
    std::sort(w.begin(), w.end());
    const bool same = afterKeys == form->Bitmap && drawnAfterKeys == redrawDrawnCount && !form->mapUnfinished &&
                      drawnAfterKeys == drawnFirst;
    std::printf("keys %zu longest %.1f median %.1f same %d drawn %d\n", w.size(), w.empty() ? -1.0 : w.back(),
                bench::median(w), same ? 1 : 0, redrawDrawnCount);
    std::fflush(stdout);
    std::_Exit(0);
}

bool keysWhileDrawn(int count)
{
    QTemporaryDir work;
    const QString file = townFile(work, count);
    const QString project = work.filePath(QStringLiteral("project"));
    const QString home = work.filePath(QStringLiteral("home"));
    if (file.isEmpty() || !makeProject(project, file) || !QDir().mkpath(home))
        return false;
    QFile::remove(project + QStringLiteral("/demo.pkt"));
    QFile::link(file, project + QStringLiteral("/demo.pkt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(project);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--keys-child"), project});
    if (!child.waitForFinished(1200000))
        child.kill();
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 10 || f[0] != "keys") {
        std::printf("  %d points: the window did not finish\n", count);
        return false;
    }
    const double longest = f[3].toDouble();
    std::printf("keys sent every 400 ms while \"Tilpas\" draws the town of %d points (%s); each key's wait from "
                "being sent to being handled\n",
                count, qEnvironmentVariableIsSet("DISPLAY") ? "on the display" : "offscreen");
    std::printf("  %-34s %8s keys, longest %7.1f ms, median %7.1f ms   goal %5.0f ms  ratio %5.2f\n", "keys",
                f[1].constData(), longest, f[5].toDouble(), keyWaitGoalMs, longest / keyWaitGoalMs);
    const bool same = f[7] == "1";
    std::printf("  %-34s %s (%s points drawn)\n", "the map after the keys is a whole one's",
                same ? "yes" : "NO", f[9].constData());
    return same && f[1].toInt() > 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--keys-child") == 0)
        return runKeys(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    int rounds = 3;
    QString peer;
    bool keys = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--peer") == 0 && i + 1 < argc)
            peer = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        else if (std::strcmp(argv[i], "--keys") == 0)
            keys = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (keys)
        return keysWhileDrawn(counts.empty() ? 4000000 : counts.front()) ? 0 : 1;
    if (counts.empty())
        counts = {1000000, 4000000};
    return firstMaps(rounds, peer, counts) ? 0 : 1;
}
