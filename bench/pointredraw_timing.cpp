// The full redraw of lone points at the full extent into a 1920 x 1080
// picture, against two peers drawing the same points into a picture of the
// same size:
//  - GDAL's RasterizeLayer (through the GDAL C API in this program: an OGR
//    memory layer of the points burnt into a MEM raster; only the rasterize
//    call is timed);
//  - matplotlib (python3-matplotlib, Agg, as a whole process running
//    bench/matplotlib_points.py: the points as an unfilled square marker of
//    our marker's size; only fig.canvas.draw() is timed). Left out when
//    /usr/bin/python3 cannot import matplotlib.
// Each figure is the median of the repeats; the ratio is ours / peer. The
// picture is also drawn on a target that takes no stamped markers (24-bit
// pixels), so that every marker is drawn as a path as before, and the two
// pictures are compared pixel by pixel.
//
// Run: build/bin/pointredraw_timing [repeats] [points ...]
//      (default 5 repeats; 100000 1000000 4000000 points)

#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "core/codetable.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The main window's switches at their start values.
RedrawSettings pointRedrawSettings;

constexpr double mapSide = 10000.0;
constexpr int pictureWidth = 1920;
constexpr int pictureHeight = 1080;

// One code whose symbol is far below 10 pixels at the full extent: every
// point gets its marker.
void setUpCodeTable()
{
    table_type &r = kodeTab[1];
    r.kode = QStringLiteral("PKT");
    r.vis = true;
    r.maxScale = 1e9;
    r.symbColor = 3;
    r.symbType = 1;
    r.symb = QStringLiteral("l");
    r.symbSize = 2.0;
    numKode = 1;
}

std::vector<double> buildPoints(int count)
{
    resetObjectLists();
    resetExtentGlobals();
    std::vector<double> xy;
    xy.reserve(std::size_t(count) * 2);
    QRandomGenerator random(17);
    for (int i = 0; i < count; ++i) {
        punkttype *p = newPktRecord();
        p->pktnr = QString::number(i + 1);
        p->pkode = QStringLiteral("PKT.0");
        p->codeTableIdx = 1;
        p->xp = random.bounded(mapSide);
        p->yp = random.bounded(mapSide);
        p->zp = 10.0;
        appendPktRecord(p);
        addToExtents(p->xp, p->yp, p->zp);
        xy.push_back(p->xp);
        xy.push_back(p->yp);
    }
    initBlockFrame();
    pointRedrawSettings.rebuildBlocks = true;
    return xy;
}

double redrawOnce(QImage &picture)
{
    views[1] = view_type{0.0, 0.0, mapSide, mapSide, 0.0};
    QElapsedTimer timer;
    timer.start();
    redrawImage(picture, 0, pointRedrawSettings);
    const double ms = timer.nsecsElapsed() / 1e6;
    pointRedrawSettings.rebuildBlocks = false;  // the block keys are current
    return ms;
}

// Pixels that differ between the two pictures.
long differingPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long differ = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            differ += (p[col] & 0xFFFFFF) != (q[col] & 0xFFFFFF);
    }
    return differ;
}

// The window of the map that the redraw showed, in map units.
struct ShownWindow {
    double xmin, ymin, xmax, ymax;
};
ShownWindow shownWindow()
{
    const double cx = mapSide / 2, cy = mapSide / 2;
    return {cx - viewMapW / 2, cy - viewMapH / 2, cx + viewMapW / 2, cy + viewMapH / 2};
}

double gdalRasterize(const std::vector<double> &xy, const ShownWindow &w, int repeats)
{
    GDALDriverH rasterDriver = GDALGetDriverByName("MEM");
    GDALDriverH vectorDriver = GDALGetDriverByName("Memory");
    if (rasterDriver == nullptr || vectorDriver == nullptr)
        return -1;
    GDALDatasetH raster = GDALCreate(rasterDriver, "", pictureWidth, pictureHeight, 1, GDT_Byte, nullptr);
    double transform[6] = {w.xmin, (w.xmax - w.xmin) / pictureWidth, 0.0, w.ymax, 0.0,
                           -(w.ymax - w.ymin) / pictureHeight};
    GDALSetGeoTransform(raster, transform);
    GDALDatasetH vector = GDALCreate(vectorDriver, "", 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(vector, "points", nullptr, wkbPoint, nullptr);
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        OGRFeatureH feature = OGR_F_Create(definition);
        OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(point, 0, xy[i], xy[i + 1]);
        OGR_F_SetGeometryDirectly(feature, point);
        if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE)
            std::fprintf(stderr, "GDAL peer: a point could not be added\n");
        OGR_F_Destroy(feature);
    }
    std::vector<double> times;
    int band = 1;
    double burn = 255.0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        GDALRasterizeLayers(raster, 1, &band, 1, &layer, nullptr, nullptr, &burn, nullptr, nullptr, nullptr);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    GDALClose(vector);
    GDALClose(raster);
    return bench::median(times);
}

// matplotlib as a whole process; -1 when it cannot run.
double matplotlibDraw(const std::vector<double> &xy, const ShownWindow &w, int markerSide, int repeats)
{
    QTemporaryFile points;
    if (!points.open())
        return -1;
    points.write(reinterpret_cast<const char *>(xy.data()), qint64(xy.size() * sizeof(double)));
    points.flush();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),  // Debian's, where python3-matplotlib is
                 {QStringLiteral(QEL_BENCH_DIR "/matplotlib_points.py"), points.fileName(),
                  QString::number(w.xmin), QString::number(w.ymin), QString::number(w.xmax), QString::number(w.ymax),
                  QString::number(pictureWidth), QString::number(pictureHeight), QString::number(markerSide),
                  QString::number(repeats)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(python.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

void printRow(const char *peer, double ours, double theirs)
{
    if (theirs < 0)
        std::printf("  %-28s %10.1f ms  %10s     %6s\n", peer, ours, "-", "-");
    else
        std::printf("  %-28s %10.1f ms  %10.1f ms  %6.2f\n", peer, ours, theirs, ours / theirs);
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    GDALAllRegister();
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {100000, 1000000, 4000000};

    resetTyxPar();
    bgColorNr = 15;
    setUpCodeTable();
    viewIdx = 1;
    std::printf("lone points at the full extent, %d x %d, median of %d; ratio = ours / peer\n", pictureWidth,
                pictureHeight, repeats);
    for (const int count : counts) {
        const std::vector<double> xy = buildPoints(count);
        QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
        redrawOnce(picture);  // block keys and caches
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r)
            times.push_back(redrawOnce(picture));
        const double ours = bench::median(times);

        QImage drawnAsPaths(pictureWidth, pictureHeight, QImage::Format_RGB888);
        redrawOnce(drawnAsPaths);
        const long differ = differingPixels(picture, drawnAsPaths);

        const ShownWindow window = shownWindow();
        const int markerSide = 2 * pointSize + 1;
        std::printf("%d points (marker %d px; %s pixels as drawn point by point%s)\n", count, markerSide,
                    differ == 0 ? "the same" : "NOT the same", differ == 0 ? "" : qPrintable(QStringLiteral(
                                                                                     ": %1 differ").arg(differ)));
        std::printf("  %-28s %13s  %13s  %6s\n", "peer", "ours", "peer", "ratio");
        printRow("GDAL RasterizeLayer", ours, gdalRasterize(xy, window, repeats));
        printRow("matplotlib (Agg, process)", ours, matplotlibDraw(xy, window, markerSide, repeats));
    }
    resetObjectLists();
    return 0;
}
