// "Afbryd" while "Dan trekanter" makes its model of many points: the
// command's work as it runs after its dialog (the room laid out ahead, the
// selected points collected, the model made aside while the progress lets
// the events through), stopped --stop-after seconds after the model began
// as the progress window's button stops it. Printed: the ms from the stop
// to the return of the work with everything it held freed (what the user
// waits for after "Afbryd"), and, for comparison, the ms the whole model
// takes when not stopped (what a stop waited for while the model could not
// stop half-way). The points are a jittered grid, all selected.
//
// Run: build/bin/tinstop_timing [points] [--stop-after S] (default 1000000
//      points, the stop after 1 s)

#include "bench/benchtiming.h"
#include "core/records.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "platform/progress.h"
#include "terrain/triangulation.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

void selectedGrid(int points)
{
    const int side = int(std::ceil(std::sqrt(double(points))));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    PktAppender appender{std::size_t(points)};
    NewPoint point = activeNewPoint();
    point.kode = QStringLiteral("P.0");
    for (int i = 0; i < points; ++i) {
        point.pktnr = QString::number(i + 1);
        point.x = i % side + jitter(random);
        point.y = i / side + jitter(random);
        point.z = 10.0 + 0.01 * point.x;
        appender.append(point);
    }
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = true;
    numSel = points;
}

// The command's work from its room to its return; the stop after
// stopAfterMs (below 0: never). Gives the ms from the stop to the return,
// or, unstopped, the ms of the whole work.
double tinWork(double stopAfterMs)
{
    QElapsedTimer clock;
    double stoppedAt = -1.0;
    platform::setProgressObserver([&](const platform::ProgressReport &) {
        if (stopAfterMs < 0 || clock.nsecsElapsed() / 1e6 < stopAfterMs)
            return false;
        if (stoppedAt < 0)
            stoppedAt = clock.nsecsElapsed() / 1e6;
        return true;
    });
    {
        TinRoomAhead room(std::size_t(numSel), 4);
        const TinInput input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false);
        TinSettings settings;
        settings.maxSide = 100.0;
        platform::WorkProgress progress(QStringLiteral("Dan trekanter"), QStringLiteral("Beregner trekanter ..."), 0);
        clock.start();
        const TinModel model = buildTinLayingOutRoom(input, settings, 4, &progress, &room);
        if (stopAfterMs >= 0 && !model.stopped)
            std::fprintf(stderr, "the model was made whole (%zu triangles) before or despite the stop\n",
                         model.triangles.size());
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    platform::setProgressObserver({});
    return stoppedAt >= 0 ? ms - stoppedAt : ms;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int points = 1'000'000;
    double stopAfter = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stop-after") == 0 && i + 1 < argc)
            stopAfter = std::atof(argv[++i]);
        else
            points = std::atoi(argv[i]);
    }
    selectedGrid(points);
    const double whole = tinWork(-1.0);
    const double afterStop = tinWork(stopAfter * 1000.0);
    std::printf("\"Dan trekanter\" of %d points: the whole model %.0f ms; \"Afbryd\" %.1f s after it began: "
                "returned %.0f ms after the stop\n",
                points, whole, stopAfter, afterStop);
    return 0;
}
