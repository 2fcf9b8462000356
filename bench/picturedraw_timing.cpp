// The redraw of the sample project with a 10 000 x 10 000 pixel GeoTIFF
// behind it (EPSG:25832, covering the sample's first view), on a map of
// 1920 x 1080 pixels: the time from opening the picture to its first drawn
// view against `gdal_translate -outsize <w> <h>` of the same view (the part
// of the picture the view shows at the size it is drawn, written to a
// GeoTIFF in the temporary folder, run as a process in the same run), and
// the milliseconds per redraw at the full extent and zoomed in, the first
// redraw after a change (the visible part prepared) and the redraws that
// follow (the prepared image reused), against the same redraws without the
// picture.
//
// The program starts the main window in-process on a copy of the sample
// with an empty settings folder; without a display it runs on Qt's
// offscreen platform. The GeoTIFF (300 MB) is written to the temporary
// folder and removed at the end.
//
// Run: build/bin/picturedraw_timing [repeats] [GeoTIFF]
// (repeats default 5, medians shown). With a GeoTIFF that covers the
// sample's first view (made with gdal_create or gdal_translate, say) that
// file is used instead of the one written here.

#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "engine/viewwindows.h"
#include "mainwindow/tyxmainform.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/application.h"

#include "engine/screentransform.h"
#include "mainwindow/mapimage.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <vector>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif

namespace {

constexpr int side = 10000;
// The sample's first view: E 719680..720320, N 6169680..6170320.
constexpr double west = 719680.0, north = 6170320.0, cell = 640.0 / side;

bool writeOrthophoto(const QString &file)
{
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), side, side, 3, GDT_Byte,
                                 nullptr);
    if (!ds)
        return false;
    double transform[6] = {west, cell, 0.0, north, 0.0, -cell};
    GDALSetGeoTransform(ds, transform);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    char *wkt = nullptr;
    OSRExportToWkt(srs, &wkt);
    GDALSetProjection(ds, wkt);
    CPLFree(wkt);
    OSRDestroySpatialReference(srs);
    // Fields of 250 pixels in changing shades, like an orthophoto's patches.
    std::vector<unsigned char> row(side);
    bool ok = true;
    for (int band = 1; band <= 3 && ok; ++band)
        for (int y = 0; y < side && ok; ++y) {
            for (int x = 0; x < side; ++x)
                row[x] = static_cast<unsigned char>(((x / 250) * 37 + (y / 250) * 53 + band * 71 + (x ^ y) % 16) % 256);
            ok = GDALRasterIO(GDALGetRasterBand(ds, band), GF_Write, 0, y, side, 1, row.data(), side, 1, GDT_Byte, 0,
                              0) == CE_None;
        }
    GDALClose(ds);
    return ok;
}

// The milliseconds of gdal_translate with the arguments, -1 when it fails.
double gdalTranslateMs(const QStringList &arguments)
{
    bool ok = false;
    const double ms = bench::timedMs([&] {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("gdal_translate"), arguments);
        ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    });
    return ok ? ms : -1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("sample"));
    const QString home = work.filePath(QStringLiteral("home"));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home))
        return 1;
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(project);

    const bool ownFile = argc > 2;
    const QString tif = ownFile ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                : work.filePath(QStringLiteral("ortofoto.tif"));
    if (!ownFile) {
        const double writeMs = bench::timedMs([&] {
            if (!writeOrthophoto(tif))
                std::exit(1);
        });
        std::printf("GeoTIFF %d x %d written in %.0f ms\n", side, side, writeMs);
    } else {
        std::printf("GeoTIFF %s\n", qPrintable(tif));
    }

    platform::QelApplication app(argc, argv);
    std::unique_ptr<TTyxMainForm> form = bench::startTyxmainOn(project);
    if (!form)
        return 1;
    form->resize(1920, 1080);
    form->show();
    QCoreApplication::processEvents();
    form->Timer2Timer();

    const view_type full = curView();
    const double cx = (full.xmin + full.xmax) / 2, cy = (full.ymin + full.ymax) / 2;
    const double zoomHalf = (full.xmax - full.xmin) / 200;  // 1 % of the side
    const view_type zoomed{cx - zoomHalf, cy - zoomHalf, cx + zoomHalf, cy + zoomHalf, 0.0};

    // Median milliseconds of the redraws of the view; with first, the
    // first redraw after the prepared images were dropped.
    const auto redraws = [&](const view_type &view) {
        std::vector<double> times;
        for (int i = 0; i < repeats; ++i) {
            curView() = view;
            times.push_back(bench::timedMs([&] { form->redrawMap(); }));
        }
        return bench::median(times);
    };
    const double plainFull = redraws(full), plainZoomed = redraws(zoomed);

    // Open to the first drawn view against gdal_translate of the same view:
    // the part of the picture inside the map, at the size it is drawn.
    bool geoLoc = false;
    int result = pictOk;
    std::vector<double> ours, peer;
    QString peerCommand;
    for (int i = 0; i < repeats; ++i) {
        releasePictures(false);
        curView() = full;
        ours.push_back(bench::timedMs([&] {
            result = openPicture(tif, PictureOpenOptions{}, geoLoc);
            form->redrawMap();
        }));
        if (result != pictOk || !geoLoc) {
            std::fprintf(stderr, "the GeoTIFF did not open: %d\n", result);
            return 1;
        }
        const Picture_type &p = pictures[curPict];
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        worldToScreenNoClip(p.Rect.xmin, p.Rect.ymin, x1, y1);
        worldToScreenNoClip(p.Rect.xmax, p.Rect.ymax, x2, y2);
        const QRectF dest(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
        const QRectF shown = dest.intersected(QRectF(QPointF(0, 0), QSizeF(form->Image1->size())));
        const QSize size = pictureSize(p);
        const double sx = size.width() / dest.width(), sy = size.height() / dest.height();
        const QRect window = QRectF((shown.left() - dest.left()) * sx, (shown.top() - dest.top()) * sy,
                                    shown.width() * sx, shown.height() * sy)
                                 .toAlignedRect()
                                 .intersected(QRect(QPoint(0, 0), size));
        const QStringList arguments{QStringLiteral("-q"),
                                    QStringLiteral("-srcwin"),
                                    QString::number(window.x()),
                                    QString::number(window.y()),
                                    QString::number(window.width()),
                                    QString::number(window.height()),
                                    QStringLiteral("-outsize"),
                                    QString::number(qRound(shown.width())),
                                    QString::number(qRound(shown.height())),
                                    tif,
                                    work.filePath(QStringLiteral("view.tif"))};
        peerCommand = QStringLiteral("gdal_translate ") + arguments.join(QLatin1Char(' '));
        peer.push_back(gdalTranslateMs(arguments));
    }
    const double oursMs = bench::median(ours), peerMs = bench::median(peer);
    std::printf("open to the first drawn view:  ours %.1f ms, gdal_translate %.1f ms, ratio %.2f\n", oursMs, peerMs,
                peerMs > 0 ? oursMs / peerMs : 0.0);
    std::printf("  (%s)\n", qPrintable(peerCommand));

    // The whole picture decoded, as the commands that need every pixel do,
    // against Qt's TIFF plugin on the same file.
    QImageReader::setAllocationLimit(1100);
    const double wholeMs = bench::timedMs([&] { wholeBitmap(pictures[curPict]); });
    const double qtMs = bench::timedMs([&] { QImageReader(tif).read(); });
    std::printf("whole picture decoded: GDAL %.0f ms, Qt's TIFF plugin %.0f ms\n", wholeMs, qtMs);
    // Back to the picture read as the views need it.
    releasePictures(false);
    openPicture(tif, PictureOpenOptions{}, geoLoc);

    const auto firstAfterChange = [&](const view_type &view) {
        pictures[curPict].Light = pictures[curPict].Light == 0 ? 10 : 0;
        curView() = view;
        return bench::timedMs([&] { form->redrawMap(); });
    };
    std::printf("%-42s %10s %10s %10s\n", "redraw of 1920 x 1080 (ms)", "no picture", "first", "repeated");
    for (const auto &[name, view, plain] : {std::tuple{"full extent", full, plainFull},
                                            std::tuple{"zoomed in to 1 % of the side", zoomed, plainZoomed}}) {
        const double first = firstAfterChange(view);
        const double again = redraws(view);
        std::printf("%-42s %10.1f %10.1f %10.1f\n", name, plain, first, again);
    }
    pictures[curPict].Mono = true;
    pictures[curPict].AlphaPct = 30;
    pictures[curPict].Contrast = 40;
    std::printf("%-42s %10s %10.1f %10.1f\n", "full extent, grey + 30 % + contrast", "", firstAfterChange(full),
                redraws(full));
    form.reset();
    if (!ownFile)
        QFile::remove(tif);
    return 0;
}
