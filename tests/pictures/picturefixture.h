#pragma once
// A temporary folder with small pictures for the picture tests, the
// windows and commands layer at its start state around each case.

#include "core/planecoords.h"
#include "pictures/picturetable.h"
#include "support/guilayer.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <vector>

namespace qeltest {

inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);

// An RGB GeoTIFF of w x h pixels in EPSG:25832 (or without projection)
// with its upper-left corner at (left, top) and square pixels of size
// cell; the left half red, the right half blue.
inline QString writeGeoTiffFile(const QString &file, int w, int h, double left, double top, double cell,
                                bool withProjection = true)
{
    GDALAllRegister();
    GDALDatasetH ds =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), w, h, 3, GDT_Byte, nullptr);
    EXPECT_NE(ds, nullptr);
    if (!ds)
        return file;
    double transform[6] = {left, cell, 0.0, top, 0.0, -cell};
    GDALSetGeoTransform(ds, transform);
    if (withProjection) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, 25832);
        char *wkt = nullptr;
        OSRExportToWkt(srs, &wkt);
        GDALSetProjection(ds, wkt);
        CPLFree(wkt);
        OSRDestroySpatialReference(srs);
    }
    std::vector<unsigned char> row(w);
    for (int band = 1; band <= 3; ++band) {
        for (int x = 0; x < w; ++x)
            row[x] = (band == 1 && x < w / 2) || (band == 3 && x >= w / 2) ? 255 : 0;
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, band), GF_Write, 0, y, w, 1, row.data(), w, 1, GDT_Byte, 0,
                                   0),
                      CE_None);
    }
    GDALClose(ds);
    return file;
}

// A mouse move over the widget sent straight to it (QTest::mouseMove sends
// nothing when the pointer is already at that place).
inline void sendMouseMove(QWidget *widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

class PictureTest : public GuiLayerTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.path() + QStringLiteral("/") + name; }

    // A picture of w x h pixels in one colour, saved under name.
    QString writePicture(const QString &name, int w, int h, QColor colour = Qt::red)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path(name);
        EXPECT_TRUE(image.save(file));
        return file;
    }

    static void writeLines(const QString &file, const QStringList &lines)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    QString writeGeoTiff(const QString &name, int w, int h, double left, double top, double cell,
                         bool withProjection = true)
    {
        return writeGeoTiffFile(path(name), w, h, left, top, cell, withProjection);
    }

    QTemporaryDir m_dir;
};

}  // namespace qeltest
