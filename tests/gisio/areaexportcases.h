#pragma once
// Areas as GIS tools take them, for every export of areas: hand-keyed with
// the outer ring first or last, an island in a hole, a hole touching the
// outer ring, a round hole, and the results of the polygon operations
// (outer rings first, then their holes), each with its area worked out
// by formula and the number of outer rings it has. Selected objects of
// code "700" in UTM 32 magnitudes.

#include "calc/polygonops.h"
#include "gisio/ogrsource.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "support/appendpoint.h"

#include <QString>

#include <gtest/gtest.h>

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <functional>
#include <numbers>

namespace qeltest {

// Where the test areas lie: UTM 32 magnitudes.
inline constexpr double areaEast = 700000, areaNorth = 6200000;

// Appends a selected vertex at (east, north) from the corner above.
inline punkttype *areaVertex(const QString &code, int gkod, double east, double north, double z = 12.5)
{
    static int number = 0;
    QString kode;
    makeKode(kode, code, QString::number(gkod), QStringLiteral("0"));
    insAfter = appendPoint(QString::number(++number), kode, -(areaEast + east), areaNorth + north, z);
    pktNew->selected = true;
    ++numSel;
    return pktNew;
}

// A rectangle's ring, counter-clockwise from its south-west corner, its
// last corner ending the ring with gkod; closedByFirst repeats the first
// corner at the end. The ring's first vertex.
inline punkttype *areaRectangle(const QString &code, int gkod, double east, double north, double width,
                                double height, bool closedByFirst = false)
{
    const double corners[][2] = {{east, north}, {east + width, north}, {east + width, north + height}, {east, north + height}};
    punkttype *first = nullptr;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3 && !closedByFirst;
        punkttype *p = areaVertex(code, last ? gkod : gkVertex, corners[i][0], corners[i][1]);
        first = first ? first : p;
    }
    if (closedByFirst)
        areaVertex(code, gkod, east, north);
    return first;
}

// The objects the polygon operation gives of the first objects of codes
// "701" and "702", with the code "700" and selected.
inline void areaOperationResult(PolygonOperation operation)
{
    punkttype *first = nullptr, *second = nullptr;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!first && baseKode(p->pkode) == "701")
            first = p;
        if (!second && baseKode(p->pkode) == "702")
            second = p;
    }
    ASSERT_TRUE(first && second);
    const punkttype *last = pktLast;
    ASSERT_GT(poly_opr_clipper(first, second, QStringLiteral("700"), operation), 0);
    for (punkttype *p = last->next; p; p = p->next) {
        p->selected = true;
        ++numSel;
    }
}

struct AreaExportCase {
    const char *what;
    std::function<void()> make;  // selected objects of code "700"
    double area;                 // by formula
    // The length of its arcs and circles: a writer that strokes them with
    // chords at most t inside the curve loses at most t times this of the
    // area.
    double curvedLength;
    int outerRings;
};

inline constexpr double roundHoleRadius = 10;

inline const AreaExportCase areaExportCases[] = {
    {"keyed outer ring first",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaRectangle("700", gkClosedEnd, 30, 30, 40, 30);
     },
     100.0 * 100.0 - 40.0 * 30.0, 0, 1},
    {"keyed hole first",
     [] {
         areaRectangle("700", gkRingEnd, 30, 30, 40, 30);
         areaRectangle("700", gkClosedEnd, 0, 0, 100, 100);
     },
     100.0 * 100.0 - 40.0 * 30.0, 0, 1},
    {"keyed outer ring first, each ring closed by its first vertex again",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100, true);
         areaRectangle("700", gkClosedEnd, 30, 30, 40, 30, true);
     },
     100.0 * 100.0 - 40.0 * 30.0, 0, 1},
    {"an island in a hole, keyed island, outer ring, hole",
     [] {
         areaRectangle("700", gkRingEnd, 40, 40, 20, 20);
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaRectangle("700", gkClosedEnd, 20, 20, 60, 60);
     },
     100.0 * 100.0 - 60.0 * 60.0 + 20.0 * 20.0, 0, 2},
    {"a square in the notch of an L, within the L's bounds but outside it, keyed first",
     [] {
         areaRectangle("700", gkRingEnd, 60, 60, 30, 30);
         const double corners[][2] = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
         for (int i = 0; i < 6; ++i)
             areaVertex("700", i == 5 ? gkClosedEnd : gkVertex, corners[i][0], corners[i][1]);
     },
     100.0 * 100.0 - 60.0 * 60.0 + 30.0 * 30.0, 0, 2},
    {"four hundred holes keyed before the outer ring",
     [] {
         for (int i = 0; i < 400; ++i)
             areaRectangle("700", gkRingEnd, 1 + (i % 20) * 10, 1 + (i / 20) * 10, 5, 4);
         areaRectangle("700", gkClosedEnd, 0, 0, 200, 200);
     },
     200.0 * 200.0 - 400 * 5.0 * 4.0, 0, 1},
    {"a hole touching the outer ring at one corner, keyed outer ring first",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaVertex("700", gkVertex, 0, 50);
         areaVertex("700", gkVertex, 30, 40);
         areaVertex("700", gkClosedEnd, 30, 60);
     },
     100.0 * 100.0 - 0.5 * 20.0 * 30.0, 0, 1},
    {"a hole touching the outer ring's east side, starting there, keyed after it",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaVertex("700", gkVertex, 100, 50);
         areaVertex("700", gkVertex, 60, 65);
         areaVertex("700", gkClosedEnd, 60, 35);
     },
     100.0 * 100.0 - 0.5 * 30.0 * 40.0, 0, 1},
    {"a hole touching the outer ring's north-east corner, keyed first and starting there",
     [] {
         areaVertex("700", gkVertex, 100, 100);
         areaVertex("700", gkVertex, 70, 90);
         areaVertex("700", gkRingEnd, 90, 70);
         areaVertex("700", gkVertex, 100, 100);
         areaVertex("700", gkVertex, 0, 100);
         areaVertex("700", gkVertex, 0, 0);
         areaVertex("700", gkClosedEnd, 100, 0);
     },
     // The hole: half the cross product of its sides from the corner,
     // (-30, -10) and (-10, -30).
     100.0 * 100.0 - 0.5 * (30.0 * 30.0 - 10.0 * 10.0), 0, 1},
    {"a round hole keyed after the outer ring",
     [] {
         areaRectangle("700", gkRingEnd, 0, 0, 100, 100);
         areaVertex("700", gkArcVertex, 50 + roundHoleRadius, 50);
         areaVertex("700", gkArcVertex, 50, 50 + roundHoleRadius);
         areaVertex("700", gkClosedEnd, 50 - roundHoleRadius, 50);
     },
     100.0 * 100.0 - std::numbers::pi * roundHoleRadius * roundHoleRadius, 2 * std::numbers::pi * roundHoleRadius,
     1},
    {"the union of two overlapping squares",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 50, 50, 100, 100);
         areaOperationResult(PolygonOperation::Samlet);
     },
     2 * 100.0 * 100.0 - 50.0 * 50.0, 0, 1},
    {"the difference that leaves a hole",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 30, 30, 40, 30);
         areaOperationResult(PolygonOperation::Klip);
     },
     100.0 * 100.0 - 40.0 * 30.0, 0, 1},
    {"the union of two separate squares",
     [] {
         areaRectangle("701", gkClosedEnd, 0, 0, 100, 100);
         areaRectangle("702", gkClosedEnd, 200, 0, 50, 50);
         areaOperationResult(PolygonOperation::Samlet);
     },
     100.0 * 100.0 + 50.0 * 50.0, 0, 2},
};

// What OGR reads back of the first layer of a data source.
struct ReadBackAreas {
    bool opened = false;
    int features = 0;
    int outerRings = 0;
    double area = 0;  // OGR_G_Area: the outer rings less their holes
    bool valid = true;
    // Every geometry is of the layer's declared type or a kind of it, as a
    // GeoPackage must hold.
    bool ofDeclaredType = true;
    QString wkt;  // the first feature's geometry
};

// With toEpsg, the geometries (longitude and latitude of WGS 84) are tried
// as they stand in the file and taken to that system by OGR to be
// measured, and a collection of polygons is measured and tried as the
// multipolygon it stands for (in which polygons may not overlap).
inline ReadBackAreas readBackAreas(const QString &path, int toEpsg = 0)
{
    ReadBackAreas back;
    registerOgrDrivers();
    GDALDatasetH source = GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                     nullptr, nullptr);
    if (!source)
        return back;
    back.opened = true;
    OGRCoordinateTransformationH toTarget = nullptr;
    OGRSpatialReferenceH geographic = nullptr, target = nullptr;
    if (toEpsg != 0) {
        geographic = OSRNewSpatialReference(nullptr);
        target = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(geographic, 4326);
        OSRImportFromEPSG(target, toEpsg);
        OSRSetAxisMappingStrategy(geographic, OAMS_TRADITIONAL_GIS_ORDER);
        OSRSetAxisMappingStrategy(target, OAMS_TRADITIONAL_GIS_ORDER);
        toTarget = OCTNewCoordinateTransformation(geographic, target);
        EXPECT_NE(toTarget, nullptr);
    }
    OGRLayerH layer = GDALDatasetGetLayer(source, 0);
    const OGRwkbGeometryType declared = OGR_L_GetGeomType(layer);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        ++back.features;
        if (!geometry) {
            back.valid = false;
        } else {
            const OGRwkbGeometryType type = OGR_G_GetGeometryType(geometry);
            back.ofDeclaredType = back.ofDeclaredType && OGR_GT_IsSubClassOf(type, declared);
            OGRGeometryH measured = OGR_G_Clone(geometry);
            if (toTarget && wkbFlatten(type) == wkbGeometryCollection)
                measured = OGR_G_ForceToMultiPolygon(measured);
            back.valid = back.valid && OGR_G_IsValid(measured);
            if (toTarget && OGR_G_Transform(measured, toTarget) != OGRERR_NONE)
                back.valid = false;
            if (back.wkt.isEmpty()) {
                char *wkt = nullptr;
                OGR_G_ExportToIsoWkt(measured, &wkt);
                back.wkt = QString::fromUtf8(wkt);
                CPLFree(wkt);
            }
            back.area += OGR_G_Area(measured);
            const OGRwkbGeometryType measuredType = wkbFlatten(OGR_G_GetGeometryType(measured));
            back.outerRings += measuredType == wkbMultiPolygon || measuredType == wkbGeometryCollection
                                   ? OGR_G_GetGeometryCount(measured)
                                   : 1;
            OGR_G_DestroyGeometry(measured);
        }
        OGR_F_Destroy(feature);
    }
    if (toTarget)
        OCTDestroyCoordinateTransformation(toTarget);
    if (geographic)
        OSRDestroySpatialReference(geographic);
    if (target)
        OSRDestroySpatialReference(target);
    GDALClose(source);
    return back;
}

}  // namespace qeltest
