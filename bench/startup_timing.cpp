// Start-up of Tyxmain on the sample project, from starting the process to
// the first map painted on the screen, against the 0.3 s goal (the peer is
// the goal; ratio = ours / goal). Each round starts a fresh process on a
// fresh copy of the sample with an empty settings folder, so nothing is
// reused between rounds but what the system caches.
//
// The process is this program itself with --child: it starts up as
// apps/tyxmain does (the same start-up steps, the same libraries linked
// statically) and writes one line the moment the map image has been
// painted; the parent takes the time of that line. Without a display the
// child runs on Qt's offscreen platform.
//
// Run: build/bin/startup_timing [rounds]   (default 7; median shown)

#include "bench/benchproject.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/startupwindows.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"
#include "platform/application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif

namespace {

constexpr double goalMs = 300.0;
const char *const drawnLine = "drawn";

// Writes drawnLine once the map image has painted a picture.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(TMapImage *image) : m_image(image) { image->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_image && event->type() == QEvent::Paint && !m_image->picture().isNull()) {
            // Painted once the event has been handled: answered on the next turn.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("%s\n", drawnLine);
                    std::fflush(stdout);
                    std::_Exit(0);  // the time is taken; closing down is not part of it
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    TMapImage *m_image;
};

int runChild(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    std::unique_ptr<TTyxMainForm> mainForm = bench::startTyxmain();
    if (!mainForm)
        return 1;
    PaintWatch watch(mainForm->Image1);
    mainForm->show();
    mainForm->RestoreMenusReg();
    mainForm->activateWindow();
    return QApplication::exec();
}

// Milliseconds from starting the child to its drawn line; -1 on failure.
double oneRound(const QString &program, const QTemporaryDir &work, int round)
{
    const QString project = work.filePath(QStringLiteral("sample%1").arg(round));
    const QString home = work.filePath(QStringLiteral("home%1").arg(round));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home))
        return -1.0;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(project);  // the sample names its tables by bare file names
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--child"), project + QLatin1Char('/'), project + QStringLiteral("/demo.pkt")});
    while (child.waitForReadyRead(30000)) {
        if (child.readAll().contains(drawnLine)) {
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            child.waitForFinished(10000);
            return ms;
        }
    }
    child.kill();
    child.waitForFinished();
    return -1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir work;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double ms = oneRound(QCoreApplication::applicationFilePath(), work, round);
        if (ms < 0) {
            std::printf("round %d: the map was not drawn\n", round + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const char *platform = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                               ? "the display"
                               : "offscreen";
    std::printf("start-up of Tyxmain on the sample to the first painted map (%s); median of %d rounds\n", platform,
                rounds);
    std::printf("  %-34s %14s %14s %6s\n", "", "ours", "goal", "ratio");
    std::printf("  %-34s %10.1f ms %10.1f ms %6.2f\n", "start-up", median, goalMs, median / goalMs);
    std::printf("  %-34s %10.1f ms %10.1f ms\n", "fastest / slowest round", times.front(), times.back());
    return 0;
}
