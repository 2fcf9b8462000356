// An SVG picture of one long path of large stroked arcs (1.9 MB, written
// by bench/large_arcs_svg.py): the time to read the drawing as the program
// now does (core/pictureload.h: the drawing written anew without its links
// to other files, then read by Qt's SVG module) against Qt's module reading
// the file as it is, as the program did before, in the same run; and the
// time to render it at its own size, which the reading does not change.
// Both readings must give the same size and the same pixels.
//
// Run: build/bin/svgdrawing_timing [repeats] [drawing.svg]
// (repeats default 5; the first run in the process and the median shown).
// Without a drawing, bench/large_arcs_svg.py writes one to the temporary
// folder.

#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "core/pictureload.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QImage rendered(QSvgRenderer &renderer)
{
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : folder.filePath(QStringLiteral("arcs.svg"));
    if (argc <= 2 &&
        QProcess::execute(QStringLiteral("python3"), {QStringLiteral(QEL_BENCH_DIR "/large_arcs_svg.py"), file}) != 0) {
        std::fprintf(stderr, "bench/large_arcs_svg.py did not write the drawing\n");
        return 1;
    }

    std::vector<double> ours, peer;
    std::unique_ptr<QSvgRenderer> ourRenderer, peerRenderer;
    for (int i = 0; i < repeats; ++i) {
        // Alternated, so that neither gains from the other's reading of the file.
        ours.push_back(bench::timedMs([&] {
            QByteArray drawing;
            if (!readSvgDrawing(file, drawing)) {
                std::fprintf(stderr, "the drawing was refused\n");
                std::exit(1);
            }
            ourRenderer = std::make_unique<QSvgRenderer>(drawing);
        }));
        peer.push_back(bench::timedMs([&] { peerRenderer = std::make_unique<QSvgRenderer>(file); }));
    }
    if (!ourRenderer->isValid() || !peerRenderer->isValid() ||
        ourRenderer->defaultSize() != peerRenderer->defaultSize()) {
        std::fprintf(stderr, "the readings differ: %dx%d against %dx%d\n", ourRenderer->defaultSize().width(),
                     ourRenderer->defaultSize().height(), peerRenderer->defaultSize().width(),
                     peerRenderer->defaultSize().height());
        return 1;
    }
    QImage ourImage, peerImage;
    const double ourRender = bench::timedMs([&] { ourImage = rendered(*ourRenderer); });
    const double peerRender = bench::timedMs([&] { peerImage = rendered(*peerRenderer); });
    if (ourImage != peerImage) {
        std::fprintf(stderr, "the renderings differ\n");
        return 1;
    }
    std::printf("drawing: %s, %lld bytes, %d x %d\n", qPrintable(file), QFileInfo(file).size(),
                ourRenderer->defaultSize().width(), ourRenderer->defaultSize().height());
    std::printf("%-44s %10s %10s\n", "", "first ms", "median ms");
    std::printf("%-44s %10.1f %10.1f\n", "read, links taken out (ours)", ours.front(), bench::median(ours));
    std::printf("%-44s %10.1f %10.1f\n", "read as it is by Qt's SVG module (before)", peer.front(),
                bench::median(peer));
    std::printf("%-44s %10.1f\n", "render at its own size (ours)", ourRender);
    std::printf("%-44s %10.1f\n", "render at its own size (before)", peerRender);
    return 0;
}
