#pragma once
// The tie between the coordinate texts of a GML file that are no number
// (gisio/gmlvaluescan.h) and the vertices GDAL made of them as 0, for one
// layer that the GIS import reads.
//
// A scanned feature is tied to the layer's feature of the same place when
// the layer is the one GDAL gives its element's features (the layer of the
// element's name; where a .gfs beside the file names the layers, by GDAL's
// rule: the layer reads the first class whose name is its own, case aside,
// and a feature belongs to the first class of its element path; or the
// file holds one kind of feature and GDAL one layer) and every geometry
// GDAL gives the feature is one property's values as the file writes them,
// in either axis order, 2D or made 3D with height 0: the same numbers, and
// where a text is no number the number GDAL makes of it
// (gdalCoordinateValue). Each such text is then a vertex (or height) of the
// feature, or lies in a property GDAL made no geometry of. A layer that the
// rule gives no features (a class of the .gfs with no element in the file)
// holds nothing. A text that cannot be tied so (no feature of the layer
// agrees, two properties agree otherwise, the feature counts differ, it
// lies outside every feature, its feature's element is no layer's and no
// .gfs says GDAL reads it in none, a .gfs that GDAL's layers do not
// follow, the scan stopped before GDAL's features did)
// refuses the file whole, naming the lines of the texts and what GDAL
// would read of them.
//
// Through a filter a feature is known by what the filter sees of it, its
// fields and geometry: GDAL's feature ids differ from read to read (where
// some features have no gml:id, the second read numbers them otherwise), so
// a filter on FID may pass one of two features alike in all else and not
// the other. A feature with a text of no number that another feature is
// alike so (twins without gml:id) refuses the file whole where it is read
// through a filter.

#include "gisio/gmlvaluescan.h"

#include <QString>

#include <gdal.h>
#include <ogr_api.h>

#include <cstdint>
#include <map>
#include <vector>

// A vertex of a feature's first geometry, by its place among the
// geometry's vertices in OGR's order, whose text is no number: its
// position is left out, or only its height.
struct GmlUnreadVertex {
    std::size_t vertex = 0;
    bool position = true;
    QString text;
};

// The vertices of a geometry in OGR's own order (parts, rings and members
// as they come), which is the order of a GML file's coordinate texts.
struct OgrVertexRef {
    OGRGeometryH geometry = nullptr;
    int index = 0;
};
void ogrVertexRefs(OGRGeometryH geometry, std::vector<OgrVertexRef> &refs);

class GmlLayerTie {
public:
    // Why the file is refused, in Danish with the lines; empty when every
    // text is tied.
    const QString &refusal() const { return m_refusal; }
    // The unread vertices of the feature read now, the layer's place-th
    // (from 0) when no filter is set; nullptr when it has none. Through a
    // filter the features come in their order without those left out: a
    // feature is known by its fields and geometry, as the next place that
    // holds the same.
    const std::vector<GmlUnreadVertex> *unread(OGRFeatureH feature, qint64 place);

private:
    friend GmlLayerTie tieGmlValues(const GmlValueScan &, GDALDatasetH, OGRLayerH, const QString &, bool);
    QString m_refusal;
    bool m_filtered = false;
    std::map<qint64, std::vector<GmlUnreadVertex>> m_byPlace;
    // Through a filter: what each place holds, and the place after the
    // feature read last.
    std::vector<std::uint64_t> m_contents;
    std::size_t m_next = 0;
};

// Ties the scan to the layer of the data source (read once, unfiltered;
// set a filter after, filtered telling that one will be). fileShown names
// the file in the refusal.
GmlLayerTie tieGmlValues(const GmlValueScan &scan, GDALDatasetH source, OGRLayerH layer, const QString &fileShown,
                         bool filtered);
